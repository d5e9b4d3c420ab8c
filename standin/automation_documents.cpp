// The documents family: the documents collection, 2D drawings and 3D parts, their sub-items,
// property values, selection and groups.
#include "host/access/host_document.h"
#include "host/access/host_groups.h"
#include "host/access/host_layout_sheets.h"
#include "host/access/host_line_styles.h"
#include "host/access/host_part3d.h"
#include "host/access/host_properties.h"
#include "host/access/host_selection.h"
#include "host/access/host_views.h"
#include "standin/automation_internal.h"
#include "standin/drawing_file.h"

#include <algorithm>

namespace standin {
namespace {

// Answers automation calls on documents, selections and groups by reading or changing the host
// state. Document, selection and group objects hold only an id or reference and look their target
// up again when called, so one that outlives its target returns a failure instead of following a
// stale pointer. DocumentsCom creates, finds or opens a document and hands out its interface, from
// which a caller reaches the sub-items, selection and groups. Documents and groups are tracked,
// with one wrapper per id while it lives; the collections and managers are made anew for each
// request.
Document* DocumentOf(std::uint32_t id) { return Host().FindDocument(id); }

// Returned wherever DocumentOf gives null. Fail's default applies, so the code is E_FAIL, distinct
// from the E_INVALIDARG used for bad arguments.
HRESULT Closed() { return Fail(u"The document is closed."); }

// IHostDocument and IHostPropertyKeeper of both document kinds.
template <class DocumentInterfaceT, class... More>
class DocumentComBase : public Tracked<DocumentInterfaceT, IHostPropertyKeeper, More...> {
public:
    HRESULT GetType(LONG* type) override {
        STANDIN_CHECK("IHostDocument::GetType");
        if (!type) return E_POINTER;
        // key_ needs this-> because the base class depends on the template arguments, and a plain
        // name would not be looked up there.
        Document* document = DocumentOf(this->key_);
        if (!document) return Closed();
        *type = document->kind;
        return S_OK;
    }

    HRESULT GetPath(BSTR* path) override {
        if (!path) return E_POINTER;
        Document* document = DocumentOf(this->key_);
        if (!document) return Closed();
        *path = BStr(document->path).Detach();
        return S_OK;
    }

    HRESULT GetLayoutSheets(IHostLayoutSheets** out) override {
        STANDIN_CHECK("IHostDocument::GetLayoutSheets");
        if (!out) return E_POINTER;
        *out = nullptr;
        Document* document = DocumentOf(this->key_);
        if (!document) return Closed();
        // A 3D document gets S_OK with a null pointer here, so callers must test the pointer as
        // well as the result.
        if (document->kind != kDocument2D) return S_OK;
        return GiveOut(LayoutSheetsInterface(this->key_), out);
    }

    HRESULT GetSubItems(IHostDocumentSubItems** out) override;

    HRESULT SaveAs(BSTR path) override {
        STANDIN_CHECK("IHostDocument::SaveAs");
        Document* document = DocumentOf(this->key_);
        if (!document) return Closed();
        const std::u16string target = BStr(path).Str();
        // The empty test short-circuits, so no write is attempted without a name. The path is
        // replaced only after the write succeeded; a failed SaveAs leaves the document tied to its
        // former file.
        if (target.empty() || !SaveDocumentFile(*document, target)) return Fail(u"The file cannot be written.");
        document->path = target;
        return S_OK;
    }

    HRESULT Close(VARIANT_BOOL save) override {
        STANDIN_CHECK("IHostDocument::Close");
        Document* document = DocumentOf(this->key_);
        if (!document) return Closed();
        // A document without a path closes without a write, even when save is set. A failed write
        // returns before CloseDocument, so the document stays open and can still be saved
        // elsewhere.
        if (save && !document->path.empty() && !SaveDocumentFile(*document, document->path))
            return Fail(u"The file cannot be written.");
        // The document pointer must not be used after this call. The wrapper itself lives on until
        // its last reference is released.
        Host().CloseDocument(this->key_);
        return S_OK;
    }

