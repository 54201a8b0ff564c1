#pragma once

#include "drawing/SvgNode.h"

#include <string>

namespace neumora {

// Serialises a drawing to XML text. Attributes keep their order; the XLink
// namespace is declared on the root when any element uses xlink:href; text
// and attribute values are escaped, and characters XML cannot carry are
// dropped, so no text that reached the drawing can become markup.
class SvgWriter {
public:
    static std::string serialize(const SvgNode& root);

    // A drawing written in pieces: rootStart(root) + the pieces, each
    // appended with appendElement + rootEnd(root) gives the bytes serialize
    // gives for the root with those pieces as the children of its last
    // child. declareXlink: whether any piece uses xlink:href (usesXlink).
    // The last child must receive at least one piece.
    static std::string rootStart(const SvgNode& root, bool declareXlink);
    static std::string rootEnd(const SvgNode& root);
    static void appendElement(std::string& out, const SvgNode& node);
    static bool usesXlink(const SvgNode& node);
    static void appendEscaped(std::string& out, std::string_view text, bool inAttribute);
};

} // namespace neumora
