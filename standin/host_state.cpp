/*
 * Holds the open documents and carries out the changes that touch several of their lists at once.
 * A document owns its objects in a map keyed by reference, while containment, group membership and
 * selection are plain references, so a deletion has to clear them itself. New objects, pasted ones
 * included, enter through AddObjectTo. Removal works downwards: a layout sheet takes its views
 * through DeleteView, and a view takes its objects through DeleteObject. The copy buffer keeps
 * clones with their own parent indices and is turned back into references on insertion.
 */
#include "standin/host_state.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace standin {

// Built on the first call, so it can already be used while other translation units initialise
// their globals.
HostState& Host() {
    static HostState state;
    return state;
}

namespace {

constexpr double kMaterialPropertyId = 9.0;

// The scans over a document's objects ask every object whether it is a group: its type answers
// that far quicker than a cast.
GroupObject* AsGroup(Object& object) {
    // The static cast is unchecked and relies on no other class reporting kTypeGroup.
    return object.Type() == kTypeGroup ? static_cast<GroupObject*>(&object) : nullptr;
}

// Each call draws a new id: layer 0 of two views shares the number, not the id.
Layer BaseLayer(HostState& host) {
    Layer layer;
    layer.id = host.NewReference();
    layer.number = 0;
    return layer;
}

}  // namespace

// lastReference_ keeps counting, so a reference kept from before the reset cannot match a new
// object. automationModuleLoads stays as well, since it follows attach and detach calls.
void HostState::Reset() {
    documents_.clear();
    // active_ points into what documents_ owned and has to be dropped with it.
    active_ = nullptr;
    activation_.clear();
    faults_.Clear();
    updatesEnabled_ = true;
    messageBoxes_.clear();
    errorTexts_.clear();
    messageBoxAnswers_.clear();
    progressCalls_.clear();
    hasProgressBar = true;
    onProgress = nullptr;
    folders_.clear();
    // Repeats the member's default initialiser, so a reset state and a newly built one start with
    // the same definitions.
    propertyDefinitions_ = {{kMaterialPropertyId, u"Материал", 1}};
    libraries_.clear();
    buffer_ = {};
    hasEditState = true;
    editState = 0;
    processActive = false;
    lastSelectionRequest.clear();
    objectNotifications.clear();
    equidistantOnWrongSide = false;
}

Document& HostState::NewDrawing(bool visible) { return NewDocument(kDocument2D, visible); }

Document& HostState::NewDocument(int kind, bool visible) {
    auto document = std::make_unique<Document>();
    document->id = NewReference();
    document->kind = kind;
    document->visible = visible;
    // Other kinds get no view here; AddObject and InsertFromBuffer turn away a document whose view
    // list is empty.
    if (kind == kDocument2D) {
        View view0;
        view0.ref = NewReference();
        view0.number = 0;
        view0.layers.push_back(BaseLayer(*this));
        document->views.push_back(view0);
        LayoutSheet sheet;
        sheet.id = NewReference();
        document->layoutSheets.push_back(sheet);
    }
    // The document's handle for the host's converters and exchange.
    document->subItems.push_back(static_cast<std::int32_t>(document->id));
    documents_.push_back(std::move(document));
    // The document lives on the heap, so this pointer stays valid when documents_ grows and moves
    // its elements.
    SetActiveDocument(documents_.back().get());
    return *active_;
}

void HostState::SetActiveDocument(Document* document) {
    active_ = document;
    if (!document) return;
    // Moves the id to the end instead of listing it twice. Activating 1, 2 and 1 again leaves 2,
    // 1, so closing 1 leads back to 2.
    std::erase(activation_, document->id);
    activation_.push_back(document->id);
}

void HostState::CloseDocument(std::uint32_t id) {
    const auto it = std::find_if(documents_.begin(), documents_.end(), [id](const auto& d) { return d->id == id; });
    if (it == documents_.end()) return;
    // Has to be compared before the erase destroys the document.
    const bool wasActive = active_ == it->get();
    documents_.erase(it);
    std::erase(activation_, id);
    if (!wasActive) return;
    // The id found is already last in activation_, so there is no need to go through
    // SetActiveDocument.
    active_ = activation_.empty() ? nullptr : FindDocument(activation_.back());
}

