#pragma once

#include "layout/CondensableSpaces.h"
#include "model/LyricArray.h"

#include <cstddef>

namespace neumora {

class ChantContext;
class ChantLine;
class ChantNotationElement;
class Lyric;

// Places one notation after the one before it on a line being filled: its
// x after the space the notation before asks for (or over a group written
// without width), its syllables clear of the syllables before (word spacing
// between words, a hyphen or a join inside one), and the gap before it
// recorded with how much of it the line may give back when it overflows.
// One placer serves a line's filling; each place() starts afresh.
class NotationPlacer {
public:
    NotationPlacer(ChantContext& ctxt, const ChantLine& line);

    // Places curr after prev (prevLyrics: the last syllable of each verse
    // before it); true when it fits before rightNotationBoundary, counting
    // on the condensing of the gaps in spaces, where its own gap goes.
    bool place(const LyricArray::List& prevLyrics, ChantNotationElement* prev,
               ChantNotationElement* curr, double rightNotationBoundary, CondensableSpaces& spaces);

private:
    void placeAfterPrevious();
    // A syllable without notes stands where the space after the notes
    // before begins, and passes that space on.
    void passOnTrailingSpace(bool textOnly);
    void measureGap();
    bool notesFit() const;
    // Records the gap and settles an accidental before the notation.
    bool finish(bool fits);
    void keepAccidentalWithItsNote();

    // The first syllables of the line: only its left end bounds them.
    bool placeFirstLyrics();
    void keepClearOfSyllableBefore();
    void fitLyrics();
    // Places one verse's syllable against the one before it; moved and
    // joined tell the verses' passes whether to agree again.
    void fitRow(Lyric& lyric, Lyric* prevLyric, bool& moved, bool& joined);
    double keepWordSpacing(double prevRight, double left, bool& moved);
    void joinSyllables(Lyric& lyric, double prevRight, double left, std::size_t since, bool& moved);
    void closeGapsSince(std::size_t since, double gap, double available);
    double hyphenate(Lyric& prevLyric, double prevRight, double left, bool& moved);
    // Condensing may never bring two syllables closer than their row allows.
    void limitCondensing(double room, std::size_t since);
    void fitStretchedHyphens();
    double condensableSince(std::size_t since) const;

    ChantContext& ctxt_;
    const ChantLine& line_;

    // The placement in progress.
    CondensableSpaces* spaces_ = nullptr;
    const LyricArray::List* prevLyrics_ = nullptr;
    ChantNotationElement* prev_ = nullptr;
    ChantNotationElement* curr_ = nullptr;
    double boundary_ = 0;
    CondensableSpace own_;
    bool noGap_ = false;
    double minHyphen_ = 0;
};

} // namespace neumora
