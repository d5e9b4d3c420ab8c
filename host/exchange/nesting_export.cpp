/*
 * Runs the chosen export steps one after another on the user's open drawing and reports progress
 * after each. ExportNesting builds a NestingExport, calls Start, the steps and then Finish, while
 * a scope guard runs the error clean-up if one of them throws. The map is converted straight from
 * the drawing with its fills taken out for the time. The other steps copy objects inside the
 * drawing, send them through the host's buffer and paste them into a new document. Buffer and
 * active document are shared by all of this, so the order of copying, activating and pasting
 * matters.
 */
#include "host/exchange/nesting_export.h"

#include "host/access/documents.h"
#include "host/access/drawing_groups.h"
#include "host/access/file_name_helpers.h"
#include "host/access/host2d_environment.h"
#include "host/access/host2d_objects.h"
#include "host/access/host_layers.h"
#include "host/access/host_part3d.h"
#include "host/access/layers.h"
#include "host/access/scope_exit.h"
#include "host/access/views.h"
#include "host/entry/document_state.h"
#include "host/entry/host_connection.h"
#include "host/entry/resource_strings.h"
#include "host/entry/text_format.h"
#include "host/exchange/converter_dxf.h"
#include "model/progress_display.h"
#include "platform/text.h"
#include "platform/win32.h"

#include <set>

namespace nesting {
namespace {

// The host's basic line, which remnants draw their outlines in.
constexpr int kRemnantOutlineStyle = 1;

std::u16string Decimal(std::size_t n) { return Utf8ToUtf16(std::to_string(n)); }

void ShowText(const std::u16string& text) {
    LONG result = 0;
    ThrowIfFailed(HostApplication->MessageBox(BStr(text).Get(), BStr(u"").Get(), kWarningBoxFlags, &result));
}

// Gives 0 for an object that does not offer the reference interface, instead of raising.
std::uint32_t ReferenceOf(const ComPtr<IHostDrawingObject>& object) {
    ULONG ref = 0;
    if (ComPtr<IHostObjectReference> reference{object}) ThrowIfFailed(reference->GetReference(&ref));
    return ref;
}

// The fill layer of a view as the map step found it.
struct FillLayerState {
    int view = 0;
    LONG number = 0;
    ULONG color = 0;
    VARIANT_BOOL visible = VARIANT_TRUE;
};

// Hands back two things: the layer, found by its name, and through the parameter the view's layer
// list. A null layer with a list that is set means the view has no fill layer, and
// RestoreFillLayers then adds one through that list.
ComPtr<IHostLayer> FillLayerOf(const ComPtr<IHostView>& view, ComPtr<IHostLayers>& layers) {
    ThrowIfFailed(view->GetLayers(layers.Put()));
    ComPtr<IHostLayer> layer;
    if (layers) ThrowIfFailed(layers->GetItem(Variant(LoadResString(kFillLayerString)), layer.Put()));
    return layer;
}

// Has to run before Map deletes the layers. A view without a fill layer leaves no entry, so the
// restoring adds none to it.
std::vector<FillLayerState> ReadFillLayers() {
    std::vector<ComPtr<IHostView>> views;
    ListViews(ActiveDocument2D(), views);
    std::vector<FillLayerState> states;
    for (const ComPtr<IHostView>& view : views) {
        ComPtr<IHostLayers> layers;
        const ComPtr<IHostLayer> layer = FillLayerOf(view, layers);
        if (!layer) continue;
        FillLayerState state;
        LONG number = 0;
        ThrowIfFailed(view->GetNumber(&number));
        state.view = static_cast<int>(number);
        ThrowIfFailed(layer->GetNumber(&state.number));
        ThrowIfFailed(layer->GetColor(&state.color));
        ThrowIfFailed(layer->GetVisible(&state.visible));
        states.push_back(state);
    }
    return states;
}

// The layer comes back where the redrawn fills did not bring it, with its colour and visibility.
void RestoreFillLayers(const std::vector<FillLayerState>& states) {
    for (const FillLayerState& state : states) {
        const ComPtr<IHostView> view = GetViewInterface(state.view);
        if (!view) continue;
        ComPtr<IHostLayers> layers;
        ComPtr<IHostLayer> layer = FillLayerOf(view, layers);
        // Name and number are set only on a layer added here; one that the redrawn fills brought
        // back keeps its number and gets just the colour and visibility below.
        if (!layer && layers) {
            ThrowIfFailed(layers->Add(layer.Put()));
            if (!layer) continue;
            ThrowIfFailed(layer->SetName(BStr(LoadResString(kFillLayerString)).Get()));
            ThrowIfFailed(layer->SetNumber(state.number));
        }
        if (!layer) continue;
        ThrowIfFailed(layer->SetColor(state.color));
        ThrowIfFailed(layer->SetVisible(state.visible));
        ThrowIfFailed(layer->Update());
    }
}

// State of one export run. Start comes first, because the steps return to the drawing it stores;
// the run ends with Finish, or with CleanUpAfterError when something threw. The model is held by
// reference and must outlive the run.
class NestingExport {
public:
    NestingExport(NestingModel& model, std::u16string folder, ExportFormat format, std::int32_t documentValue)
        : model_(model), folder_(std::move(folder)), format_(format), converter_(documentValue) {}

