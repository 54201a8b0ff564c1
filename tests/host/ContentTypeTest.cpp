/*
 * Checks how ContentType::of picks a media type from an asset key and its bytes. A known extension
 * wins in any letter case, even over bytes that say otherwise. Without one, a signature at the
 * start of the bytes decides, and with neither the answer is application/octet-stream. Every row
 * of one table goes through the same call.
 */
#include "ContentType.h"

#include <gtest/gtest.h>

namespace neumora {
namespace {

// Built with an explicit length of 16 because the literal holds NUL bytes, and the plain const
// char* constructor would stop at the first one. The table uses it both as matching content and as
// bytes that an extension must override.
const std::string png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);

// One row: the asset key, the bytes given with it (empty when only the extension matters), and the
// media type expected.
struct TypeCase {
    const char* key;
    std::string bytes;
    const char* type;
};

TEST(ContentType, FromExtensionThenBytesThenFallback) {
    // The rows show that an unknown extension such as .xyz, or a key that is only a dotted name
    // like .hidden, falls through to the bytes. An XML prolog without an svg element is not enough
    // to make a file SVG.
    const TypeCase cases[] = {
        // The extension decides, in any case.
        {"/transcriber.html", "", "text/html"},
        {"/style.css", "", "text/css"},
        {"/STYLE.CSS", "", "text/css"},
        {"/js/main.js", "", "text/javascript"},
        {"/js/module.mjs", "", "text/javascript"},
        {"/engine/neumora.wasm", "", "application/wasm"},
        {"/fonts/P052-Roman.otf", "", "font/otf"},
        {"/fonts/Palatino.ttf", "", "font/ttf"},
        {"/f.woff", "", "font/woff"},
        {"/f.woff2", "", "font/woff2"},
        {"/Neumora.png", "", "image/png"},
        {"/icon.ico", "", "image/x-icon"},
        {"/drawing.svg", "", "image/svg+xml"},
        {"/package.json", "", "application/json"},
        {"/notes.txt", "", "text/plain"},
        {"/picture.JPEG", "", "image/jpeg"},
        // Over the bytes, too.
        {"/looks-like.css", png, "text/css"},
        // No extension, or one that names nothing: the bytes' signature.
        {"/image", png, "image/png"},
        {"/file.dat", "%PDF-1.7\n", "application/pdf"},
        {"/anim", "GIF89a....", "image/gif"},
        {"/photo", "\xFF\xD8\xFF\xE0", "image/jpeg"},
        {"/font1", "wOFF....", "font/woff"},
        {"/font2", "wOF2....", "font/woff2"},
        {"/font3", "OTTO....", "font/otf"},
        {"/module", std::string("\0asm\1\0\0\0", 8), "application/wasm"},
        {"/drawing", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "image/svg+xml"},
        {"/drawing.xyz", "<?xml version=\"1.0\"?>\n<svg/>", "image/svg+xml"},
        {"/page", "\xEF\xBB\xBF  <!DOCTYPE html><html>", "text/html"},
        {"/page2", "\n<html lang=\"it\">", "text/html"},
        {".hidden", "<html>", "text/html"},
        // Neither: the fallback.
        {"/blob", "just some text", "application/octet-stream"},
        {"/empty", "", "application/octet-stream"},
        {"/xml-not-svg", "<?xml version=\"1.0\"?><root/>", "application/octet-stream"},
    };
    // The key is streamed into each failure, so the failing row can be found among the others.
    for (const TypeCase& c : cases) {
        EXPECT_EQ(ContentType::of(c.key, c.bytes), c.type) << c.key;
    }
}

} // namespace
} // namespace neumora