    HRESULT SetPropertyValue(IHostPropertyDefinition* definition, const VARIANT& value, LONG) override {
        STANDIN_CHECK("IHostPropertyKeeper::SetPropertyValue");
        Document* document = DocumentOf(this->key_);
        if (!document) return Closed();
        const std::optional<double> id = PropertyDefinitionId(definition);
        if (!id) return Fail(u"No property definition.", E_INVALIDARG);
        // Only these two types are taken, with no conversion: 5 passed as VT_I4 is refused, while
        // 5.0 as VT_R8 is stored. GetPropertyValue relies on this, since it reads anything that is
        // not a text as a double.
        if (value.vt == VT_BSTR) document->properties[*id] = BStr(value.bstrVal).Str();
        else if (value.vt == VT_R8) document->properties[*id] = value.dblVal;
        else return Fail(u"A property value is a text or a number.", E_INVALIDARG);
        return S_OK;
    }

    HRESULT GetPropertyValue(IHostPropertyDefinition* definition, VARIANT* value, LONG,
                             VARIANT_BOOL* fromSource) override {
        STANDIN_CHECK("IHostPropertyKeeper::GetPropertyValue");
        if (!value) return E_POINTER;
        // VariantInit sets VT_EMPTY without freeing anything, so the caller must not pass a
        // variant that still owns a string. Done before the lookups, it leaves an empty value
        // behind each later failure.
        VariantInit(value);
        if (fromSource) *fromSource = VARIANT_FALSE;
        Document* document = DocumentOf(this->key_);
        if (!document) return Closed();
        const std::optional<double> id = PropertyDefinitionId(definition);
        if (!id) return Fail(u"No property definition.", E_INVALIDARG);
        const auto it = document->properties.find(*id);
        // An unset property is no error: the result is S_OK, VT_EMPTY and a fromSource of
        // VARIANT_FALSE. A stored empty text differs from it by its type, VT_BSTR.
        if (it == document->properties.end()) return S_OK;
        if (const auto* text = std::get_if<std::u16string>(&it->second)) {
            value->vt = VT_BSTR;
            // Detach passes the string to the caller, who frees it with VariantClear.
            value->bstrVal = BStr(*text).Detach();
        } else {
            value->vt = VT_R8;
            value->dblVal = std::get<double>(it->second);
        }
        if (fromSource) *fromSource = VARIANT_TRUE;
        return S_OK;
    }

protected:
    using Tracked<DocumentInterfaceT, IHostPropertyKeeper, More...>::Tracked;
};

// The drawing services of both document kinds: a 3D document answers them while one of its
// objects' 2D contents is edited.
template <class DocumentInterfaceT>
class DrawingDocumentCom : public DocumentComBase<DocumentInterfaceT, IHostDocument2DEx, IHostDocumentStyles> {
public:
    using BaseCom = DocumentComBase<DocumentInterfaceT, IHostDocument2DEx, IHostDocumentStyles>;
    using BaseCom::key_;

    HRESULT GetLineStyles(IHostLineStyles** out) override { return DocumentLineStyles(key_, out); }
    HRESULT GetSelectionManager(IHostSelectionManager** out) override {
        STANDIN_CHECK("IHostDocument2DEx::GetSelectionManager");
        // Checked here because the manager is built from the id alone. Without the test a closed
        // document would still give out a manager, and the failure would show only when that is
        // used.
        if (!DocumentOf(key_)) return Closed();
        return GiveOut(SelectionManagerInterface(key_), out);
    }
    HRESULT GetGroupsManager(IHostGroupsManager** out) override {
        STANDIN_CHECK("IHostDocument2DEx::GetGroupsManager");
        if (!DocumentOf(key_)) return Closed();
        return GiveOut(GroupsManagerInterface(key_), out);
    }
    HRESULT GetObjectSelector(IHostObjectSelector** out) override {
        STANDIN_CHECK("IHostDocument2DEx::GetObjectSelector");
        if (!DocumentOf(key_)) return Closed();
        return GiveOut(ObjectSelectorInterface(key_), out);
    }
    HRESULT ExplodeObjects(const VARIANT& objects) override {
        STANDIN_CHECK("IHostDocument2DEx::ExplodeObjects");
        if (!DocumentOf(key_)) return Closed();
        return ExplodeMacroObjects(key_, objects);
    }

protected:
    explicit DrawingDocumentCom(std::uint32_t id) : BaseCom(id) {}
};

class Document2DCom final : public DrawingDocumentCom<IHostDocument2D> {
public:
    explicit Document2DCom(std::uint32_t id) : DrawingDocumentCom(id) {}

