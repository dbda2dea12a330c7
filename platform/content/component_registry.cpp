// ComponentRegistry storage.
#include "platform/content/component_registry.h"

#include <map>

#include "platform/core/log.h"

namespace {
// Keeps three maps in step: name to owned entry, class to entry, and entry to its class. Add
// writes them, while Find and TypeOf look entries up. Entries are never removed, so pointers to
// them stay valid. RunFixups stands apart and runs the steps a load has deferred.
std::map<std::string, std::unique_ptr<ComponentType>>& Types() {
    static std::map<std::string, std::unique_ptr<ComponentType>> types;
    return types;
}
std::unordered_map<std::type_index, ComponentType*>& ByType() {
    static std::unordered_map<std::type_index, ComponentType*> byType;
    return byType;
}
std::unordered_map<const ComponentType*, std::type_index>& ClassOf() {
    static std::unordered_map<const ComponentType*, std::type_index> classOf;
    return classOf;
}
}  // namespace

ComponentType& ComponentRegistry::Add(const std::string& name, std::type_index type) {
    auto& slot = Types()[name];
    if (!slot) slot = std::make_unique<ComponentType>();
    slot->name = name;
    auto& classOf = ClassOf();
    if (auto it = classOf.find(slot.get()); it != classOf.end() && it->second != type) {
        // Copying through the old class's fields would cast components to the wrong type.
        Log::Warning("ComponentRegistry: '" + name +
                     "' is registered again for another class; the new one replaces it");
        // The old class may since have been registered under another name; that newer mapping must
        // survive.
        if (auto old = ByType().find(it->second); old != ByType().end() && old->second == slot.get())
            ByType().erase(old);
        slot->fields.clear();
        it->second = type;
    } else {
        classOf.emplace(slot.get(), type);
    }
    ByType()[type] = slot.get();
    return *slot;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::TypeOf(const Component* component) {
    if (!component) return nullptr;
    // Matches the exact dynamic class, so an unregistered subclass of a registered type gives
    // nullptr.
    auto it = ByType().find(std::type_index(typeid(*component)));
    return it == ByType().end() ? nullptr : it->second;
}

void LoadContext::RunFixups() {
    // Moved out first, so a fix-up that adds another does not disturb this loop; the new one waits
    // for the next call.
    auto pending = std::move(fixups);
    fixups.clear();
    for (auto& f : pending) f();
}
