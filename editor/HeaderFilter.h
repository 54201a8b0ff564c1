#pragma once

#include "SourceMap.h"

#include <string>
#include <string_view>
#include <vector>

namespace neumora {

// What the editor reads from a GABC header before the engine sees it.
class HeaderFilter {
public:
    HeaderFilter() = delete;

    // The text the engine reads: of the header only the "annotation:" and
    // "initial-style:" lines, then "%%", then the body's non-empty lines
    // joined with one space; every line trimmed, every "%%" line dropped.
    static std::string filter(std::string_view gabc);
    // The same text, with where each of its characters stands in gabc.
    static SourceMap filterWithOrigins(std::string_view gabc);

    // The lines the filter keeps, trimmed: the header's "annotation:" and
    // "initial-style:" lines (all of the text's such lines when it has no
    // "%%" line), and the body's non-empty lines other than "%%".
    struct KeptLines {
        std::vector<std::string_view> header;
        std::vector<std::string_view> body;
    };
    static KeptLines keptLines(std::string_view gabc);

    // The annotations the editor draws over the initial, in document order:
    // each "annotation:" line's text without its first ";", trimmed. A line
    // with nothing after the colon gives none.
    static std::vector<std::string> annotations(std::string_view gabc);

    // The initial's size before the user's scale: 40 when the first
    // "initial-style:" value is 0, 80 when it is 2, 60 otherwise.
    static double initialSize(std::string_view gabc);

    // The mode as the books print it over the initial: the number as a
    // roman numeral (drawn in small capitals), then the header's modifier
    // and differentia; empty without a "mode:" line.
    static std::string modeAnnotation(std::string_view gabc);
};

} // namespace neumora
