// Host2D view calls on the active drawing.
#include "host/access/host2d_views.h"

#include "standin/host_state.h"

using namespace standin;

namespace Host2D {

// 0 covers both a missing active document and an unknown number; no view has it as its reference,
// since NewReference counts up from 1.
std::uint32_t GetViewRef(int viewNumber) {
    Document* document = Host().ActiveDocument();
    if (!document) return 0;
    const View* view = document->FindView(viewNumber);
    return view ? view->ref : 0;
}

int ViewPointToSheet(double x, double y, double* outX, double* outY) {
    Document* document = Host().ActiveDocument();
    // Checked before any write, so a 0 return leaves both outputs untouched.
    if (!document || !outX || !outY) return 0;
    const Point p = document->CurrentView().ToSheet({x, y});
    *outX = p.x;
    *outY = p.y;
    return 1;
}

int SheetPointToView(double x, double y, double* outX, double* outY) {
    Document* document = Host().ActiveDocument();
    if (!document || !outX || !outY) return 0;
    // Goes through the view current at this moment, as ViewPointToSheet does.
    const Point p = document->CurrentView().FromSheet({x, y});
    *outX = p.x;
    *outY = p.y;
    return 1;
}

}  // namespace Host2D
