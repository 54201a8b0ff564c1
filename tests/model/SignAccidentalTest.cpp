/*
 * Checks that each accidental type lays out a single glyph of its own code with its baseline at
 * its staff position, that createGlyphVisualizer agrees, and that an accidental counts as one and
 * keeps with the next element.
 */
#include "PreviewContext.h"
#include "drawing/GlyphVisualizer.h"
#include "model/Accidental.h"

#include <gtest/gtest.h>

using namespace neumora;

TEST(Accidental, GlyphAtItsStaffPosition) {
    auto ctxt = neumora::testing::makePreviewContext();
    struct Case {
        AccidentalType type;
        int position;
        GlyphCode glyph;
    };
    const Case cases[] = {
        {AccidentalType::Flat, 0, GlyphCode::Flat},
        {AccidentalType::Natural, 2, GlyphCode::Natural},
        {AccidentalType::Sharp, -1, GlyphCode::Sharp},
    };
    for (const auto& c : cases) {
        Accidental accidental(c.position, c.type);
        accidental.performLayout(*ctxt);
        ASSERT_EQ(accidental.visualizers.size(), 1u);
        const auto& glyph = *static_cast<const GlyphVisualizer*>(accidental.visualizers[0]);
        EXPECT_EQ(glyph.glyphCode, c.glyph);
        // The baseline is bounds.y plus origin.y; y grows downward, so position 2 lies two staff
        // intervals above zero.
        EXPECT_DOUBLE_EQ(glyph.bounds.y + glyph.origin.y, -c.position * ctxt->staffInterval);
        EXPECT_EQ(accidental.createGlyphVisualizer(*ctxt)->glyphCode, c.glyph);
        EXPECT_TRUE(accidental.isAccidental());
        EXPECT_TRUE(accidental.keepWithNext);
    }
}
