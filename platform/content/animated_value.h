// AnimatedValue<T>: how an animation clip reads and writes a field of type T as up to four float
// channels (floats and bools one; Vector2, Vector3, Vector4 and Color two to four: x y z w or
// r g b a). A bool reads as 0 or 1 and is written true from 0.5 up. Types without a
// specialisation cannot be animated (Channels 0).
#pragma once

#include <cmath>
#include <type_traits>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

template <class T>
struct AnimatedValue {
    static constexpr int Channels = 0;
    static void Get(const T&, float*) {}
    static void Set(T&, const float*, unsigned) {}
};

template <>
struct AnimatedValue<float> {
    static constexpr int Channels = 1;
    static void Get(const float& v, float* out) { out[0] = v; }
    static void Set(float& v, const float* in, unsigned mask) {
        if ((mask & 1u) && std::isfinite(in[0])) v = in[0];
    }
};

template <>
struct AnimatedValue<bool> {
    static constexpr int Channels = 1;
    static void Get(const bool& v, float* out) { out[0] = v ? 1.0f : 0.0f; }
    static void Set(bool& v, const float* in, unsigned mask) {
        if (mask & 1u) v = in[0] >= 0.5f;
    }
};

// Vectors and colours: channel i is x y z w, or r g b a.
inline float& ChannelOf(Vector2& v, int i) { return v[i]; }
inline float& ChannelOf(Vector3& v, int i) { return v[i]; }
inline float& ChannelOf(Vector4& v, int i) { return v[i]; }
inline float& ChannelOf(Color& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; }

template <class T, int N>
struct AnimatedFloats {
    static constexpr int Channels = N;
    static void Get(const T& v, float* out) {
        T copy = v;
        for (int i = 0; i < N; ++i) out[i] = ChannelOf(copy, i);
    }
    static void Set(T& v, const float* in, unsigned mask) {
        for (int i = 0; i < N; ++i)
            if ((mask & (1u << i)) && std::isfinite(in[i])) ChannelOf(v, i) = in[i];
    }
};

template <>
struct AnimatedValue<Vector2> : AnimatedFloats<Vector2, 2> {};
template <>
struct AnimatedValue<Vector3> : AnimatedFloats<Vector3, 3> {};
template <>
struct AnimatedValue<Vector4> : AnimatedFloats<Vector4, 4> {};
template <>
struct AnimatedValue<Color> : AnimatedFloats<Color, 4> {};
