/*
 * Puts a resolution into PNG bytes held in memory: once the signature and a leading IHDR chunk
 * check out, a pHYs chunk is built and spliced in right after IHDR.
 */
#include "PngResolution.h"

#include <zlib.h>

#include <cmath>
#include <cstdint>

namespace neumora {

namespace {

void appendBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

} // namespace

bool PngResolution::record(std::string& png, double dotsPerInch) {
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    // The signature (8 bytes), then IHDR: length (4), type (4), 13 bytes, CRC (4).
    const size_t headerEnd = 8 + 4 + 4 + 13 + 4;
    if (png.size() < headerEnd || png.compare(0, 8, signature, 8) != 0 ||
        png.compare(12, 4, "IHDR") != 0)
        return false;
    // At 96 dpi this is 96 / 0.0254 = 3779.5, rounded to 3780 pixels per metre, used for both
    // axes.
    const auto perMetre = static_cast<uint32_t>(std::lround(dotsPerInch / 0.0254));
    std::string chunk;
    appendBigEndian(chunk, 9);
    chunk += "pHYs";
    appendBigEndian(chunk, perMetre);
    appendBigEndian(chunk, perMetre);
    chunk += '\x01'; // the unit is the metre
    // The CRC covers the type and the nine data bytes but not the length, hence starting 4 bytes
    // in.
    const uLong crc =
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(chunk.data() + 4), 4 + 9);
    appendBigEndian(chunk, static_cast<uint32_t>(crc));
    png.insert(headerEnd, chunk);
    return true;
}

} // namespace neumora
