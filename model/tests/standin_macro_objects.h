#pragma once
// Macro objects of the stand-in host as the bridge and remnant tests look at them: made around
// objects of the current view, found again behind a twin, and their contents by type.
#include "host/macro/nesting_macro_object.h"
#include "host/macro/nmacro_object.h"
#include "standin/host_state.h"

#include <memory>
#include <string>
#include <vector>

namespace nesting::testing_support {

// The twin of a new library macro object of the kind in the current view, placed at the point and
// holding the objects (which keep their own numbers).
inline NestingMacroObjectPtr StandinMacroAround(const std::vector<std::uint32_t>& members, NPoint placement,
                                                MacroObjectKind kind, const std::u16string& name) {
    standin::Document& document = *standin::Host().ActiveDocument();
    auto macro = std::make_unique<standin::MacroObject>();
    macro->kind = static_cast<std::int32_t>(kind);
    macro->name = name;
    macro->libraryName = u"Раскрой";
    macro->x = placement.x;
    macro->y = placement.y;
    const std::uint32_t ref = standin::Host().AddObjectTo(document, document.currentView, 0, std::move(macro));
    for (std::uint32_t member : members)
        if (standin::Object* object = document.Find(member)) object->parent = ref;
    return MakeMacroObject(ref);
}

inline standin::MacroObject* MacroOf(const NestingMacroObjectPtr& twin) {
    return twin ? dynamic_cast<standin::MacroObject*>(standin::Host().FindObject(twin->GetReference())) : nullptr;
}

template <class T>
std::vector<T*> MembersOf(const NestingMacroObjectPtr& twin) {
    std::vector<T*> found;
    standin::Document* document = nullptr;
    if (!twin || !standin::Host().FindObject(twin->GetReference(), &document)) return found;
    for (standin::Object* object : document->Members(twin->GetReference()))
        if (auto* typed = dynamic_cast<T*>(object)) found.push_back(typed);
    return found;
}

}  // namespace nesting::testing_support