    HRESULT GetViewsAndLayersManager(IHostViewsAndLayersManager** out) override {
        STANDIN_CHECK("IHostDocument2D::GetViewsAndLayersManager");
        if (!DocumentOf(key_)) return Closed();
        return GiveOut(ViewsManagerInterface(key_), out);
    }
};

class Document3DCom final : public DrawingDocumentCom<IHostDocument3D> {
public:
    explicit Document3DCom(std::uint32_t id) : DrawingDocumentCom(id) {}

    // Gates IHostDocument2DEx on the document's state at the time of the query: it is given only
    // while editedObject3D is set, so a caller refused once may succeed later on the same object.
    // Other interfaces go straight to the base.
    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (iid == IidOf<IHostDocument2DEx>()) {
            const Document* document = DocumentOf(key_);
            if (!document || !document->editedObject3D) {
                // COM asks for a null pointer along with E_NOINTERFACE, so a caller that ignores
                // the result does not pick up a leftover address.
                if (out) *out = nullptr;
                return E_NOINTERFACE;
            }
        }
        return DrawingDocumentCom::QueryInterface(iid, out);
    }

    HRESULT GetTopPart(IHostPart3D** out) override { return TopPart(key_, out); }
};

// Keeps a copy of the value taken when the item was fetched, so it neither follows later changes
// in the document nor fails once the document is closed.
class SubItemCom final : public ComObject<IHostDocumentSubItem> {
public:
    explicit SubItemCom(std::int32_t value) : value_(value) {}
    HRESULT GetValue(LONG* value) override {
        if (!value) return E_POINTER;
        *value = value_;
        return S_OK;
    }

private:
    std::int32_t value_;
};

class SubItemsCom final : public ComObject<IHostDocumentSubItems> {
public:
    explicit SubItemsCom(std::uint32_t id) : id_(id) {}
    HRESULT GetItem(const VARIANT& index, IHostDocumentSubItem** out) override {
        STANDIN_CHECK("IHostDocumentSubItems::GetItem");
        if (!out) return E_POINTER;
        *out = nullptr;
        // VT_INT and VT_I4 are both signed 32-bit values sharing storage in the VARIANT, so lVal
        // reads either. Other number types such as VT_I2 are refused, not converted.
        if (index.vt != VT_INT && index.vt != VT_I4) return Fail(u"A sub-item is named by its index.", E_INVALIDARG);
        Document* document = DocumentOf(id_);
        if (!document) return Closed();
        // Indexes start at 0, and one out of range is no error. With three sub-items, 2 gives the
        // last one, while 3 and -1 return S_OK with the null set above.
        if (index.lVal >= 0 && static_cast<std::size_t>(index.lVal) < document->subItems.size())
            *out = MakeCom<SubItemCom>(document->subItems[index.lVal]);
        return S_OK;
    }
    HRESULT GetCount(LONG* count) override {
        if (!count) return E_POINTER;
        Document* document = DocumentOf(id_);
        if (!document) return Closed();
        *count = static_cast<LONG>(document->subItems.size());
        return S_OK;
    }

private:
    std::uint32_t id_;
};

// Defined outside the class because MakeCom needs SubItemsCom complete, and that class comes only
// after the template.
template <class DocumentInterfaceT, class... More>
HRESULT DocumentComBase<DocumentInterfaceT, More...>::GetSubItems(IHostDocumentSubItems** out) {
    STANDIN_CHECK("IHostDocument::GetSubItems");
    if (!DocumentOf(this->key_)) return Closed();
    // A null out is caught in this GiveOut overload, which releases the new object before it
    // returns E_POINTER. The interface is named explicitly because the two arguments would
    // otherwise deduce different types.
    return GiveOut<IHostDocumentSubItems>(MakeCom<SubItemsCom>(this->key_), out);
}

class DocumentsCom final : public ComObject<IHostDocuments> {
public:
    HRESULT Add(LONG kind, VARIANT_BOOL visible, IHostDocument** out) override {
        STANDIN_CHECK("IHostDocuments::Add");
        if (!out) return E_POINTER;
        *out = nullptr;
        // With this fault set the call reports success, creates no document and leaves the pointer
        // null, so callers can be tried against such an answer.
        if (Host().faults().GivesNothing("IHostDocuments::Add")) return S_OK;
        Document* document = nullptr;
        // The codes accepted here are named apart from the kind that the document stores and
        // GetType reports. The visible argument reaches only a 2D document; a 3D part gets false
        // whatever was asked.
        if (kind == kNewDocument2D) document = &Host().NewDocument(kDocument2D, visible != VARIANT_FALSE);
        else if (kind == kNewDocument3DPart) document = &Host().NewDocument(kDocument3DPart, false);
        else return Fail(u"Unknown document kind.", E_INVALIDARG);
        *out = DocumentInterface(document->id).Detach();
        return S_OK;
    }

