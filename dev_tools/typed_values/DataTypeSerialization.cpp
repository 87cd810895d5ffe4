/*
 * Finds the object that turns values of a data type into text and back. The table is keyed by the
 * address of the DataType, so a qualified name is first resolved to its listed object by
 * SupportedDataTypes. Concrete enumerations and asset classes have no rows of their own and share
 * the row of their base entry. Serializers belong to the table, and callers get plain pointers
 * that they must not delete.
 */
#include "dev_tools/typed_values/DataTypeSerialization.h"

#include <map>

namespace DevTools {
namespace {

using Map = std::map<const DataType*, std::unique_ptr<IDataTypeSerializer>>;

// The table is built inside a function-local static, on the first call, so it does not depend on
// the order in which static objects of different source files are initialized. Nothing here
// removes or replaces a row, so pointers handed out stay valid while the table lives.
Map& Serializers() {
    static Map map = [] {
        Map m;
        using S = SupportedDataTypes;
        m[&S::Bool()] = std::make_unique<BoolDataTypeSerializer>();
        m[&S::Byte()] = std::make_unique<ByteDataTypeSerializer>();
        m[&S::SByte()] = std::make_unique<SByteDataTypeSerializer>();
        m[&S::Char()] = std::make_unique<CharDataTypeSerializer>();
        m[&S::Double()] = std::make_unique<DoubleDataTypeSerializer>();
        m[&S::Short()] = std::make_unique<Int16DataTypeSerializer>();
        m[&S::Int()] = std::make_unique<Int32DataTypeSerializer>();
        m[&S::Long()] = std::make_unique<Int64DataTypeSerializer>();
        m[&S::Float()] = std::make_unique<SingleDataTypeSerializer>();
        m[&S::String()] = std::make_unique<StringDataTypeSerializer>();
        m[&S::UShort()] = std::make_unique<UInt16DataTypeSerializer>();
        m[&S::UInt()] = std::make_unique<UInt32DataTypeSerializer>();
        m[&S::ULong()] = std::make_unique<UInt64DataTypeSerializer>();
        m[&S::Enum()] = std::make_unique<EnumDataTypeSerializer>();
        m[&S::Bounds()] = std::make_unique<BoundsDataTypeSerializer>();
        m[&S::BoundsInt()] = std::make_unique<BoundsIntDataTypeSerializer>();
        m[&S::Color()] = std::make_unique<ColorDataTypeSerializer>();
        m[&S::AnimationCurve()] = std::make_unique<AnimationCurveDataTypeSerializer>();
        m[&S::Gradient()] = std::make_unique<GradientDataTypeSerializer>();
        m[&S::Rect()] = std::make_unique<RectDataTypeSerializer>();
        m[&S::RectInt()] = std::make_unique<RectIntDataTypeSerializer>();
        m[&S::Vector2()] = std::make_unique<Vector2DataTypeSerializer>();
        m[&S::Vector2Int()] = std::make_unique<Vector2IntDataTypeSerializer>();
        m[&S::Vector3()] = std::make_unique<Vector3DataTypeSerializer>();
        m[&S::Vector3Int()] = std::make_unique<Vector3IntDataTypeSerializer>();
        m[&S::Vector4()] = std::make_unique<Vector4DataTypeSerializer>();
        m[&S::Quaternion()] = std::make_unique<QuaternionDataTypeSerializer>();
        m[&S::Matrix4x4()] = std::make_unique<Matrix4X4DataTypeSerializer>();
        m[&S::LayerMask()] = std::make_unique<LayerMaskDataTypeSerializer>();
        m[&S::Asset()] = std::make_unique<AssetDataTypeSerializer>();
        return m;
    }();
    return map;
}

}  // namespace

IDataTypeSerializer* DataTypeSerialization::GetDataTypeSerializer(const DataType& dataType) {
    auto& map = Serializers();
    if (const auto found = map.find(&dataType); found != map.end()) return found->second.get();
    // Reached by wrappers, whose own address is not in the table. The index operator finds the row
    // made at start-up and inserts nothing.
    if (dynamic_cast<const EnumDataTypeWrapper*>(&dataType)) return map[&SupportedDataTypes::Enum()].get();
    if (dynamic_cast<const AssetDataTypeWrapper*>(&dataType)) return map[&SupportedDataTypes::Asset()].get();
    return nullptr;
}

IDataTypeSerializer* DataTypeSerialization::GetDataTypeSerializer(std::string_view qualifiedName) {
    // An unlisted name resolves to Unknown(), which gets no row at start-up, so the result is
    // null.
    return GetDataTypeSerializer(SupportedDataTypes::GetDataType(qualifiedName));
}

bool DataTypeSerialization::AddSerializer(const DataType& dataType, std::unique_ptr<IDataTypeSerializer> serializer) {
    // The test uses the full lookup, so an enumeration or asset wrapper counts as served by its
    // base row and cannot be given its own serializer. On refusal the passed serializer is
    // destroyed with the parameter.
    if (!serializer || GetDataTypeSerializer(dataType)) return false;
    Serializers()[&dataType] = std::move(serializer);
    return true;
}

std::string DataTypeSerialization::GetDefaultSerializedValue(std::string_view qualifiedName) {
    const DataType& type = SupportedDataTypes::GetDataType(qualifiedName);
    IDataTypeSerializer* serializer = GetDataTypeSerializer(type);
    if (!serializer) return {};
    // One serializer serves every enumeration and cannot tell from itself which one is meant, so
    // the name is passed along. An enumeration with the values 2, -1 and 5 registered as
    // Tests::Flavour gives "Tests::Flavour|2".
    if (auto* enums = dynamic_cast<EnumDataTypeSerializer*>(serializer))
        return enums->GetDefaultSerializedValue(qualifiedName);
    return serializer->DefaultSerializedValue();
}

}  // namespace DevTools
