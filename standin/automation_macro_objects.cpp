// The stand-in's macro objects through automation: placement, contents, library-object settings,
// property values; the texts, fills, hatches and macro objects of containers; text lines and items;
// the object selector and the explosion of macro objects.
#include "host/access/host_document.h"
#include "host/access/host_selection.h"
#include "standin/automation_internal.h"
#include "standin/curve_pieces.h"
#include "standin/macro_automation.h"
#include "standin/macro_frames.h"
#include "platform/safearray.h"

#include <algorithm>

namespace standin {
namespace {

// Answers automation calls on macro objects, texts, fills, hatches and the selection of a
// document. The COM objects here hold references, ids and positions instead of pointers and look
// their target up when a call needs it, so work on a deleted object ends in an error. Collections
// find their container through PlaceOf, and the objects they add come back through
// ObjectInterface, which picks the wrapper. The macro object functions pass a lambda to WithMacro,
// which finds the object and its document first. Placement, contents and explosion all move
// coordinates through MapTree.
HRESULT Deleted() { return Fail(u"The object was deleted."); }

// Looks the macro object up anew and runs f on it. A dynamic_cast of null gives null, so a missing
// object and an object of another type both end in Deleted(), and f can rely on both arguments.
template <class F>
HRESULT WithMacro(std::uint32_t ref, F f) {
    Document* document = nullptr;
    auto* macro = dynamic_cast<MacroObject*>(Host().FindObject(ref, &document));
    if (!macro) return Deleted();
    return f(*document, *macro);
}

// PlaceOf sets parent 0 for a view, so the view number decides there; for a macro object the
// members are found by its reference.
std::vector<Object*> ContainerMembers(const ContainerPlace& place) {
    return place.parent ? place.document->Members(place.parent) : place.document->ViewObjects(place.view);
}

// The objects of one type that a container holds directly, and new ones added to it.
template <int Type>
struct ContainerItems {
    // PlaceOf turns this reference into a place on each call, so a collection handed out earlier
    // sees objects added later and starts to fail once the container is gone.
    std::uint32_t containerRef;

