#pragma once

namespace neumora {

class ChantContext;
class ChantLine;
struct LineFillState;
class NotationPlacer;

// Where a filled line really ends, and what its end gets. What may not begin
// a line (a divider, a custos, a lone syllable before a bar) takes the
// notation before it along; the line walks back over what must stay with
// the next (a group without width, an open translation, a leaning note, too
// little left for the last line), unless that leaves it too loose; a custos
// met while filling moves behind a divider that ends the line. Then the
// line decides whether it is justified, gets an automatic custos when none
// ends it, and hyphens after its last syllables.
class LineBreaker {
public:
    LineBreaker(ChantContext& ctxt, ChantLine& line, LineFillState& state, NotationPlacer& placer);

    // A notation did not fit: the line ends before it, or earlier.
    void endLine();
    void decideJustification();
    void addAutomaticCustos();
    void addEndOfLineHyphens();

private:
    // What may not begin a line takes the notation before it along.
    void takeAlongWhatMayNotBegin();
    void walkBackFromLineEnd();
    void keepAtLeastOneNotation();
    void findEndingCustos();
    void restoreLooseBreak();
    void swapEndingCustosAndDivider();

    ChantContext& ctxt_;
    ChantLine& line_;
    LineFillState& state_;
    NotationPlacer& placer_;
};

} // namespace neumora
