/*
 * Cuts text before upper-case ASCII letters, and can join the resulting pieces with a separator.
 */
#include "core/utils/StringUtils.h"

std::vector<std::string> StringUtils::SplitCamelCase(std::string_view source) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Starting at 1 avoids an empty first piece; "HTTPGet" gives H, T, T, P, Get.
    for (std::size_t i = 1; i < source.size(); ++i) {
        if (source[i] >= 'A' && source[i] <= 'Z') {
            pieces.emplace_back(source.substr(start, i - start));
            start = i;
        }
    }
    // An empty source still yields one piece, the empty string.
    pieces.emplace_back(source.substr(start));
    return pieces;
}

std::string StringUtils::SplitCamelCase(std::string_view source, std::string_view separator) {
    std::string joined;
    const std::vector<std::string> pieces = SplitCamelCase(source);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) joined += separator;
        joined += pieces[i];
    }
    return joined;
}
