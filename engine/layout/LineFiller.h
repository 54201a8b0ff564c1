#pragma once

#include "layout/LineBreaker.h"
#include "layout/LineFillState.h"
#include "layout/NotationPlacer.h"

#include <memory>
#include <vector>

namespace neumora {

class ChantContext;
class ChantLine;
class ChantNotationElement;
class Lyric;

// The filling pass: a line takes the score's notations from an index on,
// greedily, each placed after the one before (NotationPlacer), until one
// does not fit or forces a break; then the breaker settles where the line
// really ends. Syllables without notes that do not fit go on as running
// text under the staff. The line starts with a copy of the clef in force,
// taking the lyrics a double bar at the end of the line before handed on.
class LineFiller {
public:
    LineFiller(ChantContext& ctxt, ChantLine& line);
    // Fills the line from startIndex at the given width (0 or less: one
    // unbounded line for the whole rest of the score).
    void fill(int startIndex, double width);

private:
    // The line empty, from startIndex, with room for the initial on the
    // first line.
    void startLine(int startIndex, double width);
    // Copies of the lyrics of a double bar that ended the line before, when
    // they belong at the start of this one; the originals are hidden.
    std::vector<std::unique_ptr<Lyric>> takeDoubleBarLyrics();
    void makeStartingClef(std::vector<std::unique_ptr<Lyric>> carried);
    void fillNotations();
    // Places the notation at index after prev (prevNeume: the last one with
    // notes); false when it does not fit or a break is forced before it.
    bool placeNotation(int index, const ChantNotationElement* prev,
                       ChantNotationElement* prevNeume);
    double rightBoundaryFor(int index, const ChantNotationElement* prev) const;
    bool isBreakForcedBefore(int index, const ChantNotationElement* prevNeume) const;
    void noteTextRun(int index, const ChantNotationElement* prev);
    void remeasureIfWrapped(int index);
    bool isRunningTextCandidate(int index, bool fits) const;
    bool startRunningText(int index);
    void addRunningText(int index, bool fits);
    // A word of running text that goes on past the end of its text line
    // (the line's position given) gets its hyphen there.
    void hyphenateRunningTextEnd(int position);
    // Puts the placed notation on the line; true when it ends the line.
    bool takeNotation(int index);
    ChantNotationElement* lineNotationOrClef(int index) const;

    ChantContext& ctxt_;
    ChantLine& line_;
    LineFillState state_;
    NotationPlacer placer_;
    LineBreaker breaker_;
};

} // namespace neumora
