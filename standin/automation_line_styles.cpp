// The line-style library of a document: its user styles by name.
#include "host/access/host_line_styles.h"
#include "standin/automation_internal.h"

namespace standin {
namespace {

// Serves a document's user line styles to automation clients. The collection keeps the document's
// id and looks the document up when a call needs it, so once the document is closed its calls
// report an error instead of using a stale pointer. A style found by name becomes a small object
// that holds nothing but the style number, which the client reads back with GetStyle.
class StyledObjectCom final : public ComObject<IHostStyledObject> {
public:
    explicit StyledObjectCom(LONG style) : style_(style) {}
    HRESULT GetStyle(LONG* style) override {
        if (!style) return E_POINTER;
        *style = style_;
        return S_OK;
    }

private:
    LONG style_;
};

class LineStylesCom final : public ComObject<IHostLineStyles> {
public:
    explicit LineStylesCom(std::uint32_t documentId) : documentId_(documentId) {}

    HRESULT GetItem(const VARIANT& key, IHostStyledObject** out) override {
        STANDIN_CHECK("IHostLineStyles::GetItem");
        if (!out) return E_POINTER;
        *out = nullptr;
        if (key.vt != VT_BSTR) return Fail(u"A line style is named by its name.", E_INVALIDARG);
        Document* document = Host().FindDocument(documentId_);
        if (!document) return Fail(u"The document is closed.");
        // A result of 0 counts as no style of that name. The call then still returns S_OK with a
        // null object, so a caller has to test the pointer as well as the result.
        if (const int style = document->FindLineStyle(BStr(key.bstrVal).Str()))
            *out = MakeCom<StyledObjectCom>(static_cast<LONG>(style));
        return S_OK;
    }

    HRESULT GetCount(LONG* count) override {
        if (!count) return E_POINTER;
        Document* document = Host().FindDocument(documentId_);
        if (!document) return Fail(u"The document is closed.");
        *count = static_cast<LONG>(document->lineStyles.size());
        return S_OK;
    }

private:
    std::uint32_t documentId_;
};

}  // namespace

HRESULT DocumentLineStyles(std::uint32_t documentId, IHostLineStyles** out) {
    STANDIN_CHECK("IHostDocumentStyles::GetLineStyles");
    if (!Host().FindDocument(documentId)) return Fail(u"The document is closed.");
    return GiveOut<IHostLineStyles>(MakeCom<LineStylesCom>(documentId), out);
}

}  // namespace standin
