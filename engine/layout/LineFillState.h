#pragma once

#include "layout/CondensableSpaces.h"

#include <optional>
#include <vector>

namespace neumora {

class ChantLine;
class ChantNotationElement;

// What the filling of a line remembers only while it runs, shared by the
// filler and the breaker.
struct LineFillState {
    double width = 0;
    // The right end for notations in general, leaving room for a custos.
    double notationBoundary = 0;
    // Where the current run of text-only syllables began.
    std::optional<int> textRunStart;
    // For each notation on the line, the end neume of a translation still
    // open after it (null when none is).
    std::vector<const ChantNotationElement*> openTranslationAfter;
    // The syllable that begins the current line of running text.
    ChantNotationElement* textLineFirst = nullptr;
    // A notation a forced break left without a place.
    std::optional<int> unplacedIndex;
    // A count of notations the walk back from the end gave up although the
    // line might break after them: taken back should the line turn out too
    // loose without them.
    std::optional<int> maxNumNotationsOnLine;
    // The line ended before the score did.
    bool ended = false;
    // Running text never condenses the staff: its gaps go here and are dropped.
    CondensableSpaces runningTextSpaces;

    // The line keeps its first count notations and the filling forgets the
    // rest. Notations the walk back removes may come back: it keeps their
    // gaps (dropGaps false) until the end of the line is settled.
    void cutBack(ChantLine& line, int count, bool dropGaps = true);
};

} // namespace neumora
