/*
 * Walks a JSON document recursively and appends compact text to one shared string. Objects and
 * arrays are written by hand so that each float inside them, at any depth, reaches the converter;
 * other values use the library's own dump.
 */
#include "core/utils/JsonUtils.h"

namespace {

void Write(const engine::Json& value, const RoundFloatConverter& converter, std::string& out) {
    switch (value.type()) {
        case engine::Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : value.items()) {
                if (!first) out += ',';
                first = false;
                // Dumping the key as a JSON string adds the quotes and escapes special characters
                // in it.
                out += engine::Json(key).dump();
                out += ':';
                Write(item, converter, out);
            }
            out += '}';
            break;
        }
        case engine::Json::value_t::array: {
            out += '[';
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (i > 0) out += ',';
                Write(value[i], converter, out);
            }
            out += ']';
            break;
        }
        // Integers have their own type and miss this case, so 3 stays "3" and does not become
        // "3.00".
        case engine::Json::value_t::number_float:
            out += converter.Write(value.get<double>());
            break;
        default:
            out += value.dump();
            break;
    }
}

}  // namespace

std::string JsonUtils::ToJsonRoundFloat(const engine::Json& document, int decimals) {
    const RoundFloatConverter converter(decimals);
    std::string out;
    Write(document, converter, out);
    return out;
}