Document* HostState::FindDocument(std::uint32_t id) {
    for (auto& document : documents_)
        if (document->id == id) return document.get();
    return nullptr;
}

Document* HostState::FindDocumentByPath(const std::u16string& path) {
    // NewDocument sets no path, so an empty search would otherwise match the first unsaved
    // document.
    if (path.empty()) return nullptr;
    for (auto& document : documents_)
        if (document->path == path) return document.get();
    return nullptr;
}

std::uint32_t HostState::AddObject(std::unique_ptr<Object> object) {
    if (!active_ || active_->views.empty()) return 0;
    // A parent set by the caller wins over the open contour; with neither it is 0 and the object
    // stands directly in the view.
    const std::uint32_t parent = object->parent ? object->parent : active_->openContour;
    return AddObjectTo(*active_, active_->CurrentView().number, parent, std::move(object));
}

std::uint32_t HostState::AddObjectTo(Document& document, int viewNumber, std::uint32_t parent,
                                     std::unique_ptr<Object> object) {
    object->ref = NewReference();
    object->view = viewNumber;
    object->parent = parent;
    // An object inside a container keeps the layer it came with.
    if (parent == 0)
        if (View* view = document.FindView(viewNumber)) object->layer = view->currentLayer;
    // The reference and the type are read before the move below, which leaves the pointer null.
    const std::uint32_t ref = object->ref;
    const bool joinsGroups = object->Type() < 1000 && parent == 0;
    document.objects[ref] = std::move(object);
    if (joinsGroups)
        for (auto& [groupRef, candidate] : document.objects)
            if (GroupObject* group = AsGroup(*candidate); group && group->open) group->members.push_back(ref);
    return ref;
}

// The first match is the only one, as references are unique across documents. The owner is written
// only on success.
Object* HostState::FindObject(std::uint32_t ref, Document** owner) {
    if (!ref) return nullptr;
    for (auto& document : documents_)
        if (Object* object = document->Find(ref)) {
            if (owner) *owner = document.get();
            return object;
        }
    return nullptr;
}

bool HostState::DeleteObject(std::uint32_t ref) {
    Document* document = nullptr;
    if (!FindObject(ref, &document)) return false;
    // What goes with the object: what it holds and, for a group, its members, each with what it
    // holds in turn. One pass over the document finds every container's objects.
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> held;
    // Containment is stored only as each object's parent, so it is inverted once here instead of
    // scanning the document for every doomed object.
    for (const auto& [objectRef, object] : document->objects)
        if (object->parent) held[object->parent].push_back(objectRef);
    std::unordered_set<std::uint32_t> doomed;
    std::vector<std::uint32_t> pending{ref};
    // A worklist replaces recursion. If 5 holds 6 and 7, and 6 is a group with member 8, deleting
    // 5 dooms 5, 6, 7 and 8.
    while (!pending.empty()) {
        const std::uint32_t next = pending.back();
        pending.pop_back();
        const auto found = document->objects.find(next);
        // insert fails for a reference already taken, so an object reached twice is expanded once
        // and groups that contain each other cannot loop for ever. Members no longer in the
        // document are skipped.
        if (found == document->objects.end() || !doomed.insert(next).second) continue;
        if (GroupObject* group = AsGroup(*found->second))
            pending.insert(pending.end(), group->members.begin(), group->members.end());
        if (const auto inside = held.find(next); inside != held.end())
            pending.insert(pending.end(), inside->second.begin(), inside->second.end());
    }
    // Erased only after the walk, which still had to read the groups' member lists.
    for (std::uint32_t gone : doomed) document->objects.erase(gone);
    std::erase_if(document->selection, [&](std::uint32_t selected) { return doomed.count(selected) > 0; });
    // A temporary group (kind 1, closed, never stored) goes with the last of its members.
    std::vector<std::uint32_t> emptied;
    for (auto& [groupRef, candidate] : document->objects) {
        GroupObject* group = AsGroup(*candidate);
        if (!group) continue;
        const auto removed =
            std::erase_if(group->members, [&](std::uint32_t member) { return doomed.count(member) > 0; });
        // The removed count spares a group that was empty before this call. A temporary group of 8
        // and 9 survives the deletion of 8 and goes with 9.
        if (removed && group->members.empty() && group->kind == 1 && !group->open && !group->stored)
            emptied.push_back(groupRef);
    }
    // Done after the loop, because erasing the entry the range-for stands on would invalidate its
    // iterator.
    for (std::uint32_t groupRef : emptied) document->objects.erase(groupRef);
    // Otherwise AddObject would go on giving new objects a parent that no longer exists.
    if (doomed.count(document->openContour)) document->openContour = 0;
    return true;
}

