/*
 * Passes the calls of IFigure on to the Figure it holds; a wrapper without a figure answers an
 * area of 0, ignores the two void calls and leaves the HRESULT methods to ReadInto and ActOn.
 */
#include "model/api/napi_figure.h"

#include "model/api/wrapper_results.h"

#include <utility>

namespace nesting {

// Bases are initialised before members, so NAPIObject gets its copy before figure is moved from.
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
    return ReadInto(figure_, thickness, [](const Figure& f) { return f.thickness; });
}

HRESULT NAPIFigure::SetThickness(double thickness) {
    return ActOn(figure_, [&](Figure& f) { f.SetThickness(thickness); });
}

HRESULT NAPIFigure::GetMaterial(std::u16string* material) {
    return ReadInto(figure_, material, [](const Figure& f) { return f.material; });
}

HRESULT NAPIFigure::SetMaterial(std::u16string material) {
    return ActOn(figure_, [&](Figure& f) { f.SetMaterial(material); });
}

// The cast is unchecked: figure must be a NAPIFigure, as any other IFigure would make this
// undefined behaviour.
FigurePtr NAPIFigure::FigureOf(IFigure* figure) {
    return figure ? static_cast<NAPIFigure*>(figure)->figure_ : nullptr;
}

}  // namespace nesting
