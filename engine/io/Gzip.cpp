/*
 * Compresses and decompresses byte buffers through zlib's streaming calls, collecting the output
 * in 64 KiB chunks in a growing vector. Both directions feed the input in slices that fit zlib's
 * 32-bit counter and keep an offset to what has been handed over. The text variants only convert
 * types around the byte versions. Each return after a successful init ends the z_stream first, and
 * failures put their text in the optional error string.
 */
#include "engine/io/Gzip.h"

#include <limits>

#include <zlib.h>

namespace engine {
namespace {

constexpr int GzipWindowBits = 15 + 16;  // +16 selects the gzip wrapper instead of raw zlib
constexpr std::size_t ChunkSize = 64 * 1024;

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

std::string ZlibMessage(const z_stream& stream, int code) {
    if (stream.msg != nullptr) return stream.msg;
    return "zlib error " + std::to_string(code);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Gzip::Compress(std::span<const std::uint8_t> data, std::string* error) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        SetError(error, "gzip: cannot initialise the compressor");
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    // Only a capacity hint: the clamp matters where uLong is narrower than size_t, and out still
    // grows if the hint is too small.
    out.reserve(deflateBound(
            &stream, static_cast<uLong>(std::min<std::size_t>(data.size(), std::numeric_limits<uLong>::max()))));
    std::size_t offset = 0;
    int code = Z_OK;
    do {
        // avail_in is 32-bit: feed large inputs in slices.
        std::size_t slice = std::min<std::size_t>(data.size() - offset, std::numeric_limits<uInt>::max());
        stream.next_in = const_cast<Bytef*>(data.data() + offset);
        stream.avail_in = static_cast<uInt>(slice);
        offset += slice;
        // Z_FINISH goes with the last slice. For empty input that is the first and only one, so
        // even no data yields a complete member.
        int flush = offset == data.size() ? Z_FINISH : Z_NO_FLUSH;
        // Repeat until a pass leaves room in the buffer; a full one may mean zlib still holds
        // output for this slice.
        do {
            std::uint8_t buffer[ChunkSize];
            stream.next_out = buffer;
            stream.avail_out = ChunkSize;
            code = deflate(&stream, flush);
            // Z_BUF_ERROR is not fatal here: it only says a call had nothing left to do, as can
            // follow a pass that filled the buffer exactly.
            if (code == Z_STREAM_ERROR) {
                deflateEnd(&stream);
                SetError(error, "gzip: " + ZlibMessage(stream, code));
                return std::nullopt;
            }
            out.insert(out.end(), buffer, buffer + (ChunkSize - stream.avail_out));
        } while (stream.avail_out == 0);
    } while (offset < data.size() || code != Z_STREAM_END);
    deflateEnd(&stream);
    return out;
}

std::optional<std::vector<std::uint8_t>> Gzip::Compress(std::string_view text, std::string* error) {
    return Compress(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

std::optional<std::vector<std::uint8_t>> Gzip::Decompress(std::span<const std::uint8_t> data, std::string* error,
                                                          std::size_t maxSize) {
    if (data.empty()) {
        SetError(error, "gzip: input is empty");
        return std::nullopt;
    }
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) {
        SetError(error, "gzip: cannot initialise the decompressor");
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    std::size_t offset = 0;
    int code = Z_OK;
    // Ends the stream, so it may be used only after a successful init. Callers build the text
    // first, which reads stream.msg before that.
    auto fail = [&](std::string text) -> std::optional<std::vector<std::uint8_t>> {
        inflateEnd(&stream);
        SetError(error, "gzip: " + std::move(text));
        return std::nullopt;
    };
    while (true) {
        // Refill only once zlib has used up the previous slice, or its unread bytes would be lost.
        if (stream.avail_in == 0 && offset < data.size()) {
            std::size_t slice = std::min<std::size_t>(data.size() - offset, std::numeric_limits<uInt>::max());
            stream.next_in = const_cast<Bytef*>(data.data() + offset);
            stream.avail_in = static_cast<uInt>(slice);
            offset += slice;
        }
        std::uint8_t buffer[ChunkSize];
        stream.next_out = buffer;
        stream.avail_out = ChunkSize;
        code = inflate(&stream, Z_NO_FLUSH);
        std::size_t produced = ChunkSize - stream.avail_out;
        if (code == Z_NEED_DICT || code == Z_DATA_ERROR || code == Z_MEM_ERROR || code == Z_STREAM_ERROR)
            return fail(ZlibMessage(stream, code));
        // Checked before appending, so out never grows past maxSize; reaching it exactly is
        // allowed.
        if (out.size() + produced > maxSize) return fail("output exceeds " + std::to_string(maxSize) + " bytes");
        out.insert(out.end(), buffer, buffer + produced);
        if (code == Z_STREAM_END) {
            if (stream.avail_in == 0 && offset == data.size()) break;
            // Another member follows (gzip allows concatenation).
            if (inflateReset(&stream) != Z_OK) return fail("cannot read the next member");
            continue;
        }
        // No input left and no end marker means the data stops short. A single stray byte after a
        // member also lands here: it is taken as the start of another header that never completes.
        if (code == Z_BUF_ERROR || (produced == 0 && stream.avail_in == 0 && offset == data.size()))
            return fail("input is truncated");
    }
    inflateEnd(&stream);
    return out;
}

std::optional<std::string> Gzip::DecompressToString(std::span<const std::uint8_t> data, std::string* error,
                                                    std::size_t maxSize) {
    auto bytes = Decompress(data, error, maxSize);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
