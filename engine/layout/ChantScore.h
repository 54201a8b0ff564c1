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
class GabcReader;
class SvgSource;
class TextLeftRight;
class Titles;

// The engine's document: the reader's mappings flattened into one sequence
// of notations (every notation of every mapping in order, except the clef
// that opens the first line: a clef of the source, or the default clef owned
// by the score), laid out, packed into staff lines of a given width, stacked
// below the titles and written as one SVG drawing.
//
// A score made from a reader takes the mappings as its layout asks for
// them, lays out each notation as it comes, and, when its lines are handed
// over as they are finished, lets go of the notations of the lines handed
// over: a long chant is never held whole. What a later word may still
// change (the end of a translation, a block the line may not break) is
// read before the notation is laid out.
class ChantScore : public NotationSequence {
public:
    // The reader's output; the mappings own the notation elements. A score
    // made from a reader holds only those not yet let go.
    std::vector<std::unique_ptr<ChantMapping>> mappings;
    // For each notation its notes, or the notation itself when it has none
    // (null once let go).
    std::vector<SvgSource*> notes;
    std::vector<std::unique_ptr<ChantLine>> lines;
    std::unique_ptr<Titles> titles;
    bool useDropCap = false;
    DropCap* dropCap = nullptr; // owned by the lyric that gave its letter
    std::unique_ptr<Annotations> annotation;
    std::unique_ptr<TextLeftRight> overrideTextLeft;
    // Among the notations read so far.
    bool hasLyrics = false;
    bool hasAboveLinesText = false;
    bool hasTranslations = false;
    bool needsLayout = true;
    Rect bounds;

    ChantScore(ChantContext* ctxt, std::vector<std::unique_ptr<ChantMapping>> mappings,
               bool useDropCap);
    // Reads as much as the start of the score needs (its first clef, the
    // syllable that gives the initial); the rest as the layout asks.
    ChantScore(ChantContext& ctxt, std::unique_ptr<GabcReader> reader, bool useDropCap);
    ~ChantScore() override;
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

    // Whether the score has a notation at index (reading on as needed).
    bool hasNotation(int index);

    // What follows notation `index`, for the end of a line placed before it:
    // every line asks, and a search from each line's end would cross all
    // the notations after it (a text of bars or clefs without notes).
    struct LookAhead {
        // The first neume that takes room at or after index (-1 when none):
        // what the automatic custos shows.
        int neumeIndex = -1;
        // The first notation at or after index that is not a clef (-1 when none).
        int firstNonClef = -1;
        // Only syllables without notes up to the next divider or the end.
        bool onlyTextUntilDivider = true;
    };
    LookAhead lookAhead(size_t index);
    // The whole drawing: the svg element, one group, and in it the defs,
    // the titles and each line.
    SvgNodePtr createSvgNode(ChantContext& ctxt);
    // The drawing without its lines, for a caller that draws each line as
    // it is handed over: the svg element holding one group with the defs
    // and the titles. It depends on every line (the size, the glyphs they
    // use), so it is made once they are all laid out and drawn.
    SvgNodePtr createSvgFrame(ChantContext& ctxt) const;

protected:
    void reach(size_t index) override;
    bool complete() const override { return !reader_; }

private:
    // Takes a mapping's notations in.
    void appendMapping(std::unique_ptr<ChantMapping> mapping);
    void takeNotations(ChantMapping& mapping);
    // Once the notations before the first clef or neume are in: the
    // starting clef, the indexes, the initial.
    void startNotations(ChantContext& ctxt);
    // Reads until count notations are held, nothing more is to be read, and
    // no notation among them waits for a later word; lays out those read,
    // once the layout has begun.
    void readOn(size_t count);
    bool waitsForLaterWord(size_t count) const;
    void layOutRead();
    // Lets go of the mappings whose notations all lie before index, keeping
    // the clefs still in force.
    void letGoNotationsBefore(int index);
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
    // What lookAhead finds, kept per stretch.
    NextIndex firstNonClef_;
    NextIndex textUntil_;

    // ---- reading a piece at a time
    ChantContext* ctxt_ = nullptr;
    std::unique_ptr<GabcReader> reader_; // null once the text is read
    bool indexed_ = false;
    bool dropCapFound_ = false;
    bool layoutBegun_ = false;
    bool layingOut_ = false;
    size_t laidOut_ = 0;
    int nonNotes_ = 0;
    // Clefs of let-go mappings that are still in force.
    std::vector<std::unique_ptr<ChantNotationElement>> keptClefs_;
};

} // namespace neumora
