#include "standin/automation.h"

#include "platform/com_error.h"
#include "platform/variant.h"
#include "standin/com_object.h"
#include "standin/host_state.h"

#include <map>

namespace standin {
namespace {

class DocumentCom final : public ComObject<IHostDocument> {
public:
    explicit DocumentCom(std::uint32_t id) : id_(id) {}
    ~DocumentCom() override;

    HRESULT GetType(LONG* type) override {
        STANDIN_CHECK("IHostDocument::GetType");
        if (!type) return E_POINTER;
        Document* document = Host().FindDocument(id_);
        if (!document) {
            SetErrorText(u"The document is closed.");
            return E_FAIL;
        }
        *type = document->kind;
        return S_OK;
    }

private:
    std::uint32_t id_;
};

std::map<std::uint32_t, DocumentCom*>& LiveDocuments() {
    static std::map<std::uint32_t, DocumentCom*> live;
    return live;
}

DocumentCom::~DocumentCom() { LiveDocuments().erase(id_); }

class ApplicationCom final : public ComObject<IHostApplication> {
public:
    HRESULT GetActiveDocument(IHostDocument** out) override {
        STANDIN_CHECK("IHostApplication::GetActiveDocument");
        if (!out) return E_POINTER;
        Document* active = Host().ActiveDocument();
        *out = active ? DocumentInterface(active->id).Detach() : nullptr;
        return S_OK;
    }

    HRESULT MessageBox(BSTR text, BSTR caption, LONG flags, LONG* result) override {
        STANDIN_CHECK("IHostApplication::MessageBox");
        Host().messageBoxes().push_back({BStr(text).Str(), BStr(caption).Str(), flags});
        auto& answers = Host().messageBoxAnswers();
        const long answer = answers.empty() ? 1 : answers.front();
        if (!answers.empty()) answers.pop_front();
        if (result) *result = static_cast<LONG>(answer);
        return S_OK;
    }
};

class AutomationCom final : public ComObject<IHostAutomation> {
public:
    HRESULT Invoke(std::int32_t member, const VARIANT*, UINT, VARIANT* result) override {
        STANDIN_CHECK("IHostAutomation::Invoke");
        if (member != IHostAutomation::kGetApplicationMember) return DISP_E_MEMBERNOTFOUND;
        if (!result) return E_POINTER;
        VariantInit(result);
        result->vt = VT_UNKNOWN;
        result->punkVal = Application().Detach();
        return S_OK;
    }
};

}  // namespace

IUnknown* CreateAutomationObject() { return static_cast<IHostAutomation*>(MakeCom<AutomationCom>()); }

ComPtr<IHostApplication> Application() {
    static ApplicationCom* application = MakeCom<ApplicationCom>();  // lives as long as the host
    return ComPtr<IHostApplication>(application);
}

ComPtr<IHostDocument> DocumentInterface(std::uint32_t documentId) {
    if (!Host().FindDocument(documentId)) return nullptr;
    auto& live = LiveDocuments();
    if (auto it = live.find(documentId); it != live.end()) return ComPtr<IHostDocument>(it->second);
    DocumentCom* created = MakeCom<DocumentCom>(documentId);
    live[documentId] = created;
    ComPtr<IHostDocument> result;
    result.Attach(created);
    return result;
}

}  // namespace standin