    void Start(int steps) {
        steps_ = steps;
        ComPtr<IHostDocument> active;
        ThrowIfFailed(HostApplication->GetActiveDocument(active.Put()));
        drawing_ = ComPtr<IHostDocument2D>(active);
        // The converter is needed only where DXF files are written; the later calls to Convert
        // test the same format before they use it.
        if (format_ != ExportFormat::FragmentOnly) converter_.Load(false, false);
    }

    void Map() {
        // Read while the layers still exist; the delete below would lose their number, colour and
        // visibility.
        fillLayers_ = ReadFillLayers();
        // Set before the first fill goes, so that an error halfway through the parts still has the
        // fills redrawn by CleanUpAfterError.
        fillsRemoved_ = true;
        for (const FigurePtr& part : model_.figures) part->RemoveFill();
        DeleteLayerInAllViews(ActiveDocument2D(), LoadResString(kFillLayerString));
        // The fills are out of the drawing at this moment, so the DXF file does not get them. With
        // FragmentOnly the test fails first and the unloaded converter is not called.
        const bool written = format_ != ExportFormat::FragmentOnly && converter_.Convert(u"", File(kMapFile));
        RedrawFills();
        ThrowIfFailed(HostApplication->SetActiveDocument(drawing_.Get()));
        if (written) ShowWarning(kMapExportedString);
        StepDone();
    }

    void Sheets() {
        bool written = false, anyCopies = false;
        std::size_t n = 0;
        for (const SheetPtr& sheet : model_.sheets) {
            sheet->ActivateView();
            HostObjectList copies;
            for (const FigurePtr& part : PartsOn(*sheet)) part->CopyContents(copies, true);
            // Noted before anything else can fail, so that the clean-up finds the copies even if
            // the buffer step throws.
            Track(copies);
            // A sheet without copied parts gets no file and uses up no number: if only the first
            // and third sheets hold parts, the files are sheet1 and sheet2, not sheet3.
            if (copies.empty()) continue;
            anyCopies = true;
            ToBuffer(copies);
            ComPtr<IHostDocument2D> document = CreateDocument2D(false);
            if (!document) continue;
            created_.push_back(ComPtr<IHostDocument>(document));
            const std::u16string stem = File(kSheetFileStem + Decimal(++n));
            // Neither drawing the outline nor pasting names a target, so both must stay between
            // the creation of the document and the return to the user's drawing.
            sheet->DrawOutline();
            InsertBufferGroup();
            // Save stands on the left so that it runs for each sheet; the other way round, the
            // first success would stop further saving.
            written = Save(document, stem) || written;
            // The next sheet's view and copies belong to the user's drawing, so it has to be
            // active before the loop goes on.
            ThrowIfFailed(HostApplication->SetActiveDocument(drawing_.Get()));
        }
        ActivateFirstSheet();
        if (written) ShowWarning(kSheetsExportedString);
        else if (!anyCopies) ShowWarning(kNoSheetsExportedString);
        StepDone();
    }

