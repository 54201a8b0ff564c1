#include "layout/ChantLine.h"

#include "drawing/ChantContext.h"
#include "layout/FillingHelpers.h"
#include "model/ChantNotationElement.h"
#include "model/Custos.h"
#include "model/Dividers.h"
#include "model/Lyric.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace neumora {

namespace {

double rightWithTrailingSpace(const ChantNotationElement& notation) {
    return notation.bounds.right() + notation.calculatedTrailingSpace;
}

} // namespace

void ChantLine::justifyElements(ChantContext& ctxt, bool justify, CondensableSpaces& spaces) {
    if (numNotationsOnLine <= 0) return;
    ChantNotationElement* last = notationAt(numNotationsOnLine - 1);

    // A line that broke before a notation that wanted to stay with the next
    // one leaves a gap before the custos: close it, and shorten the hyphens
    // that would run into it.
    bool custosPulledIn = false;
    if (std::isfinite(staffRight) && custos && last->keepWithNext) {
        const double lastEdge = rightWithTrailingSpace(*last);
        const double gap = custos->bounds.x - lastEdge;
        if (gap > 0) {
            const double minWidth =
                lastLyrics.size() > 1 ? ctxt.intraNeumeSpacing : ctxt.minLyricWordSpacing;
            for (Lyric* lyric : lastLyrics) {
                if (!lyric || !lyric->allowsConnector()) continue;
                const double width = lyric->getConnectorWidth();
                if (width > ctxt.minLyricWordSpacing)
                    lyric->setConnectorWidth(std::max(width - gap, minWidth));
            }
            custos->bounds.x = lastEdge;
            custosPulledIn = true;
        }
    }

    const double freeSpace = getWhitespaceOnRight();
    if (!std::isfinite(freeSpace)) return;
    const bool spreading = freeSpace > 0;
    if (std::fabs(freeSpace) < 0.5 || (spreading && (!justify || toJustify.empty()))) return;

    // The amount by which the offset grows at each notation.
    double increment = 0;
    std::unordered_set<const ChantNotationElement*> places;
    std::unordered_map<const ChantNotationElement*, double> condensing;
    if (spreading) {
        increment = freeSpace / static_cast<double>(toJustify.size());
        places.insert(toJustify.begin(), toJustify.end());
    } else {
        double sum = 0;
        for (const auto& space : spaces.spaces)
            if (space.condensable > 0) sum += space.condensable;
        if (sum <= 0) return;
        // Never take more than the condensable spaces give back: a notation
        // too wide for any line would otherwise be pushed over its
        // neighbours and off the left of the staff.
        const double factor = std::max(freeSpace / sum, -1.0);
        for (const auto& space : spaces.spaces)
            if (space.condensable > 0) condensing[space.notation] += factor * space.condensable;
    }

    double offset = 0;
    // Increments of places that follow a no-width notation wait for the end
    // of the group, so that the group moves as one.
    double pending = 0;
    const ChantNotationElement* previous = nullptr;
    for (int i = 0; i < numNotationsOnLine; ++i) {
        ChantNotationElement* notation = notationAt(i);
        if (isRunningText(i)) continue;
        auto* sourceCustos = dynamic_cast<Custos*>(notation);

        if (spreading && sourceCustos && notation->hasLyrics()) {
            // A custos with a syllable goes as far right as its syllable lets it.
            const double lyricsRight = LyricArray::getRight(LyricArray::view(notation->lyrics));
            notation->bounds.x = std::min(notation->bounds.x + (staffRight - lyricsRight),
                                          staffRight - notation->bounds.width);
            offset += increment;
            previous = notation;
            continue;
        }

        if (spreading) {
            const bool afterNoWidth = previous && previous->hasNoWidth;
            if (!afterNoWidth) {
                offset += pending;
                pending = 0;
            }
            if (places.count(notation)) {
                if (afterNoWidth)
                    pending += increment;
                else
                    offset += increment;
            }
        } else {
            auto found = condensing.find(notation);
            if (found != condensing.end()) offset += found->second;
        }

        if (spreading && sourceCustos) {
            const double limit = staffRight - notation->bounds.width;
            const double x = notation->bounds.x;
            notation->bounds.x = std::max(x, std::min(x + offset, limit));
        } else {
            notation->bounds.x += offset;
        }
        previous = notation;
    }

    if (custosPulledIn) custos->bounds.x = rightWithTrailingSpace(*last);
}

void ChantLine::centerDividers() {
    const int count = numNotationsBeforeRunningText();
    for (int i = 0; i < count; ++i) {
        ChantNotationElement* divider = notationAt(i);
        if (!divider->isDivider()) continue;

        int leftIndex = i - 1;
        // Running text is set under the staff from its left end: a bar
        // before it ends the staff's notations as the line's last one does.
        ChantNotationElement* right = i + 1 < count ? notationAt(i + 1) : custos;
        if (right && leftIndex >= 0 && notationAt(leftIndex) == right) {
            // The custos stands right before the divider at the end of the line.
            --leftIndex;
            custos->bounds.x = staffRight - custos->bounds.width;
        }
        ChantNotationElement* left = leftIndex >= 0 ? notationAt(leftIndex) : nullptr;

        if (!right) {
            if (justify && (dynamic_cast<DoubleBar*>(divider) || dynamic_cast<FullBar*>(divider)))
                divider->bounds.x = staffRight - divider->bounds.width;
            continue;
        }
        if (!left) continue;

        double leftPoint = left->bounds.right();
        if (filling::isTextOnly(left)) {
            // A syllable without notes does not bound the bar: the last
            // notes before it do.
            leftPoint = 0;
            for (int k = leftIndex - 1; k >= 0; --k) {
                if (!filling::isTextOnly(notationAt(k))) {
                    leftPoint = notationAt(k)->bounds.right();
                    break;
                }
            }
        }
        double rightPoint = right->bounds.x;
        const Lyric* rightLyric = right->lyrics.empty() ? nullptr : right->lyrics.front().get();
        if (filling::isTextOnly(right) && rightLyric) rightPoint = rightLyric->getLeft();
        if (leftPoint == 0) continue;

        const double x = (leftPoint + rightPoint - divider->bounds.width) / 2;
        const double shift = x - divider->bounds.x;
        divider->bounds.x = x;
        // The divider's syllable stays where the filling put it.
        for (auto& lyric : divider->lyrics) {
            if (!lyric) continue;
            lyric->bounds.x -= shift;
            lyric->needsLayout = true;
        }
    }
}

} // namespace neumora
