#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dev_tools/typed_values/IDataTypeSerializer.h"
#include "dev_tools/typed_values/SupportedDataTypes.h"

namespace DevTools {

/// A serializer of one C++ value type: Serialize takes a std::any holding T; DeserializeAndCast gives the plain value.
template <class T>
class TypedDataTypeSerializer : public IDataTypeSerializer {
public:
    std::string DefaultSerializedValue() override { return SerializeValue(DefaultValue()); }
    std::string Serialize(const std::any& value) override {
        const T* typed = std::any_cast<T>(&value);
        return typed ? SerializeValue(*typed) : std::string();
    }
    std::any Deserialize(std::string_view text) override { return DeserializeAndCast(text); }

    /// The type's default value.
    virtual T DefaultValue() const { return T{}; }
    /// The text of a value.
    virtual std::string SerializeValue(const T& value) = 0;
    /// The value of a text, the default for bad text.
    virtual T DeserializeAndCast(std::string_view text) = 0;
};

/// "True" / "False"; reads either word in any letter case, blanks around allowed.
class BoolDataTypeSerializer final : public TypedDataTypeSerializer<bool> {
public:
    std::string SerializeValue(const bool& value) override;
    bool DeserializeAndCast(std::string_view text) override;
};

/// Decimal integers of one width: optional sign and blanks around; out of range or bad text gives 0.
template <class T>
class IntegerDataTypeSerializer : public TypedDataTypeSerializer<T> {
public:
    std::string SerializeValue(const T& value) override { return std::to_string(value); }
    T DeserializeAndCast(std::string_view text) override;
};
extern template class IntegerDataTypeSerializer<std::uint8_t>;
extern template class IntegerDataTypeSerializer<std::int8_t>;
extern template class IntegerDataTypeSerializer<std::int16_t>;
extern template class IntegerDataTypeSerializer<std::uint16_t>;
extern template class IntegerDataTypeSerializer<std::int32_t>;
extern template class IntegerDataTypeSerializer<std::uint32_t>;
extern template class IntegerDataTypeSerializer<std::int64_t>;
extern template class IntegerDataTypeSerializer<std::uint64_t>;

class ByteDataTypeSerializer final : public IntegerDataTypeSerializer<std::uint8_t> {};
class SByteDataTypeSerializer final : public IntegerDataTypeSerializer<std::int8_t> {};
class Int16DataTypeSerializer final : public IntegerDataTypeSerializer<std::int16_t> {};
class UInt16DataTypeSerializer final : public IntegerDataTypeSerializer<std::uint16_t> {};
class Int32DataTypeSerializer final : public IntegerDataTypeSerializer<std::int32_t> {};
class UInt32DataTypeSerializer final : public IntegerDataTypeSerializer<std::uint32_t> {};
class Int64DataTypeSerializer final : public IntegerDataTypeSerializer<std::int64_t> {};
class UInt64DataTypeSerializer final : public IntegerDataTypeSerializer<std::uint64_t> {};

/// One 16-bit character, written as UTF-8; reads a text of exactly one character.
class CharDataTypeSerializer final : public TypedDataTypeSerializer<char16_t> {
public:
    std::string SerializeValue(const char16_t& value) override;
    char16_t DeserializeAndCast(std::string_view text) override;
};

/// The shortest round-trip text with "." as decimal point; reads "," as "." too; bad text gives 0.
class SingleDataTypeSerializer final : public TypedDataTypeSerializer<float> {
public:
    std::string SerializeValue(const float& value) override;
    float DeserializeAndCast(std::string_view text) override;
};

/// As the float form, also reading a trailing sign and parentheses for a negative number.
class DoubleDataTypeSerializer final : public TypedDataTypeSerializer<double> {
public:
    std::string SerializeValue(const double& value) override;
    double DeserializeAndCast(std::string_view text) override;
};

/// Text stored unchanged.
class StringDataTypeSerializer final : public TypedDataTypeSerializer<std::string> {
public:
    std::string SerializeValue(const std::string& value) override { return value; }
    std::string DeserializeAndCast(std::string_view text) override { return std::string(text); }
};

/// "x;y".
class Vector2DataTypeSerializer final : public TypedDataTypeSerializer<engine::Vector2> {
public:
    std::string SerializeValue(const engine::Vector2& value) override;
    engine::Vector2 DeserializeAndCast(std::string_view text) override;
};
/// "x;y" of ints.
class Vector2IntDataTypeSerializer final : public TypedDataTypeSerializer<engine::Vector2Int> {
public:
    std::string SerializeValue(const engine::Vector2Int& value) override;
    engine::Vector2Int DeserializeAndCast(std::string_view text) override;
};
/// "x;y;z".
class Vector3DataTypeSerializer final : public TypedDataTypeSerializer<engine::Vector3> {
public:
    std::string SerializeValue(const engine::Vector3& value) override;
    engine::Vector3 DeserializeAndCast(std::string_view text) override;
};
/// "x;y;z" of ints.
class Vector3IntDataTypeSerializer final : public TypedDataTypeSerializer<engine::Vector3Int> {
public:
    std::string SerializeValue(const engine::Vector3Int& value) override;
    engine::Vector3Int DeserializeAndCast(std::string_view text) override;
};
/// "x;y;z;w".
class Vector4DataTypeSerializer final : public TypedDataTypeSerializer<engine::Vector4> {
public:
    std::string SerializeValue(const engine::Vector4& value) override;
    engine::Vector4 DeserializeAndCast(std::string_view text) override;
};
/// "x;y;z;w", identity by default.
class QuaternionDataTypeSerializer final : public TypedDataTypeSerializer<engine::Quaternion> {
public:
    engine::Quaternion DefaultValue() const override { return engine::Quaternion::Identity(); }
    std::string SerializeValue(const engine::Quaternion& value) override;
    engine::Quaternion DeserializeAndCast(std::string_view text) override;
};
/// "r;g;b;a", white by default.
class ColorDataTypeSerializer final : public TypedDataTypeSerializer<engine::Color> {
public:
    engine::Color DefaultValue() const override { return engine::Color::White(); }
    std::string SerializeValue(const engine::Color& value) override;
    engine::Color DeserializeAndCast(std::string_view text) override;
};
/// "x;y|width;height".
class RectDataTypeSerializer final : public TypedDataTypeSerializer<engine::Rect> {
public:
    std::string SerializeValue(const engine::Rect& value) override;
    engine::Rect DeserializeAndCast(std::string_view text) override;
};
/// "x;y|width;height" of ints.
class RectIntDataTypeSerializer final : public TypedDataTypeSerializer<engine::RectInt> {
public:
    std::string SerializeValue(const engine::RectInt& value) override;
    engine::RectInt DeserializeAndCast(std::string_view text) override;
};
/// "centre|size" (size = 2 x extents).
class BoundsDataTypeSerializer final : public TypedDataTypeSerializer<engine::Bounds> {
public:
    std::string SerializeValue(const engine::Bounds& value) override;
    engine::Bounds DeserializeAndCast(std::string_view text) override;
};
/// "position|size" of ints.
class BoundsIntDataTypeSerializer final : public TypedDataTypeSerializer<engine::BoundsInt> {
public:
    std::string SerializeValue(const engine::BoundsInt& value) override;
    engine::BoundsInt DeserializeAndCast(std::string_view text) override;
};
/// The four columns as Vector4 texts joined by bars; the zero matrix by default.
class Matrix4X4DataTypeSerializer final : public TypedDataTypeSerializer<engine::Matrix4x4> {
public:
    std::string SerializeValue(const engine::Matrix4x4& value) override;
    engine::Matrix4x4 DeserializeAndCast(std::string_view text) override;
};
/// The mask as a signed int; layers 0 to 30 by default.
class LayerMaskDataTypeSerializer final : public TypedDataTypeSerializer<LayerMaskValue> {
public:
    LayerMaskValue DefaultValue() const override { return {2147483647}; }
    std::string SerializeValue(const LayerMaskValue& value) override;
    LayerMaskValue DeserializeAndCast(std::string_view text) override;
};
/// Keys joined by bars, each "time:value:inTangent:outTangent:inWeight:outWeight"; a straight curve from (0, 0) to
/// (1, 1) by default.
class AnimationCurveDataTypeSerializer final : public TypedDataTypeSerializer<engine::AnimationCurve> {
public:
    engine::AnimationCurve DefaultValue() const override;
    std::string SerializeValue(const engine::AnimationCurve& value) override;
    engine::AnimationCurve DeserializeAndCast(std::string_view text) override;
};
/// Three lines: the blend mode; colour keys "r;g;b;a|time" joined by hashes; alpha keys "alpha|time" joined by
/// hashes.
class GradientDataTypeSerializer final : public TypedDataTypeSerializer<engine::Gradient> {
public:
    std::string SerializeValue(const engine::Gradient& value) override;
    engine::Gradient DeserializeAndCast(std::string_view text) override;
};

/// "QualifiedEnumName|integer"; reads a member name or number; any failure gives no value.
class EnumDataTypeSerializer final : public IDataTypeSerializer {
public:
    /// Throws: an enumeration's default depends on the enumeration (use GetDefaultSerializedValue(enumType)).
    std::string DefaultSerializedValue() override;
    std::string Serialize(const std::any& value) override;
    std::any Deserialize(std::string_view text) override;
    /// The text of the enumeration's first value, values ordered as unsigned integers; empty when unknown.
    std::string GetDefaultSerializedValue(std::string_view enumTypeName);
};

/// Authored-asset references: only no asset (the empty text) can be written and read; everything else is
/// editor-only.
class AssetDataTypeSerializer final : public IDataTypeSerializer {
public:
    std::string DefaultSerializedValue() override { return {}; }
    std::string Serialize(const std::any& value) override;
    std::any Deserialize(std::string_view text) override;
    /// The asset of a text (none for the empty text; throws otherwise).
    AssetReference DeserializeAndCastObject(std::string_view text);
};

}  // namespace DevTools