    void Remnants() {
        bool written = false, anyCopies = false;
        // Shared by all sheets, because remnants of different sheets may end up with the same file
        // name.
        std::set<std::u16string> stems;
        for (const SheetPtr& sheet : model_.sheets) {
            sheet->ActivateView();
            const int view = sheet->GetViewNumber();
            for (const WastePtr& remnant : model_.remnants) {
                // Remnants are handled under the sheet whose view they lie in, while that view is
                // active; one whose view belongs to no sheet is not exported.
                if (remnant->GetViewNumber() != view) continue;
                HostObjectList copies;
                remnant->CopyContents(copies, false);
                // A remnant's outline is lines that no closed curve stands for: then it is drawn
                // from the remnant's outlines, as a sheet's is.
                const bool drawOutline = copies.empty();
                // The remnant's file carries its label, as a text.
                if (NestingMacroObjectPtr twin = remnant->GetMacroObject()) {
                    std::vector<double> heights;
                    twin->GetTextHeights(heights);
                    twin->CopyTextsFrom(nullptr, heights, copies);
                }
                Track(copies);
                // Passed over only when there is nothing to paste and no contour to draw. The
                // choice to draw was made before the label was added, so a remnant whose copies
                // are just its label still gets its contours.
                if (copies.empty() && (!drawOutline || remnant->contours.empty())) continue;
                anyCopies = true;
                if (!copies.empty()) ToBuffer(copies);
                ComPtr<IHostDocument2D> document = CreateDocument2D(false);
                if (!document) continue;
                created_.push_back(ComPtr<IHostDocument>(document));
                const std::u16string stem = UniqueStem(File(kRemnantFileStem + RemnantFileSuffix(remnant->objectName)), stems);
                if (drawOutline)
                    for (const NPolygonPtr& contour : remnant->contours) contour->Draw(kRemnantOutlineStyle);
                // Same test as before ToBuffer: without copies the buffer was not filled for this
                // remnant and could still hold an earlier one's objects.
                if (!copies.empty()) InsertBufferGroup();
                written = Save(document, stem) || written;
                ThrowIfFailed(HostApplication->SetActiveDocument(drawing_.Get()));
            }
        }
        ActivateFirstSheet();
        if (written) ShowWarning(kRemnantsExportedString);
        else if (!anyCopies) ShowWarning(kNoRemnantsExportedString);
        StepDone();
    }

    // Gathers the copies of all sheets first, while the user's drawing is active, and only then
    // creates the 3D document. The format plays no part here: the result is one file whichever is
    // chosen.
    void ThreeD(bool textsInto3D, bool textsAsCurves) {
        const DWORD start = GetTickCount();
        std::vector<HostObjectList> entries;
        for (const SheetPtr& sheet : model_.sheets) {
            sheet->ActivateView();
            HostObjectList copies;
            for (const FigurePtr& part : PartsOn(*sheet)) {
                part->CopyContents(copies, textsAsCurves);
                if (textsInto3D) part->CopyTexts(copies);
            }
            Track(copies);
            // An empty list is stored too, so that the position in entries stays the position of
            // the sheet.
            entries.push_back(std::move(copies));
        }
        ActivateFirstSheet();
        // The first sheet goes into the buffer before the 3D document exists; FillThreeD relies on
        // this and pastes entry 0 without filling the buffer again.
        if (!entries.empty() && !entries.front().empty()) ToBuffer(entries.front());
        bool written = false;
        if (ComPtr<IHostDocument3D> document = CreateDocument3D()) {
            created_.push_back(ComPtr<IHostDocument>(document));
            FillThreeD(document, entries);
            ThrowIfFailed(document->SaveAs(BStr(File(kThreeDFile)).Get()));
            written = true;
        }
        // Milliseconds to seconds: 2500 ticks give 2.5. The unsigned subtraction stays right when
        // the tick counter wraps around once in between.
        if (written) ShowText(FormatText(LoadResString(kThreeDExportedString), (GetTickCount() - start) * 0.001));
        StepDone();
    }

    // Closes what the export opened and puts the user's drawing back as it was.
    void Finish() {
        // Most copies are gone since ToBuffer; this catches those that never reached it, such as
        // the later sheets' copies when no 3D document was created.
        DeleteCopies(made_);
        for (const ComPtr<IHostDocument>& document : created_) ThrowIfFailed(document->Close(VARIANT_FALSE));
        created_.clear();
        ThrowIfFailed(HostApplication->SetActiveDocument(drawing_.Get()));
        ShowWarning(kExportFinishedString);
        StopProgress();
    }

