#pragma once

#include <string>

#include "engine/content/EnumNames.h"
#include "engine/content/JsonMapper.h"

namespace Game {

/// Kind of a tool; the integer values are stored in save files and remote unlock lists.
enum class ToolType : int {
    None = 0,
    Razor = 100,
    Brush = 200,
    ColorSpray = 300,
    Comb = 400,
    DecalCan = 500,
    HairDryer = 600,
    Grower = 700,
    Scissors = 800,
    Flamethrower = 900,
    Trimmer = 1000,
};
ENGINE_ENUM_NAMES(ToolType, None, Razor, Brush, ColorSpray, Comb, DecalCan, HairDryer, Grower, Scissors, Flamethrower,
                  Trimmer)

/// Colour of a spray can.
enum class SprayColor : int {
    None = 0,
    LightPink = 10,
    Purple = 20,
    DarkBlue = 30,
    Blue = 40,
    Grey = 50,
    Black = 60,
    White = 70,
    DarkRed = 80,
    Brown = 90,
    Orange = 100,
    Teal = 110,
    Green = 120,
    Yellow = 130,
    Silver = 200,
    Gold = 201,
};
ENGINE_ENUM_NAMES(SprayColor, None, LightPink, Purple, DarkBlue, Blue, Grey, Black, White, DarkRed, Brown, Orange, Teal,
                  Green, Yellow, Silver, Gold)

/// Shape a decal can prints.
enum class DecalType : int { None = 0, Star = 100, Heart = 200, Flower = 300, Clover = 400 };
ENGINE_ENUM_NAMES(DecalType, None, Star, Heart, Flower, Clover)

/// Variant of the hair grower.
enum class GrowerType : int { None = 0, Resizable = 100, Spike = 1000, Bubble = 1100 };
ENGINE_ENUM_NAMES(GrowerType, None, Resizable, Spike, Bubble)

/// Cutting length of a trimmer.
enum class TrimmerType : int { None = 0, Length2mm = 100, Length5mm = 200, Length15mm = 300 };
ENGINE_ENUM_NAMES(TrimmerType, None, Length2mm, Length5mm, Length15mm)

/// One tool variant: its kind plus the variant field that kind uses. Stored in the progress save file.
struct ToolId {
    ToolType toolType = ToolType::None;           ///< tool kind
    SprayColor sprayColor = SprayColor::None;     ///< variant of a ColorSpray
    DecalType decalType = DecalType::None;        ///< variant of a DecalCan
    GrowerType growerType = GrowerType::None;     ///< variant of a Grower
    TrimmerType trimmerType = TrimmerType::None;  ///< variant of a Trimmer

    /// Same kind and, for the four kinds with variants, the same variant; other variant fields are ignored.
    bool IsSame(const ToolId& other) const;
    /// "Kind: Variant" for kinds with a variant, else the kind name (diagnostics).
    std::string ToString() const;

    ENGINE_FIELDS(ToolId, toolType, sprayColor, decalType, growerType, trimmerType)
};

}  // namespace Game
