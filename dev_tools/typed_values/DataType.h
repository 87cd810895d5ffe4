#pragma once

#include <memory>
#include <string>

namespace DevTools {

/// The qualified name of "no type".
inline constexpr const char* kVoidTypeName = "void";

/// A value type that an authored call can take: the qualified type name it stands for and its display name.
class DataType {
public:
    DataType(std::string typeName, std::string name) : _type(std::move(typeName)), _name(std::move(name)) {}
    virtual ~DataType() = default;
    DataType(const DataType&) = delete;
    DataType& operator=(const DataType&) = delete;

    /// Qualified name of the type ("float", "engine::Vector3", a registered enum's name...).
    const std::string& Type() const { return _type; }
    /// Display name ("float", "Vector3"; empty for the enum and asset base entries).
    const std::string& Name() const { return _name; }
    /// "Name: " + Name().
    std::string ToString() const { return "Name: " + _name; }

private:
    std::string _type;
    std::string _name;
};

/// The enumeration base entry (empty name).
class EnumDataType : public DataType {
public:
    using DataType::DataType;
};

/// One concrete enumeration, named by its simple name.
class EnumDataTypeWrapper : public EnumDataType {
public:
    using EnumDataType::EnumDataType;
};

/// The authored-asset base entry (empty name).
class AssetDataType : public DataType {
public:
    using DataType::DataType;
};

/// One concrete authored-asset class, named by its simple name.
class AssetDataTypeWrapper : public AssetDataType {
public:
    using AssetDataType::AssetDataType;
};

/// A value of a registered enumeration: the enum's qualified name and the member's integer.
struct EnumValue {
    std::string typeName;
    long long value = 0;
    friend bool operator==(const EnumValue&, const EnumValue&) = default;
};

/// A 32-bit mask of physics layers, as a value.
struct LayerMaskValue {
    int value = 0;
    friend bool operator==(const LayerMaskValue&, const LayerMaskValue&) = default;
};

}  // namespace DevTools
