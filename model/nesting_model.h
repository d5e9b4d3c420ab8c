#pragma once
// The in-memory picture of one nesting job: the parts, bridges, usable remnants and sheets of the
// active drawing, the job's parameters, and the placement engine. Every process and editing command
// builds a fresh model from the drawing and destroys it afterwards; the model changes the drawing at
// once through each object's host twin, and destroying it never touches the drawing.
#include "model/compound_figure.h"
#include "model/config_params.h"
#include "model/figure.h"
#include "model/jumper.h"
#include "model/model_params.h"
#include "model/part_record.h"
#include "model/sheet.h"
#include "model/waste.h"
#include "placement/nesting_optimizer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nesting {

// One row of the per-sheet report.
struct SheetReportRow {
    double sheetArea;   // length x width of the model's sheets, mm²
    double partsArea;   // parts on the sheet; 0 when one of them is invalid
    double cutLength;   // perimeters of the parts on the sheet, up to the first invalid one
    double efficiency;  // partsArea x 100 / sheetArea, percent; 0 when a part is invalid
};
static_assert(sizeof(SheetReportRow) == 32);

// Names of sheets, remnant layer and label font.
inline constexpr UINT kSheetNameFormatString = 7121;
inline constexpr UINT kPartMismatchString = 7138;
inline constexpr UINT kRemnantLayerString = 7300;
inline constexpr char16_t kLabelFontName[] = u"GOST Type AU";
// The strip the parts on no sheet are laid out in, and where the parts container view stands.
inline constexpr double kContainerStripLength = 1000000.0;
inline constexpr double kContainerViewX = 30.0;
inline constexpr double kContainerViewDy = 30.0;

class NestingModel : public ModelParams, public ConfigParams {
public:
    NestingModel();
    virtual ~NestingModel();

    NestingModel(const NestingModel&) = delete;
    NestingModel& operator=(const NestingModel&) = delete;

    // Sheets.
    // A new sheet "Лист<n>" (n = sheets before + 1) with a view and a layout sheet of its own (the
    // first sheet uses the existing layout sheet).
    void AddSheet();
    // The sheet's parts go to the parts container view; the sheet leaves the drawing and the list.
    void RemoveSheet(const SheetPtr& sheet);
    void ClearSheets();
    void LayoutSheets();
    void PlaceSheetViews();
    // Lines the sheet views up one layout-sheet width apart and renumbers the sheets.
    void ArrangeSheets();
    std::u16string GetSheetName(std::size_t index) const;
    void SetSheetLength(double value);
    void SetSheetWidth(double value);
    int FindSheetIndexByReference(int ref);
    SheetPtr FindSheetByReference(int ref);
    void GetSelectedSheets(std::vector<SheetPtr>& out);
    // Appends the drawing's sheets not listed yet, then loads the parameters from the first.
    void ReadSheetsFromDocument();

    // Parameters and settings.
    std::u16string GetScaleText() const;
    // A text a:b that parses sets the scale and lays the parts out in the container again.
    void SetScaleText(const std::u16string& text);
    void SaveModelParams();
    void LoadModelParams();
    void SetModelParams(const ModelParams& params);
    void LoadSettings();
    void SaveSettings();
    void RescanAdapters();
    void SetNestingMethod(NestingMethod method);
    void SetRotateWhilePlacing(bool rotate);

    // Parts.
    // A part and its copies from the record; the part also when it has no outline, then unlisted.
    FigurePtr AddFigure(const PartRecord& record);
    void ReloadFigures();
    // Offset and hull contours, built once per distinct outline; every part saved.
    void PrepareFigures();
    void RemoveFigure(const FigurePtr& figure);
    void ClearFigures();
    FigurePtr FindFigureByReference(int ref);
    void GroupIdenticalFigures(std::vector<std::vector<FigurePtr>>& out);
    void GetSelectedFigures(std::vector<FigurePtr>& out);
    void GetSelectedCompounds(std::vector<FigurePtr>& out);
    void GetFiguresByName(std::vector<FigurePtr>& out, const std::u16string& name);
    void GetFiguresByThickness(std::vector<FigurePtr>& out, double thickness);
    void SetCopyCount(const std::u16string& name, std::size_t count);
    void ResetFigurePlacements();
    // Rebuilds the list from the drawing; with a focus part only its neighbourhood is read.
    void ReadFiguresFromDocument(const FigurePtr& focus);
    // The tick count taken afterwards.
    unsigned int RotateFiguresToPrincipalAngles();
    void MoveFiguresToSystemView();
    void MoveFiguresToPartsContainer();
    void PairParts();
    void SplitCompounds();
    void SortFiguresByAreaDescending();
    void SortFiguresByAreaAscending();
    void SortFiguresByName();

