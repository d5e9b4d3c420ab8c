#include "model/api/napi_figure.h"

#include <utility>

namespace nesting {

NAPIFigure::NAPIFigure(FigurePtr figure) : NAPIObject(figure), figure_(std::move(figure)) {}

HRESULT NAPIFigure::QueryInterface(REFIID iid, void** out) {
    return Answer(iid, out, &IidOf<IFigure>(), static_cast<IFigure*>(this));
}

double NAPIFigure::GetArea() { return figure_ ? figure_->boxArea : 0.0; }

void NAPIFigure::RotateToPrincipalAngle() {
    if (figure_) figure_->RotateToPrincipalAngle();
}

void NAPIFigure::SyncSelected() {
    if (figure_) figure_->SyncSelected();
}

HRESULT NAPIFigure::GetThickness(double* thickness) {
    if (!thickness) return E_POINTER;
    if (!figure_) return E_FAIL;
    *thickness = figure_->thickness;
    return S_OK;
}

HRESULT NAPIFigure::SetThickness(double thickness) {
    if (!figure_) return E_FAIL;
    figure_->SetThickness(thickness);
    return S_OK;
}

HRESULT NAPIFigure::GetMaterial(std::u16string* material) {
    if (!material) return E_POINTER;
    if (!figure_) return E_FAIL;
    *material = figure_->material;
    return S_OK;
}

HRESULT NAPIFigure::SetMaterial(std::u16string material) {
    if (!figure_) return E_FAIL;
    figure_->SetMaterial(material);
    return S_OK;
}

FigurePtr NAPIFigure::FigureOf(IFigure* figure) {
    return figure ? static_cast<NAPIFigure*>(figure)->figure_ : nullptr;
}

}  // namespace nesting
