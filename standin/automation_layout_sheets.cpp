// The layout-sheet family: layout sheets, their formats, title blocks and cell texts.
#include "host/access/host_layout_sheets.h"
#include "host/access/host_texts.h"
#include "standin/automation_internal.h"

#include <algorithm>

namespace standin {
namespace {

// Answers automation calls on a document's layout sheets, from the collection down to a sheet's
// format, title block and cell texts. The objects keep ids, not pointers: the collection a
// document id, the others a document and a sheet id. With finds the sheet again for a call and
// passes it to a lambda, so a deleted sheet or closed document gives an error. Setters write
// straight into the sheet, which leaves the Update methods nothing to apply. Only LayoutSheetCom
// is tracked; format, stamp and cell objects are new on each request.
LayoutSheet* SheetOf(std::uint32_t documentId, std::uint32_t sheetId, Document** owner = nullptr) {
    Document* document = Host().FindDocument(documentId);
    if (!document) return nullptr;
    // Set as soon as the document is found, before the sheet is, so a filled owner does not prove
    // that the sheet exists; callers test the returned pointer.
    if (owner) *owner = document;
    // The result points into the document's own list, so it must not be kept across a call that
    // adds or deletes sheets.
    for (LayoutSheet& sheet : document->layoutSheets)
        if (sheet.id == sheetId) return &sheet;
    return nullptr;
}

// Also the answer when the whole document is closed, because SheetOf returns null for both cases.
HRESULT Gone() { return Fail(u"The layout sheet was deleted."); }

// Binds a wrapper to one layout sheet of one document.
struct SheetKey {
    std::uint32_t documentId;
    std::uint32_t sheetId;

    template <class F>
    HRESULT With(F f) const {
        LayoutSheet* sheet = SheetOf(documentId, sheetId);
        if (!sheet) return Gone();
        return f(*sheet);
    }
    // A getter: the value the function reads off the sheet, into out.
    template <class T, class F>
    HRESULT Read(T* out, F value) const {
        // Tested before the lookup, so a null out gives E_POINTER even for a deleted sheet. If the
        // sheet is gone, out keeps its old content.
        if (!out) return E_POINTER;
        return With([&](LayoutSheet& s) {
            *out = value(s);
            return S_OK;
        });
    }
};

class CellTextCom final : public ComObject<IHostText> {
public:
    CellTextCom(SheetKey key, int cell) : key_(key), cell_(cell) {}
    HRESULT GetStr(BSTR* text) override {
        return key_.Read(text, [&](LayoutSheet& s) { return BStr(s.cells[cell_]).Detach(); });
    }
    HRESULT SetStr(BSTR text) override {
        STANDIN_CHECK("IHostText::SetStr");
        return key_.With([&](LayoutSheet& s) {
            s.cells[cell_] = BStr(text).Str();
            return S_OK;
        });
    }
    // A cell's text is plain: it has no lines to format.
    HRESULT GetCount(LONG* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetItem(LONG, IHostTextLine** line) override {
        if (!line) return E_POINTER;
        *line = nullptr;
        // Fails for any index, in line with the count of 0 above.
        return Fail(u"A title-block cell has no lines.", E_INVALIDARG);
    }

private:
    SheetKey key_;
    int cell_;
};

class StampCom final : public ComObject<IHostStamp> {
public:
    explicit StampCom(SheetKey key) : key_(key) {}
    // Every cell number of the title block exists; a cell never written holds an empty text.
    HRESULT GetCell(LONG number, IHostText** out) override {
        STANDIN_CHECK("IHostStamp::GetCell");
        if (!out) return E_POINTER;
        *out = nullptr;
        // The sheet is not used, but going through With makes the call fail once it is deleted. A
        // number of 0 or less returns S_OK with null; 1 and up give a cell object, with no upper
        // limit tested here.
        return key_.With([&](LayoutSheet&) {
            if (number <= 0) return S_OK;
            return GiveOut<IHostText>(MakeCom<CellTextCom>(key_, number), out);
        });
    }
    HRESULT Update() override {
        STANDIN_CHECK("IHostStamp::Update");
        // Changes nothing and only tells whether the sheet still exists, since SetStr has already
        // stored the text.
        return key_.With([](LayoutSheet&) { return S_OK; });
    }

private:
    SheetKey key_;
};

class SheetFormatCom final : public ComObject<IHostSheetFormat> {
public:
    explicit SheetFormatCom(SheetKey key) : key_(key) {}
    HRESULT GetWidth(double* width) override {
        return key_.Read(width, [&](LayoutSheet& s) { return s.Width(); });
    }
    HRESULT GetHeight(double* height) override {
        return key_.Read(height, [&](LayoutSheet& s) { return s.Height(); });
    }
    HRESULT GetFormat(LONG* format) override {
        return key_.Read(format, [&](LayoutSheet& s) { return s.format; });
    }
    HRESULT SetFormat(LONG format) override {
        STANDIN_CHECK("IHostSheetFormat::SetFormat");
        // The range is tested before the sheet is looked up, so 5 gives E_INVALIDARG even when the
        // sheet is gone, and the stored format stays as it was.
        if (format < 0 || format > 4) return Fail(u"The formats are 0 to 4 (A0 to A4).", E_INVALIDARG);
        return key_.With([&](LayoutSheet& s) {
            s.format = format;
            return S_OK;
        });
    }
    HRESULT GetVerticalOrientation(VARIANT_BOOL* vertical) override {
        return key_.Read(vertical, [&](LayoutSheet& s) { return s.vertical ? VARIANT_TRUE : VARIANT_FALSE; });
    }
    HRESULT SetVerticalOrientation(VARIANT_BOOL vertical) override {
        STANDIN_CHECK("IHostSheetFormat::SetVerticalOrientation");
        return key_.With([&](LayoutSheet& s) {
            // Any nonzero value counts as true, and the getter answers with VARIANT_TRUE: after
            // setting 1, a caller reads back -1.
            s.vertical = vertical != VARIANT_FALSE;
            return S_OK;
        });
    }

private:
    SheetKey key_;
};

class LayoutSheetCom final : public Tracked<IHostLayoutSheet> {
public:
    // The argument order matters: Wrapper passes its key first, and that must be the sheet id. The
    // document id is not part of the key, so sheet ids have to be unique across documents.
    LayoutSheetCom(std::uint32_t sheetId, std::uint32_t documentId) : Tracked(sheetId), documentId_(documentId) {}

