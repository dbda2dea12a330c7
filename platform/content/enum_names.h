// EnumNames: the names content files may give an enum's values. Every enum that content reads
// declares its names right beside the enum, in the enum's own header, with SORTIE_ENUM_NAMES:
//
//     enum class LightType { Directional, Point };
//     SORTIE_ENUM_NAMES(LightType, {"Directional", LightType::Directional}, {"Point", LightType::Point})
//
// so every file that can see the enum sees its names too. There is no fallback: a content field
// of an enum without names does not compile (an incomplete EnumNames<E>), rather than reading
// as numbers in one file and by name in another.
#pragma once

#include <utility>
#include <vector>

template <class E>
struct EnumNames;

// At namespace scope, outside any namespace (EnumNames lives in the global one).
#define SORTIE_ENUM_NAMES(E, ...)                                                      \
    template <>                                                                        \
    struct EnumNames<E> {                                                              \
        static const std::vector<std::pair<const char*, E>>& Get() {                   \
            static const std::vector<std::pair<const char*, E>> names = {__VA_ARGS__}; \
            return names;                                                              \
        }                                                                              \
    };
