#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace neumora {

// Where a drawing's staff lines lie in its text, so that a page can read
// only the lines it shows. The text is cut as the engine writes it: the
// root's tag and what comes before the first line (the annotations, the
// content group with the glyph definitions), then each line, a group that
// starts `<g class="chantLine"`, one after the other up to the end of the
// content group (`</g></svg>`). The page's own cutting (drawing-lines.js)
// gives the same figures from the decoded text; this one spares a long
// text's decoding, cutting and encoding again.
class DrawingLines {
public:
    // The cut of a drawing's UTF-8 text, or nothing when it is not made of
    // lines.
    static std::optional<DrawingLines> cut(std::string_view svg);

    // The byte where each part ends: the head, each line, the end.
    const std::vector<double>& bounds() const { return bounds_; }
    // Each line's vertical offset, from its group's translate (NaN when it
    // has none).
    const std::vector<double>& offsets() const { return offsets_; }
    // The first source position each line holds (NaN when none).
    const std::vector<double>& firsts() const { return firsts_; }

private:
    std::vector<double> bounds_;
    std::vector<double> offsets_;
    std::vector<double> firsts_;
};

} // namespace neumora
