// The 3D part family: the top part of a 3D document, its base objects, and the objects of its tree
// with their names, bases and 2D contents.
#include "host/access/host_part3d.h"
#include "standin/automation_internal.h"

namespace standin {
namespace {

// The part's base objects are its three coordinate planes, kinds 1 to 3.
constexpr LONG kBaseKinds = 3;

HRESULT Closed() { return Fail(u"The document is closed."); }

// Holds only the kind number and no document. SetBase recognises this class by a cast, so a base
// must come from GetBaseObject, and kind 2 taken from one document's part serves equally in
// another's.
class BaseObjectCom final : public ComObject<IUnknown> {
public:
    explicit BaseObjectCom(int kind) : kind_(kind) {}
    int Kind() const { return kind_; }

private:
    int kind_;
};

// An object of the tree, known by two ids rather than a pointer, because the document may close or
// its list of objects may move while a client still holds this wrapper. Change looks both up again
// at each call.
class Object3DCom final : public ComObject<IHost3DObjectA, IHost3DObjectB> {
public:
    Object3DCom(std::uint32_t documentId, std::uint32_t id) : documentId_(documentId), id_(id) {}

    HRESULT SetName(BSTR name) override {
        STANDIN_CHECK("IHost3DObjectA::SetName");
        return Change([&name](Document&, Object3D& o) { o.name = BStr(name).Str(); });
    }
    HRESULT Create() override {
        STANDIN_CHECK("IHost3DObjectA::Create");
        return Change([](Document&, Object3D& o) { o.created = true; });
    }
    HRESULT SetBase(IUnknown* base) override {
        STANDIN_CHECK("IHost3DObjectB::SetBase");
        // The cast gives null for a null base as well as for a foreign object. Both end in
        // E_INVALIDARG before the document is looked up, and the stored base stays as it was.
        const auto* known = dynamic_cast<BaseObjectCom*>(base);
        if (!known) return Fail(u"No base object of the part.", E_INVALIDARG);
        return Change([known](Document&, Object3D& o) { o.base = known->Kind(); });
    }
    HRESULT BeginEdit() override {
        STANDIN_CHECK("IHost3DObjectB::BeginEdit");
        return Change([](Document& d, Object3D& o) {
            // Making the contents view current lets code that works on the current view reach this
            // object's 2D contents.
            d.editedObject3D = o.id;
            d.currentView = o.contentsView;
        });
    }
    HRESULT EndEdit() override {
        STANDIN_CHECK("IHost3DObjectB::EndEdit");
        return Change([](Document& d, Object3D& o) {
            // Another object may have begun editing since: BeginEdit on A, BeginEdit on B, then
            // EndEdit on A leaves B edited. An id of 0 stands for no edited object, and
            // currentView is not moved here.
            if (d.editedObject3D == o.id) d.editedObject3D = 0;
        });
    }

private:
    template <class F>
    HRESULT Change(F change) {
        Document* document = Host().FindDocument(documentId_);
        if (!document) return Closed();
        Object3D* object = document->FindObject3D(id_);
        if (!object) return Fail(u"The object was deleted.");
        change(*document, *object);
        return S_OK;
    }

    std::uint32_t documentId_;
    std::uint32_t id_;
};

class Objects3DCom final : public ComObject<IHost3DObjectC> {
public:
    explicit Objects3DCom(std::uint32_t documentId) : documentId_(documentId) {}

    // The new object's contents get a view of the document; the current view stays.
    HRESULT Add(IUnknown** out) override {
        STANDIN_CHECK("IHost3DObjectC::Add");
        if (!out) return E_POINTER;
        Document* document = Host().FindDocument(documentId_);
        if (!document) return Closed();
        // Read before AddView, which may make its new view current. A document without views has
        // no earlier choice to restore, so it keeps what AddView set.
        const int current = document->currentView;
        const bool hadViews = !document->views.empty();
        Object3D object;
        object.id = Host().NewReference();
        object.contentsView = Host().AddView(*document).number;
        if (hadViews) document->currentView = current;
        document->objects3D.push_back(object);
        // The class has two interfaces, each with its own IUnknown base, so the cast must pick one
        // of them.
        return GiveOut<IUnknown>(static_cast<IHost3DObjectA*>(MakeCom<Object3DCom>(documentId_, object.id)), out);
    }

private:
    std::uint32_t documentId_;
};

class PartCom final : public ComObject<IHostPart3D, IHostPart3DEx> {
public:
    explicit PartCom(std::uint32_t documentId) : documentId_(documentId) {}

    HRESULT GetBaseObject(LONG kind, IUnknown** out) override {
        STANDIN_CHECK("IHostPart3D::GetBaseObject");
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!Host().FindDocument(documentId_)) return Closed();
        // A kind outside 1 to 3 is no error: kind 4 returns S_OK with a null pointer, so callers
        // must test the pointer too.
        if (kind >= 1 && kind <= kBaseKinds) *out = static_cast<IUnknown*>(MakeCom<BaseObjectCom>(kind));
        return S_OK;
    }

    HRESULT GetObjectCollection(IHost3DObjectC** out) override {
        STANDIN_CHECK("IHostPart3DEx::GetObjectCollection");
        if (!Host().FindDocument(documentId_)) return Closed();
        return GiveOut<IHost3DObjectC>(MakeCom<Objects3DCom>(documentId_), out);
    }

private:
    std::uint32_t documentId_;
};

}  // namespace

HRESULT TopPart(std::uint32_t documentId, IHostPart3D** out) {
    STANDIN_CHECK("IHostDocument3D::GetTopPart");
    if (!Host().FindDocument(documentId)) return Closed();
    return GiveOut<IHostPart3D>(MakeCom<PartCom>(documentId), out);
}

}  // namespace standin