    // After a host error: each part of the clean-up is tried on its own, and none raises.
    void CleanUpAfterError() noexcept {
        Try([this] { DeleteCopies(made_); });
        for (const ComPtr<IHostDocument>& document : created_) Try([&document] { document->Close(VARIANT_FALSE); });
        created_.clear();
        Try([this] {
            // Still null when the error came before Start had stored the drawing.
            if (drawing_) HostApplication->SetActiveDocument(drawing_.Get());
        });
        // Set only when Map was interrupted before its fills and layers were back.
        if (fillsRemoved_) Try([this] { RedrawFills(); });
        Try([] { StopProgress(); });
    }

private:
    // Swallows every exception, so that one failed step does not keep the next from running and
    // nothing escapes the noexcept caller, which would end the program.
    template <class F>
    static void Try(F f) noexcept {
        try {
            f();
        } catch (...) {
        }
    }

    std::u16string File(const std::u16string& name) const { return JoinPath(folder_, name); }

    // Matches parts to the sheet by view number and keeps the model's order.
    std::vector<FigurePtr> PartsOn(Sheet& sheet) const {
        std::vector<FigurePtr> parts;
        const int view = sheet.GetViewNumber();
        for (const FigurePtr& part : model_.figures)
            if (part->GetViewNumber() == view) parts.push_back(part);
        return parts;
    }

    void ActivateFirstSheet() {
        if (!model_.sheets.empty()) model_.sheets.front()->ActivateView();
    }

    void RedrawFills() {
        for (const FigurePtr& part : model_.figures) part->RedrawFill();
        RestoreFillLayers(fillLayers_);
        // Cleared last: if redrawing or restoring throws, CleanUpAfterError still sees the flag
        // and tries again.
        fillsRemoved_ = false;
    }

    void Track(const HostObjectList& copies) { made_.insert(made_.end(), copies.begin(), copies.end()); }

    // The buffer takes the copies; made in the user's drawing only for it, they go again.
    void ToBuffer(const HostObjectList& copies) {
        CopyObjectsThroughBuffer(copies);
        DeleteCopies(copies);
    }

    static void DeleteCopies(const HostObjectList& copies) {
        // A copy deleted before answers 0 and is passed over.
        for (const ComPtr<IHostDrawingObject>& copy : copies) Host2D::DeleteObject(ReferenceOf(copy));
    }

    // The fragment and the DXF file of the format; true when either was written.
    bool Save(const ComPtr<IHostDocument2D>& document, const std::u16string& stem) {
        bool written = false;
        if (format_ != ExportFormat::DxfOnly) {
            ThrowIfFailed(document->SaveAs(BStr(stem + u".zdg").Get()));
            written = true;
        }
        // A failed SaveAs throws and ends the export, but a failed Convert only leaves the result
        // as it was; with both formats, the fragment alone is enough for true. Convert is not told
        // which document to take, so the callers save before they activate the user's drawing
        // again.
        if (format_ != ExportFormat::FragmentOnly && converter_.Convert(u"", stem + u".dxf")) written = true;
        return written;
    }

    // A stem used before in this export gets "_2", "_3", ... instead of overwriting the files.
    static std::u16string UniqueStem(const std::u16string& stem, std::set<std::u16string>& used) {
        std::u16string unique = stem;
        // The insert both tests and claims a name, generated ones included. A second "waste12"
        // becomes "waste12_2", and a remnant whose own stem is "waste12_2" then gets
        // "waste12_2_2".
        for (std::size_t k = 2; !used.insert(unique).second; ++k) unique = stem + u"_" + Decimal(k);
        return unique;
    }

