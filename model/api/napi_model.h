/*
 * Puts one NestingModel behind INestingModel. A caller gets the object from CreateNestingModelApi,
 * which hands it over with one reference, and keeps it alive through AddRef and Release.
 * Interfaces go in as InterfaceArg and come out as ComPtr or in an InterfaceList, while most
 * strings are written through out pointers. The model is embedded in the object, so all who hold a
 * reference work on the same state.
 */
#pragma once
// The implementation of the model interface: the nesting model embedded in a reference-counted
// object that lives on the heap only. The release that brings the count to 0 destroys the model;
// wrappers handed out keep their objects, not the model.
#include "model/api/nesting_model_interface.h"
#include "model/nesting_model.h"

#include <cstdint>

namespace nesting {

// Being final, the class is exactly what delete this in Release destroys, with no derived part to
// miss. Apart from QueryInterface no method returns an HRESULT, unlike those of IJumper, so a void
// call gives its caller no status to test.
class NAPIModel final : public INestingModel {
public:
    // A copy would take over count_ as it stands, with references that nobody holds on the copy. A
    // generated copy constructor would also not raise the live count, which the destructor lowers
    // all the same.
    NAPIModel(const NAPIModel&) = delete;
    NAPIModel& operator=(const NAPIModel&) = delete;

    // INestingModel and IUnknown.
    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    // Returns the count left; once that is 0 the object is gone and the pointer must not be used
    // again.
    ULONG Release() override;

