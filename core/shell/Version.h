#pragma once

#include <string>
#include <string_view>

namespace Game::Utils {

/// App version texts.
class Version {
public:
    /// The first three dot-separated parts cut to their leading digits ("1.2.3b.7" -> "1.2.3"); throws
    /// std::invalid_argument for fewer than three parts.
    static std::string NormalizeAppVersion(std::string_view text);
    /// The leading decimal digits of one part ("" stays "").
    static std::string CleanupAppVersionPart(std::string_view part);
};

}  // namespace Game::Utils
