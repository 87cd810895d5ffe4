/*
 * Scans the text once, counting open brackets outside strings, and stops at the first one beyond
 * the limit.
 */
#include "engine/io/JsonLimits.h"

namespace engine {

bool JsonLimits::CheckDepth(std::string_view text, std::string& error, std::size_t maxDepth) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[[" fails at byte 2, where depth becomes 3.
            if (++depth > maxDepth) {
                error = "JSON nested deeper than " + std::to_string(maxDepth) + " levels at byte " + std::to_string(i);
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Unmatched closers are ignored, since depth is unsigned and would wrap below zero.
            --depth;
        }
    }
    return true;
}

}  // namespace engine