    HRESULT GetItem(const VARIANT& key, IHostDocument** out) override {
        STANDIN_CHECK("IHostDocuments::GetItem");
        if (!out) return E_POINTER;
        *out = nullptr;
        if (key.vt != VT_BSTR) return Fail(u"A document is named by its path.", E_INVALIDARG);
        // A path that matches no document leaves the null in place and still returns S_OK.
        if (Document* document = Host().FindDocumentByPath(BStr(key.bstrVal).Str()))
            *out = DocumentInterface(document->id).Detach();
        return S_OK;
    }

    HRESULT Open(BSTR path, VARIANT_BOOL visible, LONG, IHostDocument** out) override {
        STANDIN_CHECK("IHostDocuments::Open");
        if (!out) return E_POINTER;
        *out = nullptr;
        // A file that gives no document is reported as S_OK with a null pointer, not as a failure
        // code, so the caller has to test the pointer.
        if (Document* document = OpenDocumentFile(BStr(path).Str(), visible != VARIANT_FALSE))
            *out = DocumentInterface(document->id).Detach();
        return S_OK;
    }

    HRESULT GetCount(LONG* count) override {
        if (!count) return E_POINTER;
        *count = static_cast<LONG>(Host().Documents().size());
        return S_OK;
    }
};

class SelectionManagerCom final : public ComObject<IHostSelectionManager> {
public:
    explicit SelectionManagerCom(std::uint32_t id) : id_(id) {}

    HRESULT GetSelectedObjects(VARIANT* objects) override {
        STANDIN_CHECK("IHostSelectionManager::GetSelectedObjects");
        if (!objects) return E_POINTER;
        Document* document = DocumentOf(id_);
        if (!document) return Closed();
        *objects = ObjectList(document->selection).Detach();
        return S_OK;
    }

    HRESULT Select(const VARIANT& objects) override {
        STANDIN_CHECK("IHostSelectionManager::Select");
        Document* document = DocumentOf(id_);
        if (!document) return Closed();
        // Passing true keeps a 0 for an entry that names no host object, so lastSelectionRequest
        // records the request as it was made, before the filtering below.
        Host().lastSelectionRequest = ReferencesIn(objects, true);
        for (std::uint32_t ref : Host().lastSelectionRequest) {
            auto& selection = document->selection;
            // Adds to the selection and does not replace it. References foreign to this document
            // or already selected are skipped: with 5 selected and 5, 7, 7 requested, all in this
            // document, the selection becomes 5, 7.
            if (document->Find(ref) && std::find(selection.begin(), selection.end(), ref) == selection.end())
                selection.push_back(ref);
        }
        return S_OK;
    }

