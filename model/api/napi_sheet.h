#pragma once
// The wrapper behind ISheet.
#include "model/api/napi_object.h"
#include "model/sheet.h"

namespace nesting {

class NAPISheet : public ISheet, public virtual NAPIObject {
public:
    explicit NAPISheet(SheetPtr sheet);

    // ISheet, INObject and IUnknown.
    HRESULT QueryInterface(REFIID iid, void** out) override;

    double GetLength() override;
    void SetLength(double length) override;
    double GetWidth() override;
    void SetWidth(double width) override;

    const SheetPtr& GetSheet() const { return sheet_; }
    // The sheet behind one of this program's ISheet wrappers; empty for null.
    static SheetPtr SheetOf(ISheet* sheet);

private:
    SheetPtr sheet_;
};

}  // namespace nesting
