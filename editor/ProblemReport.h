#pragma once

#include "SourceMap.h"

#include <string>
#include <string_view>
#include <vector>

namespace neumora {

class GabcProblems;

// A problem placed in the text box: its UTF-16 offset and length there, and
// its line and column counted as the user sees them (from 1, a character
// outside the Basic Multilingual Plane counting once).
struct EditorProblem {
    int offset = 0;
    int length = 0;
    int line = 1;
    int column = 1;
    std::string message;
};

// Gathers the problems of one render into the list the page shows.
class ProblemReport {
public:
    ProblemReport() = delete;

    // checked: found in the text box's text itself. read: reported by the
    // reader in the text it read, placed back through origins; those that
    // fall in no place of the text box, or inside a problem already listed
    // (what an unclosed "(" swallowed, say), are left out. The list is in
    // text order.
    static std::vector<EditorProblem> place(std::u16string_view text, const GabcProblems& checked,
                                            const GabcProblems& read, const SourceOrigins& origins);
};

} // namespace neumora
