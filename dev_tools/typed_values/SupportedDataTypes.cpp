/*
 * Keeps one process-wide table of data types and answers look-ups by position or by qualified
 * name. The fixed accessors read the table by index, while GetDataType goes through a name cache
 * and falls back on FindDataType, which scans the listed types and then asks TypeUtils about
 * enumerations and asset classes. A miss is remembered, so an enumeration or asset class has to be
 * registered with TypeUtils before its name is first looked up here.
 */
#include "dev_tools/typed_values/SupportedDataTypes.h"

#include <map>

namespace DevTools {
namespace {

// The vectors may reallocate as they grow, but the DataType objects stay in place on the heap, so
// references handed out earlier remain valid.
struct Registry {
    std::vector<std::unique_ptr<DataType>> owned;
    // Holds the built-in and added types in index order; wrappers for single enumerations and
    // asset classes are in owned alone.
    std::vector<const DataType*> list;
    // The transparent comparator lets find take a string_view without building a string first.
    std::map<std::string, const DataType*, std::less<>> cache;
    // Kept out of list, so the name scan cannot return it; AddDataType recognises a failed look-up
    // by this object's address.
    std::unique_ptr<DataType> unknown = std::make_unique<DataType>(kVoidTypeName, "unknown");

    // The order fixes the indices passed to At: the 13 plain types take 0 to 12, the enum entry
    // 13, the 15 engine types 14 to 28 and the asset entry 29. Inserting or moving an entry here
    // shifts the accessors below.
    Registry() {
        const std::pair<const char*, const char*> plain[] = {
                {"bool", "bool"},           {"std::uint8_t", "byte"},    {"std::int8_t", "sbyte"},
                {"char16_t", "char"},       {"double", "double"},        {"std::int16_t", "short"},
                {"std::int32_t", "int"},    {"std::int64_t", "long"},    {"float", "float"},
                {"std::string", "string"},  {"std::uint16_t", "ushort"}, {"std::uint32_t", "uint"},
                {"std::uint64_t", "ulong"},
        };
        for (const auto& [type, name] : plain) Own(std::make_unique<DataType>(type, name));
        Own(std::make_unique<EnumDataType>("enum", ""));
        const std::pair<const char*, const char*> engineTypes[] = {
                {"engine::Bounds", "Bounds"},         {"engine::BoundsInt", "BoundsInt"},
                {"engine::Color", "Color"},           {"engine::AnimationCurve", "AnimationCurve"},
                {"engine::Gradient", "Gradient"},     {"engine::Rect", "Rect"},
                {"engine::RectInt", "RectInt"},       {"engine::Vector2", "Vector2"},
                {"engine::Vector2Int", "Vector2Int"}, {"engine::Vector3", "Vector3"},
                {"engine::Vector3Int", "Vector3Int"}, {"engine::Vector4", "Vector4"},
                {"engine::Quaternion", "Quaternion"}, {"engine::Matrix4x4", "Matrix4x4"},
                {"engine::LayerMask", "LayerMask"},
        };
        for (const auto& [type, name] : engineTypes) Own(std::make_unique<DataType>(type, name));
        Own(std::make_unique<AssetDataType>("engine::DataAsset", ""));
    }

