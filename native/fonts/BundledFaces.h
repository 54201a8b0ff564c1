#pragma once

#include <cstddef>
#include <string_view>

namespace neumora::fonts {

// A face compiled into the program, as the page's style sheet declares it.
struct BundledFace {
    const char* family;
    int weight;
    bool italic;
    const char* file; // the file's name, as the page serves it
    const unsigned char* data;
    size_t size;
};

// The page's own faces, compiled in: the families its style sheet declares
// with the files its site carries. The table is made at build time from the
// style sheet.
class BundledFaces {
public:
    BundledFaces() = delete;

    // The family's face for a weight and style by the CSS matching rules
    // (style first, then the nearest weight), or null when the family is
    // not among them. Family names compare without regard to case.
    static const BundledFace* find(std::string_view family, int weight, bool italic);
    static bool has(std::string_view family);
    // The family that stands in for every other one when no system font may
    // be used: the first one the style sheet declares (the page's Garamond).
    static const char* defaultFamily() { return count ? table[0].family : ""; }

    static const BundledFace table[];
    static const size_t count;
};

} // namespace neumora::fonts
