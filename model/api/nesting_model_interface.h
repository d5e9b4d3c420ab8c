#pragma once
// The model interface the processes drive one nesting model through. Every operation forwards to
// one model operation or reads or writes one field; nothing but QueryInterface returns an HRESULT.
// Interface arguments arrive as InterfaceArg, which the callee releases; a null one does nothing.
// Interface results carry one new reference: every hand-out makes new wrappers, appended to the
// caller's list in model order. Null out pointers do nothing and give null or false.
#include "geometry/nrect.h"
#include "model/api/interface_arg.h"
#include "model/api/object_interfaces.h"
#include "model/model_params.h"
#include "model/nesting_model.h"
#include "model/part_record.h"
#include "platform/com_ptr.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace nesting {

template <class I>
using InterfaceList = std::vector<ComPtr<I>>;

struct INestingModel : IUnknown {
    static constexpr IID kIid{0x4e200000, 0x0001, 0x0000, {0xa2, 0, 0, 0, 0, 0, 0, 0x01}};

    // Every part as IFigure, bridge as IJumper, remnant as IWaste, sheet as ISheet, handed out as INObject.
    virtual void GetFigures(InterfaceList<INObject>* out) = 0;
    virtual void GetBridges(InterfaceList<INObject>* out) = 0;
    virtual void GetRemnants(InterfaceList<INObject>* out) = 0;
    virtual void GetSheets(InterfaceList<INObject>* out) = 0;

    virtual void AddSheet() = 0;
    virtual void LayoutSheets() = 0;
    virtual void RemoveSheet(InterfaceArg<ISheet> sheet) = 0;
    virtual void ClearSheets() = 0;
    virtual std::size_t GetSheetCount() = 0;
    // Empty past the end; also written into out.
    virtual std::u16string GetSheetName(std::u16string* out, std::size_t index) = 0;
    virtual double GetSheetLength() = 0;
    // Resizes every sheet.
    virtual void SetSheetLength(double length) = 0;
    virtual double GetSheetWidth() = 0;
    virtual void SetSheetWidth(double width) = 0;
    virtual double GetSheetThickness() = 0;
    virtual void SetSheetThickness(double thickness) = 0;
    virtual void GetSheetMaterial(std::u16string* out) = 0;
    virtual void SetSheetMaterial(std::u16string material) = 0;
    virtual double GetPartGap() = 0;
    virtual void SetPartGap(double gap) = 0;
    virtual double GetSheetEdgeOffset() = 0;
    virtual void SetSheetEdgeOffset(double offset) = 0;
    virtual bool GetRectangularSheet() = 0;
    virtual void SetRectangularSheet(bool rectangular) = 0;
    virtual bool GetHideLabelText() = 0;
    virtual void SetHideLabelText(bool hide) = 0;
    virtual double GetLabelHeight() = 0;
    virtual void SetLabelHeight(double height) = 0;
    virtual void GetScaleText(std::u16string* out) = 0;
    // A text a:b that parses sets the scale and lays the parts out in the container again.
    virtual void SetScaleText(std::u16string text) = 0;
    virtual bool GetCombineTriangular() = 0;
    virtual void SetCombineTriangular(bool combine) = 0;
    virtual bool GetCombineMirrored() = 0;
    virtual void SetCombineMirrored(bool combine) = 0;
    virtual double GetRemnantSimplification() = 0;
    virtual void SetRemnantSimplification(double distance) = 0;
    virtual double GetRemnantMinSide() = 0;
    virtual void SetRemnantMinSide(double side) = 0;
    virtual bool GetAddSheets() = 0;
    virtual void SetAddSheets(bool add) = 0;
    virtual bool GetSpareOptimizationFlag() = 0;
    virtual void SetSpareOptimizationFlag(bool flag) = 0;
    virtual int GetNestingMethod() = 0;
    // Also the optimiser's method, which empties its region cache.
    virtual void SetNestingMethod(int method) = 0;
    virtual double GetBridgeWidth() = 0;
    virtual void SetBridgeWidth(double width) = 0;
    virtual double GetBridgeLengthLimit() = 0;
    virtual void SetBridgeLengthLimit(double limit) = 0;
    virtual double GetTolerance() = 0;
    virtual void SetTolerance(double tolerance) = 0;
    virtual bool GetRemnantCreationMode() = 0;
    virtual void SetRemnantCreationMode(bool automatic) = 0;
    virtual bool GetRectanglesOnly() = 0;
    virtual void SetRectanglesOnly(bool only) = 0;
    virtual int GetRemnantLayerColor() = 0;
    virtual void SetRemnantLayerColor(int colour) = 0;
    virtual bool GetHideRemnantLayer() = 0;
    virtual void SetHideRemnantLayer(bool hide) = 0;
    virtual bool GetRotateWhilePlacing() = 0;
    // Also the optimiser's 90-degree trial.
    virtual void SetRotateWhilePlacing(bool rotate) = 0;
    virtual void GetStyleLibraryPath(std::u16string* out) = 0;
    virtual void SetStyleLibraryPath(std::u16string path) = 0;
    virtual int GetSheetFormat() = 0;
    virtual void SetSheetFormat(int format) = 0;
    virtual bool GetSheetOrientation() = 0;
    virtual void SetSheetOrientation(bool vertical) = 0;

