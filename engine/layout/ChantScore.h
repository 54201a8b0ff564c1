#pragma once

#include "core/Rect.h"
#include "drawing/SvgNode.h"
#include "model/NotationSequence.h"

#include <functional>
#include <memory>
#include <vector>

namespace neumora {

class Annotations;
class ChantContext;
class ChantLine;
class ChantMapping;
class ChantNotationElement;
class Clef;
class DropCap;
class SvgSource;
class TextLeftRight;
class Titles;

// The engine's document: the reader's mappings flattened into one sequence
// of notations (every notation of every mapping in order, except the clef
// that opens the first line: a clef of the source, or the default clef owned
// by the score), laid out, packed into staff lines of a given width, stacked
// below the titles and written as one SVG drawing.
class ChantScore : public NotationSequence {
public:
    // The reader's output; the mappings own the notation elements.
    std::vector<std::unique_ptr<ChantMapping>> mappings;
    // For each notation its notes, or the notation itself when it has none.
    std::vector<SvgSource*> notes;
    std::vector<std::unique_ptr<ChantLine>> lines;
    std::unique_ptr<Titles> titles;
    bool useDropCap = false;
    DropCap* dropCap = nullptr; // owned by the lyric that gave its letter
    std::unique_ptr<Annotations> annotation;
    std::unique_ptr<TextLeftRight> overrideTextLeft;
    bool hasLyrics = false;
    bool hasAboveLinesText = false;
    bool hasTranslations = false;
    bool needsLayout = true;
    Rect bounds;

    ChantScore(ChantContext* ctxt, std::vector<std::unique_ptr<ChantMapping>> mappings,
               bool useDropCap);
    ~ChantScore();
    ChantScore(const ChantScore&) = delete;
    ChantScore& operator=(const ChantScore&) = delete;

    void updateNotations(ChantContext& ctxt);
    void recreateDropCap(ChantContext& ctxt);
    void initializeLayout(ChantContext& ctxt);
    void performLayout(ChantContext& ctxt, bool force = false);
    void layoutChantLines(ChantContext& ctxt, double width,
                          const std::function<void(ChantScore&)>& finished = {});
    // The same lines, each handed over once the two after it are laid out
    // (the start of a line may still touch the end of the one before it)
    // and then let go, so that a long chant never holds all its lines: lines
    // keeps only those still needed. The last ones follow at the end.
    using LineHandler = std::function<void(ChantLine&)>;
    void layoutChantLines(ChantContext& ctxt, double width, const LineHandler& laidOut);
    // The count of lines handed over and let go from the front of lines.
    int linesLetGo() const { return linesLetGo_; }
    std::vector<SvgAttribute> getSvgProps(const ChantContext& ctxt) const;

    // What follows notation `index`, for the end of a line placed before it:
    // every line asks, and a search from each line's end would cross all
    // the notations after it (a text of bars or clefs without notes).
    // Valid while the lines are laid out.
    struct LookAhead {
        // The first neume that takes room at or after index (-1 when none):
        // what the automatic custos shows.
        int neumeIndex = -1;
        // The first notation at or after index that is not a clef (-1 when none).
        int firstNonClef = -1;
        // Only syllables without notes up to the next divider or the end.
        bool onlyTextUntilDivider = true;
    };
    const LookAhead& lookAhead(size_t index) const;
    // The whole drawing: the svg element, one group, and in it the defs,
    // the titles and each line.
    SvgNodePtr createSvgNode(ChantContext& ctxt);
    // The drawing without its lines, for a caller that draws each line as
    // it is handed over: the svg element holding one group with the defs
    // and the titles. It depends on every line (the size, the glyphs they
    // use), so it is made once they are all laid out and drawn.
    SvgNodePtr createSvgFrame(ChantContext& ctxt) const;

private:
    // The default clef (Do on the top line), made once per score.
    Clef* defaultClef();
    // The left text that shows the annotation lines and the titles' left
    // text joined, when the score has an annotation but no initial.
    std::unique_ptr<TextLeftRight> makeTextLeftFromAnnotation(ChantContext& ctxt) const;

    // Lays out the lines; with a handler, hands them over and lets them go.
    void layoutLines(ChantContext& ctxt, double width, const LineHandler* laidOut);
    // Hands over and lets go every line but the last keep ones.
    void letGoLines(size_t keep, const LineHandler& laidOut);

    std::unique_ptr<Clef> defaultStartingClef_;
    int linesLetGo_ = 0;
    // lookAhead for every index and the end, made once per layout of the lines.
    std::vector<LookAhead> lookAhead_;
    void makeLookAhead();
};

} // namespace neumora
