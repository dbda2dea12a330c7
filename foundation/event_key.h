// EventKey: an event name bound to the handler shape it is raised and handled with. The bus's
// six shapes are the call-back types below, numbered 0 to 5 in this order; a key of one shape
// only accepts handlers and arguments of that shape, so a wrong shape does not compile.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "platform/math/vector3.h"

class Transform;

using EventAction = std::function<void()>;
using EventAction1 = std::function<void(float)>;
using EventAction2 = std::function<void(const std::string&)>;
using EventAction3 = std::function<void(float, float)>;
using EventAction4 = std::function<void(const std::string&, const Vector3&)>;
// The transform is valid for the call only.
using EventAction5 = std::function<void(Transform*, const Vector3&)>;

// The shapes in their numbered order.
using EventShapes = std::tuple<EventAction, EventAction1, EventAction2, EventAction3, EventAction4, EventAction5>;

namespace event_detail {
template <class Fn, std::size_t I = 0>
constexpr int ShapeIndex() {
    if constexpr (I == std::tuple_size_v<EventShapes>) {
        return -1;
    } else if constexpr (std::is_same_v<Fn, std::tuple_element_t<I, EventShapes>>) {
        return static_cast<int>(I);
    } else {
        return ShapeIndex<Fn, I + 1>();
    }
}
}  // namespace event_detail

// The shape number (0..5) of a call-back type, or -1 when it is none of the six.
template <class Fn>
inline constexpr int kEventShape = event_detail::ShapeIndex<Fn>();

template <class Fn>
class EventKey {
    static_assert(kEventShape<Fn> >= 0, "an event key takes one of the six handler shapes");

public:
    using Handler = Fn;
    static constexpr int Shape = kEventShape<Fn>;

    constexpr explicit EventKey(const char* name) : name_(name) {}
    constexpr const char* Name() const { return name_; }
    // Lets a key stand where a plain name is enough (removal, look-ups, logs); never where a
    // handler or arguments are given, so the shape is always checked.
    constexpr operator std::string_view() const { return name_; }

private:
    const char* name_;
};
