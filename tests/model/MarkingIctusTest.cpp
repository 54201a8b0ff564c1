/*
 * Checks where Ictus::performLayout puts its stroke for one note at x 10: which vertical episema
 * glyph it takes, the staff position it aims for, the shift from that target, and how far it sits
 * from the note's left edge. Each case builds a Punctum, may add a ledger line and a horizontal
 * episema, then attaches the ictus, sets its hint and lays it out.
 */
#include "NeumeTestSupport.h"
#include "PreviewContext.h"
#include "model/Markings.h"
#include "model/Note.h"
#include "model/SimpleNeumes.h"

#include <gtest/gtest.h>

#include <optional>

using namespace neumora;
using neumora::testing::addPlacedNote;

// Where the stroke's reference point lands: its target position, moved by a
// shift (in staff intervals, downwards positive), and how far right of the
// note's left edge.
TEST(Ictus, PlacementAvoidsLinesAndEpisemata) {
    auto ctxt = neumora::testing::makePreviewContext();
    const double si = ctxt->staffInterval;
    const auto quad = GlyphCode::PunctumQuadratum, diamond = GlyphCode::PunctumInclinatum;
    const auto deflt = MarkingPositionHint::Default, above = MarkingPositionHint::Above,
               below = MarkingPositionHint::Below;
    const auto up = GlyphCode::VerticalEpisemaAbove, down = GlyphCode::VerticalEpisemaBelow;
    struct Case {
        const char* name;
        GlyphCode noteGlyph;
        int position;
        MarkingPositionHint hint;
        std::optional<MarkingPositionHint> episema;
        std::optional<int> ledgerLine;
        GlyphCode glyph;
        int target;
        double shift;
        double offset;
    };
    // In the first case a square at 2 with the Default hint takes the below glyph, aims for
    // position 1 and shifts 0.3 down. Its reference point therefore lies at (−1 + 0.3)·7 = −4.9,
    // and 3.5 right of the edge, the note's middle. An episema on the same side raises the shift
    // to 0.7, and a Default episema counts as above.
    const Case cases[] = {
        {"default goes below onto the line", quad, 2, deflt, {}, {}, down, 1, 0.3, 3.5},
        {"explicit below", quad, 2, below, {}, {}, down, 1, 0.3, 3.5},
        {"below into a space moves towards the note", quad, 1, deflt, {}, {}, down, 0, -0.2, 3.5},
        {"above into a space", quad, 3, above, {}, {}, up, 4, 0.2, 3.5},
        {"above onto a ledger line", quad, 4, above, {}, 5, up, 5, -0.3, 3.5},
        {"above with no ledger line there", quad, 4, above, {}, {}, up, 5, 0.2, 3.5},
        {"diamond onto a line", diamond, 0, deflt, {}, {}, down, -1, 0.3, 3.5},
        {"diamond into a space", diamond, 1, deflt, {}, {}, down, 0, 0.1, 3.5},
        {"episema on the same side", quad, 2, deflt, below, {}, down, 1, 0.7, 3.5},
        {"default episema is above: no clash below", quad, 2, deflt, deflt, {}, down, 1, 0.3, 3.5},
        {"default episema clashes with an ictus above",
         quad,
         1,
         above,
         deflt,
         {},
         up,
         2,
         -0.2,
         3.5},
        {"diamond with an episema on the same side",
         diamond,
         1,
         deflt,
         below,
         {},
         down,
         0,
         0.2,
         3.5},
        {"swash: half an interval in",
         GlyphCode::Porrectus2,
         2,
         deflt,
         {},
         {},
         down,
         1,
         0.3,
         si / 2},
        {"swash end note: half an interval back",
         GlyphCode::None,
         0,
         deflt,
         {},
         {},
         down,
         -1,
         0.3,
         -si / 2},
    };
    for (const auto& c : cases) {
        Punctum neume;
        Note& note = addPlacedNote(neume, *ctxt, c.position, 10, c.noteGlyph);
        if (c.ledgerLine) neume.ledgerLines.push_back({&note, &note, *c.ledgerLine});
        // The episema is attached before the ictus is laid out, because where the ictus goes
        // depends on the note's episemata on its side.
        if (c.episema) {
            note.editMarks().episemata.push_back(std::make_unique<HorizontalEpisema>(&note));
            note.marks().episemata.back()->positionHint = *c.episema;
        }
        // The ictus takes the context and its note when it is made. Its hint is set after that and
        // before performLayout reads it.
        note.editMarks().ictus = std::make_unique<Ictus>(*ctxt, &note);
        Ictus& ictus = *note.marks().ictus;
        ictus.positionHint = c.hint;
        ictus.performLayout(*ctxt);
        EXPECT_EQ(ictus.glyphCode, c.glyph) << c.name;
        // The reference point is bounds plus origin. Since drawing y grows downwards, the expected
        // value is the target's y, −target·si, moved by shift·si.
        EXPECT_NEAR(ictus.bounds.y + ictus.origin.y, (-c.target + c.shift) * si, 1e-9) << c.name;
        EXPECT_NEAR(ictus.bounds.x + ictus.origin.x, 10 + c.offset, 1e-9) << c.name;
    }
}
