#pragma once

#include <stdexcept>
#include <string>

#include "engine/content/EnumNames.h"

namespace Game {

/// The game's chapters; the values are stored in content and analytics.
enum class ChapterId : int { Barbershop = 1, TattooSalon = 2, CreativeMode = 3, DreadCabin = 4 };
ENGINE_ENUM_NAMES(ChapterId, Barbershop, TattooSalon, CreativeMode, DreadCabin)

/// How a chapter's sessions are scored.
enum class ResultType : int { Hairstyle = 0, Tattoo = 1, Creative = 2, Dreads = 3 };
ENGINE_ENUM_NAMES(ResultType, Hairstyle, Tattoo, Creative, Dreads)

/// The argument error of look-ups by chapter id, naming the parameter and the value it got.
inline std::out_of_range ChapterIdOutOfRange(ChapterId id) {
    return std::out_of_range("Argument out of range (parameter 'chapterId'): " + std::to_string(static_cast<int>(id)) +
                             " is not a chapter id from 1 to 4");
}

}  // namespace Game