    // Adds one object per sheet, named Sheet1, Sheet2 and so on by position, and pastes that
    // sheet's copies into it.
    void FillThreeD(const ComPtr<IHostDocument3D>& document, const std::vector<HostObjectList>& entries) {
        ComPtr<IHostPart3D> part;
        ThrowIfFailed(document->GetTopPart(part.Put()));
        ComPtr<IUnknown> base;
        ThrowIfFailed(part->GetBaseObject(1, base.Put()));
        ComPtr<IHostPart3DEx> partEx(part);
        ComPtr<IHost3DObjectC> objects;
        if (partEx) ThrowIfFailed(partEx->GetObjectCollection(objects.Put()));
        // Without these the document stays as created, and ThreeD still saves it.
        if (!base || !objects) return;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            ComPtr<IUnknown> object;
            ThrowIfFailed(objects->Add(object.Put()));
            ComPtr<IHost3DObjectB> edited(object);
            ComPtr<IHost3DObjectA> named(object);
            ThrowIfFailed(edited->SetBase(base.Get()));
            ThrowIfFailed(named->SetName(BStr(kThreeDObjectName + Decimal(i + 1)).Get()));
            ThrowIfFailed(named->Create());
            // Tested after Create, so a sheet without copies still has its object and the
            // numbering has no gaps.
            if (entries[i].empty()) continue;
            // Entry 0 is already in the buffer. The later copies lie in the user's drawing, which
            // must be active while they are buffered and deleted; then the 3D document has to be
            // active again for the paste.
            if (i > 0) {
                ThrowIfFailed(HostApplication->SetActiveDocument(drawing_.Get()));
                ToBuffer(entries[i]);
                ThrowIfFailed(HostApplication->SetActiveDocument(document.Get()));
            }
            // The paste goes between BeginEdit and EndEdit so that it lands in this sheet's
            // object.
            ThrowIfFailed(edited->BeginEdit());
            InsertBufferGroup();
            ThrowIfFailed(edited->EndEdit());
        }
    }

    // With two steps in the run the display goes to 50 and then to 100. Only a chosen step calls
    // this, so the divisor is at least 1.
    void StepDone() {
        ++stepsDone_;
        SetProgress(static_cast<double>(stepsDone_) * 100.0 / static_cast<double>(steps_));
        Host2D::PumpMessages();
    }

    NestingModel& model_;
    const std::u16string folder_;
    const ExportFormat format_;
    ConverterDXF converter_;
    ComPtr<IHostDocument2D> drawing_;
    std::vector<ComPtr<IHostDocument>> created_;  // in creation order
    HostObjectList made_;                          // every copy made in the user's drawing
    std::vector<FillLayerState> fillLayers_;
    bool fillsRemoved_ = false;
    int steps_ = 1;
    int stepsDone_ = 0;
};

}  // namespace

// Leading zeros go with the text before them: "Rest 007" gives "7" and "Rest 12/3" gives "12_3". A
// name without a digit from 1 to 9 gives an empty suffix, so its file is plain "waste".
std::u16string RemnantFileSuffix(const std::u16string& remnantName) {
    const std::size_t first = remnantName.find_first_of(u"123456789");
    std::u16string suffix = first == std::u16string::npos ? std::u16string() : remnantName.substr(first);
    ReplaceInvalidFileNameChars(suffix, u'_');
    return suffix;
}

void ExportNesting(NestingModel& model, std::u16string folder, bool map, bool sheets, bool remnants, bool threeD,
                   bool labelTextsInto3D, bool labelTextsAsCurves, ExportFormat format) {
    const std::int32_t value = GetDocumentSubItemValue();
    // Leaves before any document, message or progress display is opened.
    if (value == 0) return;
    const bool labels = labelTextsInto3D || labelTextsAsCurves;
    const int steps = map + sheets + remnants + threeD + (labels ? 1 : 0);
    NestingExport run(model, std::move(folder), format, value);
    // Declared after run, so it is destroyed first and can still use it, and before StartProgress,
    // so that the display is stopped on any later error.
    ScopeExit onError([&run] { run.CleanUpAfterError(); });
    StartProgress();
    if (labels) ShowWarning(kLongLabelExportString);
    run.Start(steps);
    if (map) run.Map();
    if (sheets) run.Sheets();
    if (remnants) run.Remnants();
    if (threeD) run.ThreeD(labelTextsInto3D, labelTextsAsCurves);
    run.Finish();
    // Dismissed only after Finish, so an error while finishing also gets the clean-up.
    onError.Dismiss();
}

}  // namespace nesting
