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

// One staff of the laid-out score, and what its passes decided. The passes
// run in order, each an object with its own state: filling (LineFiller,
// with LineBreaker and NotationPlacer), justifying (LineJustifier),
// finishing (LineFinisher: ledger lines, episema runs, texts, braces) and
// the vertical layout (LineVerticalLayout); the line then writes itself as
// one SVG group. Line coordinates: x = 0 at the left of the line, y = 0 on
// the middle staff line.
class ChantLine : public ChantLayoutElement {
public:
    static constexpr double unbounded = std::numeric_limits<double>::infinity();

    explicit ChantLine(ChantScore* score);
    ~ChantLine() override;
    ChantLine(const ChantLine&) = delete;
    ChantLine& operator=(const ChantLine&) = delete;

    ChantScore* score = nullptr;
    int elementIndex = 0;

    // ---- what the filling decided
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
    // The notations before which justifying may add space.
    std::vector<ChantNotationElement*> toJustify;
    LyricArray::List lastLyrics;
    std::optional<int> extraTextOnlyIndex;
    int extraTextOnlyLyricIndex = 0;
    // The last lyrics before the running text, when there is some.
    std::optional<LyricArray::List> lastLyricsBeforeTextOnly;
    // The gaps before the notations, and what each may give back.
    CondensableSpaces condensableSpaces;

    // ---- what finishing and the vertical layout decided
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

    // ---- the passes
    // Fills the line from a notation index, justifies and finishes it.
    void buildFromChantNotationIndex(ChantContext& ctxt, int startIndex, double width);
    void justifyElements(ChantContext& ctxt, bool justify, CondensableSpaces& spaces);
    void centerDividers();
    void finishLayout(ChantContext& ctxt);
    // The vertical layout.
    void performLayout(ChantContext& ctxt);
    SvgNodePtr createSvgNode(ChantContext& ctxt, double top);
    SvgNodePtr createSvgNode(ChantContext& ctxt) override { return createSvgNode(ctxt, 0); }

    // ---- what the callers ask of the line
    // The i-th notation of the line (0 is the first after the starting clef).
    ChantNotationElement* notationAt(int i) const;
    bool isLastLine() const;
    // The free space at the right end (negative when the line overflows).
    // With a context, room for an automatic custos is kept when notations
    // remain after the line.
    double getWhitespaceOnRight(const ChantContext* ctxt = nullptr) const;

private:
    // The passes work on the line through its helpers.
    friend class LineBreaker;
    friend class LineFiller;
    friend class LineFinisher;
    friend class LineJustifier;
    friend class LineVerticalLayout;
    friend struct LineFillState;

    // Fills toJustify; returns the last notation looked at.
    ChantNotationElement* findNeumesToJustify(LyricArray::List& prevLyrics);
    // The last notation with notes before index on the line, or the
    // starting clef.
    ChantNotationElement* neumeBefore(int index) const;
    // Gaps of notations that went to the next line no longer condense this one.
    void dropGapsPastEnd();
    // Whether the custos stands to the right of the given last notation
    // (made by the line, or moved to the end), so that it takes room of its own.
    bool custosStandsAfter(const ChantNotationElement* last) const;
    // Whether the i-th notation of the line is a text-only syllable set as
    // running text under the line.
    bool isRunningText(int i) const;
    // The count of notations before running text (all of them without).
    int numNotationsBeforeRunningText() const;
    bool isFirstLine() const;
    // The line before this one in the score (the last one, while this one
    // is laid out); null for the first.
    const ChantLine* previousLine() const;
    bool hasAmongNotations(const ChantNotationElement* element) const;
};

} // namespace neumora
