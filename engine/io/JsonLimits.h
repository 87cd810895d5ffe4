#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Bounds on JSON that comes from outside (files, downloads). The JSON library reads iteratively but copies,
/// compares and writes documents recursively, so a document nested deeper than this is refused before it is parsed.
struct JsonLimits {
    /// Deepest nesting of arrays and objects accepted; real documents stay below 20.
    static constexpr std::size_t MaxDepth = 512;

    /// True when no array or object in text nests deeper than maxDepth (brackets inside strings do not count);
    /// otherwise false with error naming the byte offset. Says nothing about whether text is valid JSON.
    static bool CheckDepth(std::string_view text, std::string& error, std::size_t maxDepth = MaxDepth);
};

}  // namespace engine
