#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Text helpers.
class StringUtils {
public:
    /// source split in front of every upper-case A-Z that is not its first character.
    static std::vector<std::string> SplitCamelCase(std::string_view source);
    /// Those pieces joined with separator.
    static std::string SplitCamelCase(std::string_view source, std::string_view separator);
};