    HRESULT Count(LONG* count) const {
        if (!count) return E_POINTER;
        const std::optional<ContainerPlace> place = PlaceOf(containerRef);
        if (!place) return Fail(u"The container was deleted.");
        *count = static_cast<LONG>(Items(*place).size());
        return S_OK;
    }
    HRESULT Item(LONG index, IUnknown** item) const {
        if (!item) return E_POINTER;
        *item = nullptr;
        const std::optional<ContainerPlace> place = PlaceOf(containerRef);
        if (!place) return Fail(u"The container was deleted.");
        const std::vector<std::uint32_t> items = Items(*place);
        // An index out of range is no error here: with 3 items, index 3 gives S_OK and a null
        // item. Callers must test the pointer.
        if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return S_OK;
        return GiveOut(ObjectInterface(items[static_cast<std::size_t>(index)]), item);
    }
    template <class Made>
    HRESULT Add(std::unique_ptr<Object> object, Made** out) const {
        if (!out) return E_POINTER;
        const std::optional<ContainerPlace> place = PlaceOf(containerRef);
        if (!place) return Fail(u"The container was deleted.");
        // Ownership passes on here, and the object is known by its reference from now on.
        // ObjectInterface reads its type to choose the wrapper, which has to offer the interface
        // Made. On the error returns above, the unique_ptr still owns the object and frees it.
        const std::uint32_t ref = Host().AddObjectTo(*place->document, place->view, place->parent, std::move(object));
        return GiveOut(ObjectInterface(ref), out);
    }

private:
    std::vector<std::uint32_t> Items(const ContainerPlace& place) const {
        std::vector<std::uint32_t> refs;
        // The type code is compared, not the class: fills and hatches are both FillObjects, which
        // a dynamic_cast could not tell apart.
        for (Object* object : ContainerMembers(place))
            if (object->Type() == Type) refs.push_back(object->ref);
        return refs;
    }
};

class DrawingTextsCom final : public ComObject<IHostDrawingTexts> {
public:
    explicit DrawingTextsCom(std::uint32_t ref) : items_{ref} {}
    HRESULT GetCount(LONG* count) override { return items_.Count(count); }
    HRESULT Add(IHostDrawingText** out) override {
        STANDIN_CHECK("IHostDrawingTexts::Add");
        auto text = std::make_unique<TextObject>();
        text->lines.push_back({TextItem{}});
        return items_.Add(std::move(text), out);
    }

private:
    ContainerItems<kTypeText> items_;
};

class MacroObjectsCom final : public ComObject<IHostMacroObjects> {
public:
    explicit MacroObjectsCom(std::uint32_t ref) : items_{ref} {}
    HRESULT GetCount(LONG* count) override { return items_.Count(count); }
    // The number passed in is ignored; the new macro object has its default values whatever the
    // caller asks for.
    HRESULT Add(LONG, IHostMacroObject** out) override {
        STANDIN_CHECK("IHostMacroObjects::Add");
        return items_.Add(std::make_unique<MacroObject>(), out);
    }

private:
    ContainerItems<kTypeMacro> items_;
};

class FillsCom final : public ComObject<IHostFills> {
public:
    explicit FillsCom(std::uint32_t ref) : items_{ref} {}
    HRESULT GetCount(LONG* count) override { return items_.Count(count); }
    HRESULT GetItem(LONG index, IUnknown** item) override { return items_.Item(index, item); }
    HRESULT Add(IHostFillParams** out) override {
        STANDIN_CHECK("IHostFills::Add");
        return items_.Add(std::make_unique<FillObject>(), out);
    }

private:
    ContainerItems<kTypeFill> items_;
};

class HatchesCom final : public ComObject<IHostHatches> {
public:
    explicit HatchesCom(std::uint32_t ref) : items_{ref} {}
    HRESULT GetCount(LONG* count) override { return items_.Count(count); }
    HRESULT GetItem(LONG index, IUnknown** item) override { return items_.Item(index, item); }
    HRESULT Add(IHostBoundaries** out) override {
        STANDIN_CHECK("IHostHatches::Add");
        auto hatch = std::make_unique<FillObject>();
        // The flag is set before the object joins the container, as ObjectInterface and the counts
        // go by its type from then on.
        hatch->hatch = true;
        return items_.Add(std::move(hatch), out);
    }

private:
    ContainerItems<kTypeHatch> items_;
};

// Wraps fills and hatches alike, since both are FillObjects. Its property calls go through Get and
// Change, which find the object again by key_ and report it as deleted when it is gone.
class FillCom final : public Tracked<IHostDrawingObject, IHostObjectReference, IHostFillParams, IHostBoundaries> {
public:
    explicit FillCom(std::uint32_t ref) : Tracked(ref) {}