    // The new part, also when it has no outline and so was not listed; null when none was made.
    virtual ComPtr<IFigure> AddFigure(const PartRecord* record) = 0;
    virtual void ReloadFigures() = 0;
    virtual void PrepareFigures() = 0;
    virtual void RemoveFigure(InterfaceArg<IFigure> figure) = 0;
    virtual void ClearFigures() = 0;
    virtual std::size_t GetFigureCount() = 0;
    virtual ComPtr<IFigure> FindFigureByReference(int ref) = 0;
    virtual void GroupIdenticalFigures(std::vector<InterfaceList<IFigure>>* out) = 0;
    virtual int FindSheetIndexByReference(int ref) = 0;
    // Sheet operations by index do nothing, or give false, past the end.
    virtual void SelectSheet(std::size_t index, bool select) = 0;
    virtual void ToggleSheetSelected(std::size_t index) = 0;
    virtual bool IsSheetSelected(std::size_t index) = 0;
    virtual void GetSelectedSheets(InterfaceList<ISheet>* out) = 0;
    virtual void GetSelectedFigures(InterfaceList<IFigure>* out) = 0;
    virtual void GetSelectedBridges(InterfaceList<IJumper>* out) = 0;
    virtual void GetSelectedRemnants(InterfaceList<IWaste>* out) = 0;
    // Only compound parts.
    virtual void GetSelectedCompounds(InterfaceList<IFigure>* out) = 0;
    virtual void GetFiguresByName(InterfaceList<INObject>* out, std::u16string name) = 0;
    virtual void GetFiguresByThickness(InterfaceList<INObject>* out, double thickness) = 0;
    virtual void SetCopyCount(std::u16string name, std::size_t count) = 0;
    virtual void ResetFigurePlacements() = 0;
    virtual void ReadFiguresFromDocument() = 0;
    virtual void ReadBridgesFromDocument() = 0;
    virtual void ReadRemnantsFromDocument() = 0;
    virtual void ReadSheetsFromDocument() = 0;

    // A manual remnant around the point, in the drawing but not listed.
    virtual ComPtr<IWaste> CreateRemnantAtPoint(double x, double y) = 0;
    virtual void AddRemnant(InterfaceArg<IWaste> remnant) = 0;
    virtual void RemoveRemnant(InterfaceArg<IWaste> remnant) = 0;
    virtual void ClearRemnants() = 0;
    virtual void RemoveRemnantsByOrigin(int origin) = 0;
    virtual void SelectRemnantsByOrigin(int origin, bool select) = 0;
    virtual std::size_t GetRemnantCount() = 0;
    virtual ComPtr<IWaste> FindRemnantByReference(int ref) = 0;
    virtual void BuildRemnants() = 0;
    virtual void GetUsableRemnants(InterfaceList<INObject>* out) = 0;
    virtual void RemoveSmallRemnants() = 0;
    virtual void BuildRectangularRemnants() = 0;