    // The optimisation run, checks and report.
    void PrepareOptimization();
    void RunOptimizer(PlacementMode mode);
    // Lays the parts on no sheet (every part when all is set) out in the parts container view.
    void ArrangeFiguresInContainer(bool all);
    bool CheckFigures();
    const std::vector<SheetReportRow>& BuildReport();
    void BuildSheetReportRows();
    void UpdateLabels(int mode);
    void ResetLayout();
    void WriteThicknessProperties();
    void SetFillLayerHidden(bool hidden);

    // Bridges.
    void ReadBridgesFromDocument();
    void LinkBridgeInModel(const JumperPtr& bridge);
    void LinkBridge(const JumperPtr& bridge);
    // The part (kind 2) or sheet (kind 1) with the reference, the point moved onto its outline.
    NObjectPtr SnapPointToObject(int ref, double& x, double& y, double distance, int kind);
    JumperPtr CreateBridge(double width, int type, bool normalToContour);
    void AddBridge(const JumperPtr& bridge, int layer);
    void RemoveBridge(const JumperPtr& bridge);
    void ClearBridges();
    JumperPtr FindBridgeByReference(int ref);
    void GetSelectedBridges(std::vector<JumperPtr>& out);
    bool IsBridgeAt(double x, double y, double distance);
    bool IsBridgeOverlapping(const JumperPtr& bridge);

    // Usable remnants.
    void ReadRemnantsFromDocument();
    // A manual remnant around the point, in the drawing but not listed.
    WastePtr CreateRemnantAtPoint(double x, double y);
    void AddRemnant(const WastePtr& remnant);
    void RemoveRemnant(const WastePtr& remnant);
    void RemoveRemnantByReference(int ref);
    void ClearRemnants();
    void RemoveRemnantsByOrigin(int origin);
    void SelectRemnantsByOrigin(int origin, bool select);
    WastePtr FindRemnantByReference(int ref);
    void GetSelectedRemnants(std::vector<WastePtr>& out);
    void BuildRemnants();
    void BuildRectangularRemnants();
    void GetUsableRemnants(std::vector<WastePtr>& out);
    void RemoveSmallRemnants();
    void CreateRemnantObject(const WastePtr& remnant, const SheetPtr& sheet, bool atPoint);
    void UpdateRemnantLabels();
    void ApplyRemnantLayerVisibility();

    // Editing: attaches the part to the sheet under it and places or pushes it there.
    void PlaceEditedFigure(const FigurePtr& figure, PlacementMode mode);

    std::vector<FigurePtr> figures;
    std::vector<JumperPtr> bridges;
    std::vector<WastePtr> remnants;
    std::vector<SheetPtr> sheets;  // index i is what sheet i means everywhere
    std::vector<SheetReportRow> reportRows;
    double sheetLength = 12000.0;
    double sheetWidth = 2500.0;
    std::u16string sheetMaterial;
    NestingMethod nestingMethod = NestingMethod::ByContours;
    std::uint8_t addSheets = 1;
    std::uint8_t rotateWhilePlacing = 0;
    std::uint8_t spareOptimizationFlag = 1;  // kept for the model interface; nothing acts on it
    NestingOptimizer optimizer;

private:
    // The parts of a sheet that leaves the drawing go to the parts container, also those only
    // standing in its view.
    void MovePartsOffSheet(const SheetPtr& sheet);
    // A new remnant's sheet, origin, thickness, material, outline, label and layer.
    void PutRemnantIntoDrawing(const WastePtr& remnant, const SheetPtr& sheet, RemnantOrigin origin);
};

}  // namespace nesting
