#include "TitleBlock.h"

#include "ContextSetup.h"
#include "SvgNumber.h"
#include "core/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace neumora {

namespace {

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

double numberOf(const SvgNode& node, std::string_view name, double fallback) {
    const double value = SvgNumber::read(node, name);
    return std::isfinite(value) ? value : fallback;
}

} // namespace

SvgNodePtr TitleBlock::add(SvgNodePtr root, const Texts& texts, const UserSettings& settings) {
    double box[4] = {0, 0, numberOf(*root, "width", 0), numberOf(*root, "height", 0)};
    if (const std::string* viewBox = root->getAttribute("viewBox")) {
        std::string_view rest = *viewBox;
        for (double& v : box) {
            const size_t start = rest.find_first_not_of(" ,");
            if (start == std::string_view::npos) break;
            rest.remove_prefix(start);
            v = SvgNumber::parse(rest);
            rest.remove_prefix(std::min(rest.size(), rest.find_first_of(" ,")));
        }
    }
    const std::string colour = ContextSetup::neumeColor(false);
    const double lyric = settings.lyricSize;
    struct Line {
        const std::string* text;
        double factor, gap;
        const char* property;
        const char* value;
    };
    const Line lines[] = {
        {&texts.supertitle, 1.0, 6, "font-style", "italic"},
        {&texts.title, 2.0, 8, "font-weight", "bold"},
        {&texts.subtitle, 0.9, 6, nullptr, nullptr},
    };
    double y = 0;
    std::vector<SvgNodePtr> titles;
    for (const Line& line : lines) {
        if (line.text->empty()) continue;
        y += lyric * line.factor + line.gap;
        SvgNodePtr text = createNode("text",
                                     {{"x", box[0] + box[2] / 2},
                                      {"y", box[1] + y},
                                      {"text-anchor", "middle"},
                                      {"font-family", settings.font},
                                      {"font-size", lyric * line.factor},
                                      {"fill", colour},
                                      {"class", "title-line"}},
                                     *line.text);
        if (line.property) text->setAttribute(line.property, line.value);
        titles.push_back(std::move(text));
    }
    const double shift = y + 10;
    SvgNodePtr content =
        createNode("g", {{"transform", "translate(0," + formatNumber(shift) + ")"}});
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
    root->setAttribute("height", formatNumber(numberOf(*root, "height", box[3]) * height / box[3]));
    return root;
}

std::string TitleBlock::headerName(std::string_view gabc) {
    while (!gabc.empty()) {
        const size_t end = gabc.find('\n');
        std::string_view line = trimmed(gabc.substr(0, end));
        gabc = end == std::string_view::npos ? std::string_view() : gabc.substr(end + 1);
        if (line == "%%") break;
        if (line.rfind("name:", 0) == 0) {
            std::string_view value = line.substr(5);
            value = value.substr(0, value.find(';'));
            return std::string(trimmed(value));
        }
    }
    return {};
}

} // namespace neumora