    virtual void ArrangeSheets() = 0;
    virtual void SortFiguresByName() = 0;
    virtual void SortFiguresByAreaAscending() = 0;
    virtual void SortFiguresByAreaDescending() = 0;
    virtual void MoveFiguresToSystemView() = 0;
    virtual void MoveFiguresToPartsContainer() = 0;
    // The tick count taken afterwards.
    virtual unsigned int RotateFiguresToPrincipalAngles() = 0;
    virtual void ArrangeFiguresInContainer(bool all) = 0;
    virtual void PairParts() = 0;
    virtual void SplitCompounds() = 0;
    virtual void PrepareOptimization() = 0;
    // Does nothing; the processes call it after each run and on stop.
    virtual void CompleteOptimization() = 0;
    // Does nothing.
    virtual void OptimizeStep(std::size_t step) = 0;
    virtual void RunOptimizer(int mode) = 0;
    virtual bool CheckFigures() = 0;
    // The model's own rows, valid while the model lives.
    virtual const std::vector<SheetReportRow>* GetReportRows() = 0;
    virtual const std::vector<SheetReportRow>* BuildReport() = 0;
    virtual void UpdateLabels(int mode) = 0;
    // Hides or shows the label layer as hideLabelText says.
    virtual void ApplyLabelTextVisibility() = 0;
    virtual void ResetLayout() = 0;
    // Does nothing; the processes call it after loading parts.
    virtual void FinishLoading() = 0;
    virtual void ApplyRemnantLayerVisibility() = 0;
    virtual void SaveModelParams() = 0;
    virtual void LoadModelParams() = 0;
    // The model's own block, valid while the model lives.
    virtual ModelParams* GetModelParams() = 0;
    virtual void SetModelParams(const ModelParams* params) = 0;
    virtual void LoadSettings() = 0;
    virtual void SaveSettings() = 0;
    virtual void RescanAdapters() = 0;
    // Also written into out.
    virtual std::map<std::u16string, bool> GetAdapters(std::map<std::u16string, bool>* out) = 0;
    virtual void SetAdapters(std::map<std::u16string, bool> adapters) = 0;

    // The part (kind 2) or sheet (kind 1) with the reference near the point, which moves onto its
    // outline; a part as IFigure, a sheet as ISheet, handed out as INObject.
    virtual ComPtr<INObject> SnapPointToObject(int ref, double* x, double* y, double distance, int kind) = 0;
    // A bridge without a twin; x and y are not used.
    virtual ComPtr<IJumper> CreateBridge(double x, double y, double width, int type, bool normalToContour) = 0;
    virtual ComPtr<IJumper> FindBridgeByReference(int ref) = 0;
    virtual void AddBridge(InterfaceArg<IJumper> bridge, int layer) = 0;
    virtual void RemoveBridge(InterfaceArg<IJumper> bridge) = 0;
    virtual void ClearBridges() = 0;
    virtual std::size_t GetBridgeCount() = 0;
    virtual bool IsBridgeAt(double x, double y, double distance) = 0;

    // The sheet size from a file whose only outline is a rectangle.
    virtual bool LoadSheetFromFile(std::u16string path) = 0;
    // The DXF records converted to fragments and completed; failed ones removed. Nothing for null.
    virtual void ImportPartFiles(std::vector<PartRecord>* records) = 0;
    // The options are flags, format an ExportFormat.
    virtual void ExportNesting(std::u16string folder, int map, int sheets, int remnants, int threeD,
                               int labelTextsInto3D, int labelTextsAsCurves, int format) = 0;

    virtual bool StartProgress() = 0;
    virtual bool SetProgress(double percent) = 0;
    virtual bool StopProgress() = 0;

protected:
    ~INestingModel() = default;
};

// A new model with its defaults and the one reference the caller owns; the last release destroys it.
ComPtr<INestingModel> CreateNestingModelApi();

}  // namespace nesting