    HRESULT UnselectAll() override {
        Document* document = DocumentOf(id_);
        if (!document) return Closed();
        // lastSelectionRequest is left alone, so it still shows the latest Select request after
        // the selection is emptied.
        document->selection.clear();
        return S_OK;
    }

private:
    std::uint32_t id_;
};

// Finds a group by reference alone; its document comes back through owner, which may be null when
// the caller does not need it. The dynamic_cast turns a missing object and one of another kind
// alike into null, so one test covers both.
GroupObject* GroupOf(std::uint32_t ref, Document** owner) {
    return dynamic_cast<GroupObject*>(Host().FindObject(ref, owner));
}

class GroupCom final : public Tracked<IHostGroup, IHostObjectReference> {
public:
    explicit GroupCom(std::uint32_t ref) : Tracked(ref) {}

    // These calls only record flags. The two flags are independent, so Store does not close the
    // group, and the methods below do not test them.
    HRESULT Open() override { return Change([](Document&, GroupObject& g) { g.open = true; }); }
    HRESULT Close() override { return Change([](Document&, GroupObject& g) { g.open = false; }); }
    HRESULT Store() override { return Change([](Document&, GroupObject& g) { g.stored = true; }); }

    HRESULT AddObjects(const VARIANT& objects) override {
        STANDIN_CHECK("IHostGroup::AddObjects");
        // Entries that name no host object are dropped here, and Join drops repeats and objects of
        // other documents. The call returns S_OK even if nothing was added.
        const std::vector<std::uint32_t> refs = ReferencesIn(objects);
        return Change([&refs](Document& document, GroupObject& g) {
            for (std::uint32_t ref : refs) Join(document, g, ref);
        });
    }

    HRESULT CopyToBuffer(double x, double y) override {
        STANDIN_CHECK("IHostGroup::CopyToBuffer");
        return Change([x, y](Document& document, GroupObject& g) { Host().CopyToBuffer(document, g.members, {x, y}); });
    }

    HRESULT InsertFromBuffer(double x, double y) override {
        STANDIN_CHECK("IHostGroup::InsertFromBuffer");
        return Change([x, y](Document& document, GroupObject& g) {
            // Inserting adds objects to the document, so the group is found again by its reference
            // for each one instead of relying on g afterwards. If it were gone, the inserted
            // objects would stay in the document without joining it.
            const std::uint32_t groupRef = g.ref;
            for (std::uint32_t ref : Host().InsertFromBuffer(document, {x, y}))
                if (auto* group = dynamic_cast<GroupObject*>(document.Find(groupRef))) Join(document, *group, ref);
        });
    }

    HRESULT GetObjects(LONG type, VARIANT* objects) override {
        STANDIN_CHECK("IHostGroup::GetObjects");
        if (!objects) return E_POINTER;
        std::vector<std::uint32_t> refs;
        // Type 0 means no filter. Members are references that may outlast their objects, so each
        // is looked up first: with members 4 and 9, and 9 no longer in the document, type 0 yields
        // just 4.
        HRESULT hr = Change([&refs, type](Document& document, GroupObject& g) {
            for (std::uint32_t ref : g.members)
                if (Object* o = document.Find(ref); o && (type == 0 || o->Type() == type)) refs.push_back(ref);
        });
        // On failure the caller's VARIANT is left untouched, so it must not be read without
        // checking the result.
        if (SUCCEEDED(hr)) *objects = ObjectList(refs).Detach();
        return hr;
    }

    HRESULT GetReference(ULONG* ref) override {
        if (!ref) return E_POINTER;
        *ref = key_;
        return S_OK;
    }
    HRESULT GetView(IHostView** view) override { return ObjectView(key_, view); }

