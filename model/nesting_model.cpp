// The model's life cycle, its parameter block in the drawing, the settings and the scale text.
#include "model/nesting_model.h"

#include "host/access/document_material.h"
#include "host/access/file_name_helpers.h"
#include "host/entry/text_format.h"
#include "model/nesting_setting.h"

#include <vector>

namespace nesting {

NestingModel::NestingModel() {
    // Fills only the ModelParams base; the settings and the members keep their own initial values.
    InitModelParams(*this);
    // The optimizer is told the method and rotation separately, so it starts from the model's
    // defaults here and the two setters below update both sides together.
    optimizer.SetMethod(nestingMethod);
    optimizer.SetRotation(rotateWhilePlacing != 0);
}

NestingModel::~NestingModel() = default;

void NestingModel::SetNestingMethod(NestingMethod method) {
    nestingMethod = method;
    optimizer.SetMethod(method);
}

void NestingModel::SetRotateWhilePlacing(bool rotate) {
    rotateWhilePlacing = rotate ? 1 : 0;
    optimizer.SetRotation(rotate);
}

std::u16string NestingModel::GetScaleText() const { return FormatText(u"%g:%g", scaleNumerator, scaleDenominator); }

void NestingModel::SetScaleText(const std::u16string& text) {
    double a = 0.0, b = 0.0;
    // Text that does not parse leaves both the scale and the layout untouched.
    if (!ParseScaleString(text, a, b)) return;
    scaleNumerator = a;
    scaleDenominator = b;
    ArrangeFiguresInContainer(true);
}

void NestingModel::SaveModelParams() {
    std::vector<std::uint8_t> block(sizeof(ModelParams));
    std::size_t offset = 0;
    WriteModelParams(block.data(), block.size(), *this, offset);
    // Every sheet gets the same block, so the parameters can still be read when another sheet
    // becomes the first. With no sheets, only the material is stored.
    for (const SheetPtr& sheet : sheets)
        if (sheet->macroObject) sheet->macroObject->SaveBlob(block);
    SetDocumentMaterial(sheetMaterial);
}

void NestingModel::LoadModelParams() {
    // Without sheets nothing is loaded, and the model keeps its current size, parameters and
    // material.
    if (sheets.empty()) return;
    const SheetPtr& first = sheets.front();
    sheetLength = first->GetLength();
    sheetWidth = first->GetWidth();
    if (first->macroObject) {
        std::vector<std::uint8_t> block;
        first->macroObject->LoadBlob(block);
        // A shorter block is not one the model wrote: the parameters stay as they are.
        if (block.size() >= sizeof(ModelParams)) {
            // Read into a local block and repaired there, so unusable values never reach the
            // model. Only the first 224 bytes of a longer block are taken.
            ModelParams stored;
            std::size_t offset = 0;
            ReadModelParams(block.data(), block.size(), stored, offset);
            SanitizeModelParams(stored);
            SetModelParams(stored);
        }
    }
    sheetMaterial = GetDocumentMaterial();
    // Runs even when no block was read, so neither scale part is left below 0.001.
    NormalizeScale(*this);
}

// Replaces the parameter base alone; settings, lists and sheet size stay.
void NestingModel::SetModelParams(const ModelParams& params) { static_cast<ModelParams&>(*this) = params; }

void NestingModel::LoadSettings() {
    GlobalNestingSetting.Load();
    // The model works on its own copy of the shared settings; changes to it reach the shared
    // object only through SaveSettings.
    static_cast<ConfigParams&>(*this) = GlobalNestingSetting;
}

void NestingModel::SaveSettings() {
    static_cast<ConfigParams&>(GlobalNestingSetting) = *this;
    GlobalNestingSetting.Save();
}

void NestingModel::RescanAdapters() {
    // The whole settings block is copied back after the scan, so values changed only in the model
    // are replaced by the shared ones.
    GlobalNestingSetting.ScanAdapters();
    static_cast<ConfigParams&>(*this) = GlobalNestingSetting;
}

}  // namespace nesting
