#pragma once

namespace neumora {

class ChantContext;
class ChantLine;

// The vertical pass over a finished line: the box of its notes, staff and
// braces; below it the rows of lyrics, translations and running text, above
// it the rows of texts over the staff, all clear of the notes; the initial
// on the first lyric baseline; and the line's own bounds.
class LineVerticalLayout {
public:
    LineVerticalLayout(ChantContext& ctxt, ChantLine& line);
    void run();

private:
    // The notes' box, and the baselines and counts of the text rows.
    void measureNotations(int count);
    // Sets the rows clear of the notes; returns where the rows below begin.
    double placeBaselines();
    void placeRows(int count);
    void layOutRunningText(int count);
    // A last syllable without notes that wrapped onto more lines needs rows
    // of its own, one for each line past the first.
    void reserveWrappedLastSyllable();
    void placeClefLyrics();
    void placeInitial();
    // The line's box takes the text rows and the room under the staff.
    void reserveRows(double rowsTop);

    ChantContext& ctxt_;
    ChantLine& line_;
    double alRowHeight_ = 0;
};

} // namespace neumora
