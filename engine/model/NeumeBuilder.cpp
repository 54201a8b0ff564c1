/*
 * Lays a neume's glyphs out left to right by moving x. Each call places glyphs, adds them and any
 * connecting lines or stems to the neume's visualizers, and leaves lastNote and lineIsHanging
 * describing whether and how the next note connects back; lineFrom, joinedToNeumeBefore and
 * advanceBy only set that state. The podatus, pes quadratum and clivis calls clear lastNote at the
 * end, so the next figure starts without a line unless a call links them.
 */
#include "model/NeumeBuilder.h"

#include "drawing/ChantContext.h"
#include "drawing/Glyph.h"
#include "drawing/GlyphVisualizer.h"
#include "drawing/LineaVisualizer.h"
#include "drawing/NeumeLineVisualizer.h"
#include "drawing/VirgaLineVisualizer.h"
#include "model/Neume.h"
#include "model/NotationSequence.h"
#include "model/Note.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace neumora {

namespace {

bool isRightAligned(const Note& note) {
    return note.glyphVisualizer && note.glyphVisualizer->align == GlyphAlign::Right;
}

} // namespace

// A line is drawn only from a known last note: always for a hanging stem or a right-aligned last
// glyph, otherwise only for a step of two or more. Positions 3 then 4 join without a line; 3 then
// 5 get one.
bool NeumeBuilder::needsLineTo(const Note& note) const {
    if (!lastNote) return false;
    return lineIsHanging || isRightAligned(*lastNote) ||
           std::abs(lastNote->staffPosition - note.staffPosition) >= 2;
}

NeumeBuilder& NeumeBuilder::noteAt(Note* note, std::optional<GlyphCode> glyph, bool withLineTo) {
    if (!note) throw std::logic_error("NeumeBuilder.noteAt: note must be a valid note");
    if (!glyph) throw std::logic_error("NeumeBuilder.noteAt: glyph must be a valid glyph code");

    // The glyph is set first because the placement below uses the bounds it gives.
    note->setGlyph(ctxt, *glyph);
    bool rightAligned = isRightAligned(*note);

    if (withLineTo && needsLineTo(*note)) {
        auto line = std::make_unique<NeumeLineVisualizer>(
            ctxt, lastNote->staffPosition, note->staffPosition, lineIsHanging, note->longStem);
        // The line ends at x, the right edge of the glyph before, but never starts left of minX,
        // which is 0 or, after a join to the neume before, minus the line weight.
        line->bounds.x = std::max(minX, x - line->bounds.width);
        // A left-aligned note starts on the line, so the line overlaps the
        // end of the glyph before it.
        if (!rightAligned) x = line->bounds.x;
        neume.addVisualizer(std::move(line));
    }

    // A linea frame shifts the note by its origin's x and adds the same amount to the advance.
    double offset = 0;
    if (note->hasModifier(NoteShapeModifiers::Linea)) {
        auto frame = std::make_unique<LineaVisualizer>(ctxt, note->staffPosition, note->origin,
                                                       note->bounds);
        offset = frame->origin.x;
        note->origin.x += offset;
        neume.addVisualizer(std::move(frame));
    }

    // A right-aligned note after another ends at x and does not move it, so it stands over the end
    // of the glyph before; one that starts the neume is placed like any other.
    if (rightAligned && lastNote) {
        note->bounds.x = x - note->bounds.width;
    } else {
        note->bounds.x = x + offset;
        x += note->bounds.width + offset;
    }

    neume.addVisualizer(note);
    lastNote = note;
    lineIsHanging = false;
    return *this;
}

// The note itself is a plain square. The stem is placed ending at x, which after a left-aligned
// note is its right edge, and x stays at the stem's left; a reversed virga puts its stem at the
// builder's start, 0, instead.
NeumeBuilder& NeumeBuilder::virgaAt(Note* note) {
    noteAt(note, GlyphCode::PunctumQuadratum);
    auto stem = std::make_unique<VirgaLineVisualizer>(ctxt, note->staffPosition);
    x -= stem->bounds.width;
    stem->bounds.x = note->hasModifier(NoteShapeModifiers::Reverse) ? 0 : x;
    neume.addVisualizer(std::move(stem));
    lastNote = note;
    lineIsHanging = false;
    return *this;
}

// Moving on breaks the chain: the next note gets no line to anything before it.
NeumeBuilder& NeumeBuilder::advanceBy(double dx) {
    lastNote = nullptr;
    lineIsHanging = false;
    x += dx;
    return *this;
}

