#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "dev_tools/typed_values/DataType.h"
#include "dev_tools/typed_values/TypeUtils.h"
#include "engine/content/Resources.h"
#include "engine/core/TypeName.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/BoundsInt.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

namespace DevTools {

/// The value held for an authored-asset argument (none: no asset).
using AssetReference = std::shared_ptr<engine::DataAsset>;

/// The thirty value types an authored call may take, with a cache from qualified type name to data type. Main
/// thread only: the tables fill on first use without locks.
class SupportedDataTypes {
public:
    static const DataType& Unknown();
    static const DataType& Bool();
    static const DataType& Byte();
    static const DataType& SByte();
    static const DataType& Char();
    static const DataType& Double();
    static const DataType& Short();
    static const DataType& Int();
    static const DataType& Long();
    static const DataType& Float();
    static const DataType& String();
    static const DataType& UShort();
    static const DataType& UInt();
    static const DataType& ULong();
    static const DataType& Enum();
    static const DataType& Bounds();
    static const DataType& BoundsInt();
    static const DataType& Color();
    static const DataType& AnimationCurve();
    static const DataType& Gradient();
    static const DataType& Rect();
    static const DataType& RectInt();
    static const DataType& Vector2();
    static const DataType& Vector2Int();
    static const DataType& Vector3();
    static const DataType& Vector3Int();
    static const DataType& Vector4();
    static const DataType& Quaternion();
    static const DataType& Matrix4x4();
    static const DataType& LayerMask();
    static const DataType& Asset();

    /// The listed types: the thirty above in order, then any added ones.
    static const std::vector<const DataType*>& ListOfTypes();
    /// Cached FindDataType (a miss is cached too, also when it is Unknown).
    static const DataType& GetDataType(std::string_view qualifiedName);
    /// GetDataType of a C++ type.
    template <class T>
    static const DataType& GetDataType() {
        return GetDataType(GetTypeName<T>());
    }
    /// The listed type of that name; else a wrapper for a registered enumeration or asset class; else Unknown.
    static const DataType& FindDataType(std::string_view qualifiedName);
    /// Appends a data type whose type is not known yet; false (and the type dropped) otherwise.
    static bool AddDataType(std::unique_ptr<DataType> dataType);

    /// The qualified name of a C++ type: a listed type's own name, a registered enum or asset class's name, else the
    /// compiler's spelling (which resolves to Unknown).
    template <class T>
    static std::string GetTypeName();
};

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};
}  // namespace detail

template <class T>
std::string SupportedDataTypes::GetTypeName() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_void_v<U>)
        return kVoidTypeName;
    else if constexpr (std::is_same_v<U, bool>)
        return Bool().Type();
    else if constexpr (std::is_same_v<U, std::uint8_t>)
        return Byte().Type();
    else if constexpr (std::is_same_v<U, std::int8_t>)
        return SByte().Type();
    else if constexpr (std::is_same_v<U, char16_t>)
        return Char().Type();
    else if constexpr (std::is_same_v<U, double>)
        return Double().Type();
    else if constexpr (std::is_same_v<U, std::int16_t>)
        return Short().Type();
    else if constexpr (std::is_same_v<U, std::int32_t>)
        return Int().Type();
    else if constexpr (std::is_same_v<U, std::int64_t>)
        return Long().Type();
    else if constexpr (std::is_same_v<U, float>)
        return Float().Type();
    else if constexpr (std::is_same_v<U, std::string>)
        return String().Type();
    else if constexpr (std::is_same_v<U, std::uint16_t>)
        return UShort().Type();
    else if constexpr (std::is_same_v<U, std::uint32_t>)
        return UInt().Type();
    else if constexpr (std::is_same_v<U, std::uint64_t>)
        return ULong().Type();
    else if constexpr (std::is_same_v<U, engine::Bounds>)
        return Bounds().Type();
    else if constexpr (std::is_same_v<U, engine::BoundsInt>)
        return BoundsInt().Type();
    else if constexpr (std::is_same_v<U, engine::Color>)
        return Color().Type();
    else if constexpr (std::is_same_v<U, engine::AnimationCurve>)
        return AnimationCurve().Type();
    else if constexpr (std::is_same_v<U, engine::Gradient>)
        return Gradient().Type();
    else if constexpr (std::is_same_v<U, engine::Rect>)
        return Rect().Type();
    else if constexpr (std::is_same_v<U, engine::RectInt>)
        return RectInt().Type();
    else if constexpr (std::is_same_v<U, engine::Vector2>)
        return Vector2().Type();
    else if constexpr (std::is_same_v<U, engine::Vector2Int>)
        return Vector2Int().Type();
    else if constexpr (std::is_same_v<U, engine::Vector3>)
        return Vector3().Type();
    else if constexpr (std::is_same_v<U, engine::Vector3Int>)
        return Vector3Int().Type();
    else if constexpr (std::is_same_v<U, engine::Vector4>)
        return Vector4().Type();
    else if constexpr (std::is_same_v<U, engine::Quaternion>)
        return Quaternion().Type();
    else if constexpr (std::is_same_v<U, engine::Matrix4x4>)
        return Matrix4x4().Type();
    else if constexpr (std::is_same_v<U, LayerMaskValue>)
        return LayerMask().Type();
    else if constexpr (std::is_same_v<U, engine::DataAsset>)
        return Asset().Type();
    else if constexpr (detail::IsSharedPtr<U>::value) {
        using Element = typename detail::IsSharedPtr<U>::Element;
        if constexpr (std::is_same_v<Element, engine::DataAsset>)
            return Asset().Type();
        else
            return TypeUtils::NameOf(typeid(Element)).value_or(engine::TypeName<U>());
    } else {
        return TypeUtils::NameOf(typeid(U)).value_or(engine::TypeName<U>());
    }
}

}  // namespace DevTools
