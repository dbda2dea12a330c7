// ComponentRegistry: every component type that content files may name, with its serialisable
// fields under their code names. Each module registers its types once through a
// Register...Components() function that app/ and tests call. Registering a name again updates
// the entry in place: compiled templates keep pointing at valid field descriptions.
//
//   ComponentRegistry::Register<Spinner>("Spinner")
//       .Field("speed", &Spinner::speed)
//       .Property("target", &Spinner::Target, &Spinner::SetTarget);
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/content/animated_value.h"
#include "platform/content/field_codec.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

struct FieldInfo {
    std::string name;
    // Sets the field from JSON; false with `error` set on a wrong value type.
    std::function<bool(Component*, const Json&, LoadContext&, std::string& error)> read;
    // Checks a value without any component (used when a file is compiled).
    std::function<bool(const Json&, std::string& error)> check;
    // Copies the field from an original to its copy, remapping references into the copy.
    std::function<void(const Component* source, Component* target, const CopyContext&)> copy;
    // For animation clips (see animated_value.h): the value's float channels, 0 when clips cannot
    // animate it; reading them, and writing the channels whose bits are set in `mask`.
    int animatedChannels = 0;
    std::function<void(const Component*, float* out)> getAnimated;
    std::function<void(Component*, const float* values, unsigned mask)> setAnimated;
};

struct ComponentType {
    std::string name;
    bool isTransform = false;  // a derived transform replaces the object's transform
    std::function<Component*(SceneObject*)> create;
    // A deque, so that a field's address stays the same while fields are added.
    std::deque<FieldInfo> fields;
    const FieldInfo* FindField(const std::string& field) const {
        for (auto& f : fields)
            if (f.name == field) return &f;
        return nullptr;
    }
};

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

    template <class M>
    ComponentTypeBuilder& Field(const char* name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.read = [member](Component* c, const Json& j, LoadContext& ctx, std::string& error) {
            return FieldCodec<M>::Read(j, static_cast<T*>(c)->*member, ctx, error);
        };
        f.check = [](const Json& j, std::string& error) {
            M scratch{};
            LoadContext dry;
            dry.dryRun = true;
            return FieldCodec<M>::Read(j, scratch, dry, error);
        };
        f.copy = [member](const Component* s, Component* d, const CopyContext& ctx) {
            FieldCodec<M>::Copy(static_cast<const T*>(s)->*member, static_cast<T*>(d)->*member, ctx);
        };
        if constexpr (AnimatedValue<M>::Channels > 0) {
            f.animatedChannels = AnimatedValue<M>::Channels;
            f.getAnimated = [member](const Component* c, float* out) {
                AnimatedValue<M>::Get(static_cast<const T*>(c)->*member, out);
            };
            f.setAnimated = [member](Component* c, const float* values, unsigned mask) {
                AnimatedValue<M>::Set(static_cast<T*>(c)->*member, values, mask);
            };
        }
        Put(std::move(f));
        return *this;
    }

    // A value reached through a getter and a setter (for fields with side effects).
    template <class G, class S>
    ComponentTypeBuilder& Property(const char* name, G getter, S setter) {
        using V = std::decay_t<std::invoke_result_t<G, const T*>>;
        FieldInfo f;
        f.name = name;
        f.read = [getter, setter](Component* c, const Json& j, LoadContext& ctx, std::string& error) {
            T* t = static_cast<T*>(c);
            // References inside the value are filled in by later fix-ups, so the value lives on the
            // heap until then and goes through the setter once more afterwards.
            auto value = std::make_shared<V>((t->*getter)());
            const size_t fixupsBefore = ctx.fixups.size();
            if (!FieldCodec<V>::Read(j, *value, ctx, error)) return false;
            (t->*setter)(*value);
            if (ctx.fixups.size() != fixupsBefore)
                ctx.Defer([owner = Handle<T>(t), value, setter] {
                    if (T* live = owner.Get()) (live->*setter)(*value);
                });
            return true;
        };
        f.check = [](const Json& j, std::string& error) {
            V scratch{};
            LoadContext dry;
            dry.dryRun = true;
            return FieldCodec<V>::Read(j, scratch, dry, error);
        };
        f.copy = [getter, setter](const Component* s, Component* d, const CopyContext& ctx) {
            V value = (static_cast<const T*>(s)->*getter)();
            V copied{};
            FieldCodec<V>::Copy(value, copied, ctx);
            (static_cast<T*>(d)->*setter)(copied);
        };
        if constexpr (AnimatedValue<V>::Channels > 0) {
            f.animatedChannels = AnimatedValue<V>::Channels;
            f.getAnimated = [getter](const Component* c, float* out) {
                AnimatedValue<V>::Get((static_cast<const T*>(c)->*getter)(), out);
            };
            // Through the setter only when a channel changes: setters may do work.
            f.setAnimated = [getter, setter](Component* c, const float* values, unsigned mask) {
                T* t = static_cast<T*>(c);
                V value = (t->*getter)();
                float before[4], after[4];
                AnimatedValue<V>::Get(value, before);
                AnimatedValue<V>::Set(value, values, mask);
                AnimatedValue<V>::Get(value, after);
                for (int i = 0; i < AnimatedValue<V>::Channels; ++i)
                    if (before[i] != after[i]) {
                        (t->*setter)(value);
                        return;
                    }
            };
        }
        Put(std::move(f));
        return *this;
    }

private:
    // Adds the field, or updates the one of that name in place.
    void Put(FieldInfo f) {
        for (auto& existing : type_.fields)
            if (existing.name == f.name) {
                existing = std::move(f);
                return;
            }
        type_.fields.push_back(std::move(f));
    }
    ComponentType& type_;
};

class ComponentRegistry {
public:
    template <class T>
    static ComponentTypeBuilder<T> Register(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType& type = Add(name, std::type_index(typeid(T)));
        if constexpr (std::is_base_of_v<Transform, T>) {
            type.isTransform = true;
            type.create = [name](SceneObject* o) -> Component* {
                T* t = o->UseTransform<T>();
                t->SetTypeName(name);
                return t;
            };
        } else {
            type.isTransform = false;
            type.create = [name](SceneObject* o) -> Component* {
                T* t = o->AddComponent<T>();
                t->SetTypeName(name);
                return t;
            };
        }
        return ComponentTypeBuilder<T>(type);
    }
    static const ComponentType* Find(const std::string& name);
    // The registered type of a live component (by its dynamic type), or nullptr.
    static const ComponentType* TypeOf(const Component* component);

private:
    // The entry for the name. A name taken by another class is handed over with a log line, and
    // its old fields are dropped.
    static ComponentType& Add(const std::string& name, std::type_index type);
};
