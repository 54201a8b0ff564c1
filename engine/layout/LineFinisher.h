#pragma once

#include "layout/EpisemaRun.h"

namespace neumora {

class BracePoint;
class ChantContext;
class ChantLayoutElement;
class ChantLine;
class ChantNotationElement;
class Custos;
class Neume;

// The finishing pass over a filled and justified line: ledger lines for
// notes and custodes off the staff, the episemata of neighbouring notes
// joined into runs, texts above the staff and translations kept inside the
// line, and the braces: one left open by the line before starts at this
// line's clef, one still open at the custos ends there and goes on.
class LineFinisher {
public:
    LineFinisher(ChantContext& ctxt, ChantLine& line);
    void run();

private:
    void finishNotation(int i);
    void placeTexts(ChantNotationElement& notation);
    void addNeumeLedgerLines(const Neume& neume);
    void finishNotes(Neume& neume, int index);
    void addCustosLedgerLine(const Custos& custos);
    // A ledger line at the line for staffPosition, joined with the one
    // before it when they nearly meet.
    void addLedgerLine(double x1, double x2, int staffPosition);
    // The brace open at the line's end stops at the custos: ended by the
    // next line's first note, or carried on to the next line.
    void endBraceAtCustos();
    // Closes the open brace at end, attached to endElement (a note of the
    // line, or the custos); notationIndex is the notation the end belongs to.
    void closeBrace(const BracePoint& end, const ChantLayoutElement& endElement, int notationIndex);

    ChantContext& ctxt_;
    ChantLine& line_;
    EpisemaRun episemata_;
    // The brace begun and not yet ended, as the pass goes.
    BracePoint* open_ = nullptr;
    double ledgerOverhang_ = 0;
};

} // namespace neumora
