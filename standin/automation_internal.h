#pragma once
// What the stand-in's automation families share: one wrapper per host object (stable identity),
// object lists in VARIANTs, and the place a container puts new objects.
#include "host/access/host_drawing_objects.h"
#include "host/access/host_fills.h"
#include "host/access/host_macro_objects.h"
#include "host/access/host_primitives.h"
#include "host/access/host_texts.h"
#include "host/access/host_views.h"
#include "platform/com_error.h"
#include "platform/com_ptr.h"
#include "platform/variant.h"
#include "standin/automation.h"
#include "standin/com_object.h"
#include "standin/host_state.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace standin {

// Wrappers alive, by the reference (or document id) of what they wrap.
std::map<std::uint32_t, IUnknown*>& LiveWrappers();

// A wrapper that is the one automation object of its host object while it lives.
template <class... Interfaces>
class Tracked : public ComObject<Interfaces...> {
protected:
    explicit Tracked(std::uint32_t key) : key_(key) {}
    ~Tracked() override { LiveWrappers().erase(key_); }
    std::uint32_t key_;
};

// The live wrapper of key, or a new T(key, args...).
template <class T, class... Args>
ComPtr<IUnknown> Wrapper(std::uint32_t key, Args&&... args) {
    auto& live = LiveWrappers();
    if (auto it = live.find(key); it != live.end()) return ComPtr<IUnknown>(it->second);
    T* created = MakeCom<T>(key, std::forward<Args>(args)...);
    IUnknown* unknown = nullptr;
    created->QueryInterface(IidOf<IUnknown>(), reinterpret_cast<void**>(&unknown));
    created->Release();
    live[key] = unknown;
    ComPtr<IUnknown> result;
    result.Attach(unknown);
    return result;
}

template <class I>
HRESULT GiveOut(ComPtr<IUnknown> object, I** out) {
    if (!out) return E_POINTER;
    ComPtr<I> typed(object);
    *out = typed.Detach();
    return S_OK;
}

template <class I>
HRESULT GiveOut(I* created, I** out) {  // takes over the reference of a new object
    if (!out) {
        created->Release();
        return E_POINTER;
    }
    *out = created;
    return S_OK;
}

HRESULT Fail(const char16_t* text, HRESULT hr = E_FAIL);

// The automation object of a drawing object or view; null when the reference names nothing.
ComPtr<IUnknown> ObjectInterface(std::uint32_t ref);
// VT_EMPTY for none, VT_DISPATCH for one, else VT_ARRAY | VT_DISPATCH.
Variant ObjectList(const std::vector<std::uint32_t>& refs);
// The references of the objects in a VARIANT (one object or an array of them); entries that are
// null or name no host object are passed over, or given as 0 when keepEmpty is set.
std::vector<std::uint32_t> ReferencesIn(const VARIANT& objects, bool keepEmpty = false);

// Where a container (a view, or a macro object) holds its objects.
struct ContainerPlace {
    Document* document = nullptr;
    int view = 0;
    std::uint32_t parent = 0;
};
// For the reference of a view or a macro object; empty when it names neither.
std::optional<ContainerPlace> PlaceOf(std::uint32_t containerRef);
// IHostDrawingContainer over the container with this reference.
HRESULT ContainerObjects(std::uint32_t containerRef, LONG type, VARIANT* objects);
HRESULT ContainerLineSegments(std::uint32_t containerRef, IHostLineSegments** out);
HRESULT ContainerCircles(std::uint32_t containerRef, IHostCircles** out);
HRESULT ContainerArcs(std::uint32_t containerRef, IHostArcs** out);
HRESULT ContainerRectangles(std::uint32_t containerRef, IHostRectangles** out);
HRESULT ContainerPolylines(std::uint32_t containerRef, IHostPolylines** out);
// Texts, fills, hatches and macro objects of a container (automation_macro_objects.cpp).
HRESULT ContainerDrawingTexts(std::uint32_t containerRef, IHostDrawingTexts** out);
HRESULT ContainerFills(std::uint32_t containerRef, IHostFills** out);
HRESULT ContainerHatches(std::uint32_t containerRef, IHostHatches** out);
HRESULT ContainerMacroObjects(std::uint32_t containerRef, IHostMacroObjects** out);
// The view an object stands in, as IHostObjectReference::GetView gives it.
HRESULT ObjectView(std::uint32_t ref, IHostView** out);

// Implements IHostDrawingContainer for a wrapper whose key is the container's reference.
#define STANDIN_CONTAINER_METHODS                                                                           \
    HRESULT GetObjects(LONG type, VARIANT* objects) override { return ContainerObjects(this->key_, type, objects); } \
    HRESULT GetLineSegments(IHostLineSegments** out) override { return ContainerLineSegments(this->key_, out); } \
    HRESULT GetCircles(IHostCircles** out) override { return ContainerCircles(this->key_, out); }           \
    HRESULT GetArcs(IHostArcs** out) override { return ContainerArcs(this->key_, out); }                     \
    HRESULT GetRectangles(IHostRectangles** out) override { return ContainerRectangles(this->key_, out); } \
    HRESULT GetPolylines(IHostPolylines** out) override { return ContainerPolylines(this->key_, out); } \
    HRESULT GetDrawingTexts(IHostDrawingTexts** out) override { return ContainerDrawingTexts(this->key_, out); } \
    HRESULT GetFills(IHostFills** out) override { return ContainerFills(this->key_, out); }                  \
    HRESULT GetHatches(IHostHatches** out) override { return ContainerHatches(this->key_, out); }           \
    HRESULT GetMacroObjects(IHostMacroObjects** out) override { return ContainerMacroObjects(this->key_, out); }

// The interfaces of other families.
ComPtr<IUnknown> ViewInterface(std::uint32_t viewRef);
ComPtr<IUnknown> LayoutSheetsInterface(std::uint32_t documentId);
ComPtr<IUnknown> SelectionManagerInterface(std::uint32_t documentId);
ComPtr<IUnknown> GroupsManagerInterface(std::uint32_t documentId);
ComPtr<IUnknown> ViewsManagerInterface(std::uint32_t documentId);
ComPtr<IUnknown> DocumentsInterface();
ComPtr<IUnknown> LibraryManagerInterface();
ComPtr<IUnknown> EditStateInterface();
ComPtr<IUnknown> ProgressBarInterface();
ComPtr<IUnknown> PropertyDefinitionInterface(double id);
// The definition id behind a definition wrapper; empty for another object.
std::optional<double> PropertyDefinitionId(IUnknown* definition);

}  // namespace standin

namespace standin {
// Fills and hatches, the lines and items of texts, the object selector and macro explosion
// (automation_macro_objects.cpp).
ComPtr<IUnknown> FillInterface(std::uint32_t ref);
HRESULT TextLineCount(std::uint32_t textRef, LONG* count);
HRESULT TextLine(std::uint32_t textRef, LONG index, IHostTextLine** out);
ComPtr<IUnknown> ObjectSelectorInterface(std::uint32_t documentId);
HRESULT ExplodeMacroObjects(std::uint32_t documentId, const VARIANT& objects);
// The automation object of a group (IHostGroup, IHostObjectReference).
ComPtr<IUnknown> GroupInterface(std::uint32_t groupRef);
}  // namespace standin

struct IHostLineStyles;
struct IHostPart3D;
namespace standin {
// The line styles of a document (automation_line_styles.cpp).
HRESULT DocumentLineStyles(std::uint32_t documentId, IHostLineStyles** out);
// The 3D part of a 3D document (automation_part3d.cpp).
HRESULT TopPart(std::uint32_t documentId, IHostPart3D** out);
}  // namespace standin
