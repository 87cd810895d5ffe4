/*
 * Pins down the text format of the typed values and the lookup of types and serializers. Most
 * checks read a text and write it back, so the expected string shows both the accepted input and
 * its normal form. Further tests cover the cases where a plain round trip says too little: bounds,
 * gradients, curves without keys, enumerations, assets and types added at run time. The fixture
 * registers one enumeration and one asset class, which the tests then reach by qualified name.
 */
#include "dev_tools/typed_values/DataTypeSerialization.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "dev_tools/typed_values/TypeUtils.h"

namespace DevTools {
namespace {

// The negative member tells signed from unsigned ordering: signed order would put Sweet (-1)
// first, unsigned order puts Salty (2) first.
enum class Flavour { Salty = 2, Sweet = -1, Sour = 5 };
ENGINE_ENUM_NAMES(Flavour, Salty, Sweet, Sour)

struct Carried : engine::DataAsset {};

class TypedValuesTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so the same two registrations are repeated under the
    // same names.
    void SetUp() override {
        TypeUtils::RegisterEnum<Flavour>("Tests::Flavour");
        TypeUtils::RegisterAssetType(typeid(Carried), "Tests::Carried");
    }
    // The serializer is used without a null test, so pass only types that have one.
    static std::string RoundTrip(const DataType& type, const std::string& text) {
        IDataTypeSerializer* s = DataTypeSerialization::GetDataTypeSerializer(type);
        return s->Serialize(s->Deserialize(text));
    }
};

TEST_F(TypedValuesTest, ListHoldsThirtyTypesInOrderWithTheirDisplayNames) {
    const auto& list = SupportedDataTypes::ListOfTypes();
    // A lower bound leaves room for types added at run time. ASSERT ends the test here when the
    // list is short, which keeps list[i] below in range.
    ASSERT_GE(list.size(), 30u);
    // Position matters as well as name: a type inserted in the middle of the list shifts every
    // later row. New types belong at the end.
    const char* names[] = {"bool",       "byte",    "sbyte",      "char",      "double",     "short",
                           "int",        "long",    "float",      "string",    "ushort",     "uint",
                           "ulong",      "",        "Bounds",     "BoundsInt", "Color",      "AnimationCurve",
                           "Gradient",   "Rect",    "RectInt",    "Vector2",   "Vector2Int", "Vector3",
                           "Vector3Int", "Vector4", "Quaternion", "Matrix4x4", "LayerMask",  ""};
    for (std::size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(list[i]->Name(), names[i]) << i;
        EXPECT_NE(DataTypeSerialization::GetDataTypeSerializer(*list[i]), nullptr) << i;
    }
    EXPECT_EQ(SupportedDataTypes::Unknown().Name(), "unknown");
    EXPECT_EQ(SupportedDataTypes::Float().ToString(), "Name: float");
}

// Each row: a type, a text to read, and the text the value read writes back.
struct Case {
    // DataType cannot be copied, and its address is the key of the serializer table, so a row must
    // refer to the listed object itself.
    const DataType& type;
    std::string text;
    std::string written;
};

// Integers out of range read as 0 and do not wrap: 256 as a byte, -1 as a ushort, 2147483648 as an
// int. A vector with the wrong number of parts falls back as a whole, so "1;2" as a Vector3 gives
// 0;0;0, but one bad part costs only itself, so "1;x;3" gives 1;0;3. A lone comma in a float is
// the decimal point, while "1,000.5" is refused. The fallback is not zero for each type: a bad
// Color reads as 1;1;1;1.
TEST_F(TypedValuesTest, ReadsAndWritesEveryValueTypeAndFallsBackOnBadText) {
    using S = SupportedDataTypes;
    // A Char is one character and not one byte: c3 a9 is a single character in UTF-8 and passes,
    // while "xy" is two and reads as the zero character. Curves and gradients drop bad keys one at
    // a time: "0:1:2:3:4" has five of the six fields and is skipped, the complete key after it
    // stays, and "bad" vanishes from between two good gradient keys.
    const Case cases[] = {
            {S::Bool(), " TRUE ", "True"},
            {S::Bool(), "yes", "False"},
            {S::Byte(), "255", "255"},
            {S::Byte(), "256", "0"},
            {S::SByte(), "-128", "-128"},
            {S::Short(), " +12 ", "12"},
            {S::UShort(), "-1", "0"},
            {S::Int(), "2147483648", "0"},
            {S::Int(), "1.5", "0"},
            {S::UInt(), "4294967295", "4294967295"},
            {S::Long(), "-9223372036854775808", "-9223372036854775808"},
            {S::ULong(), "18446744073709551615", "18446744073709551615"},
            {S::Char(), "x", "x"},
            {S::Char(), "\xc3\xa9", "\xc3\xa9"},
            {S::Char(), "xy", std::string(1, '\0')},
            {S::Float(), "1,5", "1.5"},
            {S::Float(), "1.5", "1.5"},
            {S::Float(), "abc", "0"},
            {S::Float(), " -2.5e3 ", "-2500"},
            {S::Float(), "1,000.5", "0"},
            {S::Double(), "(2.5)", "-2.5"},
            {S::Double(), "3-", "-3"},
            {S::Double(), "0.1", "0.1"},
            {S::String(), "a;b|c", "a;b|c"},
            {S::Vector2(), "1;2", "1;2"},
            {S::Vector3(), "1;2", "0;0;0"},
            {S::Vector3(), "1;x;3", "1;0;3"},
            {S::Vector4(), "1;2;3;4", "1;2;3;4"},
            {S::Vector2Int(), "3;-4", "3;-4"},
            {S::Vector3Int(), "1;2;3;4", "0;0;0"},
            {S::Quaternion(), "", "0;0;0;1"},
            {S::Quaternion(), "0;0;1;0", "0;0;1;0"},
            {S::Color(), "bad", "1;1;1;1"},
            {S::Color(), "0.5;0;0;1", "0.5;0;0;1"},
            {S::Rect(), "1;2|3;4", "1;2|3;4"},
            {S::Rect(), "1;2;3;4", "0;0|0;0"},
            {S::RectInt(), "1;2|3;4", "1;2|3;4"},
            {S::Bounds(), "1;2;3|1;1;1", "1;2;3|1;1;1"},
            {S::BoundsInt(), "1;2;3|4;5;6", "1;2;3|4;5;6"},
            {S::Matrix4x4(), "1;0;0;0|0;1;0;0|0;0;1;0|5;6;7;1", "1;0;0;0|0;1;0;0|0;0;1;0|5;6;7;1"},
            {S::Matrix4x4(), "1;0;0;0|0;1;0;0", "0;0;0;0|0;0;0;0|0;0;0;0|0;0;0;0"},
            {S::LayerMask(), "", "2147483647"},
            {S::LayerMask(), "-8", "-8"},
            {S::LayerMask(), "x", "0"},
            {S::AnimationCurve(), "", "0:0:0:1:0.33333334:0.33333334|1:1:1:0:0.33333334:0.33333334"},
            {S::AnimationCurve(), "0:1:2:3:4|0.5:1:0:0:0.1:0.2|", "0.5:1:0:0:0.1:0.2"},
            {S::AnimationCurve(), "|", "|"},  // no keys, not the default curve
            {S::Gradient(), "1\n1;0;0;1|0#0;0;1;1|1\n0.5|0#bad#1|1", "1\n1;0;0;1|0#0;0;1;1|1\n0.5|0#1|1"},
    };
    // EXPECT lets the remaining rows run after a failure; the message names the type and the text,
    // since all rows share this line.
    for (const Case& c : cases) EXPECT_EQ(RoundTrip(c.type, c.text), c.written) << c.type.Name() << " <- " << c.text;
}

TEST_F(TypedValuesTest, BoundsAreWrittenWithTheirSizeAndReadBackAsExtents) {
    engine::Bounds bounds;
    bounds.center = {1, 2, 3};
    // Extents are half the size, so 0.5 on each axis is written as 1. A mix-up on one side only
    // would halve or double the box on every save and load.
    bounds.extents = {0.5f, 0.5f, 0.5f};
    BoundsDataTypeSerializer serializer;
    EXPECT_EQ(serializer.Serialize(bounds), "1;2;3|1;1;1");
    EXPECT_EQ(serializer.DeserializeAndCast("1;2;3|1;1;1"), bounds);
}

TEST_F(TypedValuesTest, GradientWithTwoLinesReadsAsTheDefaultGradient) {
    GradientDataTypeSerializer serializer;
    // A complete gradient text has three lines. With one missing, the readable colour key is
    // dropped too, and the whole value falls back.
    EXPECT_EQ(serializer.DeserializeAndCast("0\n1;0;0;1|0"), engine::Gradient());
    EXPECT_EQ(serializer.DefaultSerializedValue(), serializer.Serialize(engine::Gradient()));
}

TEST_F(TypedValuesTest, ACurveWithoutKeysAndAGradientWithNaNTimesRoundTrip) {
    AnimationCurveDataTypeSerializer curves;
    // The empty key list is passed explicitly, because a curve with no keys must stay distinct
    // from the default curve through writing and reading.
    const engine::AnimationCurve none(std::vector<engine::Keyframe>{});
    const std::string written = curves.Serialize(none);
    EXPECT_TRUE(curves.DeserializeAndCast(written).Keys().empty()) << "not the default straight curve: " << written;
    EXPECT_EQ(curves.Serialize(curves.DeserializeAndCast(written)), written);

    GradientDataTypeSerializer gradients;
    // One of the three colour keys and one of the two alpha keys have a NaN time, in different
    // letter case; two and one must remain.
    const std::string withNaN = "0\n1;0;0;1|NaN#0;1;0;1|0.5#0;0;1;1|1\n1|nan#0.5|1";
    const engine::Gradient read = gradients.DeserializeAndCast(withNaN);
    // ASSERT guards the indexing in the next line.
    ASSERT_EQ(read.ColorKeys().size(), 2u) << "the key at a NaN time is refused";
    EXPECT_EQ(read.ColorKeys()[0].time, 0.5f);
    ASSERT_EQ(read.AlphaKeys().size(), 1u);
    const std::string text = gradients.Serialize(read);
    EXPECT_EQ(gradients.Serialize(gradients.DeserializeAndCast(text)), text);
    // This comparison also depends on the refusal above: NaN is unequal to itself, so a key with a
    // NaN time that got through would make equal gradients compare as different.
    EXPECT_EQ(gradients.DeserializeAndCast(text), read);
}

TEST_F(TypedValuesTest, EmptyValueWritesTheEmptyText) {
    EXPECT_EQ(SingleDataTypeSerializer().Serialize(std::any()), "");
    // The any holds an int, and std::any does not convert between types, so a float serializer
    // finds no value of its own in it.
    EXPECT_EQ(SingleDataTypeSerializer().Serialize(std::any(3)), "");  // a value of another type
    EXPECT_EQ(SingleDataTypeSerializer().DefaultSerializedValue(), "0");
}

TEST_F(TypedValuesTest, EnumerationsResolveByNameOrNumberAndFailToNoValue) {
    const DataType& type = SupportedDataTypes::GetDataType<Flavour>();
    ASSERT_NE(dynamic_cast<const EnumDataTypeWrapper*>(&type), nullptr);
    EXPECT_EQ(type.Name(), "Flavour");
    // Addresses are compared: lookup by C++ type and by name must lead to one shared object, not
    // to two equal ones.
    EXPECT_EQ(&SupportedDataTypes::GetDataType("Tests::Flavour"), &type);  // cached
    IDataTypeSerializer* s = DataTypeSerialization::GetDataTypeSerializer(type);
    // The concrete enumeration has no serializer of its own and gets the one of the base entry.
    ASSERT_EQ(s, DataTypeSerialization::GetDataTypeSerializer(SupportedDataTypes::Enum()));

    // The type name is matched without regard to case, yet the value carries the registered
    // spelling, as the next check shows.
    const auto byNumber = std::any_cast<EnumValue>(s->Deserialize("tests::flavour|5"));
    EXPECT_EQ(byNumber, (EnumValue{"Tests::Flavour", 5}));
    // A member may be given by name, but it is written back as its number.
    EXPECT_EQ(s->Serialize(s->Deserialize("Tests::Flavour|Sweet")), "Tests::Flavour|-1");
    // In turn an unknown type, a missing member, an unknown member, too many parts and no text at
    // all. Each gives an any without a value and does not throw.
    for (const char* bad : {"Nowhere::Flavour|1", "Tests::Flavour", "Tests::Flavour|Bitter", "a|b|c", ""})
        EXPECT_FALSE(s->Deserialize(bad).has_value()) << bad;

    // The shared serializer cannot know which enumeration's default is wanted; the lookup by
    // qualified name below supplies that.
    EXPECT_THROW(s->DefaultSerializedValue(), std::logic_error);
    // First value ordered as unsigned: 2 and 5 come before -1 (all bits set).
    EXPECT_EQ(DataTypeSerialization::GetDefaultSerializedValue("Tests::Flavour"), "Tests::Flavour|2");
}

TEST_F(TypedValuesTest, AssetsReadOnlyTheEmptyTextOutsideTheEditor) {
    const DataType& type = SupportedDataTypes::GetDataType("Tests::Carried");
    ASSERT_NE(dynamic_cast<const AssetDataTypeWrapper*>(&type), nullptr);
    auto* s = dynamic_cast<AssetDataTypeSerializer*>(DataTypeSerialization::GetDataTypeSerializer(type));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->DeserializeAndCastObject(""), nullptr);
    // A text that names an asset throws instead of reading as null, so a reference is not lost
    // silently.
    EXPECT_THROW(s->Deserialize("guid-1"), std::logic_error);
    EXPECT_EQ(s->Serialize(AssetReference()), "") << "no asset is the empty text";
    EXPECT_EQ(s->Serialize(std::any()), "");
    // Writing a real asset throws as well, unlike the null reference and the empty any above.
    EXPECT_THROW(s->Serialize(AssetReference(std::make_shared<Carried>())), std::logic_error);
    EXPECT_EQ(DataTypeSerialization::GetDefaultSerializedValue("Tests::Carried"), "");
}

