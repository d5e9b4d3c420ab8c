/*
 * Answers automation questions about a curve by cutting it into elementary pieces afresh whenever
 * the answer depends on its shape. CurveMathOf hands out an object that keeps only the curve's
 * reference, so GetParamMax and GetPoint follow later edits and fail once the drawing object is
 * gone. The parameter spends one unit on each piece, whatever its length. CurveIsClosed chains the
 * same pieces end to end instead.
 */
#include "standin/curve_automation.h"

#include "standin/automation_internal.h"
#include "standin/curve_pieces.h"

#include <cmath>

namespace standin {
namespace {

// found tells a deleted object from a living one without pieces, since both give an empty list.
std::vector<CurvePiece> PiecesOf(std::uint32_t ref, bool& found) {
    Document* document = nullptr;
    Object* object = Host().FindObject(ref, &document);
    found = object != nullptr;
    return object ? ElementaryPieces(*document, *object) : std::vector<CurvePiece>{};
}

class CurveMathCom final : public ComObject<IHostCurveMath> {
public:
    explicit CurveMathCom(std::uint32_t ref) : ref_(ref) {}

    HRESULT GetParamMin(double* t) override {
        if (!t) return E_POINTER;
        *t = 0.0;
        return S_OK;
    }
    HRESULT GetParamMax(double* t) override {
        if (!t) return E_POINTER;
        bool found = false;
        const std::vector<CurvePiece> pieces = PiecesOf(ref_, found);
        if (!found) return Fail(u"The object was deleted.");
        *t = static_cast<double>(pieces.size());
        return S_OK;
    }
    HRESULT GetPoint(double t, double* x, double* y) override {
        STANDIN_CHECK("IHostCurveMath::GetPoint");
        if (!x || !y) return E_POINTER;
        bool found = false;
        const std::vector<CurvePiece> pieces = PiecesOf(ref_, found);
        if (!found) return Fail(u"The object was deleted.");
        // Written as !(t >= 0) so that a NaN is refused too.
        if (pieces.empty() || !(t >= 0) || t > static_cast<double>(pieces.size()))
            return Fail(u"The parameter lies outside the curve.", E_INVALIDARG);
        // The whole part picks the piece and the rest is the fraction along it. With 3 pieces, t =
        // 1.25 is piece 1 at 0.25, and t = 3 is held to piece 2 at 1.0, the end of the curve.
        const std::size_t index = std::min(pieces.size() - 1, static_cast<std::size_t>(std::floor(t)));
        const Point p = pieces[index].At(t - static_cast<double>(index));
        *x = p.x;
        *y = p.y;
        return S_OK;
    }

private:
    std::uint32_t ref_;
};

}  // namespace

HRESULT CurveIsClosed(std::uint32_t ref, VARIANT_BOOL* closed) {
    if (!closed) return E_POINTER;
    bool found = false;
    const std::vector<CurvePiece> pieces = PiecesOf(ref, found);
    if (!found) return Fail(u"The object was deleted.");
    const std::vector<PieceLoop> loops = ChainPieces(pieces, 1e-6);
    // Without pieces the answer is false; otherwise a single open chain is enough to make it so.
    bool all = !loops.empty();
    for (const PieceLoop& loop : loops) all = all && loop.closed;
    *closed = all ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT CurveMathOf(std::uint32_t ref, IHostCurveMath** math) {
    STANDIN_CHECK("IHostCurve::GetCurveMath");
    if (!math) return E_POINTER;
    if (!Host().FindObject(ref)) return Fail(u"The object was deleted.");
    return GiveOut<IHostCurveMath>(MakeCom<CurveMathCom>(ref), math);
}

}  // namespace standin
