// Loading DXF part files as fragments beside them.
#include "host/exchange/part_import.h"

#include "host/access/file_name_helpers.h"
#include "host/access/host2d_environment.h"
#include "host/access/scope_exit.h"
#include "host/entry/document_state.h"
#include "host/entry/host_connection.h"
#include "host/entry/resource_strings.h"
#include "host/entry/text_format.h"
#include "host/exchange/converter_dxf.h"
#include "model/progress_display.h"

#include <algorithm>

namespace nesting {
namespace {

constexpr char16_t kFragmentExtension[] = u"zdg";

// The part's file with the fragment's extension in place of the last three characters.
void RenameToFragment(PartRecord& record) {
    record.sourceDrawing.replace(record.sourceDrawing.size() - 3, 3, kFragmentExtension);
}

// Converts one DXF record in a new hidden drawing; false when the record failed. The drawing is
// closed on every way out, an error's too, and the drawing active before is active again.
bool ImportPartFile(const ComPtr<IHostDocuments>& documents, ConverterDXF& converter, PartRecord& record) {
    ComPtr<IHostDocument> previous;
    ThrowIfFailed(HostApplication->GetActiveDocument(previous.Put()));
    ComPtr<IHostDocument> document;
    ThrowIfFailed(documents->Add(kNewDocument2D, VARIANT_FALSE, document.Put()));
    if (!document) return false;
    ScopeExit closeOnError([&document, &previous] {
        document->Close(VARIANT_FALSE);
        if (previous) HostApplication->SetActiveDocument(previous.Get());
    });
    const bool converted = converter.Convert(record.sourceDrawing, u"");
    Host2D::PumpMessages();
    RenameToFragment(record);
    const bool part = converted && PrepareImportedDocument(document, record);
    if (part) ThrowIfFailed(document->SaveAs(BStr(record.sourceDrawing).Get()));
    ThrowIfFailed(document->Close(VARIANT_TRUE));
    closeOnError.Dismiss();
    return part;
}

}  // namespace

void ImportPartFiles(NestingModel&, std::vector<PartRecord>& records) {
    ComPtr<IHostDocuments> documents;
    ThrowIfFailed(HostApplication->GetDocuments(documents.Put()));
    if (!documents) return;
    ConverterDXF converter(GetDocumentSubItemValue());
    converter.Load(true, true);
    StartProgress();
    std::size_t handled = 0;
    std::vector<std::size_t> failed;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!IsDxfFileName(records[i].sourceDrawing)) continue;
        if (!ImportPartFile(documents, converter, records[i])) failed.push_back(i);
        ++handled;
        SetProgress(static_cast<double>(handled) * 100.0 / static_cast<double>(records.size()));
        Host2D::PumpMessages();
    }
    if (failed.empty()) return;
    // By position: a record of another file with the same name stays.
    for (auto it = failed.rbegin(); it != failed.rend(); ++it) records.erase(records.begin() + static_cast<std::ptrdiff_t>(*it));
    const std::u16string text = FormatText(LoadResString(kPartsWithoutOutlineString), static_cast<int>(failed.size()));
    LONG result = 0;
    ThrowIfFailed(HostApplication->MessageBox(BStr(text).Get(), BStr(u"").Get(), kWarningBoxFlags, &result));
}

}  // namespace nesting
