#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace neumora {

// The asset table's compression: every file is stored as one Brotli stream.
class BrotliCodec {
public:
    BrotliCodec() = delete;

    // What kind of data a stream holds, which tunes the encoder's model.
    enum class Kind { Generic, Text, Font };

    // Throws std::runtime_error when the encoder fails.
    static std::string compress(std::string_view raw, int quality, Kind kind = Kind::Generic);

    // Decompresses a stream whose decompressed size is known; throws
    // std::runtime_error when the stream is damaged or has another size.
    static std::string decompress(std::string_view stream, std::size_t rawSize);
};

} // namespace neumora
