/*
 * Wraps Brotli's one-shot encoder and decoder. compress sizes its buffer for the worst case and
 * trims it to what was written, while decompress fills a buffer of exactly the announced size and
 * refuses any other outcome.
 */
#include "BrotliCodec.h"

#include <brotli/decode.h>
#include <brotli/encode.h>

#include <cstdint>
#include <stdexcept>

namespace neumora {

namespace {

BrotliEncoderMode modeFor(BrotliCodec::Kind kind) {
    switch (kind) {
    case BrotliCodec::Kind::Text:
        return BROTLI_MODE_TEXT;
    case BrotliCodec::Kind::Font:
        return BROTLI_MODE_FONT;
    case BrotliCodec::Kind::Generic:
        break;
    }
    // Kind::Generic, and any value outside the enum, falls through to the generic mode.
    return BROTLI_MODE_GENERIC;
}

} // namespace

std::string BrotliCodec::compress(std::string_view raw, int quality, Kind kind) {
    // Brotli's bound is 0 when the input is too large for it to compute.
    std::size_t size = BrotliEncoderMaxCompressedSize(raw.size());
    if (size == 0) throw std::runtime_error("Brotli: input too large");
    std::string out(size, '\0');
    if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, modeFor(kind), raw.size(),
                               reinterpret_cast<const std::uint8_t*>(raw.data()), &size,
                               reinterpret_cast<std::uint8_t*>(out.data()))) {
        throw std::runtime_error("Brotli: compression failed");
    }
    // The encoder leaves in size the bytes it actually wrote, so the string shrinks to the stream.
    out.resize(size);
    return out;
}

std::string BrotliCodec::decompress(std::string_view stream, std::size_t rawSize) {
    std::string out(rawSize, '\0');
    std::size_t size = rawSize;
    // The one-shot decoder fails when the output would exceed the given
    // room, so a stream longer than announced cannot overrun the buffer.
    BrotliDecoderResult result =
        BrotliDecoderDecompress(stream.size(), reinterpret_cast<const std::uint8_t*>(stream.data()),
                                &size, reinterpret_cast<std::uint8_t*>(out.data()));
    // The size check also catches a stream that ends short of the announced length.
    if (result != BROTLI_DECODER_RESULT_SUCCESS || size != rawSize) {
        throw std::runtime_error("Brotli: damaged asset stream");
    }
    return out;
}

} // namespace neumora
