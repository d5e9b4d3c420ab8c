/*
 * Ties a remnant's in-memory state to its host macro object, the twin. Parameters travel as one
 * raw block through Load and Save, while geometry comes from the twin's outlines through
 * ReadContours, shared by both host-reading methods. The first contour then drives the box, the
 * size and the overlap test. Without a twin, host calls are skipped, so a remnant can also exist
 * in memory alone. Labelling relies on earlier steps: the text uses the size and sheet, and its
 * position uses the box.
 */
#include "model/waste.h"

#include "geometry/constants.h"
#include "host/access/views.h"
#include "host/entry/resource_strings.h"
#include "host/entry/text_format.h"
#include "model/figure.h"
#include "model/sheet.h"

#include <cmath>
#include <optional>
#include <utility>

namespace nesting {

namespace {

// "Остаток", the first word of a remnant's name.
constexpr UINT kRemnantWord = 7315;

}  // namespace

Waste::Waste(NestingMacroObjectPtr twin) : NObject(std::move(twin)) {
    // The parameter block has no initialisers of its own, so zeroing it here is what makes hasSize
    // start as 0 and keeps stray bytes out of a saved block.
    InitWasteParams(*this);
    hostKind = MacroObjectKind::Remnant;
    kind = static_cast<std::int32_t>(ObjectKind::Waste);
}

Waste::~Waste() = default;

void Waste::UpdateBox() {
    if (contours.empty()) return;
    contours.front()->UpdateBoundingBox();
    box = contours.front()->BoundingBox();
}

void Waste::Save() {
    if (!macroObject) return;
    // Refreshed at each save from the live sheet; with no sheet attached, the reference loaded
    // earlier is written back unchanged.
    if (sheet) sheetRef = static_cast<std::int32_t>(sheet->GetReference());
    std::vector<std::uint8_t> bytes(sizeof(WasteParams));
    std::size_t offset = 0;
    WriteWasteParams(bytes.data(), bytes.size(), *this, offset);
    macroObject->SaveBlob(bytes);
}

bool Waste::Load() {
    if (!macroObject) return true;
    std::vector<std::uint8_t> bytes;
    macroObject->LoadBlob(bytes);
    // An empty block counts as success and leaves the parameters as they are.
    if (bytes.empty()) return true;
    // The block carries no length: one too short for the parameters is not a remnant's.
    if (bytes.size() < sizeof(WasteParams)) return false;
    std::size_t offset = 0;
    ReadWasteParams(bytes.data(), bytes.size(), *this, offset);
    return true;
}

void Waste::ReadFromHost(bool toSheetLocal) {
    if (!macroObject) return;
    std::u16string name = macroObject->GetName();
    // The name is held in a local until the outlines are accepted, so a refused view changes
    // neither.
    if (!ReadContours(toSheetLocal)) return;
    objectName = std::move(name);
    if (contours.empty()) return;
    double longSide = 0.0, shortSide = 0.0;
    if (contours.size() == 1 && contours.front()->RectangleSides(longSide, shortSide)) {
        remnantLength = longSide;
        remnantWidth = shortSide;
        hasSize = 1;
    }
    UpdateBox();
    macroObject->DrawFill(contours, fillColor);
}

void Waste::ReadOutlineFromHost() {
    if (!macroObject || !ReadContours(true)) return;
    UpdateBox();
}

bool Waste::ReadContours(bool toSheetLocal) {
    std::vector<NPolygonPtr> outlines;
    macroObject->ReadOutlines(outlines);
    if (toSheetLocal) {
        // Outlines of a view that cannot be turned into sheet millimetres are not taken: the
        // remnant keeps what it had, as a sheet does.
        const std::optional<ViewPlacement> placement = GetViewPlacement(macroObject->GetViewNumber());
        // Written as a negated comparison so that a NaN scale is refused too, before the divisions
        // below.
        if (!placement || !(placement->scale > GeometryTolerance)) return false;
        const double s = placement->scale;
        for (const NPolygonPtr& outline : outlines) {
            outline->Scale(1.0 / s);
            // The offset is divided by the scale because the points already are: with s = 2 and
            // placement x = 100, a drawing x of 300 becomes 150, then 100.
            outline->Translate({-placement->x / s, -placement->y / s});
        }
    }
    contours = std::move(outlines);
    if (!contours.empty()) {
        contours.front()->RemoveRepeatedPoints();
        contours.front()->RemoveCollinearPoints();
    }
    return true;
}

void Waste::UpdateLabel(int i, int j) {
    if (!sheet) return;
    objectName = LoadResString(kRemnantWord) + u" " + sheet->objectName + FormatText(u"-%d(%d) ", i, j);
    if (hasSize) {
        // Sides are rounded down so the label never promises more than there is: 499.9 by 300.2
        // reads 499x300, or 1.5x499x300 with a thickness of 1.5.
        const double length = std::floor(remnantLength), width = std::floor(remnantWidth);
        if (remnantThickness > 1e-4)
            objectName += FormatText(u"%gx%gx%g", remnantThickness, length, width);
        else
            objectName += FormatText(u"%gx%g", length, width);
    }
    if (!materialText.empty()) objectName += u" " + materialText;
    if (!macroObject) return;
    macroObject->SetName(objectName);
    macroObject->SetLabelText(objectName);
}

bool Waste::ReachesMinSide(double minSide) const {
    // The 1e-4 slack lets a side of 99.99995 pass for a minimum of 100; a remnant without a known
    // rectangular size never passes.
    return hasSize && remnantLength > minSide - 1e-4 && remnantWidth > minSide - 1e-4;
}

bool Waste::OverlapsRemnant(const Waste& other) const {
    if (contours.empty() || other.contours.empty()) return false;
    const NPolygon& a = *contours.front();
    const NPolygon& b = *other.contours.front();
    // Containment is tested both ways besides overlap, then cancelled by the hole tests: a remnant
    // at 30..50 inside another's hole at 20..80 does not count.
    const bool meet = a.Overlaps(b, false) || a.ContainsPolygon(b) || b.ContainsPolygon(a);
    return meet && !AnyHoleContains(contours, b) && !AnyHoleContains(other.contours, a);
}

void Waste::SetLayer(int layer) {
    if (macroObject) macroObject->SetLayer(layer);
}

void Waste::SetLabelText(const std::u16string& text) {
    if (macroObject) macroObject->SetLabelText(text);
}

void Waste::AddCentredLabel(double) {
    // The label's height is set right afterwards through SetLabelHeight.
    if (macroObject) macroObject->AddLabel(objectName, (box.minX + box.maxX) / 2.0, (box.minY + box.maxY) / 2.0);
}

void Waste::SetLabelHeight(const std::u16string&, double height) {
    if (macroObject) macroObject->SetTextHeights({height}, false, false);
}

void Waste::CopyContents(std::vector<ComPtr<IHostDrawingObject>>& copies, bool textsAsCurves) {
    if (macroObject) macroObject->CopyContents(nullptr, copies, false, textsAsCurves);
}

WastePtr MakeWaste(NestingMacroObjectPtr twin) { return std::make_shared<Waste>(std::move(twin)); }

}  // namespace nesting
