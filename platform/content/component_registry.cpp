// ComponentRegistry storage.
#include "platform/content/component_registry.h"

#include <map>

namespace {
std::map<std::string, std::unique_ptr<ComponentType>>& Types() {
    static std::map<std::string, std::unique_ptr<ComponentType>> types;
    return types;
}
std::unordered_map<std::type_index, ComponentType*>& ByType() {
    static std::unordered_map<std::type_index, ComponentType*> byType;
    return byType;
}
}  // namespace

ComponentType& ComponentRegistry::Add(const std::string& name, std::type_index type) {
    auto& slot = Types()[name];
    if (!slot) slot = std::make_unique<ComponentType>();
    slot->name = name;
    ByType()[type] = slot.get();
    return *slot;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::TypeOf(const Component* component) {
    if (!component) return nullptr;
    auto it = ByType().find(std::type_index(typeid(*component)));
    return it == ByType().end() ? nullptr : it->second;
}

void LoadContext::RunFixups() {
    auto pending = std::move(fixups);
    fixups.clear();
    for (auto& f : pending) f();
}
