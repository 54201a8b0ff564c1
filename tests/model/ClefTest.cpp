/*
 * Checks clefs made by makeClef or Clef::defaultClef. It tests that staff positions turn into
 * pitches and back, that an active accidental changes only its own position, that clones of clones
 * point at the first clef, and that a clef with a default flat lays out two glyphs. Each test
 * builds its own clef, so no state carries between tests. The active accidental is a raw pointer
 * to a local object and is cleared by resetAccidentals before that object goes out of scope.
 */
#include "PreviewContext.h"
#include "core/Step.h"
#include "drawing/GlyphVisualizer.h"
#include "model/Accidental.h"
#include "model/DoClef.h"
#include "model/FaClef.h"

#include <gtest/gtest.h>

using namespace neumora;

namespace {

struct PitchCase {
    const char* clef;
    int staffPosition;
    int step;
    int octave;
};

// Maps the three names used by the cases to clefs. The first constructor argument is the clef's
// staff position, as the clone test's staffPosition check shows. Any other name gives nullptr, so
// every case must use one of these names.
std::unique_ptr<Clef> makeClef(const std::string& name) {
    if (name == "c4") return std::make_unique<DoClef>(3, 2);
    if (name == "f3") return std::make_unique<FaClef>(1, 2);
    // cb3 has a flat at position 0, so position 0 reads as Te while position 7, an octave higher,
    // still reads as Ti.
    if (name == "cb3")
        return std::make_unique<DoClef>(1, 2,
                                        std::make_shared<Accidental>(0, AccidentalType::Flat));
    return nullptr;
}

} // namespace

TEST(Clef, TurnsStaffPositionsIntoPitchesAndBack) {
    const PitchCase cases[] = {
        {"c4", 3, Step::Do, 2},  {"c4", 0, Step::So, 1},  {"c4", 2, Step::Ti, 1},
        {"c4", -6, Step::La, 0}, {"f3", 1, Step::Fa, 2},  {"f3", -2, Step::Do, 2},
        {"f3", 5, Step::Do, 3},  {"cb3", 0, Step::Te, 1}, {"cb3", 7, Step::Ti, 2},
    };
    for (const auto& c : cases) {
        auto clef = makeClef(c.clef);
        // Each pitch is read back with pitchToStaffPosition, so the mapping must round-trip,
        // including negative positions such as -6 under c4.
        Pitch pitch = clef->staffPositionToPitch(c.staffPosition);
        EXPECT_EQ(pitch.step, c.step) << c.clef << " " << c.staffPosition;
        EXPECT_EQ(pitch.octave, c.octave) << c.clef << " " << c.staffPosition;
        EXPECT_EQ(clef->pitchToStaffPosition(pitch), c.staffPosition)
            << c.clef << " " << c.staffPosition;
    }
}

TEST(Clef, AnActiveAccidentalActsOnItsOwnPositionAndKeepsTheNoteThere) {
    struct Case {
        int accidentalPosition;
        AccidentalType type;
        int staffPosition;
        int pitch; // toInt under c4
    };
    const Case cases[] = {
        {2, AccidentalType::Flat, 2, 22},
        {2, AccidentalType::Flat, 9, 35}, // not the same note an octave up
        {2, AccidentalType::Natural, 2, 23},
        {2, AccidentalType::Sharp, 2, 24}, // Ti sharp: step 12
        {3, AccidentalType::Flat, 3, 23},  // Do flat: step -1
        {3, AccidentalType::Flat, 2, 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.accidentalPosition << " " << c.staffPosition);
        // Each case gets a fresh default clef, so one case's accidental cannot leak into the next.
        auto clef = Clef::defaultClef();
        Accidental accidental(c.accidentalPosition, c.type);
        clef->activeAccidental = &accidental;
        const Pitch pitch = clef->staffPositionToPitch(c.staffPosition);
        // Position 2 gives 23 with a natural, 22 with a flat and 24 with a sharp. Position 9 with
        // the flat at 2 gives 35, which is 23 plus one octave of 12, so the flat does not reach
        // the octave.
        EXPECT_EQ(pitch.toInt(), c.pitch);
        // Do flat at 3 gives 23, the same value as Ti natural at 2. Yet the position read back
        // stays 3, so the reverse mapping keeps the accidental's own position.
        EXPECT_EQ(clef->pitchToStaffPosition(pitch), c.staffPosition);
        // The pointer must be cleared here because the local Accidental is destroyed at the end of
        // this iteration.
        clef->resetAccidentals();
        EXPECT_EQ(clef->activeAccidental, nullptr);
    }
}

TEST(Clef, CopiesOfCopiesCopyTheFirstClef) {
    auto flat = std::make_shared<Accidental>(0, AccidentalType::Flat);
    FaClef original(1, 2, flat);
    original.sourceIndex = 12;
    original.sourceGabc = u"f3";
    auto copy = original.clone();
    auto copyOfCopy = copy->clone();
    for (Clef* clef : {copy.get(), copyOfCopy.get()}) {
        EXPECT_STREQ(clef->className(), "FaClef");
        // Both the copy and the copy of the copy point model at the original, not at the clef they
        // were cloned from.
        EXPECT_EQ(clef->model, &original);
        EXPECT_EQ(clef->defaultAccidental, flat); // shared, not copied
        EXPECT_EQ(clef->staffPosition, 1);
        EXPECT_EQ(clef->sourceIndex, 12);
        EXPECT_EQ(clef->sourceGabc, u"f3");
    }
}

TEST(Clef, DrawsItsFlatBesideTheClefGlyph) {
    auto ctxt = neumora::testing::makePreviewContext();
    DoClef clef(1, 2, std::make_shared<Accidental>(0, AccidentalType::Flat));
    clef.performLayout(*ctxt);
    // There must be exactly two visualizers, clef glyph first and flat second. The static casts
    // rely on both being GlyphVisualizer.
    ASSERT_EQ(clef.visualizers.size(), 2u);
    auto* clefGlyph = static_cast<GlyphVisualizer*>(clef.visualizers[0]);
    auto* flatGlyph = static_cast<GlyphVisualizer*>(clef.visualizers[1]);
    EXPECT_EQ(clefGlyph->glyphCode, GlyphCode::DoClef);
    EXPECT_EQ(flatGlyph->glyphCode, GlyphCode::Flat);
    // The flat starts one intraNeumeSpacing right of the clef glyph.
    EXPECT_DOUBLE_EQ(flatGlyph->bounds.x, clefGlyph->bounds.right() + ctxt->intraNeumeSpacing);
    // The clef's own bounds end where the flat ends.
    EXPECT_DOUBLE_EQ(clef.bounds.right(), flatGlyph->bounds.right());
    EXPECT_FALSE(clef.needsLayout);
}
