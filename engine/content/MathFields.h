#pragma once

// Field lists of the engine maths types, so records holding them map to {"x":..} / {"r":..} objects.
#include "engine/content/JsonMapper.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"
#if __has_include("engine/math/Color.h")
#include "engine/math/Color.h"
#define ENGINE_DETAIL_HAS_COLOR 1
#endif

namespace engine {

template <>
struct RecordFields<Vector2> {
    static constexpr auto Fields() { return std::make_tuple(Field("x", &Vector2::x), Field("y", &Vector2::y)); }
};
template <>
struct RecordFields<Vector3> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("x", &Vector3::x), Field("y", &Vector3::y), Field("z", &Vector3::z));
    }
};
template <>
struct RecordFields<Vector4> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("x", &Vector4::x), Field("y", &Vector4::y), Field("z", &Vector4::z),
                               Field("w", &Vector4::w));
    }
};
template <>
struct RecordFields<Quaternion> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("x", &Quaternion::x), Field("y", &Quaternion::y), Field("z", &Quaternion::z),
                               Field("w", &Quaternion::w));
    }
};
template <>
struct RecordFields<Vector2Int> {
    static constexpr auto Fields() { return std::make_tuple(Field("x", &Vector2Int::x), Field("y", &Vector2Int::y)); }
};
template <>
struct RecordFields<Vector3Int> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("x", &Vector3Int::x), Field("y", &Vector3Int::y), Field("z", &Vector3Int::z));
    }
};
#ifdef ENGINE_DETAIL_HAS_COLOR
template <>
struct RecordFields<Color> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("r", &Color::r), Field("g", &Color::g), Field("b", &Color::b),
                               Field("a", &Color::a));
    }
};
#endif

}  // namespace engine
