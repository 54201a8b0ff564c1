/*
 * Helps the line treat lyrics verse by verse. view turns a notation's owned lyrics into a list of
 * plain pointers, and mergeIn and mergeInArray combine several notations' lists slot by slot. The
 * remaining functions read edges and counts from such lists, except setNotation, which moves
 * lyrics into a notation's ownership.
 */
#include "model/LyricArray.h"

#include "model/ChantNotationElement.h"
#include "model/Lyric.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace neumora {

namespace {

bool hasText(const Lyric* lyric) {
    return lyric && !lyric->originalText.empty();
}

} // namespace

LyricArray::List LyricArray::view(const std::vector<std::unique_ptr<Lyric>>& lyrics) {
    List list;
    list.reserve(lyrics.size());
    for (const auto& lyric : lyrics)
        list.push_back(lyric.get());
    return list;
}

double LyricArray::getLeft(const List& list) {
    // A list of only null entries is not empty: it gives the largest double here and denorm_min
    // from getRight.
    if (list.empty()) return std::numeric_limits<double>::quiet_NaN();
    double left = std::numeric_limits<double>::max();
    for (const Lyric* lyric : list)
        if (lyric) left = std::min(left, lyric->getLeft());
    return left;
}

double LyricArray::getRight(const List& list, bool presumeConnectorNeeded) {
    if (list.empty()) return std::numeric_limits<double>::quiet_NaN();
    // The layout reads "no lyric" as this tiny positive edge, never as 0.
    double right = std::numeric_limits<double>::denorm_min();
    for (const Lyric* lyric : list) {
        if (!lyric) continue;
        double edge = lyric->getRight();
        // A connector the lyric may carry but does not yet is counted, so the edge reserves room
        // for it.
        if (presumeConnectorNeeded && lyric->allowsConnector() && !lyric->needsConnector)
            edge += lyric->getConnectorWidth();
        right = std::max(right, edge);
    }
    return right;
}

bool LyricArray::hasOnlyOneLyric(const List& list) {
    return std::count_if(list.begin(), list.end(), hasText) == 1;
}

int LyricArray::indexOfLyric(const List& list) {
    auto it = std::find_if(list.begin(), list.end(), hasText);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void LyricArray::mergeIn(List& list, const List& newLyrics) {
    for (size_t i = 0; i < newLyrics.size(); ++i) {
        if (i >= list.size()) list.resize(i + 1, nullptr);
        // Merging [A, null] with [B without text, C, D] keeps A, fills the empty slot with C and
        // grows the list for D, giving [A, C, D].
        if (hasText(newLyrics[i]) || !list[i]) list[i] = newLyrics[i];
    }
}

void LyricArray::mergeInArray(List& list, const std::vector<ChantNotationElement*>& notations) {
    for (const ChantNotationElement* notation : notations)
        if (notation) mergeIn(list, view(notation->lyrics));
}

void LyricArray::setNotation(std::vector<std::unique_ptr<Lyric>> list,
                             ChantNotationElement* notation) {
    // On a null notation, the lyrics are destroyed with the parameter as the exception leaves.
    if (!notation) throw std::logic_error("Lyrics given to no notation");
    for (auto& lyric : list)
        if (lyric) lyric->notation = notation;
    notation->lyrics = std::move(list);
}

} // namespace neumora