    // The lists are of INObject, so a caller who needs IFigure or IJumper has to query for it; the
    // getters of selected objects below are typed already.
    void GetFigures(InterfaceList<INObject>* out) override;
    void GetBridges(InterfaceList<INObject>* out) override;
    void GetRemnants(InterfaceList<INObject>* out) override;
    void GetSheets(InterfaceList<INObject>* out) override;
    void AddSheet() override;
    void LayoutSheets() override;
    // The argument's reference is released when the call is over. A caller who passes its ComPtr
    // as it is keeps its own reference; one who passes it with std::move finds the pointer empty
    // afterwards.
    void RemoveSheet(InterfaceArg<ISheet> sheet) override;
    void ClearSheets() override;
    std::size_t GetSheetCount() override;
    std::u16string GetSheetName(std::u16string* out, std::size_t index) override;
    double GetSheetLength() override;
    void SetSheetLength(double length) override;
    double GetSheetWidth() override;
    void SetSheetWidth(double width) override;
    double GetSheetThickness() override;
    void SetSheetThickness(double thickness) override;
    void GetSheetMaterial(std::u16string* out) override;
    void SetSheetMaterial(std::u16string material) override;
    double GetPartGap() override;
    void SetPartGap(double gap) override;
    double GetSheetEdgeOffset() override;
    void SetSheetEdgeOffset(double offset) override;
    bool GetRectangularSheet() override;
    void SetRectangularSheet(bool rectangular) override;
    bool GetHideLabelText() override;
    void SetHideLabelText(bool hide) override;
    double GetLabelHeight() override;
    void SetLabelHeight(double height) override;
    void GetScaleText(std::u16string* out) override;
    void SetScaleText(std::u16string text) override;
    bool GetCombineTriangular() override;
    void SetCombineTriangular(bool combine) override;
    bool GetCombineMirrored() override;
    void SetCombineMirrored(bool combine) override;
    double GetRemnantSimplification() override;
    void SetRemnantSimplification(double distance) override;
    double GetRemnantMinSide() override;
    void SetRemnantMinSide(double side) override;
    bool GetAddSheets() override;
    void SetAddSheets(bool add) override;
    bool GetSpareOptimizationFlag() override;
    void SetSpareOptimizationFlag(bool flag) override;
    int GetNestingMethod() override;
    void SetNestingMethod(int method) override;
    double GetBridgeWidth() override;
    void SetBridgeWidth(double width) override;
    double GetBridgeLengthLimit() override;
    void SetBridgeLengthLimit(double limit) override;
    double GetTolerance() override;
    void SetTolerance(double tolerance) override;
    bool GetRemnantCreationMode() override;
    void SetRemnantCreationMode(bool automatic) override;
    bool GetRectanglesOnly() override;
    void SetRectanglesOnly(bool only) override;
    int GetRemnantLayerColor() override;
    void SetRemnantLayerColor(int colour) override;
    bool GetHideRemnantLayer() override;
    void SetHideRemnantLayer(bool hide) override;
    bool GetRotateWhilePlacing() override;
    void SetRotateWhilePlacing(bool rotate) override;
    void GetStyleLibraryPath(std::u16string* out) override;
    void SetStyleLibraryPath(std::u16string path) override;
    int GetSheetFormat() override;
    void SetSheetFormat(int format) override;
    bool GetSheetOrientation() override;
    void SetSheetOrientation(bool vertical) override;
    // The returned ComPtr carries a reference of its own and releases it, so the caller must not
    // call Release by hand for it.
    ComPtr<IFigure> AddFigure(const PartRecord* record) override;
    void ReloadFigures() override;
    void PrepareFigures() override;
    void RemoveFigure(InterfaceArg<IFigure> figure) override;
    void ClearFigures() override;
    std::size_t GetFigureCount() override;
    ComPtr<IFigure> FindFigureByReference(int ref) override;
    void GroupIdenticalFigures(std::vector<InterfaceList<IFigure>>* out) override;
    // The result is a signed int, while SelectSheet, ToggleSheetSelected and IsSheetSelected take
    // std::size_t. A negative value handed on unchecked would become a huge index, -1 the largest
    // std::size_t there is, so test it first.
    int FindSheetIndexByReference(int ref) override;
    void SelectSheet(std::size_t index, bool select) override;
    void ToggleSheetSelected(std::size_t index) override;
    bool IsSheetSelected(std::size_t index) override;
    void GetSelectedSheets(InterfaceList<ISheet>* out) override;
    void GetSelectedFigures(InterfaceList<IFigure>* out) override;
    void GetSelectedBridges(InterfaceList<IJumper>* out) override;
    void GetSelectedRemnants(InterfaceList<IWaste>* out) override;
    void GetSelectedCompounds(InterfaceList<IFigure>* out) override;
    void GetFiguresByName(InterfaceList<INObject>* out, std::u16string name) override;
    void GetFiguresByThickness(InterfaceList<INObject>* out, double thickness) override;
    // Addresses figures by name and not by wrapper, so a caller cannot tell figures that share a
    // name apart here.
    void SetCopyCount(std::u16string name, std::size_t count) override;
    void ResetFigurePlacements() override;
    void ReadFiguresFromDocument() override;
    void ReadBridgesFromDocument() override;
    void ReadRemnantsFromDocument() override;
    void ReadSheetsFromDocument() override;
    ComPtr<IWaste> CreateRemnantAtPoint(double x, double y) override;
    void AddRemnant(InterfaceArg<IWaste> remnant) override;
    void RemoveRemnant(InterfaceArg<IWaste> remnant) override;
    void ClearRemnants() override;
    void RemoveRemnantsByOrigin(int origin) override;
    void SelectRemnantsByOrigin(int origin, bool select) override;
    std::size_t GetRemnantCount() override;
    ComPtr<IWaste> FindRemnantByReference(int ref) override;
    void BuildRemnants() override;
    void GetUsableRemnants(InterfaceList<INObject>* out) override;
    void RemoveSmallRemnants() override;
    void BuildRectangularRemnants() override;
    void ArrangeSheets() override;
    void SortFiguresByName() override;
    void SortFiguresByAreaAscending() override;
    void SortFiguresByAreaDescending() override;
    void MoveFiguresToSystemView() override;
    void MoveFiguresToPartsContainer() override;
    unsigned int RotateFiguresToPrincipalAngles() override;
    void ArrangeFiguresInContainer(bool all) override;
    void PairParts() override;
    void SplitCompounds() override;
    void PrepareOptimization() override;
    void CompleteOptimization() override;
    void OptimizeStep(std::size_t step) override;
    void RunOptimizer(int mode) override;
    bool CheckFigures() override;
    const std::vector<SheetReportRow>* GetReportRows() override;
    const std::vector<SheetReportRow>* BuildReport() override;
    void UpdateLabels(int mode) override;
    void ApplyLabelTextVisibility() override;
    void ResetLayout() override;
    void FinishLoading() override;
    void ApplyRemnantLayerVisibility() override;
    void SaveModelParams() override;
    void LoadModelParams() override;
    ModelParams* GetModelParams() override;
    void SetModelParams(const ModelParams* params) override;
    void LoadSettings() override;
    void SaveSettings() override;
    void RescanAdapters() override;
    std::map<std::u16string, bool> GetAdapters(std::map<std::u16string, bool>* out) override;
    void SetAdapters(std::map<std::u16string, bool> adapters) override;
    // x and y are pointers, so the call can change the caller's point as well as return an object.
    ComPtr<INObject> SnapPointToObject(int ref, double* x, double* y, double distance, int kind) override;
    ComPtr<IJumper> CreateBridge(double x, double y, double width, int type, bool normalToContour) override;
    ComPtr<IJumper> FindBridgeByReference(int ref) override;
    void AddBridge(InterfaceArg<IJumper> bridge, int layer) override;
    void RemoveBridge(InterfaceArg<IJumper> bridge) override;
    void ClearBridges() override;
    std::size_t GetBridgeCount() override;
    bool IsBridgeAt(double x, double y, double distance) override;
    bool LoadSheetFromFile(std::u16string path) override;
    void ImportPartFiles(std::vector<PartRecord>* records) override;
    // Seven plain ints stand in a row, so swapped arguments still compile; check their order at
    // each call.
    void ExportNesting(std::u16string folder, int map, int sheets, int remnants, int threeD, int labelTextsInto3D,
                       int labelTextsAsCurves, int format) override;
    bool StartProgress() override;
    bool SetProgress(double percent) override;
    bool StopProgress() override;
    // Adds no reference: the result is valid only while the caller holds one, since the model dies
    // with this object.
    NestingModel& Model() { return model_; }
    // Models alive in the process, for the leak checks of whole jobs.
    static int LiveCount();

private:
    // Constructor and destructor are private, so this function is the one place outside the class
    // that can make a NAPIModel, or delete it after a failed query.
    friend ComPtr<INestingModel> CreateNestingModelApi();
    NAPIModel();
    ~NAPIModel();

    NestingModel model_;
    // Starts at 0 because the factory's QueryInterface makes it 1; starting at 1 would leave a
    // reference that nobody releases. It is a plain integer and not atomic, so AddRef and Release
    // must not run on two threads at once.
    std::int32_t count_ = 0;
};

}  // namespace nesting