    HRESULT GetFormat(IHostSheetFormat** out) override {
        STANDIN_CHECK("IHostLayoutSheet::GetFormat");
        if (!out) return E_POINTER;
        return Key().With([&](LayoutSheet&) { return GiveOut<IHostSheetFormat>(MakeCom<SheetFormatCom>(Key()), out); });
    }
    HRESULT GetLayoutLibraryFileName(BSTR* path) override {
        if (!path) return E_POINTER;
        return Key().With([&](LayoutSheet& s) {
            *path = BStr(s.libraryFile).Detach();
            return S_OK;
        });
    }
    HRESULT SetLayoutLibraryFileName(BSTR path) override {
        STANDIN_CHECK("IHostLayoutSheet::SetLayoutLibraryFileName");
        return Key().With([&](LayoutSheet& s) {
            s.libraryFile = BStr(path).Str();
            return S_OK;
        });
    }
    HRESULT GetStamp(IHostStamp** out) override {
        STANDIN_CHECK("IHostLayoutSheet::GetStamp");
        if (!out) return E_POINTER;
        return Key().With([&](LayoutSheet&) { return GiveOut<IHostStamp>(MakeCom<StampCom>(Key()), out); });
    }
    HRESULT Update() override {
        STANDIN_CHECK("IHostLayoutSheet::Update");
        return Key().With([](LayoutSheet&) { return S_OK; });
    }
    HRESULT Delete() override {
        STANDIN_CHECK("IHostLayoutSheet::Delete");
        Document* document = nullptr;
        // Looked up first to tell a missing sheet from a refused deletion, and to get the document
        // that DeleteLayoutSheet needs.
        if (!SheetOf(documentId_, key_, &document)) return Gone();
        if (!Host().DeleteLayoutSheet(*document, key_)) return Fail(u"The only layout sheet cannot be deleted.");
        return S_OK;
    }

private:
    SheetKey Key() const { return {documentId_, key_}; }
    std::uint32_t documentId_;
};

class LayoutSheetsCom final : public ComObject<IHostLayoutSheets> {
public:
    explicit LayoutSheetsCom(std::uint32_t documentId) : documentId_(documentId) {}

    HRESULT Add(IHostLayoutSheet** out) override {
        STANDIN_CHECK("IHostLayoutSheets::Add");
        if (!out) return E_POINTER;
        Document* document = Host().FindDocument(documentId_);
        if (!document) return Fail(u"The document is closed.");
        const LayoutSheet& sheet = Host().AddLayoutSheet(*document);
        // The reference from AddLayoutSheet is used only for its id, at once; the wrapper stores
        // no link to the sheet itself.
        return GiveOut(Wrapper<LayoutSheetCom>(sheet.id, documentId_), out);
    }
    HRESULT GetCount(LONG* count) override {
        if (!count) return E_POINTER;
        Document* document = Host().FindDocument(documentId_);
        if (!document) return Fail(u"The document is closed.");
        *count = static_cast<LONG>(document->layoutSheets.size());
        return S_OK;
    }
    HRESULT GetItem(const VARIANT& index, IHostLayoutSheet** out) override {
        STANDIN_CHECK("IHostLayoutSheets::GetItem");
        if (!out) return E_POINTER;
        *out = nullptr;
        if (index.vt != VT_INT && index.vt != VT_I4) return Fail(u"A layout sheet is named by its index.", E_INVALIDARG);
        Document* document = Host().FindDocument(documentId_);
        if (!document) return Fail(u"The document is closed.");
        // Indexes start at 0. With two sheets, 0 and 1 give a sheet, while 2 and -1 return S_OK
        // with null, so the caller must test the pointer.
        if (index.lVal < 0 || static_cast<std::size_t>(index.lVal) >= document->layoutSheets.size()) return S_OK;
        // As long as someone holds the wrapper of a sheet, asking for it again returns that same
        // object, even if its index has shifted.
        return GiveOut(Wrapper<LayoutSheetCom>(document->layoutSheets[index.lVal].id, documentId_), out);
    }

private:
    std::uint32_t documentId_;
};

}  // namespace

// Does not test the document: an unknown id still gives a collection, whose methods then fail as
// closed.
ComPtr<IUnknown> LayoutSheetsInterface(std::uint32_t documentId) {
    ComPtr<IUnknown> result;
    result.Attach(static_cast<IHostLayoutSheets*>(MakeCom<LayoutSheetsCom>(documentId)));
    return result;
}

}  // namespace standin
