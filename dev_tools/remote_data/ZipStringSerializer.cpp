/*
 * Packs text as gzip and then base64, so the stored form is plain ASCII, and unpacks it in the
 * reverse order. Either direction reports failure by throwing RemoteDataFormatError, never by
 * returning a partial text.
 */
#include "dev_tools/remote_data/ZipStringSerializer.h"

#include "dev_tools/remote_data/RemoteDataFormatError.h"
#include "engine/io/Base64.h"
#include "engine/io/Gzip.h"
#include "engine/io/Utf8.h"

namespace DevTools::RemoteData {

std::string ZipStringSerializer::Serialize(std::string_view row) {
    std::string error;
    auto compressed = engine::Gzip::Compress(row, &error);
    if (!compressed) throw RemoteDataFormatError("Can't compress the text: " + error);
    return engine::Base64::Encode(*compressed);
}

std::string ZipStringSerializer::Deserialize(std::string_view serialized) {
    std::string error;
    // Base64 is checked first, so the message tells text in a foreign format from a damaged or cut
    // gzip stream.
    auto bytes = engine::Base64::Decode(serialized, &error);
    if (!bytes) throw RemoteDataFormatError("Stored text is not base64: " + error);
    auto text = engine::Gzip::DecompressToString(*bytes, &error);
    if (!text) throw RemoteDataFormatError("Stored text is not a complete gzip stream: " + error);
    // Like any UTF-8 decoder, bytes that form no character become U+FFFD rather than failing the whole value.
    if (!engine::Utf8::IsValid(*text)) return engine::Utf8::Sanitize(*text);
    // Dereferencing the optional gives an lvalue, so without the move the whole text would be
    // copied.
    return std::move(*text);
}

}  // namespace DevTools::RemoteData
