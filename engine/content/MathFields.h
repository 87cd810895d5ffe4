/*
 * Tells the JSON mapper how to read and write the maths types. The vector, quaternion, colour and
 * keyframe types get a list of names and member pointers, which the mapper handles like the fields
 * of a record, so a component missing from the JSON keeps its value. A curve has its own codec,
 * which passes its keyframes through the mapper as a list. Code that maps records holding these
 * types needs the specialisations in view before their first use.
 */
#pragma once

// Field lists of the engine maths types, so records holding them map to {"x":..} / {"r":..} objects.
#include "engine/content/JsonMapper.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"
#if __has_include("engine/math/Color.h")
#include "engine/math/Color.h"
// Remembers the result of the include test, so the field list of Color further down is compiled
// only when its header is there.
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

template <>
struct RecordFields<Keyframe> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("time", &Keyframe::time), Field("value", &Keyframe::value),
                               Field("inTangent", &Keyframe::inTangent), Field("outTangent", &Keyframe::outTangent));
    }
};
/// A curve is {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]}; keys are sorted by time on reading.
template <>
struct JsonCodec<AnimationCurve> {
    static void Write(Json& out, const AnimationCurve& value, JsonWriteContext& context) {
        // Starts from an empty object, so nothing that out held before remains and indexing it by
        // key is valid.
        out = Json::object();
        WriteJsonValue(out["keys"], value.Keys(), context);
    }
    static void Read(const Json& in, AnimationCurve& value, JsonReadContext& context) {
        const auto keys = in.is_object() ? in.find("keys") : in.end();
        // The object test comes first, since for other kinds of value the iterator is only a
        // placeholder. A refused value leaves the curve as it was.
        if (!in.is_object() || keys == in.end()) {
            context.WrongType("a curve object with keys", in);
            return;
        }
        // The keyframes are gathered in a fresh vector and handed over together, so no key of the
        // old curve is mixed in.
        std::vector<Keyframe> read;
        ReadJsonValue(*keys, read, context);
        value.SetKeys(std::move(read));
    }
};

}  // namespace engine
