// The automation object that the automation module hands out, the wrapper registry and object lists.
#include "standin/automation.h"

#include "platform/safearray.h"
#include "standin/automation_internal.h"

namespace standin {

// The map is created on first use and holds plain pointers, so adding or erasing an entry changes
// no reference count.
std::map<std::uint32_t, IUnknown*>& LiveWrappers() {
    static std::map<std::uint32_t, IUnknown*> live;
    return live;
}

// Records the text and passes the code through, so a method can set the error and return in one
// statement.
HRESULT Fail(const char16_t* text, HRESULT hr) {
    SetErrorText(text);
    return hr;
}

namespace {

class AutomationCom final : public ComObject<IHostAutomation> {
public:
    // A host may refuse the interface (fault "IHostAutomation::QueryInterface").
    HRESULT QueryInterface(REFIID iid, void** out) override {
        // Only a request for this interface consults the fault list; requests for other
        // identifiers go straight to the base class.
        if (iid == IidOf<IHostAutomation>()) {
            const HRESULT injected = Host().faults().Check("IHostAutomation::QueryInterface");
            if (FAILED(injected)) {
                if (out) *out = nullptr;
                return injected;
            }
        }
        return ComObject<IHostAutomation>::QueryInterface(iid, out);
    }

    HRESULT Invoke(std::int32_t member, const VARIANT*, UINT, VARIANT* result) override {
        STANDIN_CHECK("IHostAutomation::Invoke");
        if (member != IHostAutomation::kGetApplicationMember) return DISP_E_MEMBERNOTFOUND;
        if (!result) return E_POINTER;
        VariantInit(result);
        result->vt = VT_UNKNOWN;
        // Detach passes the reference on to the result, and the caller releases it by clearing the
        // VARIANT.
        result->punkVal = Application().Detach();
        return S_OK;
    }
};

}  // namespace

IUnknown* CreateAutomationObject() { return static_cast<IHostAutomation*>(MakeCom<AutomationCom>()); }

// The shape of the result depends on how many references still yield an object: none gives
// VT_EMPTY, one gives a bare VT_DISPATCH, more give an array. Others are dropped, so three
// references with one unresolved make an array of two.
Variant ObjectList(const std::vector<std::uint32_t>& refs) {
    std::vector<ComPtr<IUnknown>> objects;
    for (std::uint32_t ref : refs)
        if (ComPtr<IUnknown> object = ObjectInterface(ref)) objects.push_back(object);
    if (objects.empty()) return Variant();
    if (objects.size() == 1) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_DISPATCH;
        v.pdispVal = reinterpret_cast<IDispatch*>(objects.front().Detach());
        return Variant::Attach(v);
    }
    SAFEARRAY* array = SafeArrayCreateVector(VT_DISPATCH, 0, static_cast<ULONG>(objects.size()));
    if (!array) return Variant();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const LONG index = static_cast<LONG>(i);
        IUnknown* element = objects[i].Get();
        SafeArrayPutElement(array, &index, &element);
    }
    return Variant::AttachArray(array, VT_DISPATCH);
}

namespace {

// The reference behind an object; 0 for null or an object that names none.
std::uint32_t ReferenceOf(IUnknown* object) {
    if (!object) return 0;
    ComPtr<IHostObjectReference> reference;
    // An object without this interface is not an error here; it counts as having no reference.
    if (FAILED(object->QueryInterface(IidOf<IHostObjectReference>(), reference.PutVoid())) || !reference) return 0;
    ULONG ref = 0;
    return SUCCEEDED(reference->GetReference(&ref)) ? ref : 0;
}

void AppendReference(IUnknown* object, std::vector<std::uint32_t>& out, bool keepEmpty) {
    const std::uint32_t ref = ReferenceOf(object);
    if (ref || keepEmpty) out.push_back(ref);
}

}  // namespace

// Accepts a single object or a one-dimensional array of objects; anything else gives an empty
// list. With keepEmpty, positions are preserved: an array of object 5, null and object 8 gives 5,
// 0, 8, and without it 5, 8.
std::vector<std::uint32_t> ReferencesIn(const VARIANT& objects, bool keepEmpty) {
    std::vector<std::uint32_t> refs;
    if (objects.vt == VT_DISPATCH || objects.vt == VT_UNKNOWN) {
        AppendReference(objects.punkVal, refs, keepEmpty);
        return refs;
    }
    const bool isArray = objects.vt == (VT_ARRAY | VT_DISPATCH) || objects.vt == (VT_ARRAY | VT_UNKNOWN);
    if (!isArray || !objects.parray || SafeArrayGetDim(objects.parray) != 1) return refs;
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(objects.parray, &data))) return refs;
    auto* elements = static_cast<IUnknown**>(data);
    // Counts elements rather than indexes, so the array's lower bound does not matter.
    for (ULONG i = 0; i < objects.parray->rgsabound[0].cElements; ++i) AppendReference(elements[i], refs, keepEmpty);
    // Ends the access begun above; the loop has no early return that could skip it.
    SafeArrayUnaccessData(objects.parray);
    return refs;
}

}  // namespace standin
