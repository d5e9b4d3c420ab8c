#include "standin/document.h"

#include <stdexcept>

namespace standin {

View* Document::FindView(int number) {
    for (View& v : views)
        if (v.number == number) return &v;
    return nullptr;
}

View& Document::CurrentView() {
    if (View* v = FindView(currentView)) return *v;
    if (views.empty()) throw std::logic_error("document without views");
    return views.front();
}

Object* Document::Find(std::uint32_t ref) {
    const auto it = objects.find(ref);
    return it == objects.end() ? nullptr : it->second.get();
}

std::vector<Object*> Document::Members(std::uint32_t parent) {
    std::vector<Object*> members;
    for (auto& [ref, object] : objects)
        if (object->parent == parent) members.push_back(object.get());
    return members;
}

}  // namespace standin
