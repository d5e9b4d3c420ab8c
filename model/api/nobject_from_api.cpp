/*
 * Finds the model object behind an interface by asking for the two typed interfaces whose wrappers
 * can hand their object out.
 */
#include "model/api/nobject_from_api.h"

#include "model/api/napi_figure.h"
#include "model/api/napi_sheet.h"
#include "platform/com_ptr.h"

namespace nesting {

NObjectPtr NObjectFromApi(INObject* object) {
    if (!object) return nullptr;
    if (ComPtr<IFigure> figure{object}) return NAPIFigure::FigureOf(figure.Get());
    if (ComPtr<ISheet> sheet{object}) return NAPISheet::SheetOf(sheet.Get());
    return nullptr;
}

}  // namespace nesting
