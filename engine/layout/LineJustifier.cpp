/*
 * Moves the notations of a filled line sideways so that they meet the staff's right end, then
 * centres each divider between its neighbours. justifyElements runs first: it sets the custos
 * against the last notation, then either shares the free space among the places or takes the
 * overflow back from the recorded gaps, and then moves every notation that is not running text.
 * The moving pass shares increment_, places_, condensing_, offset_, pending_ and previous_ with
 * the share and take-back steps. centerDividers reads only the positions that result.
 */
#include "layout/LineJustifier.h"

#include "drawing/ChantContext.h"
#include "layout/ChantLine.h"
#include "layout/FillingHelpers.h"
#include "model/ChantNotationElement.h"
#include "model/Custos.h"
#include "model/Dividers.h"
#include "model/Lyric.h"

#include <algorithm>
#include <cmath>

namespace neumora {

namespace {

double rightWithTrailingSpace(const ChantNotationElement& notation) {
    return notation.bounds.right() + notation.calculatedTrailingSpace;
}

} // namespace

LineJustifier::LineJustifier(ChantLine& line) : line_(line) {}

void LineJustifier::justifyElements(const ChantContext& ctxt, bool justify,
                                    CondensableSpaces& spaces) {
    if (line_.numNotationsOnLine <= 0) return;
    // The last notation is taken before anything moves, so its right edge can be measured again
    // after the pass.
    const ChantNotationElement& last = *line_.notationAt(line_.numNotationsOnLine - 1);
    // The custos is pulled in before the free space is measured, so the space it left behind
    // counts as free.
    const bool custosPulledIn = pullCustosIn(ctxt, last);

    const double freeSpace = line_.getWhitespaceOnRight();
    if (!std::isfinite(freeSpace)) return;
    spreading_ = freeSpace > 0;
    // Less than half a unit of slack or overflow is left as it is. A line with room to spare moves
    // only when justifying is asked for and there are places to receive the room.
    if (std::fabs(freeSpace) < 0.5 || (spreading_ && (!justify || line_.toJustify.empty()))) return;
    if (spreading_)
        shareOutSpace(freeSpace);
    else if (!takeBackSpace(freeSpace, spaces))
        return;

    // The running offset starts again for each pass, and the pass runs from the line's left end.
    offset_ = 0;
    pending_ = 0;
    previous_ = nullptr;
    for (int i = 0; i < line_.numNotationsOnLine; ++i)
        if (!line_.isRunningText(i)) moveNotation(*line_.notationAt(i));

    // The last notation has moved, so the custos is set against it again at its new position.
    if (custosPulledIn) line_.custos->bounds.x = rightWithTrailingSpace(last);
}

bool LineJustifier::pullCustosIn(const ChantContext& ctxt, const ChantNotationElement& last) {
    Custos* custos = line_.custos;
    if (!std::isfinite(line_.staffRight) || !custos || !last.keepWithNext) return false;
    const double lastEdge = rightWithTrailingSpace(last);
    // The custos has to stand strictly right of the last notation and its trailing space for
    // anything to be closed.
    const double gap = custos->bounds.x - lastEdge;
    if (!(gap > 0)) return false;
    // The hyphens that would run into the gap are shortened with it.
    const double minWidth =
        line_.lastLyrics.size() > 1 ? ctxt.intraNeumeSpacing : ctxt.minLyricWordSpacing;
    for (Lyric* lyric : line_.lastLyrics) {
        if (!lyric || !lyric->allowsConnector()) continue;
        const double width = lyric->getConnectorWidth();
        // For example, a hyphen 14 wide with a gap of 10 and a minimum of 6 becomes 6; with a gap
        // of 4 it becomes 10.
        if (width > ctxt.minLyricWordSpacing)
            lyric->setConnectorWidth(std::max(width - gap, minWidth));
    }
    custos->bounds.x = lastEdge;
    return true;
}

void LineJustifier::shareOutSpace(double freeSpace) {
    // For example, 30 units free over 3 places gives each place 10, so the third place and
    // everything after it move 30.
    increment_ = freeSpace / static_cast<double>(line_.toJustify.size());
    places_.insert(line_.toJustify.begin(), line_.toJustify.end());
}

bool LineJustifier::takeBackSpace(double freeSpace, const CondensableSpaces& spaces) {
    double sum = 0;
    for (const auto& space : spaces.spaces)
        if (space.condensable > 0) sum += space.condensable;
    if (sum <= 0) return false;
    // Never take more than the condensable spaces give back: a notation too
    // wide for any line would otherwise be pushed over its neighbours and
    // off the left of the staff.
    const double factor = std::max(freeSpace / sum, -1.0);
    for (const auto& space : spaces.spaces)
        if (space.condensable > 0) condensing_[space.notation] += factor * space.condensable;
    return true;
}

void LineJustifier::moveNotation(ChantNotationElement& notation) {
    const double staffRight = line_.staffRight;
    const bool sourceCustos = dynamic_cast<Custos*>(&notation) != nullptr;
    if (spreading_ && sourceCustos && notation.hasLyrics()) {
        // A custos with a syllable goes as far right as its syllable lets it.
        const double lyricsRight = LyricArray::getRight(LyricArray::view(notation.lyrics));
        // The custos moves right by the room its syllable leaves before the staff end, but never
        // so far that it passes the staff end itself.
        notation.bounds.x = std::min(notation.bounds.x + (staffRight - lyricsRight),
                                     staffRight - notation.bounds.width);
        // The offset still grows here, so the notations after the custos keep their share.
        offset_ += increment_;
        previous_ = &notation;
        return;
    }

    if (spreading_) {
        const bool afterNoWidth = previous_ && previous_->hasNoWidth;
        if (!afterNoWidth) {
            offset_ += pending_;
            pending_ = 0;
        }
        // After a no-width notation the increment waits in pending_. It is added to the offset
        // only once a notation follows one that has width, so that a whole group moves by a single
        // amount.
        if (places_.count(&notation)) (afterNoWidth ? pending_ : offset_) += increment_;
    } else {
        auto found = condensing_.find(&notation);
        // The amounts are negative, so the offset shrinks along the line, and each notation moves
        // back by the sum of every gap before it.
        if (found != condensing_.end()) offset_ += found->second;
    }

    if (spreading_ && sourceCustos) {
        const double limit = staffRight - notation.bounds.width;
        const double x = notation.bounds.x;
        // A custos moves right by the offset but stays within the staff, and it never moves left
        // of where it stood.
        notation.bounds.x = std::max(x, std::min(x + offset_, limit));
    } else {
        notation.bounds.x += offset_;
    }
    previous_ = &notation;
}

void LineJustifier::centerDividers() {
    const int count = line_.numNotationsBeforeRunningText();
    for (int i = 0; i < count; ++i)
        if (line_.notationAt(i)->isDivider()) centerDivider(i, count);
}

void LineJustifier::centerDivider(int i, int count) {
    ChantNotationElement* divider = line_.notationAt(i);
    Custos* custos = line_.custos;
    const double staffRight = line_.staffRight;
    int leftIndex = i - 1;
    // Running text is set under the staff from its left end: a bar before
    // it ends the staff's notations as the line's last one does.
    ChantNotationElement* right = i + 1 < count ? line_.notationAt(i + 1) : custos;
    if (right && leftIndex >= 0 && line_.notationAt(leftIndex) == right) {
        // The custos stands right before the divider at the end of the line.
        --leftIndex;
        custos->bounds.x = staffRight - custos->bounds.width;
    }
    const ChantNotationElement* left = leftIndex >= 0 ? line_.notationAt(leftIndex) : nullptr;

    if (!right) {
        if (line_.justify && (dynamic_cast<DoubleBar*>(divider) || dynamic_cast<FullBar*>(divider)))
            divider->bounds.x = staffRight - divider->bounds.width;
        return;
    }
    if (!left) return;

    const double leftEdge = leftPoint(leftIndex);
    double rightPoint = right->bounds.x;
    const Lyric* rightLyric = right->lyrics.empty() ? nullptr : right->lyrics.front().get();
    if (filling::isTextOnly(right) && rightLyric) rightPoint = rightLyric->getLeft();
    // Zero from leftPoint means only syllables without notes stand to the left, so there is
    // nothing to centre between.
    if (leftEdge == 0) return;

    // For example, notes ending at 100, a right neighbour starting at 140 and a divider 6 wide
    // give x = 117, which leaves 17 on each side.
    const double x = (leftEdge + rightPoint - divider->bounds.width) / 2;
    const double shift = x - divider->bounds.x;
    divider->bounds.x = x;
    // The divider's syllable stays where the filling put it.
    for (auto& lyric : divider->lyrics) {
        if (!lyric) continue;
        lyric->bounds.x -= shift;
        lyric->needsLayout = true;
    }
}

double LineJustifier::leftPoint(int leftIndex) const {
    const ChantNotationElement* left = line_.notationAt(leftIndex);
    if (!filling::isTextOnly(left)) return left->bounds.right();
    // A syllable without notes does not bound the bar: the last notes
    // before it do.
    for (int k = leftIndex - 1; k >= 0; --k)
        if (!filling::isTextOnly(line_.notationAt(k))) return line_.notationAt(k)->bounds.right();
    // Zero is returned when every notation back to the line's start is text only.
    return 0;
}

} // namespace neumora
