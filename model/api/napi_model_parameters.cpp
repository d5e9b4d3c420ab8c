// The model interface: the job's parameters, the settings and the parameter block.
#include "model/api/napi_model.h"

#include "host/access/layers.h"

#include <utility>

namespace nesting {

namespace {

// Turns a switch into the 1 or 0 that the model's byte fields hold. The getters compare with 0
// instead of 1, so a stored 2 would also read as true, and setting true again would store 1.
std::uint8_t Flag(bool on) { return on ? 1 : 0; }

}  // namespace

double NAPIModel::GetSheetThickness() { return model_.sheetThickness; }
// Stores the value as given. Like the other setters that assign a field directly, it checks no
// range and starts no recalculation.
void NAPIModel::SetSheetThickness(double thickness) { model_.sheetThickness = thickness; }

void NAPIModel::GetSheetMaterial(std::u16string* out) {
    // The caller gets a copy, so changing it later does not alter the model. A null pointer is
    // ignored.
    if (out) *out = model_.sheetMaterial;
}
// The text arrives by value, so it can be moved into the model without a second copy.
void NAPIModel::SetSheetMaterial(std::u16string material) { model_.sheetMaterial = std::move(material); }

double NAPIModel::GetPartGap() { return model_.between_parts; }
// The gap is kept in between_parts and the edge offset below in to_sheet; both are plain fields
// that this class reads and writes directly.
void NAPIModel::SetPartGap(double gap) { model_.between_parts = gap; }

double NAPIModel::GetSheetEdgeOffset() { return model_.to_sheet; }
void NAPIModel::SetSheetEdgeOffset(double offset) { model_.to_sheet = offset; }

bool NAPIModel::GetRectangularSheet() { return model_.rectangularSheet != 0; }
void NAPIModel::SetRectangularSheet(bool rectangular) { model_.rectangularSheet = Flag(rectangular); }

bool NAPIModel::GetHideLabelText() { return model_.hideLabelText != 0; }
void NAPIModel::SetHideLabelText(bool hide) { model_.hideLabelText = Flag(hide); }

double NAPIModel::GetLabelHeight() { return model_.labelHeight; }
void NAPIModel::SetLabelHeight(double height) { model_.labelHeight = height; }

void NAPIModel::GetScaleText(std::u16string* out) {
    // The text comes from a method of the model, not from a field, and the setter goes through the
    // model as well. Keep both on that path so they stay a pair.
    if (out) *out = model_.GetScaleText();
}
void NAPIModel::SetScaleText(std::u16string text) { model_.SetScaleText(text); }

bool NAPIModel::GetCombineTriangular() { return model_.combineTriangular != 0; }
void NAPIModel::SetCombineTriangular(bool combine) { model_.combineTriangular = Flag(combine); }

bool NAPIModel::GetCombineMirrored() { return model_.combineMirrored != 0; }
void NAPIModel::SetCombineMirrored(bool combine) { model_.combineMirrored = Flag(combine); }

double NAPIModel::GetRemnantSimplification() { return model_.remnantSimplification; }
void NAPIModel::SetRemnantSimplification(double distance) { model_.remnantSimplification = distance; }

double NAPIModel::GetRemnantMinSide() { return model_.remnantMinSide; }
void NAPIModel::SetRemnantMinSide(double side) { model_.remnantMinSide = side; }

bool NAPIModel::GetAddSheets() { return model_.addSheets != 0; }
void NAPIModel::SetAddSheets(bool add) { model_.addSheets = Flag(add); }

bool NAPIModel::GetSpareOptimizationFlag() { return model_.spareOptimizationFlag != 0; }
void NAPIModel::SetSpareOptimizationFlag(bool flag) { model_.spareOptimizationFlag = Flag(flag); }

int NAPIModel::GetNestingMethod() { return static_cast<int>(model_.nestingMethod); }
// The getter reads the field, but the setter calls the model's method, so whatever the model does
// on a change of method is not bypassed. The number is converted without a range check, so the
// caller has to pass a value of NestingMethod.
void NAPIModel::SetNestingMethod(int method) { model_.SetNestingMethod(static_cast<NestingMethod>(method)); }

double NAPIModel::GetBridgeWidth() { return model_.max_width; }
// The bridge width lives in max_width and the length limit in max_length. Code that uses
// ModelParams directly meets these names instead of the interface's.
void NAPIModel::SetBridgeWidth(double width) { model_.max_width = width; }

double NAPIModel::GetBridgeLengthLimit() { return model_.max_length; }
void NAPIModel::SetBridgeLengthLimit(double limit) { model_.max_length = limit; }

double NAPIModel::GetTolerance() { return model_.tolerance; }
void NAPIModel::SetTolerance(double tolerance) { model_.tolerance = tolerance; }

bool NAPIModel::GetRemnantCreationMode() { return model_.remnantCreationMode != 0; }
// True is stored as 1 and stands for automatic creation, going by the parameter.
void NAPIModel::SetRemnantCreationMode(bool automatic) { model_.remnantCreationMode = Flag(automatic); }

bool NAPIModel::GetRectanglesOnly() { return model_.rectanglesOnly != 0; }
void NAPIModel::SetRectanglesOnly(bool only) { model_.rectanglesOnly = Flag(only); }

int NAPIModel::GetRemnantLayerColor() { return model_.remnantLayerColor; }
void NAPIModel::SetRemnantLayerColor(int colour) { model_.remnantLayerColor = colour; }

bool NAPIModel::GetHideRemnantLayer() { return model_.hideRemnantLayer != 0; }
void NAPIModel::SetHideRemnantLayer(bool hide) { model_.hideRemnantLayer = Flag(hide); }

bool NAPIModel::GetRotateWhilePlacing() { return model_.rotateWhilePlacing != 0; }
// Goes through the model's method, unlike the neighbouring switches that store a flag themselves.
// Assigning the field here would skip that method.
void NAPIModel::SetRotateWhilePlacing(bool rotate) { model_.SetRotateWhilePlacing(rotate); }

void NAPIModel::GetStyleLibraryPath(std::u16string* out) {
    if (out) *out = model_.zsl_file;
}
void NAPIModel::SetStyleLibraryPath(std::u16string path) { model_.zsl_file = std::move(path); }

int NAPIModel::GetSheetFormat() { return model_.format; }
void NAPIModel::SetSheetFormat(int format) { model_.format = format; }

bool NAPIModel::GetSheetOrientation() { return model_.orientation; }
// Stored and returned without Flag or a comparison with 0, unlike the other switches.
void NAPIModel::SetSheetOrientation(bool vertical) { model_.orientation = vertical; }

// SetHideLabelText only stores the switch. This call passes the stored value on to the label
// layer, so it has to follow the setter for a change to take effect there.
void NAPIModel::ApplyLabelTextVisibility() { SetLabelLayerHidden(model_.hideLabelText != 0); }

void NAPIModel::SaveModelParams() { model_.SaveModelParams(); }
void NAPIModel::LoadModelParams() { model_.LoadModelParams(); }

// Points into the live model, not to a copy. Writes through it change the parameters at once and
// bypass the setters, and the pointer is valid only as long as the model is.
ModelParams* NAPIModel::GetModelParams() { return &model_; }

void NAPIModel::SetModelParams(const ModelParams* params) {
    // Goes through the model's method instead of assigning the block. Null leaves the current
    // parameters as they are.
    if (params) model_.SetModelParams(*params);
}

void NAPIModel::LoadSettings() { model_.LoadSettings(); }
void NAPIModel::SaveSettings() { model_.SaveSettings(); }
void NAPIModel::RescanAdapters() { model_.RescanAdapters(); }

// Gives the same map twice, through the pointer and as the result, and both are copies. To change
// an adapter's switch, edit a copy and hand it back through SetAdapters.
std::map<std::u16string, bool> NAPIModel::GetAdapters(std::map<std::u16string, bool>* out) {
    if (out) *out = model_.adapters;
    return model_.adapters;
}

// Replaces the whole map and merges nothing: if the model holds two adapters and the argument
// names one, only that one remains.
void NAPIModel::SetAdapters(std::map<std::u16string, bool> adapters) { model_.adapters = std::move(adapters); }

}  // namespace nesting