    HRESULT GetType(LONG* type) override {
        return Get(type, [](FillObject& f) { return static_cast<LONG>(f.Type()); });
    }
    HRESULT GetLayerNumber(LONG* layer) override {
        return Get(layer, [](FillObject& f) { return static_cast<LONG>(f.layer); });
    }
    HRESULT SetLayerNumber(LONG layer) override {
        STANDIN_CHECK("IHostDrawingObject::SetLayerNumber");
        return Change([layer](Document&, FillObject& f) { f.layer = layer; });
    }
    // Setters write straight into the object, so nothing is pending here; the empty change merely
    // reports whether the fill still exists.
    HRESULT Update() override {
        STANDIN_CHECK("IHostDrawingObject::Update");
        return Change([](Document&, FillObject&) {});
    }
    HRESULT Delete() override {
        STANDIN_CHECK("IHostDrawingObject::Delete");
        return Host().DeleteObject(key_) ? S_OK : Deleted();
    }
    HRESULT SetFlagF(LONG) override { return Change([](Document&, FillObject&) {}); }
    HRESULT GetReference(ULONG* ref) override {
        if (!ref) return E_POINTER;
        *ref = key_;
        return S_OK;
    }
    HRESULT GetView(IHostView** view) override { return ObjectView(key_, view); }
    HRESULT GetColor(ULONG* color) override {
        return Get(color, [](FillObject& f) { return static_cast<ULONG>(f.color); });
    }
    HRESULT SetColor(ULONG color) override {
        STANDIN_CHECK("IHostFillParams::SetColor");
        return Change([color](Document&, FillObject& f) { f.color = color; });
    }
    // Mode 1: the curves leave their container and belong to the fill; they keep their numbers,
    // as the fill shares its container's frame.
    HRESULT SetBoundaries(const VARIANT& curves, LONG mode) override {
        STANDIN_CHECK("IHostBoundaries::SetBoundaries");
        if (mode != 1) return Fail(u"The stand-in takes boundaries in mode 1 only.", E_INVALIDARG);
        // The references are read out of the variant before the fill is looked up, and the lambda
        // uses them while this call is still running, so capturing them by reference holds.
        const std::vector<std::uint32_t> refs = ReferencesIn(curves);
        return Change([&refs](Document& document, FillObject& f) {
            // An object is taken when its parent equals the fill's own; unknown references and
            // objects with another parent are passed over without an error. A curve listed twice
            // is moved once, because after the first time its parent is the fill.
            for (std::uint32_t ref : refs)
                if (Object* curve = document.Find(ref); curve && curve->parent == f.parent) {
                    curve->parent = f.ref;
                    // A curve that now belongs to the fill no longer stands on its own, so it
                    // leaves the selection too.
                    std::erase(document.selection, ref);
                }
        });
    }

private:
    template <class V, class F>
    HRESULT Get(V* out, F get) {
        if (!out) return E_POINTER;
        auto* fill = dynamic_cast<FillObject*>(Host().FindObject(key_));
        if (!fill) return Deleted();
        *out = get(*fill);
        return S_OK;
    }
    // Like Get, but it also hands over the owning document, which SetBoundaries needs to find the
    // curves and to edit the selection.
    template <class F>
    HRESULT Change(F change) {
        Document* document = nullptr;
        auto* fill = dynamic_cast<FillObject*>(Host().FindObject(key_, &document));
        if (!fill) return Deleted();
        change(*document, *fill);
        return S_OK;
    }
};

// The counterpart of WithMacro for texts. The object is found at the time of the call, so f must
// not keep the reference it is given.
template <class F>
HRESULT WithText(std::uint32_t ref, F f) {
    auto* text = dynamic_cast<TextObject*>(Host().FindObject(ref));
    if (!text) return Deleted();
    return f(*text);
}

// Names an item by its text, line and position, not by a pointer, as the vectors may reallocate.
// After the text is replaced, the same wrapper therefore speaks of whatever item now has that
// position, or fails if there is none.
class TextItemCom final : public ComObject<IHostTextItem, IHostTextItemParams> {
public:
    TextItemCom(std::uint32_t ref, std::size_t line, std::size_t item) : ref_(ref), line_(line), item_(item) {}
    HRESULT GetHeight(double* height) override {
        if (!height) return E_POINTER;
        return With([height](TextItem& item) { *height = item.height; });
    }
    HRESULT SetHeight(double height) override {
        STANDIN_CHECK("IHostTextItem::SetHeight");
        return With([height](TextItem& item) { item.height = height; });
    }
    HRESULT GetType(LONG* type) override {
        if (!type) return E_POINTER;
        return With([type](TextItem& item) { *type = item.type; });
    }
    HRESULT SetItemOption(LONG) override { return With([](TextItem&) {}); }
    HRESULT Update() override {
        STANDIN_CHECK("IHostTextItemParams::Update");
        return With([](TextItem&) {});
    }
    HRESULT GetStr(BSTR* text) override {
        if (!text) return E_POINTER;
        // Detach hands the string over to the caller, who frees it under the usual COM rule for
        // returned BSTRs.
        return With([text](TextItem& item) { *text = BStr(item.text).Detach(); });
    }

private:
    template <class F>
    HRESULT With(F f) {
        return WithText(ref_, [&](TextObject& text) {
            // The line is tested first: the || stops there, so lines[line_] is read only when that
            // line exists. Both tests are needed on each call, since the text may have become
            // shorter since this wrapper was made.
            if (line_ >= text.lines.size() || item_ >= text.lines[line_].size()) return Fail(u"No such text item.");
            f(text.lines[line_][item_]);
            return S_OK;
        });
    }
    std::uint32_t ref_;
    std::size_t line_, item_;
};

// Holds a line by its number within the text and follows the same rule as TextItemCom: the number
// is tested again whenever With runs.
class TextLineCom final : public ComObject<IHostTextLine> {
public:
    TextLineCom(std::uint32_t ref, std::size_t line) : ref_(ref), line_(line) {}
    HRESULT GetCount(LONG* count) override {
        if (!count) return E_POINTER;
        return With([count](std::vector<TextItem>& items) {
            *count = static_cast<LONG>(items.size());
            return S_OK;
        });
    }
    HRESULT GetItem(LONG index, IHostTextItem** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        return With([&](std::vector<TextItem>& items) {
            // Unlike ContainerItems::Item, a wrong index is an error here. An item wrapper is thus
            // made only for a position that exists at this moment.
            if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return Fail(u"No such item.", E_INVALIDARG);
            return GiveOut<IHostTextItem>(MakeCom<TextItemCom>(ref_, line_, static_cast<std::size_t>(index)), out);
        });
    }
    HRESULT SetHeight(double height) override {
        STANDIN_CHECK("IHostTextLine::SetHeight");
        return With([height](std::vector<TextItem>& items) {
            // Height is stored per item, so a line without items has nowhere to keep it and the
            // call changes nothing.
            for (TextItem& item : items) item.height = height;
            return S_OK;
        });
    }

private:
    template <class F>
    HRESULT With(F f) {
        return WithText(ref_, [&](TextObject& text) {
            if (line_ >= text.lines.size()) return Fail(u"No such text line.");
            return f(text.lines[line_]);
        });
    }
    std::uint32_t ref_;
    std::size_t line_;
};

// Edits the selection list that the document itself holds. Other code here removes references from
// the same list when objects move into a fill or a macro object.
class ObjectSelectorCom final : public ComObject<IHostObjectSelector> {
public:
    explicit ObjectSelectorCom(std::uint32_t id) : id_(id) {}
    HRESULT Select(const VARIANT& objects) override {
        STANDIN_CHECK("IHostObjectSelector::Select");
        return With([&objects](Document& document) {
            // Keeps each reference once and in the order of first selection: selecting 5, 7, 5 on
            // an empty selection leaves 5, 7. Objects already selected stay, as this adds to the
            // selection and does not replace it.
            for (std::uint32_t ref : ReferencesIn(objects))
                if (std::find(document.selection.begin(), document.selection.end(), ref) == document.selection.end())
                    document.selection.push_back(ref);
        });
    }
    HRESULT Unselect(const VARIANT& objects) override {
        STANDIN_CHECK("IHostObjectSelector::Unselect");
        return With([&objects](Document& document) {
            // A reference that is not selected is simply not found, and the rest of the list keeps
            // its order.
            for (std::uint32_t ref : ReferencesIn(objects)) std::erase(document.selection, ref);
        });
    }

private:
    template <class F>
    HRESULT With(F f) {
        Document* document = Host().FindDocument(id_);
        if (!document) return Fail(u"The document was closed.");
        f(*document);
        return S_OK;
    }
    std::uint32_t id_;
};

}  // namespace

HRESULT MacroGetPlacement(std::uint32_t ref, double* x, double* y, double* angle, VARIANT_BOOL* mirrored, double* scale) {
    STANDIN_CHECK("IHostMacroObject::GetPlacement");
    // All five outputs are required. They are tested before the lookup and are written together,
    // so a failed call leaves them untouched.
    if (!x || !y || !angle || !mirrored || !scale) return E_POINTER;
    return WithMacro(ref, [&](Document&, MacroObject& macro) {
        *x = macro.x;
        *y = macro.y;
        *angle = macro.angle;
        *mirrored = macro.mirrored ? VARIANT_TRUE : VARIANT_FALSE;
        *scale = macro.scale;
        return S_OK;
    });
}

HRESULT MacroSetPlacement(std::uint32_t ref, double x, double y, double angle, VARIANT_BOOL mirrored, double scale) {
    STANDIN_CHECK("IHostMacroObject::SetPlacement");
    // Written as a negation so that NaN is refused along with zero and negative values. A stored
    // scale of 0 would break the division below the next time a scale is set.
    if (!(scale > 0)) return Fail(u"A placement scale is positive.", E_INVALIDARG);
    return WithMacro(ref, [&](Document& document, MacroObject& macro) {
        macro.x = x;
        macro.y = y;
        macro.angle = angle;
        // Comparing with VARIANT_FALSE makes any nonzero value count as mirrored. The contents are
        // reflected only when the wanted state differs from the stored one, so passing the current
        // state again does not reflect them a second time.
        if ((mirrored != VARIANT_FALSE) != macro.mirrored) MirrorContents(document, macro, Reflection(0, 0, 1, 0));
        if (scale != macro.scale) {
            // Members are stored with the scale already applied, so they are multiplied by the
            // ratio of new to old. Going from scale 2 to 5 gives 2.5, and a member coordinate of
            // 10 becomes 25. The ratio has to be taken before macro.scale is overwritten. The map
            // has no shift, so the macro object's own origin stays put.
            const double factor = scale / macro.scale;
            for (Object* member : document.Members(macro.ref))
                MapTree(document, *member, Affine{factor, 0, 0, factor, 0, 0});
            macro.scale = scale;
        }
        return S_OK;
    });
}

HRESULT MacroSetContents(std::uint32_t ref, const VARIANT& objects) {
    STANDIN_CHECK("IHostMacroObject::SetContents");
    const std::vector<std::uint32_t> refs = ReferencesIn(objects);
    return WithMacro(ref, [&](Document& document, MacroObject& macro) {
        // The objects keep the numbers they have in the macro object's container as its own
        // coordinates: the library puts them relative to the placement point before it hands them
        // over (a bridge's primitives are moved by minus its base point, the macro object placed there).
        const Affine toOwn = Inverse(document.ToViewFrame(macro));
        for (std::uint32_t member : refs) {
            Object* object = document.Find(member);
            // Unknown references and the macro object itself are skipped, and the remaining
            // objects are still taken.
            if (!object || object == &macro) continue;
            // Climbs from the macro object through its parents to the top. If the object to be
            // taken in is met on the way, the move would close a ring of parents, and walks up or
            // down the tree would not end.
            for (Object* holder = &macro; holder; holder = document.Find(holder->parent))
                if (holder == object) return Fail(u"A macro object cannot hold itself.", E_INVALIDARG);
            // Joins two steps: from the frame the object is stored in, then on through toOwn. It
            // is worked out while the object still has its old parent and sheet flag, because
            // StoredFrame is given the object as it stands.
            const Affine map = Compose(toOwn, StoredFrame(document, *object));
            // From here on the coordinates are the macro object's own, so the mark for the sheet
            // frame must go, or they would be read in the wrong frame.
            object->sheetFrame = false;
            MapTree(document, *object, map);
            object->parent = macro.ref;
            // Objects inside the moved one carry a view number of their own, which ObjectView and
            // PlaceOf read, so the whole tree has to follow the macro object into its view.
            SetViewOfTree(document, *object, macro.view);
            std::erase(document.selection, member);
        }
        return S_OK;
    });
}

HRESULT MacroSetLibraryFileName(std::uint32_t ref, BSTR path) {
    STANDIN_CHECK("IHostMacroObject::SetLibraryFileName");
    return WithMacro(ref, [&](Document&, MacroObject& macro) {
        macro.libraryFile = BStr(path).Str();
        return S_OK;
    });
}

HRESULT MacroGetLibraryFileName(std::uint32_t ref, BSTR* path) {
    STANDIN_CHECK("IHostMacroObject::GetLibraryFileName");
    if (!path) return E_POINTER;
    return WithMacro(ref, [&](Document&, MacroObject& macro) {
        *path = BStr(macro.libraryFile).Detach();
        return S_OK;
    });
}

// Serves several setters whose value has no effect here: the number is dropped, and call gives the
// check the name of the method it came from. The result still tells whether the macro object
// exists.
HRESULT MacroSetFlag(std::uint32_t ref, const char* call, LONG) {
    STANDIN_CHECK(call);
    return WithMacro(ref, [](Document&, MacroObject&) { return S_OK; });
}

HRESULT MacroSetObjectKind(std::uint32_t ref, LONG kind) {
    STANDIN_CHECK("IHostLibraryObjectSettings::SetObjectKind");
    return WithMacro(ref, [kind](Document&, MacroObject& macro) {
        macro.kind = kind;
        return S_OK;
    });
}

HRESULT MacroSetUserData(std::uint32_t ref, const VARIANT& bytes) {
    STANDIN_CHECK("IHostLibraryObjectSettings::SetUserData");
    std::vector<std::uint8_t> data;
    // Only a plain array of bytes passes; VT_EMPTY is accepted too and leaves data empty, which
    // clears what was stored.
    if (bytes.vt == (VT_ARRAY | VT_UI1)) {
        SAFEARRAY* array = bytes.parray;
        // These start values describe an empty array, so nothing is copied if the bounds cannot be
        // read. Both bounds are inclusive: 0 and 3 make 3 - 0 + 1 = 4 bytes.
        LONG lower = 0, upper = -1;
        SafeArrayGetLBound(array, 1, &lower);
        SafeArrayGetUBound(array, 1, &upper);
        void* raw = nullptr;
        if (upper >= lower && SUCCEEDED(SafeArrayAccessData(array, &raw))) {
            const auto* first = static_cast<const std::uint8_t*>(raw);
            // The bytes are copied while the array is locked, as the pointer is good only until
            // SafeArrayUnaccessData; the array remains the caller's.
            data.assign(first, first + (upper - lower + 1));
            SafeArrayUnaccessData(array);
        }
    } else if (bytes.vt != VT_EMPTY) {
        return Fail(u"User data is an array of bytes.", E_INVALIDARG);
    }
    return WithMacro(ref, [&data](Document&, MacroObject& macro) {
        // Replaces the former bytes as a whole; nothing is merged or appended.
        macro.userData = std::move(data);
        return S_OK;
    });
}

HRESULT MacroGetUserData(std::uint32_t ref, VARIANT* bytes) {
    STANDIN_CHECK("IHostLibraryObjectSettings::GetUserData");
    if (!bytes) return E_POINTER;
    // VariantInit does not free an earlier value, so the caller must pass a variant that is new or
    // already cleared.
    VariantInit(bytes);
    return WithMacro(ref, [bytes](Document&, MacroObject& macro) {
        // No data leaves the variant VT_EMPTY, the same form MacroSetUserData takes for none, so
        // the result can be passed back as it is.
        if (macro.userData.empty()) return S_OK;
        SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(macro.userData.size()));
        if (!array) return E_OUTOFMEMORY;
        void* raw = nullptr;
        SafeArrayAccessData(array, &raw);
        std::copy(macro.userData.begin(), macro.userData.end(), static_cast<std::uint8_t*>(raw));
        SafeArrayUnaccessData(array);
        // The variant gets its type only when the array is filled, so a failed allocation leaves
        // it empty. The array then belongs to the caller, who frees it with VariantClear.
        bytes->vt = VT_ARRAY | VT_UI1;
        bytes->parray = array;
        return S_OK;
    });
}

