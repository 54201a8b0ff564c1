/*
 * Puts title lines above an SVG drawing and grows the drawing to make room. add reads the root's
 * box and builds one centred text node for each non-empty line. It then wraps the old content in a
 * group moved down below the titles and rewrites viewBox and height to the taller size. headerName
 * reads the chant's name from the GABC header through UTF-16.
 */
#include "TitleBlock.h"

#include "ContextSetup.h"
#include "DrawingTexts.h"
#include "SvgNumber.h"
#include "core/NumberFormat.h"
#include "core/Utf.h"
#include "gabc/GabcHeader.h"

#include <algorithm>
#include <cmath>

namespace neumora {

namespace {

double numberOf(const SvgNode& node, std::string_view name, double fallback) {
    const double value = SvgNumber::read(node, name);
    // Any reading that is not finite gives the fallback instead.
    return std::isfinite(value) ? value : fallback;
}

} // namespace

SvgNodePtr TitleBlock::add(SvgNodePtr root, const Texts& texts, const UserSettings& settings) {
    // The box starts as 0 0 width height; viewBox values then replace its entries in order,
    // separated by spaces or commas, and a shorter viewBox leaves the rest as they were.
    double box[4] = {0, 0, numberOf(*root, "width", 0), numberOf(*root, "height", 0)};
    if (const std::string* viewBox = root->getAttribute("viewBox")) {
        std::string_view rest = *viewBox;
        for (double& v : box) {
            const size_t start = rest.find_first_not_of(" ,");
            if (start == std::string_view::npos) break;
            rest.remove_prefix(start);
            v = SvgNumber::parse(rest);
            // Skips the rest of the token up to the next separator; min keeps npos from removing
            // past the end.
            rest.remove_prefix(std::min(rest.size(), rest.find_first_of(" ,")));
        }
    }
    const std::string colour = ContextSetup::neumeColor(false);
    const double lyric = settings.lyricSize;
    // Any field other than supertitle and subtitle gives the title text.
    auto textOf = [&](std::string_view field) -> const std::string& {
        if (field == "supertitle") return texts.supertitle;
        if (field == "subtitle") return texts.subtitle;
        return texts.title;
    };
    double y = 0;
    std::vector<SvgNodePtr> titles;
    for (const drawing_texts::TitleLine& line : drawing_texts::titleLines) {
        const std::string& lineText = textOf(line.field);
        // An empty line takes no space at all.
        if (lineText.empty()) continue;
        // y is the baseline of this line: the running total of each drawn line's font size plus
        // its space above.
        y += lyric * line.size + line.spaceAbove;
        SvgNodePtr text = createNode("text",
                                     {{"x", box[0] + box[2] / 2},
                                      {"y", box[1] + y},
                                      {"text-anchor", "middle"},
                                      {"font-family", settings.font},
                                      {"font-size", lyric * line.size},
                                      {"fill", colour},
                                      {"class", "title-line"}},
                                     lineText);
        if (line.property) text->setAttribute(SvgName(line.property), line.value);
        titles.push_back(std::move(text));
    }
    // The gap below is added even when no line was drawn.
    const double shift = y + drawing_texts::titleGapBelow;
    SvgNodePtr content =
        createNode("g", {{"transform", "translate(0," + formatNumber(shift) + ")"}});
    // After the move the root holds the titles first, then one group with all the old content.
    content->children = std::move(root->children);
    root->children.clear();
    for (SvgNodePtr& title : titles)
        root->children.push_back(std::move(title));
    root->children.push_back(std::move(content));
    const double height = box[3] + shift;
    std::string viewBox = formatNumber(box[0]);
    for (double v : {box[1], box[2], height}) {
        viewBox += ' ';
        appendNumber(viewBox, v);
    }
    root->setAttribute("viewBox", std::move(viewBox));
    // The height attribute grows by the same ratio as the viewBox: a height of 200 over a box
    // height of 100, with a shift of 20, becomes 240.
    root->setAttribute("height", formatNumber(numberOf(*root, "height", box[3]) * height / box[3]));
    return root;
}

std::string TitleBlock::headerName(std::string_view gabc) {
    return toUtf8(GabcHeader::value(toUtf16(gabc), u"name"));
}

} // namespace neumora
