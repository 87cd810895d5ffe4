/*
 * Splits a version text at its dots, insists on three parts and joins the leading digits of the
 * first three.
 */
#include "core/shell/Version.h"

#include <stdexcept>
#include <vector>

namespace Game::Utils {

std::string Version::CleanupAppVersionPart(std::string_view part) {
    std::size_t n = 0;
    while (n < part.size() && part[n] >= '0' && part[n] <= '9') ++n;
    return std::string(part.substr(0, n));
}

std::string Version::NormalizeAppVersion(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const auto dot = text.find('.', start);
        // The views point into the caller's text, so nothing is copied until the digits are cut
        // out.
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // Empty parts count: "1..3b" has three and gives "1..3", while an empty text has one and
    // throws.
    if (parts.size() < 3)
        throw std::invalid_argument("Not supported app version. Must be at least 3 parts separated with dot");
    return CleanupAppVersionPart(parts[0]) + "." + CleanupAppVersionPart(parts[1]) + "." +
           CleanupAppVersionPart(parts[2]);
}

}  // namespace Game::Utils
