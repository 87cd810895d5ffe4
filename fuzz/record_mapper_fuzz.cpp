// The record mapper on hostile JSON: read into a record holding every kind the mapper handles, then check that
// what it read writes and reads back to the very same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "fuzz/FuzzSupport.h"

namespace {

enum class Kind { None = 0, Razor = 100, Brush = 200 };
enum class Plain : std::uint8_t { A = 0, B = 1 };

}  // namespace

// Kind gets names here and Plain gets none, so the record carries both sorts of enum.
ENGINE_ENUM_NAMES(Kind, None, Razor, Brush)

namespace {

struct Leaf {
    std::string id = "leaf";
    std::int8_t small = 1;
    std::uint16_t unsignedShort = 2;
    // std::vector<bool> hands out proxy objects instead of bool references, so its elements need
    // other handling than those of grid.
    std::vector<bool> flags;
    ENGINE_FIELDS(Leaf, id, small, unsignedShort, flags)
};

struct Everything {
    bool on = true;
    int count = 3;
    std::int64_t big = 4;
    std::uint32_t stars = 5;
    float gain = 0.5f;
    double ratio = 0.25;
    std::string text = "x";
    Kind kind = Kind::Razor;
    Plain plain = Plain::A;
    Leaf leaf;
    std::vector<Leaf> leaves;
    std::vector<std::vector<int>> grid;
    std::map<std::string, float> weights;
    // Iteration order is unspecified, so the text comparison below relies on record and copy being
    // written in the same order.
    std::unordered_map<std::string, Leaf> named;
    std::optional<int> maybe;
    std::optional<Leaf> maybeLeaf;
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Color color;
    engine::Json free;
    ENGINE_FIELDS(Everything, on, count, big, stars, gain, ratio, text, kind, plain, leaf, leaves, grid, weights, named,
                  maybe, maybeLeaf, position, rotation, color, free)
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Everything record;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!engine::FromJson(text, record)) return 0;
    const std::string written = engine::ToJson(record);
    // The copy starts from the defaults, so a value lost in the second read shows: a count of 7
    // would come back as 3 and change the text.
    Everything copy;
    const auto again = engine::FromJson(written, copy);
    // Warnings are tolerated for the fuzzed text but not here, since this text came from the
    // mapper's own writer.
    if (!again || !again.warnings.empty() || engine::ToJson(copy) != written) std::abort();
    return 0;
}