View* HostState::FindViewByRef(std::uint32_t ref, Document** owner) {
    if (!ref) return nullptr;
    for (auto& document : documents_)
        for (View& view : document->views)
            if (view.ref == ref) {
                if (owner) *owner = document.get();
                return &view;
            }
    return nullptr;
}

View& HostState::AddView(Document& document) {
    int number = 0;
    // One above the highest number, so gaps are not filled: views 0, 1 and 4 give 5. Deleting the
    // highest view frees its number for reuse, though not its reference.
    for (const View& v : document.views) number = std::max(number, v.number + 1);
    View view;
    view.ref = NewReference();
    view.number = number;
    view.layers.push_back(BaseLayer(*this));
    document.views.push_back(view);
    document.currentView = number;
    return document.views.back();
}

bool HostState::DeleteView(Document& document, int number) {
    if (number == 0 || !document.FindView(number)) return false;
    // Its objects and temporary contours go with what they hold; its groups go without their
    // members, which may stand in other views.
    std::vector<std::uint32_t> doomed;
    // References are collected first, because DeleteObject erases from the map being walked.
    std::vector<std::uint32_t> groups;
    for (const auto& [ref, object] : document.objects)
        if (object->parent == 0 && object->view == number)
            (object->Type() == kTypeGroup ? groups : doomed).push_back(ref);
    // A reference may already be gone with an earlier one, and DeleteObject then just returns
    // false. A temporary group may likewise vanish here; erasing its key again below does nothing.
    for (std::uint32_t ref : doomed) DeleteObject(ref);
    for (std::uint32_t ref : groups) document.objects.erase(ref);
    std::erase_if(document.views, [number](const View& v) { return v.number == number; });
    // View 0 cannot be deleted, which makes it the fallback.
    if (document.currentView == number) document.currentView = 0;
    return true;
}

LayoutSheet& HostState::AddLayoutSheet(Document& document) {
    LayoutSheet sheet;
    // The library file is carried over too; with no sheet to follow, the new one keeps the
    // LayoutSheet defaults.
    if (!document.layoutSheets.empty()) {
        sheet.format = document.layoutSheets.back().format;
        sheet.vertical = document.layoutSheets.back().vertical;
        sheet.libraryFile = document.layoutSheets.back().libraryFile;
    }
    sheet.id = NewReference();
    document.layoutSheets.push_back(sheet);
    return document.layoutSheets.back();
}

bool HostState::DeleteLayoutSheet(Document& document, std::uint32_t sheetId) {
    auto& sheets = document.layoutSheets;
    const auto it = std::find_if(sheets.begin(), sheets.end(), [sheetId](const LayoutSheet& s) { return s.id == sheetId; });
    if (it == sheets.end() || sheets.size() == 1) return false;
    const int index = static_cast<int>(it - sheets.begin());
    std::vector<int> doomed;
    // Views are matched by the sheet's position, so they must go before the sheet is erased and
    // later positions shift. Numbers are gathered first because DeleteView changes the list walked
    // here.
    for (const View& view : document.views)
        if (view.number != 0 && document.SheetOfView(view) == index) doomed.push_back(view.number);
    for (int number : doomed) DeleteView(document, number);
    sheets.erase(sheets.begin() + index);
    return true;
}

