/*
 * Cuts a drawing's text into the byte ranges of its staff lines by searching for each line's start
 * tag, then reads each line's translate y and first source-index straight from the raw text rather
 * than parsing it as XML. The cut needs a line start somewhere and the content end as the text's
 * last bytes; offsets and firsts hold one entry per line, NaN where a line lacks the attribute.
 */
#include "DrawingLines.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace neumora {

namespace {

constexpr std::string_view lineStart = "<g class=\"chantLine\"";
constexpr std::string_view contentEnd = "</g></svg>";

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isNumberCharacter(char c) {
    // Only a lowercase 'e' counts, and signs may appear anywhere in the run; numberOf then rejects
    // any run strtod does not read whole.
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e';
}

// A run of number characters read whole as a number, NaN when it is not one
// (as the page's Number() reads it).
double numberOf(std::string_view digits) {
    const std::string text(digits);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // An empty run gives NaN, and so does a partly read one: for "3.5.1" strtod stops at the
    // second '.', leaving bytes unread.
    return !text.empty() && end == text.c_str() + text.size() ? value : std::nan("");
}

// The run of number characters at `at`, which moves past it.
std::string_view numberRun(std::string_view text, size_t& at) {
    const size_t start = at;
    while (at < text.size() && isNumberCharacter(text[at]))
        ++at;
    return text.substr(start, at - start);
}

void skipSpaces(std::string_view text, size_t& at) {
    while (at < text.size() && isSpace(text[at]))
        ++at;
}

// The y of the translate in a line's start tag: ` transform="translate(x,y)"`.
double offsetOf(std::string_view line) {
    // Only the start tag, up to its first '>', is searched, so a translate on a child element is
    // never taken.
    const std::string_view tag = line.substr(0, line.find('>'));
    constexpr std::string_view attribute = "transform=\"translate(";
    for (size_t found = tag.find(attribute); found != std::string_view::npos;
         found = tag.find(attribute, found + 1)) {
        // The attribute must follow whitespace, so a longer attribute name that ends in
        // "transform" does not match.
        if (found == 0 || !isSpace(tag[found - 1])) continue;
        size_t at = found + attribute.size();
        skipSpaces(tag, at);
        if (numberRun(tag, at).empty()) continue;
        const size_t beforeSpaces = at;
        skipSpaces(tag, at);
        // x and y need a comma or at least one space between them: "translate(5 20)" gives 20,
        // while "translate(520)" is skipped.
        if (at < tag.size() && tag[at] == ',')
            ++at;
        else if (at == beforeSpaces)
            continue;
        skipSpaces(tag, at);
        const std::string_view y = numberRun(tag, at);
        if (y.empty()) continue;
        skipSpaces(tag, at);
        // The y must be followed directly by `)"`, so a translate with a third value or a further
        // transform yields nothing.
        if (tag.substr(at, 2) != ")\"") continue;
        return numberOf(y);
    }
    return std::nan("");
}

// The first ` source-index="digits"` in a line.
double firstIndexOf(std::string_view line) {
    constexpr std::string_view attribute = "source-index=\"";
    for (size_t found = line.find(attribute); found != std::string_view::npos;
         found = line.find(attribute, found + 1)) {
        if (found == 0 || !isSpace(line[found - 1])) continue;
        size_t at = found + attribute.size();
        const size_t start = at;
        // Only digits are taken, so a signed or fractional index is skipped and the search goes
        // on.
        while (at < line.size() && line[at] >= '0' && line[at] <= '9')
            ++at;
        if (at > start && at < line.size() && line[at] == '"')
            return numberOf(line.substr(start, at - start));
    }
    return std::nan("");
}

} // namespace

std::optional<DrawingLines> DrawingLines::cut(std::string_view svg) {
    const size_t first = svg.find(lineStart);
    if (first == std::string_view::npos || svg.size() < contentEnd.size() ||
        svg.substr(svg.size() - contentEnd.size()) != contentEnd)
        return std::nullopt;
    const size_t end = svg.size() - contentEnd.size();
    DrawingLines lines;
    lines.bounds_.push_back(static_cast<double>(first));
    for (size_t at = first; at < end;) {
        // Searching past the current start tag keeps the line from finding itself as the next one.
        const size_t next = svg.find(lineStart, at + lineStart.size());
        const size_t stop = next == std::string_view::npos || next > end ? end : next;
        const std::string_view line = svg.substr(at, stop - at);
        lines.bounds_.push_back(static_cast<double>(stop));
        lines.offsets_.push_back(offsetOf(line));
        lines.firsts_.push_back(firstIndexOf(line));
        at = stop;
    }
    // The last bound is the whole size, taking in the content end: a head ending at 100, lines
    // ending at 250 and 400, and a 410-byte text give 100, 250, 400, 410.
    lines.bounds_.push_back(static_cast<double>(svg.size()));
    return lines;
}

} // namespace neumora