Neume* NeumeBuilder::neumeBefore() const {
    // A neume can reach back only before anything is placed (x is 0), and only to the notation at
    // the previous index when that is a neume with notes.
    if (x != 0 || !neume.score || neume.notationIndex < 1) return nullptr;
    ChantNotationElement* element = neume.score->notationAt(neume.notationIndex - 1);
    if (!element || !element->isNeume()) return nullptr;
    auto* before = static_cast<Neume*>(element);
    return before->notes.empty() ? nullptr : before;
}

NeumeBuilder& NeumeBuilder::joinedToNeumeBefore() {
    if (Neume* previous = neumeBefore()) {
        lastNote = previous->notes.back().get();
        // A negative minX lets the first line start inside the previous neume by one line weight.
        minX = -ctxt.neumeLineWeight;
    }
    return *this;
}

// In a clivis this is called with the lower note before the upper one is placed, so the next
// noteAt always draws a hanging line from the lower note's height, unless the neume before is
// joined with no trailing space.
NeumeBuilder& NeumeBuilder::lineFrom(Note* note) {
    Neume* previous = neumeBefore();
    if (previous && previous->trailingSpace.isZero()) {
        // Written joined to the neume before: join its last note instead of
        // hanging a stem.
        lastNote = previous->notes.back().get();
        minX = -ctxt.neumeLineWeight;
    } else {
        lastNote = note;
        lineIsHanging = true;
    }
    return *this;
}

// With no last note nothing is drawn. Otherwise a hanging line from the last note's height to this
// note's is placed ending at x, and x moves back to its left edge; the note itself is not placed
// here.
NeumeBuilder& NeumeBuilder::withLineEndingAt(Note* note) {
    if (!lastNote) return *this;
    auto line = std::make_unique<NeumeLineVisualizer>(ctxt, lastNote->staffPosition,
                                                      note->staffPosition, true);
    x -= line->bounds.width;
    line->bounds.x = x;
    neume.addVisualizer(std::move(line));
    lastNote = note;
    return *this;
}

// A quadratum lower note hands everything to withPesQuadratum. Otherwise glyphs are chosen in
// order: initio debilis on the lower note first, then the upper note's Small, Ascending and
// Descending flags; a quilisma lower note takes its glyph last, whatever was chosen. The upper
// note joins the lower by noteAt's usual rule.
NeumeBuilder& NeumeBuilder::withPodatus(Note* lower, Note* upper) {
    if (lower->quadratum) return withPesQuadratum(lower, upper);
    GlyphCode lowerGlyph = GlyphCode::PodatusLower;
    GlyphCode upperGlyph = GlyphCode::PodatusUpper;
    if (lower->liquescent == LiquescentType::InitioDebilis) {
        lowerGlyph = GlyphCode::TerminatingDesLiquescent;
        upperGlyph = upper->liquescent == LiquescentType::None
                         ? GlyphCode::PunctumQuadratum
                         : GlyphCode::PunctumQuadratumDesLiquescent;
    } else if (hasFlag(upper->liquescent, LiquescentType::Small)) {
        lowerGlyph = GlyphCode::BeginningAscLiquescent;
        upperGlyph = GlyphCode::TerminatingAscLiquescent;
    } else if (hasFlag(upper->liquescent, LiquescentType::Ascending)) {
        lowerGlyph = GlyphCode::PunctumQuadratum;
        upperGlyph = GlyphCode::PunctumQuadratumAscLiquescent;
    } else if (hasFlag(upper->liquescent, LiquescentType::Descending)) {
        lowerGlyph = GlyphCode::PunctumQuadratum;
        upperGlyph = GlyphCode::PunctumQuadratumDesLiquescent;
    }
    if (lower->shape == NoteShape::Quilisma) lowerGlyph = GlyphCode::Quilisma;

    noteAt(lower, lowerGlyph);
    noteAt(upper, upperGlyph);
    lastNote = nullptr;
    return *this;
}

NeumeBuilder& NeumeBuilder::withPesQuadratum(Note* lower, Note* upper) {
    GlyphCode upperGlyph = GlyphCode::PunctumQuadratum;
    // Ascending is tested before Descending and Small, so an upper note carrying both gets the
    // ascending glyph.
    if (hasFlag(upper->liquescent, LiquescentType::Ascending))
        upperGlyph = GlyphCode::PunctumQuadratumAscLiquescent;
    else if (hasFlag(upper->liquescent, LiquescentType::Descending) ||
             hasFlag(upper->liquescent, LiquescentType::Small))
        upperGlyph = GlyphCode::PunctumQuadratumDesLiquescent;
    noteAt(lower,
           lower->shape == NoteShape::Quilisma ? GlyphCode::Quilisma : GlyphCode::PunctumQuadratum);
    // The upper square stands after the lower one, on a line that joins
    // them even a single step apart.
    auto line = std::make_unique<NeumeLineVisualizer>(ctxt, lower->staffPosition,
                                                      upper->staffPosition, false);
    // The line ends at the lower square's right edge, and a left-aligned upper square, placed
    // without noteAt's own line, starts at the line's left edge.
    x -= line->bounds.width;
    line->bounds.x = x;
    neume.addVisualizer(std::move(line));
    noteAt(upper, upperGlyph, false);
    lastNote = nullptr;
    return *this;
}