namespace {

// Appends a copy of the object and of everything it holds; parents as indices into the list.
void CopyTree(Document& document, const Object& object, int parentIndex, CopyBuffer& out) {
    // The four lists grow in step, and a holder is written before its members; InsertFromBuffer
    // relies on both. An object with two plain members gives the parents -1, 0, 0.
    out.objects.push_back(object.Clone());
    out.parents.push_back(parentIndex);
    // Stands in with the number alone when the object's view or layer cannot be found.
    Layer layer;
    layer.number = object.layer;
    if (View* view = document.FindView(object.view))
        if (const Layer* source = view->FindLayerByNumber(object.layer)) layer = *source;
    out.layers.push_back(layer);
    out.styleNames.push_back(document.LineStyleName(object.style));
    const int index = static_cast<int>(out.objects.size()) - 1;
    for (Object* member : document.Members(object.ref)) CopyTree(document, *member, index, out);
}

// Gives the view a layer of the source layer's number when it has none, with its name, colour
// and visibility.
void EnsureSourceLayer(Document& document, int viewNumber, const Layer& source) {
    View* view = document.FindView(viewNumber);
    // A layer already using the number wins, and its name and colour stay as they are.
    if (!view || view->FindLayerByNumber(source.number)) return;
    Layer layer = source;
    layer.id = Host().NewReference();
    view->layers.push_back(layer);
}

}  // namespace

void HostState::CopyToBuffer(Document& document, const std::vector<std::uint32_t>& refs, Point base) {
    // Built aside, then moved over the old buffer, which is replaced even when none of the
    // references is found.
    CopyBuffer copied;
    for (std::uint32_t ref : refs)
        if (Object* object = document.Find(ref)) {
            const std::size_t top = copied.objects.size();
            CopyTree(document, *object, -1, copied);
            copied.objects[top]->Transform(Affine::Translation(-base.x, -base.y));
            // Members sharing the container's frame move with it; a macro's contents are its own.
            for (std::size_t i = top + 1; i < copied.objects.size(); ++i) {
                // Climbs to the top object; one holder on the way with its own frame is enough to
                // leave the coordinates alone. With base (10, 5), a point at (12, 9) becomes (2,
                // 4), and insertion at (100, 100) puts it at (102, 104).
                int holder = copied.parents[i];
                bool shares = true;
                while (holder >= 0) {
                    shares = shares && copied.objects[static_cast<std::size_t>(holder)]->MembersShareFrame();
                    holder = copied.parents[static_cast<std::size_t>(holder)];
                }
                if (shares) copied.objects[i]->Transform(Affine::Translation(-base.x, -base.y));
            }
        }
    buffer_ = std::move(copied);
}

std::vector<std::uint32_t> HostState::InsertFromBuffer(Document& document, Point at) {
    std::vector<std::uint32_t> top;
    if (document.views.empty()) return top;
    const int viewNumber = document.CurrentView().number;
    // Maps buffer indices to new references. Holders come first, so refs[parent] is filled before
    // a member asks for it.
    std::vector<std::uint32_t> refs(buffer_.objects.size(), 0);
    for (std::size_t i = 0; i < buffer_.objects.size(); ++i) {
        // Cloned again, so the buffer can be inserted repeatedly.
        std::unique_ptr<Object> copy = buffer_.objects[i]->Clone();
        const int parent = buffer_.parents[i];
        bool shares = true;
        // Must apply the same test as CopyToBuffer, or an object would be shifted on one side
        // only.
        for (int holder = parent; holder >= 0; holder = buffer_.parents[static_cast<std::size_t>(holder)])
            shares = shares && buffer_.objects[static_cast<std::size_t>(holder)]->MembersShareFrame();
        if (shares) copy->Transform(Affine::Translation(at.x, at.y));
        if (!buffer_.styleNames[i].empty()) copy->style = document.UserLineStyle(buffer_.styleNames[i]);
        EnsureSourceLayer(document, viewNumber, buffer_.layers[i]);
        // Saved because AddObjectTo puts top objects on the view's current layer.
        const int layer = copy->layer;
        const std::uint32_t ref =
            AddObjectTo(document, viewNumber, parent < 0 ? 0 : refs[static_cast<std::size_t>(parent)], std::move(copy));
        document.Find(ref)->layer = layer;  // copies keep their layer numbers
        refs[i] = ref;
        if (parent < 0) top.push_back(ref);
    }
    return top;
}

// Ids are compared exactly, so pass a stored value rather than a computed one. The pointer leads
// into a vector and may dangle once definitions are added.
const PropertyDefinition* HostState::FindPropertyDefinition(double id) const {
    for (const PropertyDefinition& definition : propertyDefinitions_)
        if (definition.id == id) return &definition;
    return nullptr;
}

}  // namespace standin
