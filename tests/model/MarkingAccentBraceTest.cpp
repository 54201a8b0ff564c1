/*
 * Checks where accents and brace points are placed relative to notes. Each note comes from
 * makeNote, a punctum at a given staff position and x in a preview context. Accents are laid out
 * with performLayout and checked by their reference point. Brace points are checked by the x at
 * which they attach on the line, including the case with no note.
 */
#include "PreviewContext.h"
#include "model/Markings.h"
#include "model/Note.h"
#include "model/SimpleNeumes.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace neumora;

namespace {

std::unique_ptr<Note> makeNote(ChantContext& ctxt, int position, double x) {
    auto note = std::make_unique<Note>();
    note->staffPosition = position;
    note->setGlyph(ctxt, GlyphCode::PunctumQuadratum);
    note->bounds.x = x;
    return note;
}

} // namespace

TEST(Accent, StandsOverTheStaffOrJustOverAHighNote) {
    auto ctxt = neumora::testing::makePreviewContext();
    struct Case {
        GlyphCode glyph;
        int position;
        int expected;
    };
    // The accent sits at max(4, position + 1) staff intervals. Notes at or below 3 get 4, a note
    // at 4 gets 5 and a note at 6 gets 7. Higher positions give more negative y, hence the minus
    // sign.
    const Case cases[] = {
        {GlyphCode::AcuteAccent, -3, 4}, {GlyphCode::AcuteAccent, 0, 4},
        {GlyphCode::GraveAccent, 3, 4},  {GlyphCode::Circle, 4, 5},
        {GlyphCode::Semicircle, 6, 7},
    };
    for (const auto& c : cases) {
        auto note = makeNote(*ctxt, c.position, 10);
        Accent accent(*ctxt, note.get(), c.glyph);
        accent.performLayout(*ctxt);
        EXPECT_EQ(accent.glyphCode, c.glyph);
        EXPECT_NEAR(accent.bounds.y + accent.origin.y, -c.expected * ctxt->staffInterval, 1e-9)
            << c.position;
        // bounds.x is the note's x plus half the accent glyph's scaled width.
        EXPECT_NEAR(accent.bounds.x, 10 + Glyphs::get(c.glyph).width * ctxt->glyphScaling / 2,
                    1e-9);
    }
}

TEST(Accent, RingIsCentredOverThePunctum) {
    auto ctxt = neumora::testing::makePreviewContext();
    auto note = makeNote(*ctxt, 0, 10);
    Accent accent(*ctxt, note.get(), GlyphCode::Circle);
    accent.performLayout(*ctxt);
    // The ring is drawn from its reference point over one glyph width.
    EXPECT_NEAR(accent.bounds.x + accent.origin.x, note->bounds.x, 1e-9);
}

TEST(BracePoint, AttachesToTheNoteEdgeInLineCoordinates) {
    auto ctxt = neumora::testing::makePreviewContext();
    Punctum neume;
    neume.addNote(makeNote(*ctxt, 0, 10));
    neume.addNote(makeNote(*ctxt, 1, 20));
    neume.bounds.x = 100;
    Note* first = neume.notes[0].get();
    Note* second = neume.notes[1].get();
    BracePoint left(first, true, BraceShape::RoundBrace, BraceAttachment::Left);
    BracePoint right(first, true, BraceShape::CurlyBrace, BraceAttachment::Right);
    // Attachments are in line coordinates. The neume's x 100 plus the note's x 10 gives 110 for
    // the left edge, and the right edge adds the note's width to reach 117. Passing second uses
    // that note's x 20 instead, giving 127.
    EXPECT_DOUBLE_EQ(left.getAttachmentX(), 110);
    EXPECT_DOUBLE_EQ(right.getAttachmentX(), 117);
    EXPECT_DOUBLE_EQ(right.getAttachmentX(second), 127);

    auto loose = makeNote(*ctxt, 0, 10);
    // With the flag false and no neume around it, the note's own x is used: 10 + 7 = 17.
    BracePoint alone(loose.get(), false, BraceShape::RoundBrace, BraceAttachment::Right);
    EXPECT_DOUBLE_EQ(alone.getAttachmentX(), 17);

    BracePoint none(nullptr, false, BraceShape::RoundBrace, BraceAttachment::Left);
    // A brace point without a note throws logic_error when asked for its x.
    EXPECT_THROW(none.getAttachmentX(), std::logic_error);
}
