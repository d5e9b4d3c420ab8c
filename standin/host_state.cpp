#include "standin/host_state.h"

namespace standin {

HostState& Host() {
    static HostState state;
    return state;
}

void HostState::Reset() {
    documents_.clear();
    active_ = nullptr;
    faults_.Clear();
    updatesEnabled_ = true;
    messageBoxes_.clear();
    messageBoxAnswers_.clear();
    folders_.clear();
}

Document& HostState::NewDrawing(bool visible) {
    auto document = std::make_unique<Document>();
    document->id = NewReference();
    document->kind = kDocument2D;
    document->visible = visible;
    View view0;
    view0.ref = NewReference();
    view0.number = 0;
    document->views.push_back(view0);
    documents_.push_back(std::move(document));
    active_ = documents_.back().get();
    return *active_;
}

std::uint32_t HostState::AddObject(std::unique_ptr<Object> object) {
    if (!active_) return 0;
    object->ref = NewReference();
    object->view = active_->currentView;
    if (!object->parent) object->parent = active_->openContour;
    if (object->parent == 0) object->layer = active_->CurrentView().currentLayer;
    const std::uint32_t ref = object->ref;
    active_->objects[ref] = std::move(object);
    return ref;
}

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
    for (Object* member : document->Members(ref)) DeleteObject(member->ref);
    document->objects.erase(ref);
    if (document->openContour == ref) document->openContour = 0;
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

Document* HostState::FindDocument(std::uint32_t id) {
    for (auto& document : documents_)
        if (document->id == id) return document.get();
    return nullptr;
}

}  // namespace standin
