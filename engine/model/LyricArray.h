#pragma once

#include <memory>
#include <vector>

namespace neumora {

class ChantNotationElement;
class Lyric;

// Operations on the lyrics of one notation, one entry per verse (an entry
// may be null). The line gathers the lyrics of several notations into lists
// that it does not own, so the operations work on plain pointers.
class LyricArray {
public:
    using List = std::vector<Lyric*>;

    LyricArray() = delete;

    // A non-owning view of a notation's lyrics.
    static List view(const std::vector<std::unique_ptr<Lyric>>& lyrics);

    // Left and right edges on the line over the present lyrics; not a number
    // for an empty list. presumeConnectorNeeded counts the connector of a
    // lyric that allows one and does not carry it yet.
    static double getLeft(const List& list);
    static double getRight(const List& list, bool presumeConnectorNeeded = false);
    static bool hasOnlyOneLyric(const List& list);
    // The first verse that has text, or -1.
    static int indexOfLyric(const List& list);
    // Each new lyric with text, or one for a verse the list lacks, takes its
    // verse's place.
    static void mergeIn(List& list, const List& newLyrics);
    static void mergeInArray(List& list, const std::vector<ChantNotationElement*>& notations);
    // The notation takes the lyrics (its old ones are dropped) and becomes
    // their notation.
    static void setNotation(std::vector<std::unique_ptr<Lyric>> list,
                            ChantNotationElement* notation);
};

} // namespace neumora
