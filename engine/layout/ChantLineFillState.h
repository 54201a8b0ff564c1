#pragma once

#include "layout/ChantLine.h"
#include "layout/CondensableSpaces.h"

#include <optional>
#include <vector>

namespace neumora {

// What a line remembers only while it fills itself.
struct ChantLine::FillState {
    double width = 0;
    int total = 0;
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
    // The line ended before the score did.
    bool ended = false;
    // Running text never condenses the staff: its gaps go here and are dropped.
    CondensableSpaces runningTextSpaces;
};

} // namespace neumora
