/*
 * Converts between pitches and staff positions for a clef and lays out the clef glyph followed by
 * its default accidental. The clef's line and octave, together with the step its subclass marks,
 * anchor both conversions. The accidental in force can shift the step read back from a position.
 */
#include "model/Clef.h"

#include "core/Step.h"
#include "drawing/ChantContext.h"
#include "drawing/GlyphVisualizer.h"
#include "model/Accidental.h"
#include "model/DoClef.h"

#include <algorithm>
#include <cmath>

namespace neumora {

Clef::Clef(int staffPosition, int octave, std::shared_ptr<Accidental> defaultAccidental)
    : staffPosition(staffPosition), octave(octave),
      defaultAccidental(std::move(defaultAccidental)) {
    // The reader starts with the clef's own accidental in force, the same state resetAccidentals
    // restores.
    activeAccidental = this->defaultAccidental.get();
    keepWithNext = true;
}

Clef::~Clef() = default;

std::unique_ptr<Clef> Clef::defaultClef() {
    return std::make_unique<DoClef>(3, 2);
}

void Clef::resetAccidentals() {
    activeAccidental = defaultAccidental.get();
}

int Clef::pitchToStaffPosition(const Pitch& pitch) const {
    // A flat on Do or a sharp on Ti takes the step out of 0..11 but leaves the
    // note on its own line or space.
    const int step = std::clamp(pitch.step, int(Step::Do), int(Step::Ti));
    // Each octave spans seven positions, and the clef step's offset is subtracted so the clef's
    // own step lands on its line. For example, Do in octave 2 under DoClef(3, 2) gives 0*7 + 3 =
    // 3, and Do in octave 3 gives 10.
    return (pitch.octave - octave) * 7 + staffPosition + Pitch::stepToStaffOffset(step) -
           Pitch::stepToStaffOffset(clefStep());
}

Pitch Clef::staffPositionToPitch(int position) const {
    int offset = position - staffPosition + Pitch::stepToStaffOffset(clefStep());
    // floor is used instead of integer division, so an offset of -1 falls in octave - 1 rather
    // than in octave.
    int pitchOctave = octave + static_cast<int>(std::floor(offset / 7.0));
    int step = Pitch::staffOffsetToStep(offset);
    // Only an accidental on exactly this position alters the step, by the integer value of its
    // type.
    if (activeAccidental && activeAccidental->staffPosition == position)
        step += static_cast<int>(activeAccidental->accidentalType);
    return Pitch(step, pitchOctave);
}

std::unique_ptr<Clef> Clef::clone() const {
    // Delegating keeps model pointing at the original clef, never at another copy.
    if (model) return model->clone();
    auto copy = makeSameKind();
    copy->sourceGabc = sourceGabc;
    copy->sourceIndex = sourceIndex;
    copy->elementIndex = elementIndex;
    copy->model = const_cast<Clef*>(this);
    return copy;
}

void Clef::performLayout(ChantContext& ctxt) {
    // The accidental is laid out first because finishLayout builds its glyph from it.
    if (defaultAccidental) defaultAccidental->performLayout(ctxt);
    ChantNotationElement::performLayout(ctxt);
    auto glyph = std::make_unique<GlyphVisualizer>(ctxt, clefGlyph());
    glyph->setStaffPosition(ctxt, staffPosition);
    addVisualizer(std::move(glyph));
    finishLayout(ctxt);
}

void Clef::finishLayout(ChantContext& ctxt) {
    if (defaultAccidental) {
        auto glyph = defaultAccidental->createGlyphVisualizer(ctxt);
        // The clef's own glyph is the first visualizer of this layout.
        double clefRight = visualizers.empty() ? 0 : visualizers.front()->bounds.right();
        glyph->bounds.x += clefRight + ctxt.intraNeumeSpacing;
        addVisualizer(std::move(glyph));
    }
    ChantNotationElement::finishLayout(ctxt);
}

} // namespace neumora
