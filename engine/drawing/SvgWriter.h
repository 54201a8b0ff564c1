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
    static void appendEscaped(std::string& out, std::string_view text, bool inAttribute);
};

} // namespace neumora