    const DataType* Own(std::unique_ptr<DataType> type) {
        owned.push_back(std::move(type));
        list.push_back(owned.back().get());
        return owned.back().get();
    }
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

// There is no range check: the constructor has filled 0 to 29 before GetRegistry returns, and
// later types are only appended.
const DataType& At(std::size_t index) { return *GetRegistry().list[index]; }

}  // namespace

const DataType& SupportedDataTypes::Unknown() { return *GetRegistry().unknown; }
const DataType& SupportedDataTypes::Bool() { return At(0); }
const DataType& SupportedDataTypes::Byte() { return At(1); }
const DataType& SupportedDataTypes::SByte() { return At(2); }
const DataType& SupportedDataTypes::Char() { return At(3); }
const DataType& SupportedDataTypes::Double() { return At(4); }
const DataType& SupportedDataTypes::Short() { return At(5); }
const DataType& SupportedDataTypes::Int() { return At(6); }
const DataType& SupportedDataTypes::Long() { return At(7); }
const DataType& SupportedDataTypes::Float() { return At(8); }
const DataType& SupportedDataTypes::String() { return At(9); }
const DataType& SupportedDataTypes::UShort() { return At(10); }
const DataType& SupportedDataTypes::UInt() { return At(11); }
const DataType& SupportedDataTypes::ULong() { return At(12); }
const DataType& SupportedDataTypes::Enum() { return At(13); }
const DataType& SupportedDataTypes::Bounds() { return At(14); }
const DataType& SupportedDataTypes::BoundsInt() { return At(15); }
const DataType& SupportedDataTypes::Color() { return At(16); }
const DataType& SupportedDataTypes::AnimationCurve() { return At(17); }
const DataType& SupportedDataTypes::Gradient() { return At(18); }
const DataType& SupportedDataTypes::Rect() { return At(19); }
const DataType& SupportedDataTypes::RectInt() { return At(20); }
const DataType& SupportedDataTypes::Vector2() { return At(21); }
const DataType& SupportedDataTypes::Vector2Int() { return At(22); }
const DataType& SupportedDataTypes::Vector3() { return At(23); }
const DataType& SupportedDataTypes::Vector3Int() { return At(24); }
const DataType& SupportedDataTypes::Vector4() { return At(25); }
const DataType& SupportedDataTypes::Quaternion() { return At(26); }
const DataType& SupportedDataTypes::Matrix4x4() { return At(27); }
const DataType& SupportedDataTypes::LayerMask() { return At(28); }
const DataType& SupportedDataTypes::Asset() { return At(29); }

const std::vector<const DataType*>& SupportedDataTypes::ListOfTypes() { return GetRegistry().list; }

const DataType& SupportedDataTypes::GetDataType(std::string_view qualifiedName) {
    auto& cache = GetRegistry().cache;
    if (const auto found = cache.find(qualifiedName); found != cache.end()) return *found->second;
    const DataType& type = FindDataType(qualifiedName);
    // The key is an owned copy, because the caller's view need not outlive the call.
    cache.emplace(std::string(qualifiedName), &type);
    return type;
}

const DataType& SupportedDataTypes::FindDataType(std::string_view qualifiedName) {
    auto& registry = GetRegistry();
    for (const DataType* type : registry.list)
        if (type->Type() == qualifiedName) return *type;
    // The wrapper goes into owned only, so the scan above will not find it next time; the cache in
    // GetDataType is what gives repeated look-ups the same object.
    if (TypeUtils::IsEnumType(qualifiedName))
        return *registry.owned.emplace_back(std::make_unique<EnumDataTypeWrapper>(
                std::string(qualifiedName), TypeUtils::SimpleName(qualifiedName)));
    if (TypeUtils::IsRegularAssetType(qualifiedName))
        return *registry.owned.emplace_back(std::make_unique<AssetDataTypeWrapper>(
                std::string(qualifiedName), TypeUtils::SimpleName(qualifiedName)));
    return Unknown();
}

bool SupportedDataTypes::AddDataType(std::unique_ptr<DataType> dataType) {
    // The null test comes first because the look-up reads the name. Any name that already resolves
    // is refused: a second "bool" finds entry 0 and returns false.
    if (!dataType || &GetDataType(dataType->Type()) != &Unknown()) return false;
    auto& registry = GetRegistry();
    const DataType* added = registry.Own(std::move(dataType));
    // The check above has just cached Unknown for this name, so the entry must be overwritten;
    // emplace would keep the old one and hide the new type.
    registry.cache[added->Type()] = added;
    return true;
}

}  // namespace DevTools