HRESULT MacroSetPropertyValue(std::uint32_t ref, IHostPropertyDefinition* definition, const VARIANT& value) {
    STANDIN_CHECK("IHostPropertyKeeper::SetPropertyValue");
    // The definition's number is the key of the property map, so reading a value back needs a
    // definition that yields exactly the same number.
    const std::optional<double> id = PropertyDefinitionId(definition);
    if (!id) return Fail(u"No property definition.", E_INVALIDARG);
    return WithMacro(ref, [&](Document&, MacroObject& macro) {
        // Other variant types, including integers such as VT_I4, are refused before the map is
        // touched, so an earlier value survives a refused one.
        if (value.vt == VT_BSTR) macro.properties[*id] = BStr(value.bstrVal).Str();
        else if (value.vt == VT_R8) macro.properties[*id] = value.dblVal;
        else return Fail(u"A property value is a text or a number.", E_INVALIDARG);
        return S_OK;
    });
}

HRESULT MacroGetPropertyValue(std::uint32_t ref, IHostPropertyDefinition* definition, VARIANT* value,
                              VARIANT_BOOL* fromSource) {
    STANDIN_CHECK("IHostPropertyKeeper::GetPropertyValue");
    if (!value) return E_POINTER;
    VariantInit(value);
    // This output is optional, hence the null test here and again at the end.
    if (fromSource) *fromSource = VARIANT_FALSE;
    const std::optional<double> id = PropertyDefinitionId(definition);
    if (!id) return Fail(u"No property definition.", E_INVALIDARG);
    return WithMacro(ref, [&](Document&, MacroObject& macro) {
        const auto it = macro.properties.find(*id);
        // A property never set is no error: the caller gets S_OK, an empty variant and fromSource
        // false.
        if (it == macro.properties.end()) return S_OK;
        // MacroSetPropertyValue stores either a text or a double, so what is not a text can be
        // read as a double without std::get throwing.
        if (const auto* text = std::get_if<std::u16string>(&it->second)) {
            value->vt = VT_BSTR;
            value->bstrVal = BStr(*text).Detach();
        } else {
            value->vt = VT_R8;
            value->dblVal = std::get<double>(it->second);
        }
        if (fromSource) *fromSource = VARIANT_TRUE;
        return S_OK;
    });
}