TEST_F(TypedValuesTest, UnknownTypesHaveNoSerializerAndAddedTypesAreFound) {
    EXPECT_EQ(&SupportedDataTypes::GetDataType("NoSuch::Type"), &SupportedDataTypes::Unknown());
    EXPECT_EQ(DataTypeSerialization::GetDataTypeSerializer("NoSuch::Type"), nullptr);
    // A C++ type that was never registered still has a type name, though its data type is
    // Unknown().
    EXPECT_EQ(SupportedDataTypes::GetTypeName<std::vector<int>>().empty(), false);
    EXPECT_EQ(&SupportedDataTypes::GetDataType<std::vector<int>>(), &SupportedDataTypes::Unknown());

    // The type and its serializer stay registered after this test ends, so no other test should
    // add the same name.
    EXPECT_TRUE(SupportedDataTypes::AddDataType(std::make_unique<DataType>("Tests::Added", "added")));
    const DataType& added = SupportedDataTypes::GetDataType("Tests::Added");
    EXPECT_EQ(added.Name(), "added");
    // The qualified name alone decides what is a duplicate; a different display name does not
    // help.
    EXPECT_FALSE(SupportedDataTypes::AddDataType(std::make_unique<DataType>("Tests::Added", "again")));
    EXPECT_TRUE(DataTypeSerialization::AddSerializer(added, std::make_unique<StringDataTypeSerializer>()));
    EXPECT_FALSE(DataTypeSerialization::AddSerializer(added, std::make_unique<StringDataTypeSerializer>()));
    // A built-in type already has its serializer, and adding another must not replace it.
    EXPECT_FALSE(DataTypeSerialization::AddSerializer(SupportedDataTypes::Float(),
                                                      std::make_unique<StringDataTypeSerializer>()));
}

}  // namespace
}  // namespace DevTools