    HRESULT DeleteWithObjects() override {
        STANDIN_CHECK("IHostGroup::DeleteWithObjects");
        // Tested first so that a second call on the same wrapper fails. The members are not walked
        // here; what goes along with the group is decided by DeleteObject.
        if (!GroupOf(key_, nullptr)) return Fail(u"The group was deleted.");
        Host().DeleteObject(key_);
        return S_OK;
    }

private:
    // Keeps the member list free of repeats and limited to objects that the group's own document
    // had when they joined. New members go to the end, so the order of joining is kept.
    static void Join(Document& document, GroupObject& group, std::uint32_t ref) {
        if (document.Find(ref) && std::find(group.members.begin(), group.members.end(), ref) == group.members.end())
            group.members.push_back(ref);
    }

    template <class F>
    HRESULT Change(F change) {
        // Looks the group up anew for each call and hands the callback both it and its document.
        // The callback has no say in the result: once the group is found, the answer is S_OK.
        Document* document = nullptr;
        GroupObject* group = GroupOf(key_, &document);
        if (!group) return Fail(u"The group was deleted.");
        change(*document, *group);
        return S_OK;
    }
};

class GroupsManagerCom final : public ComObject<IHostGroupsManager> {
public:
    explicit GroupsManagerCom(std::uint32_t id) : id_(id) {}
    HRESULT CreateGroup(LONG kind, BSTR name, IHostGroup** out) override {
        STANDIN_CHECK("IHostGroupsManager::CreateGroup");
        if (!out) return E_POINTER;
        Document* document = DocumentOf(id_);
        if (!document) return Closed();
        auto group = std::make_unique<GroupObject>();
        group->kind = kind;
        group->name = BStr(name).Str();
        group->open = true;
        // The move gives the group to the host, so from here it is reached by the returned
        // reference only. It is placed in the view that is current at the time of the call.
        const std::uint32_t ref = Host().AddObjectTo(*document, document->CurrentView().number, 0, std::move(group));
        return GiveOut(GroupInterface(ref), out);
    }

private:
    std::uint32_t id_;
};

}  // namespace

ComPtr<IHostDocument> DocumentInterface(std::uint32_t documentId) {
    Document* document = Host().FindDocument(documentId);
    if (!document) return nullptr;
    // Live wrappers sit in one table keyed by number alone, so document ids and object references
    // must not coincide; a clash would return the wrapper of something else.
    if (document->kind == kDocument2D) return ComPtr<IHostDocument>(Wrapper<Document2DCom>(documentId));
    return ComPtr<IHostDocument>(Wrapper<Document3DCom>(documentId));
}

ComPtr<IUnknown> DocumentsInterface() {
    ComPtr<IUnknown> result;
    // MakeCom returns an object that already holds one reference, and Attach takes that over
    // without adding another. The result is not tracked, so two calls give two separate objects
    // over the same host state.
    result.Attach(static_cast<IHostDocuments*>(MakeCom<DocumentsCom>()));
    return result;
}

ComPtr<IUnknown> SelectionManagerInterface(std::uint32_t documentId) {
    ComPtr<IUnknown> result;
    result.Attach(static_cast<IHostSelectionManager*>(MakeCom<SelectionManagerCom>(documentId)));
    return result;
}

ComPtr<IUnknown> GroupsManagerInterface(std::uint32_t documentId) {
    ComPtr<IUnknown> result;
    result.Attach(static_cast<IHostGroupsManager*>(MakeCom<GroupsManagerCom>(documentId)));
    return result;
}

ComPtr<IUnknown> GroupInterface(std::uint32_t groupRef) {
    // Wrapper would build an object for any number, so this test keeps a reference that names no
    // group from getting one.
    if (!GroupOf(groupRef, nullptr)) return nullptr;
    return Wrapper<GroupCom>(groupRef);
}

}  // namespace standin