HRESULT ContainerDrawingTexts(std::uint32_t containerRef, IHostDrawingTexts** out) {
    STANDIN_CHECK("IHostDrawingContainer::GetDrawingTexts");
    // The container is tested here so that a bad reference fails at once; the collection tests it
    // again later, as the container may be deleted in between.
    if (!PlaceOf(containerRef)) return Fail(u"The container was deleted.");
    return GiveOut<IHostDrawingTexts>(MakeCom<DrawingTextsCom>(containerRef), out);
}

HRESULT ContainerFills(std::uint32_t containerRef, IHostFills** out) {
    STANDIN_CHECK("IHostDrawingContainer::GetFills");
    if (!PlaceOf(containerRef)) return Fail(u"The container was deleted.");
    return GiveOut<IHostFills>(MakeCom<FillsCom>(containerRef), out);
}

HRESULT ContainerHatches(std::uint32_t containerRef, IHostHatches** out) {
    STANDIN_CHECK("IHostDrawingContainer::GetHatches");
    if (!PlaceOf(containerRef)) return Fail(u"The container was deleted.");
    return GiveOut<IHostHatches>(MakeCom<HatchesCom>(containerRef), out);
}

HRESULT ContainerMacroObjects(std::uint32_t containerRef, IHostMacroObjects** out) {
    STANDIN_CHECK("IHostDrawingContainer::GetMacroObjects");
    if (!PlaceOf(containerRef)) return Fail(u"The container was deleted.");
    return GiveOut<IHostMacroObjects>(MakeCom<MacroObjectsCom>(containerRef), out);
}

