/*
 * Merges the checker's problems with the reader's into one list in text order, with a line and
 * column for each. Checker positions are already text-box offsets. Reader positions are mapped
 * back through origins, and any that land inside a checker problem are dropped.
 */
#include "ProblemReport.h"

#include "gabc/GabcProblems.h"

#include <algorithm>

namespace neumora {

namespace {

bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::vector<EditorProblem> ProblemReport::place(std::u16string_view text,
                                                const GabcProblems& checked,
                                                const GabcProblems& read,
                                                const SourceOrigins& origins) {
    std::vector<EditorProblem> placed;
    for (const GabcProblem& problem : checked.list())
        placed.push_back({problem.position, problem.length, 1, 1, problem.message});
    const size_t checkedCount = placed.size();
    for (const GabcProblem& problem : read.list()) {
        const int offset = origins.originOf(problem.position);
        if (offset < 0) continue;
        // Only checker entries are searched, so two reader problems at the same place both stay.
        // With a checker problem at offset 4 and length 3, a reader problem at 6 is dropped and
        // one at 7 is kept.
        const bool covered = std::any_of(
            placed.begin(), placed.begin() + static_cast<std::ptrdiff_t>(checkedCount),
            [&](const EditorProblem& p) {
                // The equality test also covers a zero-length checker problem at the same offset.
                return offset == p.offset || (offset >= p.offset && offset < p.offset + p.length);
            });
        if (!covered) placed.push_back({offset, problem.length, 1, 1, problem.message});
    }
    // The sort is stable, so at equal offsets checker problems stay ahead of reader ones.
    std::stable_sort(
        placed.begin(), placed.end(),
        [](const EditorProblem& a, const EditorProblem& b) { return a.offset < b.offset; });

    // One walk through the text places them all.
    int line = 1, column = 1;
    size_t at = 0;
    for (EditorProblem& problem : placed) {
        const size_t target =
            std::min(static_cast<size_t>(std::max(problem.offset, 0)), text.size());
        // Targets never decrease after the sort, so `at` only moves forward and the text is walked
        // once.
        for (; at < target; ++at) {
            if (text[at] == u'\n') {
                ++line;
                column = 1;
            } else if (!isLowSurrogate(text[at])) {
                ++column;
            }
        }
        problem.line = line;
        problem.column = column;
    }
    return placed;
}

} // namespace neumora