NeumeBuilder& NeumeBuilder::withClivis(Note* upper, Note* lower) {
    // An oriscus upper note gets no stem and no line to what came before; otherwise lineFrom
    // prepares a hanging stem from the lower note's height, or a join to the neume before, for the
    // upper note.
    if (upper->shape == NoteShape::Oriscus) {
        noteAt(upper, GlyphCode::OriscusDes, false);
    } else {
        lineFrom(lower);
        noteAt(upper, GlyphCode::PunctumQuadratum);
    }

    GlyphCode lowerGlyph = GlyphCode::PunctumQuadratum;
    // Small is tested as a flag, but Ascending and Descending only as exact values, so a lower
    // note with those combined with other flags stays a plain square.
    if (hasFlag(lower->liquescent, LiquescentType::Small))
        lowerGlyph = GlyphCode::TerminatingDesLiquescent;
    else if (lower->liquescent == LiquescentType::Ascending)
        lowerGlyph = GlyphCode::PunctumQuadratumAscLiquescent;
    else if (lower->liquescent == LiquescentType::Descending)
        lowerGlyph = GlyphCode::PunctumQuadratumDesLiquescent;

    noteAt(lower, lowerGlyph);
    lastNote = nullptr;
    return *this;
}

NeumeBuilder& NeumeBuilder::withInclinata(const std::vector<Note*>& notes) {
    // Liquescent diamonds are spaced like plain ones.
    double unit = Glyphs::get(GlyphCode::PunctumInclinatum).width * ctxt.glyphScaling;
    // No lines are drawn and lastNote is left as it was; x ends at the last diamond's left edge.
    for (size_t i = 0; i < notes.size(); ++i) {
        Note* note = notes[i];
        GlyphCode glyph = GlyphCode::PunctumInclinatum;
        if (hasFlag(note->liquescent, LiquescentType::Small))
            glyph = GlyphCode::PunctumInclinatumLiquescent;
        else if (hasFlag(note->liquescent, LiquescentType::Large))
            glyph = GlyphCode::Stropha;
        note->setGlyph(ctxt, glyph);
        if (i > 0) {
            int step = std::abs(notes[i - 1]->staffPosition - note->staffPosition);
            // Spacing uses the plain diamond's scaled width: 1.1 widths for a repeated pitch,
            // otherwise two thirds of a width per step, so a step of 3 moves 2 widths.
            x += unit * (step == 0 ? 1.1 : step * 2.0 / 3.0);
        }
        note->bounds.x = x;
        neume.addVisualizer(note);
    }
    return *this;
}

NeumeBuilder& NeumeBuilder::withPorrectusSwash(Note* start, Note* end) {
    // Unlike noteAt, the connecting line moves x back to its own left edge, so the swash starts on
    // it.
    if (needsLineTo(*start)) {
        auto line = std::make_unique<NeumeLineVisualizer>(ctxt, lastNote->staffPosition,
                                                          start->staffPosition, lineIsHanging);
        x = std::max(minX, x - line->bounds.width);
        line->bounds.x = x;
        neume.addVisualizer(std::move(line));
    }

    GlyphCode swash = GlyphCode::None;
    // The swash glyph follows the descent from start to end, counted in staff positions from 1 to
    // 4.
    switch (start->staffPosition - end->staffPosition) {
    case 1:
        swash = GlyphCode::Porrectus1;
        break;
    case 2:
        swash = GlyphCode::Porrectus2;
        break;
    case 3:
        swash = GlyphCode::Porrectus3;
        break;
    case 4:
        swash = GlyphCode::Porrectus4;
        break;
    default:
        break; // an interval the font has no swash for: nothing is drawn
    }

    start->setGlyph(ctxt, swash);
    start->bounds.x = x;
    // The end note draws nothing but keeps its place for markings.
    end->setGlyph(ctxt, GlyphCode::None);
    x = start->bounds.right();
    // The end note's box ends at the swash's right edge, where x now stands; as lastNote it gives
    // the height any following line starts from.
    end->bounds.x = x - end->bounds.width;

    neume.addVisualizer(start);
    neume.addVisualizer(end);
    lastNote = end;
    lineIsHanging = false;
    return *this;
}

} // namespace neumora