HRESULT ObjectView(std::uint32_t ref, IHostView** out) {
    STANDIN_CHECK("IHostObjectReference::GetView");
    if (!out) return E_POINTER;
    *out = nullptr;
    Document* document = nullptr;
    Object* object = Host().FindObject(ref, &document);
    if (!object) return Deleted();
    // An object holds the number of its view, while ViewInterface wants the view's reference, so
    // the view is looked up first. If no view has that number, the answer is S_OK with a null
    // view.
    const View* view = document->FindView(object->view);
    if (!view) return S_OK;
    return GiveOut(ViewInterface(view->ref), out);
}

ComPtr<IUnknown> FillInterface(std::uint32_t ref) { return Wrapper<FillCom>(ref); }

HRESULT TextLineCount(std::uint32_t textRef, LONG* count) {
    if (!count) return E_POINTER;
    return WithText(textRef, [count](TextObject& text) {
        *count = static_cast<LONG>(text.lines.size());
        return S_OK;
    });
}

// Gives the line wrapper behind TextCom::GetItem. Indexes start at 0, so a text of 2 lines takes 0
// and 1 and refuses 2.
HRESULT TextLine(std::uint32_t textRef, LONG index, IHostTextLine** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return WithText(textRef, [&](TextObject& text) {
        if (index < 0 || static_cast<std::size_t>(index) >= text.lines.size()) return Fail(u"No such line.", E_INVALIDARG);
        return GiveOut<IHostTextLine>(MakeCom<TextLineCom>(textRef, static_cast<std::size_t>(index)), out);
    });
}

