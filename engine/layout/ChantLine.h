#pragma once

#include "drawing/ChantLayoutElement.h"
#include "drawing/LyricArray.h"
#include "layout/CondensableSpaces.h"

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
    // line through the context).
    std::vector<std::unique_ptr<BracePoint>> ownedBracePoints;

    void justifyElements(ChantContext& ctxt, bool justify, CondensableSpaces& spaces);
    void centerDividers();
    void finishLayout(ChantContext& ctxt);
    void performLayout(ChantContext& ctxt);
    SvgNodePtr createSvgNode(ChantContext& ctxt, double top);
    SvgNodePtr createSvgNode(ChantContext& ctxt) override { return createSvgNode(ctxt, 0); }

    // ---- private helpers of filling (added by the filling code)

    // ---- private helpers of finishing (added by the finishing code)
};

} // namespace neumora
