/*
 * Places the horizontal episema of one note and draws it as a rectangle. performLayout reads the
 * note's laid-out bounds and glyph and picks a height in staff intervals, clear of the lines, for
 * a mark above or below. It then sets the width and x from the glyph kind and the alignment.
 * createSvgNode only copies the resulting bounds, so layout must run first.
 */
#include "model/HorizontalEpisema.h"

#include "drawing/GlyphVisualizer.h"
#include "model/Neume.h"
#include "model/Note.h"

#include <cmath>
#include <optional>

namespace neumora {

namespace {

// A note without a glyph visualizer reads as None, the case treated below as the end note of a
// swash.
GlyphCode glyphOf(const Note& note) {
    return note.glyphVisualizer ? note.glyphVisualizer->glyphCode : GlyphCode::None;
}

bool isSwash(GlyphCode code) {
    return code == GlyphCode::Porrectus1 || code == GlyphCode::Porrectus2 ||
           code == GlyphCode::Porrectus3 || code == GlyphCode::Porrectus4;
}

// True for a whole number of odd magnitude: -3 and 3 pass, while 2 and 3.5 do not.
bool isOddWhole(double s) {
    return s == std::floor(s) && std::fmod(std::fabs(s), 2) == 1;
}

// A diamond right after a diamond one step higher: the two overlap, so the
// bar covers only the visible part.
bool isShortenedDiamond(const Note& note) {
    if (glyphOf(note) != GlyphCode::PunctumInclinatum || !note.neume) return false;
    const auto& notes = note.neume->notes;
    // Starts at 1 because the first note has no predecessor.
    for (size_t i = 1; i < notes.size(); ++i) {
        if (notes[i].get() != &note) continue;
        const Note& previous = *notes[i - 1];
        return glyphOf(previous) == GlyphCode::PunctumInclinatum &&
               previous.staffPosition == note.staffPosition + 1;
    }
    return false;
}

} // namespace

void HorizontalEpisema::performLayout(ChantContext& ctxt) {
    const double si = ctxt.staffInterval;
    const double d = 0.25 * si;
    const GlyphCode code = glyphOf(*note);
    std::optional<int> ledger;
    if (note->neume && !note->neume->ledgerLines.empty())
        ledger = note->neume->ledgerLines.front().staffPosition;

    // s is a height in staff intervals (y / SI); the bar is kept in a space,
    // off the staff and ledger lines.
    double s;
    if (positionHint == MarkingPositionHint::Below) {
        double y = note->bounds.bottom() + d;
        if (code == GlyphCode::None) y += si / 2;
        s = std::ceil(y / si);
        if (std::fmod(s, 2) == 0) {
            s = (s + 0.75 + (y - d) / si) / 2;
        } else {
            // With si 10 and a bottom of 22, y is 24.5 and s is 3, which is odd. This formula
            // gives (2*4+1)/3 = 3, a whole odd value, so s then moves by 2/3 to about 3.67.
            s = (2 * std::ceil(1.5 * y / si - 0.5) + 1) / 3;
            if (isOddWhole(s)) s += (std::fabs(s) < 4 || ledger == -s) ? 2.0 / 3 : 1.0 / 3;
        }
    } else {
        double y = note->bounds.y - d;
        s = std::floor(y / si);
        if (std::fmod(s, 2) == 0) {
            s = (s - 0.75 + (y + d) / si) / 2;
        } else {
            s = (2 * std::floor(1.5 * y / si - 0.5) + 1) / 3;
            if (isOddWhole(s)) s -= (std::fabs(s) < 4 || ledger == -s) ? 2.0 / 3 : 1.0 / 3;
        }
    }

    double x = note->bounds.x;
    double w = note->bounds.width;
    if (isSwash(code)) {
        w = si;
    } else if (code == GlyphCode::None) {
        // The end note of a swash: the bar sits at the end of the swash.
        w = si;
        x -= si;
    } else if (isShortenedDiamond(*note)) {
        // Keeps two thirds of the width, shifted by half of that new width to skip the overlapped
        // part.
        w = note->bounds.width * 2 / 3;
        x += w / 2;
    } else if (code == GlyphCode::PunctumInclinatumLiquescent) {
        w = note->bounds.width * 2 / 3;
        x += w / 4;
    }

    switch (alignment) {
    case HorizontalEpisemaAlignment::Left:
        // Each non-default alignment keeps 80% of the width, offset by 0, 0.1 or 0.2 of it: for a
        // width of 10, Center spans x+1 to x+9.
        w *= 0.8;
        break;
    case HorizontalEpisemaAlignment::Center:
        x += 0.1 * w;
        w *= 0.8;
        break;
    case HorizontalEpisemaAlignment::Right:
        x += 0.2 * w;
        w *= 0.8;
        break;
    case HorizontalEpisemaAlignment::Default:
        break;
    }

    // The bar is centred vertically on s staff intervals and is one line weight tall.
    bounds = Rect(x, s * si - ctxt.episemaLineWeight / 2, w, ctxt.episemaLineWeight);
    origin = Point{0, 0};
}

SvgNodePtr HorizontalEpisema::createSvgNode(ChantContext& ctxt) {
    return createNode("rect", {{"x", bounds.x},
                               {"y", bounds.y},
                               {"width", bounds.width},
                               {"height", bounds.height},
                               {"fill", ctxt.neumeLineColor},
                               {"class", "horizontalEpisema"}});
}

} // namespace neumora
