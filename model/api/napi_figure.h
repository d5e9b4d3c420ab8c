#pragma once
// The wrapper behind IFigure.
#include "model/api/napi_object.h"
#include "model/figure.h"

namespace nesting {

class NAPIFigure : public IFigure, public virtual NAPIObject {
public:
    explicit NAPIFigure(FigurePtr figure);

    // IFigure, INObject and IUnknown.
    HRESULT QueryInterface(REFIID iid, void** out) override;

    double GetArea() override;
    void RotateToPrincipalAngle() override;
    void SyncSelected() override;
    HRESULT GetThickness(double* thickness) override;
    HRESULT SetThickness(double thickness) override;
    HRESULT GetMaterial(std::u16string* material) override;
    HRESULT SetMaterial(std::u16string material) override;

    const FigurePtr& GetFigure() const { return figure_; }
    // The part behind one of this program's IFigure wrappers; empty for null.
    static FigurePtr FigureOf(IFigure* figure);

private:
    FigurePtr figure_;
};

}  // namespace nesting
