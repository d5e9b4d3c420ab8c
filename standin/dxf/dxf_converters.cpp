// The stand-in's DXF converters as the host's converter interface: reading a DXF file into the
// current drawing or into a fragment file, and writing a drawing as a DXF file.
#include "platform/text.h"
#include "standin/automation.h"
#include "standin/automation_internal.h"
#include "standin/drawing_file.h"
#include "standin/dxf/converter_library.h"
#include "standin/dxf/dxf_export.h"
#include "standin/dxf/dxf_import.h"
#include "standin/dxf/dxf_scanner.h"

#include <fstream>
#include <sstream>

namespace standin {
namespace {

// The converter's parameters: the options are taken and not looked at.
class ConverterParamsCom final : public ComObject<IHostConverterParams> {
public:
    HRESULT SetOption(LONG, LONG) override {
        STANDIN_CHECK("IHostConverterParams::SetOption");
        return S_OK;
    }
};

// The message leads with the file concerned, so the user can tell which of the two names was
// refused.
HRESULT Refused(const std::u16string& file, const std::u16string& why) {
    const std::u16string text = file + u": " + why;
    return Fail(text.c_str());
}

// The base does the COM side and calls the derived class's Run through a static cast, so Run needs
// no virtual entry but must be reachable by that name. Run reports failure by throwing DxfError,
// which Convert turns into a failed result with a message; other exception types are not caught
// here.
template <class Derived>
class ConverterCom : public ComObject<IHostConverter> {
public:
    HRESULT PrepareExport(LONG, LONG) override {
        STANDIN_CHECK("IHostConverter::PrepareExport");
        return S_OK;
    }
    // A kind other than 1 still succeeds but leaves a null pointer, so success alone does not mean
    // that there is a parameter object.
    HRESULT GetParams(LONG kind, IUnknown** out) override {
        STANDIN_CHECK("IHostConverter::GetParams");
        if (!out) return E_POINTER;
        *out = kind == 1 ? static_cast<IHostConverterParams*>(MakeCom<ConverterParamsCom>()) : nullptr;
        return S_OK;
    }
    HRESULT Convert(BSTR source, BSTR target, LONG, LONG) override {
        STANDIN_CHECK("IHostConverter::Convert");
        const std::u16string from = BStr(source).Str(), to = BStr(target).Str();
        try {
            static_cast<Derived*>(this)->Run(from, to);
        } catch (const dxf::DxfError& error) {
            // With an empty source, which stands for the active drawing, the target is the one
            // file name left to report.
            return Refused(from.empty() ? to : from, error.message);
        }
        return S_OK;
    }
};

class ImportConverterCom final : public ConverterCom<ImportConverterCom> {
public:
    // An empty target is the active drawing's current view; a named one a new fragment file.
    void Run(const std::u16string& source, const std::u16string& target) {
        std::ifstream in(ToFileSystemPath(source), std::ios::binary);
        if (!in) throw dxf::DxfError{u"the file cannot be opened"};
        std::stringstream bytes;
        bytes << in.rdbuf();
        // The whole file is parsed before a document is looked up or created, so a file that
        // cannot be read leaves the open documents untouched.
        const dxf::DxfDrawing drawing = dxf::ReadDxf(bytes.str());
        if (target.empty()) {
            Document* document = Host().ActiveDocument();
            if (!document || document->kind != kDocument2D) throw dxf::DxfError{u"there is no drawing to read it into"};
            dxf::ImportDxf(drawing, *document, document->CurrentView().number);
            return;
        }
        Document* previous = Host().ActiveDocument();
        Document& fragment = Host().NewDocument(kDocument2D, false);
        // The id is copied while the reference is still good; both ways out close the document by
        // it.
        const std::uint32_t id = fragment.id;
        try {
            dxf::ImportDxf(drawing, fragment, 0);
            if (!SaveDocumentFile(fragment, target)) throw dxf::DxfError{u"the fragment " + target + u" cannot be written"};
        } catch (...) {
            // A failure takes the same closing steps as success, so no half-filled fragment stays
            // open, and then passes the error on for Convert to report.
            Host().CloseDocument(id);
            Host().SetActiveDocument(previous);
            throw;
        }
        Host().CloseDocument(id);
        Host().SetActiveDocument(previous);
    }
};

class ExportConverterCom final : public ConverterCom<ExportConverterCom> {
public:
    // An empty source is the active drawing; a named one a drawing file, open or not.
    void Run(const std::u16string& source, const std::u16string& target) {
        // Checked first, before a drawing file is opened for nothing.
        if (target.empty()) throw dxf::DxfError{u"no file to write to"};
        if (source.empty()) {
            Document* document = Host().ActiveDocument();
            if (!document || document->kind != kDocument2D) throw dxf::DxfError{u"there is no drawing to write"};
            dxf::ExportDxf(*document, target);
            return;
        }
        // A drawing that is already open is written as it stands in memory and stays open
        // afterwards; closing it here would take it away from whoever opened it.
        if (Document* open = Host().FindDocumentByPath(source)) {
            dxf::ExportDxf(*open, target);
            return;
        }
        // From here on the document belongs to this call: it is opened for the export, closed on
        // success and failure alike, and the earlier active document is put back.
        Document* previous = Host().ActiveDocument();
        Document* opened = OpenDocumentFile(source, false);
        if (!opened) throw dxf::DxfError{u"the drawing " + source + u" cannot be opened"};
        const std::uint32_t id = opened->id;
        try {
            dxf::ExportDxf(*opened, target);
        } catch (...) {
            Host().CloseDocument(id);
            Host().SetActiveDocument(previous);
            throw;
        }
        Host().CloseDocument(id);
        Host().SetActiveDocument(previous);
    }
};

}  // namespace

IUnknown* CreateDxfImportConverter() { return static_cast<IHostConverter*>(MakeCom<ImportConverterCom>()); }
IUnknown* CreateDxfExportConverter() { return static_cast<IHostConverter*>(MakeCom<ExportConverterCom>()); }

}  // namespace standin
