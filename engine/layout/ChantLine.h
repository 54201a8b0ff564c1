#pragma once

#include "drawing/ChantLayoutElement.h"
#include "layout/CondensableSpaces.h"
#include "model/LyricArray.h"

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace neumora {

class BracePoint;
class BraceVisualizer;
class ChantContext;
class ChantNotationElement;
class ChantScore;
class Clef;
class Custos;

// A ledger line the line draws, in line coordinates.
struct LedgerLineSpan {
    double x1 = 0;
    double x2 = 0;
    int staffPosition = 0;
};

// One staff of the laid-out score. It fills itself greedily from a notation
// index (filling and breaking), then justifies, centres its dividers,
// finishes (ledger lines, episema runs, texts, braces), lays itself out
// vertically and writes itself as one SVG group. Line coordinates: x = 0 at
// the left of the line, y = 0 on the middle staff line.
class ChantLine : public ChantLayoutElement {
public:
    static constexpr double unbounded = std::numeric_limits<double>::infinity();

    explicit ChantLine(ChantScore* score);
    ~ChantLine() override;
    ChantLine(const ChantLine&) = delete;
    ChantLine& operator=(const ChantLine&) = delete;

    ChantScore* score = nullptr;
    int elementIndex = 0;

    // ---- filling and breaking
    int notationsStartIndex = 0;
    int numNotationsOnLine = 0;
    double staffLeft = 0;
    double staffRight = 0;
    double paddingLeft = 0;
    std::unique_ptr<Clef> startingClef;
    // The custos that ends the line: one of the line's notations, or the
    // automatic one the line made (then owned in automaticCustos).
    Custos* custos = nullptr;
    std::unique_ptr<Custos> automaticCustos;
    bool justify = true;
    std::vector<ChantNotationElement*> toJustify;
    LyricArray::List lastLyrics;
    std::optional<int> extraTextOnlyIndex;
    int extraTextOnlyLyricIndex = 0;
    std::optional<LyricArray::List> lastLyricsBeforeTextOnly;
    std::optional<int> maxNumNotationsOnLine;
    CondensableSpaces condensableSpaces;

    void buildFromChantNotationIndex(ChantContext& ctxt, int startIndex, double width);
    // Places the notation in every case; true when it fits.
    bool positionNotationElement(ChantContext& ctxt, const LyricArray::List& prevLyrics,
                                 ChantNotationElement* prev, ChantNotationElement* curr,
                                 double rightNotationBoundary, CondensableSpaces& spaces);
    // Fills toJustify; returns the last notation looked at.
    ChantNotationElement* findNeumesToJustify(LyricArray::List& prevLyrics);
    // The free space at the right end (negative when the line overflows).
    // With a context, room for an automatic custos is kept when notations
    // remain after the line.
    double getWhitespaceOnRight(const ChantContext* ctxt = nullptr) const;

    // The i-th notation of the line (0 is the first after the starting clef).
    ChantNotationElement* notationAt(int i) const;
    bool isLastLine() const;

    // ---- finishing, justification and drawing
    std::vector<LedgerLineSpan> ledgerLines;
    std::vector<std::unique_ptr<BraceVisualizer>> braces;
    Rect notationBounds;
    double lyricLineHeight = 0;
    double lyricLineBaseline = 0;
    int numLyricLines = 0;
    double altLineHeight = 0;
    double altLineBaseline = 0;
    int numAltLines = 0;
    double translationLineHeight = 0;
    double translationLineBaseline = 0;
    int numTranslationLines = 0;
    double extraTextOnlyHeight = 0;
    // Brace ends the line makes itself (at a custos, or carried to the next
    // line).
    std::vector<std::unique_ptr<BracePoint>> ownedBracePoints;
    // The brace still open after the line: the next line closes it.
    BracePoint* openBrace = nullptr;

    void justifyElements(ChantContext& ctxt, bool justify, CondensableSpaces& spaces);
    void centerDividers();
    void finishLayout(ChantContext& ctxt);
    void performLayout(ChantContext& ctxt);
    SvgNodePtr createSvgNode(ChantContext& ctxt, double top);
    SvgNodePtr createSvgNode(ChantContext& ctxt) override { return createSvgNode(ctxt, 0); }

    // ---- private helpers of filling (added by the filling code)
    struct FillState;
    // Copies of the lyrics of a double bar that ended the line before, when
    // they belong at the start of this one; the originals are hidden.
    std::vector<std::unique_ptr<Lyric>> takeDoubleBarLyrics(ChantContext& ctxt);
    void makeStartingClef(ChantContext& ctxt, std::vector<std::unique_ptr<Lyric>> carried);
    void fillNotations(ChantContext& ctxt, FillState& state);
    double rightBoundaryFor(int index, const ChantNotationElement* prev,
                            const FillState& state) const;
    bool isBreakForcedBefore(int index, const ChantNotationElement* prevNeume,
                             const FillState& state) const;
    void noteTextRun(int index, const ChantNotationElement* prev, FillState& state);
    void remeasureIfWrapped(ChantContext& ctxt, int index);
    bool isRunningTextCandidate(const ChantContext& ctxt, int index, bool fits,
                                const FillState& state) const;
    bool startRunningText(const ChantContext& ctxt, int index, FillState& state);
    void addRunningText(ChantContext& ctxt, int index, bool fits, FillState& state);
    // A word of running text that goes on past the end of its text line
    // (the line's position given) gets its hyphen there.
    void hyphenateRunningTextEnd(int position);
    // Puts the placed notation on the line; true when it ends the line.
    bool takeNotation(ChantContext& ctxt, int index, FillState& state);
    ChantNotationElement* lineNotationOrClef(int index) const;
    ChantNotationElement* neumeBefore(int index) const;
    // Notations the walk back removes may come back: it keeps their gaps
    // (dropGaps false) until the end of the line is settled.
    void cutBackTo(int count, FillState& state, bool dropGaps = true);
    void dropGapsPastEnd();
    void endLine(ChantContext& ctxt, FillState& state);
    void walkBackFromLineEnd(const ChantContext& ctxt, FillState& state);
    void restoreLooseBreak(const ChantContext& ctxt);
    void swapEndingCustosAndDivider(ChantContext& ctxt);
    void decideJustification(ChantContext& ctxt, const FillState& state);
    void addAutomaticCustos(ChantContext& ctxt);
    void addEndOfLineHyphens(const ChantContext& ctxt);
    // Whether the custos stands to the right of the given last notation
    // (made by the line, or moved to the end), so that it takes room of its own.
    bool custosStandsAfter(const ChantNotationElement* last) const;

    // ---- private helpers of finishing (added by the finishing code)
    // Closes the open brace at this end point, attached to
    // endElement (a note of the line, or the custos); notationIndex is the
    // notation the end belongs to.
    void handleEndBrace(ChantContext& ctxt, const BracePoint& end,
                        const ChantLayoutElement& endElement, int notationIndex);
    // Whether the i-th notation of the line is a text-only syllable set as
    // running text under the line.
    bool isRunningText(int i) const;
    // The count of notations before running text (all of them without).
    int numNotationsBeforeRunningText() const;
    bool isFirstLine() const;
    // The line before this one in the score (the last one, while this one
    // is laid out); null for the first.
    const ChantLine* previousLine() const;
    // Puts running text on its rows below the lyrics; count is the number
    // of notations before it.
    void layOutRunningText(int count);
    bool hasAmongNotations(const ChantNotationElement* element) const;
    // A ledger line at the line for staff position p, joined with the one
    // before it when they nearly meet.
    void addLedgerLine(const ChantContext& ctxt, double x1, double x2, int staffPosition);
};

} // namespace neumora