ComPtr<IUnknown> ObjectSelectorInterface(std::uint32_t documentId) {
    ComPtr<IUnknown> result;
    // Attach takes over the reference the new object comes with and adds none, so the object goes
    // away when the last client releases it.
    result.Attach(static_cast<IHostObjectSelector*>(MakeCom<ObjectSelectorCom>(documentId)));
    return result;
}

// The contents go to the macro object's container in its coordinates, with their references; the
// macro object itself goes.
HRESULT ExplodeMacroObjects(std::uint32_t documentId, const VARIANT& objects) {
    Document* document = Host().FindDocument(documentId);
    if (!document) return Fail(u"The document was closed.");
    for (std::uint32_t ref : ReferencesIn(objects)) {
        auto* macro = dynamic_cast<MacroObject*>(document->Find(ref));
        // References to anything but a macro object of this document are skipped without failing
        // the call.
        if (!macro) continue;
        const Affine placement = macro->Placement();
        // Just one level is undone: a macro object among the members is moved like any other
        // member and stays whole. In a view the members get parent 0; inside another macro object
        // they become members of that one.
        for (Object* member : document->Members(ref)) {
            MapTree(*document, *member, placement);
            member->parent = macro->parent;
        }
        // Deleting comes last, because the loop still reads the macro object's parent and the
        // members must have left it before it goes.
        Host().DeleteObject(ref);
    }
    return S_OK;
}

}  // namespace standin
