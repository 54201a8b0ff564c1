/*
 * Tests for the text elements placed with the notes: a translation line or its "/" end marker,
 * italic text above the staff, and a choral sign centred on its note and kept off the staff. The
 * first two tests take widths from the preview context, where each character advances half the
 * font size. The choral sign placement test builds its own context, whose measurer returns the
 * same metrics for any text, so every expected position can be worked out by hand.
 */
#include "model/AboveLinesText.h"
#include "model/ChoralSign.h"
#include "model/TranslationText.h"

#include "PreviewContext.h"
#include "drawing/FixedTextMeasurer.h"
#include "model/Note.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace neumora;
using neumora::testing::makePreviewContext;

namespace {

// Every text is 4 wide, its ink 3 above and 1 below the baseline.
class FourWideMeasurer : public TextMeasurer {
public:
    TextMetrics measureText(std::u16string_view, const std::string&) override {
        return TextMetrics{4, true, 0, 3, 1};
    }
};

} // namespace

// The "/" source becomes a marker with no text, no spans and zero width, anchored at its end, yet
// it keeps its source index.
TEST(TranslationText, SlashIsAnEndMarker) {
    auto ctxt = makePreviewContext();
    TranslationText marker(*ctxt, u"/", nullptr, 12);
    EXPECT_TRUE(marker.isEndMarker);
    EXPECT_EQ(marker.text, u"");
    EXPECT_TRUE(marker.spans.empty());
    EXPECT_EQ(marker.textAnchor, "end");
    EXPECT_EQ(marker.bounds.width, 0);
    EXPECT_EQ(marker.sourceIndex, 12);

    TranslationText line(*ctxt, u"Lord", nullptr, 3);
    EXPECT_FALSE(line.isEndMarker);
    EXPECT_EQ(line.textAnchor, "start");
    EXPECT_EQ(line.getCssClasses(), "translation");
    ASSERT_EQ(line.spans.size(), 1u);
    EXPECT_EQ(*line.spans[0].properties.get("font-style"), "italic"); // the style's prefix
    // "Lord" is four characters, each advancing half of 12, so 4 × 6 = 24.
    EXPECT_DOUBLE_EQ(line.bounds.width, 24);                          // 12px
    EXPECT_DOUBLE_EQ(line.padding, 3.5);
}

TEST(AboveLinesText, IsItalicOverTheStaff) {
    auto ctxt = makePreviewContext();
    AboveLinesText text(*ctxt, u"Cantor", nullptr, 5);
    EXPECT_EQ(text.text, u"Cantor");
    EXPECT_EQ(*text.spans[0].properties.get("font-style"), "italic");
    EXPECT_EQ(text.getCssClasses(), "aboveLinesText");
    EXPECT_EQ(text.textAnchor, "start");
    EXPECT_DOUBLE_EQ(text.padding, 3.5);
    EXPECT_DOUBLE_EQ(text.bounds.width, 48); // 16px
}

TEST(ChoralSign, StandsClearOfTheStaffNextToItsNote) {
    struct Case {
        int staffPosition;
        MarkingPositionHint hint;
        double inkTop; // staff position of the top of the sign's ink
    };
    const Case cases[] = {
        {0, MarkingPositionHint::Default, 2.3}, {0, MarkingPositionHint::Above, 2.3},
        {1, MarkingPositionHint::Default, 2.6}, {-3, MarkingPositionHint::Above, -1.4},
        {0, MarkingPositionHint::Below, -1.7},  {1, MarkingPositionHint::Below, 0},
        {-2, MarkingPositionHint::Below, -3.7},
    };
    // With a staff interval of 7, one staff position is 7 pixels, so an expected ink top of 2.3
    // positions comes out at -16.1.
    ChantContext ctxt(std::make_shared<FourWideMeasurer>());
    ctxt.staffInterval = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.staffPosition << "," << static_cast<int>(c.hint));
        Note note;
        note.staffPosition = c.staffPosition;
        note.bounds = Rect(20, 0, 7, 7);
        ChoralSign sign(ctxt, u"t", &note, 0);
        sign.positionHint = c.hint;
        sign.performLayout(ctxt);
        EXPECT_DOUBLE_EQ(sign.bounds.x, 21.5); // a 4 wide sign centred on a 7 wide punctum
        // Staff positions count upwards and y counts downwards, hence the negation; bounds.y less
        // origin.y is where the ink begins.
        EXPECT_DOUBLE_EQ(sign.bounds.y - sign.origin.y, -c.inkTop * 7);
        EXPECT_DOUBLE_EQ(sign.origin.y, 3);
    }
}

TEST(ChoralSign, IsSetAtOneAndAHalfStaffIntervals) {
    auto ctxt = makePreviewContext();
    Note note;
    note.bounds = Rect(20, 0, 7, 7);
    ChoralSign sign(*ctxt, u"ps", &note, 0); // 10.5px: 10.5 wide, wider than the note
    sign.performLayout(*ctxt);
    EXPECT_DOUBLE_EQ(sign.bounds.width, 10.5);
    // The sign is wider than the 7 wide note, so it is not centred at 18.25 but starts at the
    // note's left edge, 20.
    EXPECT_DOUBLE_EQ(sign.bounds.x, 20);
    EXPECT_EQ(sign.getCssClasses(), "choralSign");

    ChoralSign orphan(*ctxt, u"t", nullptr, 0);
    // Without a note there is nothing to place the sign against, and layout throws.
    EXPECT_THROW(orphan.performLayout(*ctxt), std::logic_error);
}
