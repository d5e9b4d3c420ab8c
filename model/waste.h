#pragma once
// A usable remnant: a region of a sheet left free after nesting and set aside for later use. In the
// drawing it is a macro object on the remnant layer holding its outline lines, a fill and a label
// that names the remnant, its sheet, its numbers and, for a rectangle, its size.
#include "geometry/npolygon.h"
#include "model/nobject.h"
#include "model/waste_params.h"
#include "platform/com_ptr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct IHostDrawingObject;

namespace nesting {

class Sheet;

inline constexpr std::uint32_t kWasteFillColor = 0x00FFFFCC;

class Waste : public NObject, public WasteParams {
public:
    explicit Waste(NestingMacroObjectPtr twin);
    ~Waste() override;

    // Box of the first contour; unchanged without contours.
    void UpdateBox() override;
    // Stores the sheet's reference with the parameters.
    void Save() override;
    // The first 144 bytes of the state block replace the parameters; false, with the remnant left as
    // it was, for a block shorter than that. Contours, sheet, thickness and material text stay.
    bool Load() override;

    // Name and outlines from the twin, largest first; with toSheetLocal in the millimetres of the
    // sheet's view (nothing is taken from a view without a usable placement). A single rectangle
    // gives the remnant its size. Fills the outlines.
    void ReadFromHost(bool toSheetLocal);
    // The outlines alone, in the millimetres of the sheet's view, for a remnant read back from the
    // drawing: its name, size and fill stay as they are.
    void ReadOutlineFromHost();
    // "Остаток <sheet>-i(j) " and, for a rectangle, thickness and size, then the material text; the
    // twin's name and label. Nothing without a sheet.
    void UpdateLabel(int i, int j);
    bool ReachesMinSide(double minSide) const;
    // Whether the outlines overlap or one holds the other, unless one lies in the other's hole.
    bool OverlapsRemnant(const Waste& other) const;
    void SetFillColor(std::uint32_t colour) { fillColor = colour; }
    void SetLayer(int layer);
    void SetLabelText(const std::u16string& text);
    // A label with the name at the centre of the box.
    void AddCentredLabel(double height);
    // The font is the host's own; only the height is set.
    void SetLabelHeight(const std::u16string& fontName, double height);
    void CopyContents(std::vector<ComPtr<IHostDrawingObject>>& copies, bool textsAsCurves);
    void SetMaterialText(const std::u16string& text) { materialText = text; }
    void SetSheet(std::shared_ptr<Sheet> value) { sheet = std::move(value); }

    std::vector<NPolygonPtr> contours;  // the first is the remnant's outline, the others its islands
    std::shared_ptr<Sheet> sheet;
    double remnantThickness = 0.0;
    std::uint32_t fillColor = kWasteFillColor;
    std::u16string materialText;

private:
    // False, with the contours left as they were, for a view without a usable placement.
    bool ReadContours(bool toSheetLocal);
};

using WastePtr = std::shared_ptr<Waste>;

WastePtr MakeWaste(NestingMacroObjectPtr twin);

}  // namespace nesting
