#pragma once

#include "drawing/GlyphCode.h"

#include <optional>
#include <vector>

namespace neumora {

class ChantContext;
class Neume;
class Note;

// A pen that lays a neume's notes out from left to right. It chooses no
// glyph for a single note by itself; it knows where each glyph goes, when two
// notes need a connecting line, how a virga gets its stem and how a run of
// diamonds is spaced. Every operation returns the builder so calls chain.
class NeumeBuilder {
public:
    ChantContext& ctxt;
    Neume& neume;
    double x = 0;               // where the next glyph's left edge goes
    Note* lastNote = nullptr;   // where a connecting line to the next note starts
    bool lineIsHanging = false; // the next line is a stem hanging past lastNote
    double minX = 0;            // the leftmost place for a connecting line

    NeumeBuilder(ChantContext& ctxt, Neume& neume) : ctxt(ctxt), neume(neume) {}

    NeumeBuilder& noteAt(Note* note, std::optional<GlyphCode> glyph, bool withLineTo = true);
    NeumeBuilder& virgaAt(Note* note);
    NeumeBuilder& advanceBy(double dx);
    NeumeBuilder& lineFrom(Note* note);
    // The next note is joined to the last note of the neume before (fused
    // in the source), as a note of the same neume would be.
    NeumeBuilder& joinedToNeumeBefore();
    NeumeBuilder& withLineEndingAt(Note* note);
    NeumeBuilder& withPodatus(Note* lower, Note* upper);
    // A pes of two square notes side by side, the line between them drawn
    // whatever the step.
    NeumeBuilder& withPesQuadratum(Note* lower, Note* upper);
    NeumeBuilder& withClivis(Note* upper, Note* lower);
    NeumeBuilder& withInclinata(const std::vector<Note*>& notes);
    NeumeBuilder& withPorrectusSwash(Note* start, Note* end);

private:
    bool needsLineTo(const Note& note) const;
    Neume* neumeBefore() const;
};

} // namespace neumora
