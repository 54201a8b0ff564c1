#pragma once

#include <cstddef>

// The settings of a stock Chromium on Linux that the measuring retraces.
namespace neumora::fonts {

// The faces the generic families stand for (the default font settings).
constexpr const char* kStandardFamily = "Times New Roman";
constexpr const char* kSerifFamily = "Times New Roman";
constexpr const char* kSansSerifFamily = "Arial";
constexpr const char* kMonospaceFamily = "Monospace";
constexpr const char* kCursiveFamily = "Comic Sans MS";
constexpr const char* kFantasyFamily = "Impact";
// The language the page's text is assumed to be in when fallback fonts are
// sorted (the browser's default locale).
constexpr const char* kLocale = "en-us";
// Synthesised small capitals: lower case drawn as upper case at this ratio,
// at a whole pixel size.
constexpr float kSmallCapsScale = 0.7f;
// Beyond this size the glyph cache gives way to outlines at a canonical size.
constexpr float kMaxCachedGlyphSize = 256;
constexpr float kCanonicalPathSize = 64;
constexpr double kMaxFontSize = 10000;
constexpr std::size_t kMetricsCacheSize = 4096;

} // namespace neumora::fonts
