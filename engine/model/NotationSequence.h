#pragma once

#include <cstddef>
#include <vector>

namespace neumora {

class ChantNotationElement;
class Clef;

// The notations of a score in reading order, as its elements see them while
// they are laid out. Some kinds are drawn after their neighbours: an oriscus
// turns towards the next note and a custos shows it, both read under the
// clef in force; a neume written joined to the one before hangs no stem; a
// mora keeps level with the note after it. An element finds its sequence in
// ChantNotationElement::score and its place in notationIndex, so that no
// layout has to say where it stands.
//
// A sequence may be read a piece at a time: it reads on whenever something
// after what it holds is asked for, and lets go of what lies behind once
// nothing asks for it any more (its slots then hold null).
class NotationSequence {
public:
    virtual ~NotationSequence() = default;

    // Every notation in order (a score leaves out the clef that opens it).
    std::vector<ChantNotationElement*> notations;
    // The clef in force before any clef among the notations.
    Clef* startingClef = nullptr;

    // Gives every notation this sequence and its place in it, and notes the
    // clef in force at each; whoever changes the notations or the starting
    // clef calls it again.
    void indexNotations();

    // The notation at index; null outside the sequence.
    ChantNotationElement* notationAt(int index);
    // The first neume after index that takes room; null when there is none.
    ChantNotationElement* nextNeume(int index);
    // The clef in force at index: the last clef at or before it, or the
    // starting clef.
    Clef* clefAt(int index);

protected:
    // Indexes the notations from first on, those before being indexed.
    void indexNotationsFrom(size_t first);
    // Reads on, when the sequence is read a piece at a time, until it holds
    // the notation at index and the one after it (which may still change
    // it), or its text is done.
    virtual void reach(size_t) {}
    // Whether no notation will come after those held.
    virtual bool complete() const { return false; }

    // The first index at or after from whose notation passes test, or -1;
    // each answer is kept for the stretch it was searched over, so that
    // asking at each of many places in a long stretch without such a
    // notation crosses it once. Only places at or after those asked about
    // are looked at: the sequence may have let go of those before.
    class NextIndex {
    public:
        void clear() { found_.clear(); }
        template <class Test> int find(NotationSequence& sequence, size_t from, Test test) {
            if (from < found_.size() && found_[from] != unknown) return found_[from];
            size_t end = from;
            int answer = -1;
            while (true) {
                if (end < found_.size() && found_[end] != unknown) {
                    answer = found_[end];
                    break;
                }
                sequence.reach(end);
                if (end >= sequence.notations.size()) {
                    // Nothing more may come yet: the answer is not kept.
                    if (!sequence.complete()) return -1;
                    break;
                }
                if (test(*sequence.notations[end])) {
                    answer = static_cast<int>(end);
                    break;
                }
                ++end;
            }
            if (found_.size() <= end) found_.resize(end + 1, unknown);
            for (size_t k = from; k <= end; ++k)
                found_[k] = answer;
            return answer;
        }

    private:
        static constexpr int unknown = -2;
        std::vector<int> found_;
    };

private:
    // clefAt for every index, made as the notations are indexed: a search
    // back from each oriscus would cross the whole score in a text without
    // clefs.
    std::vector<Clef*> clefs_;
    Clef* clefInForce_ = nullptr;
    // The first neume at or after each index that takes room: a custos at
    // each of many line ends, or each of many custodes, would otherwise
    // search to the end.
    NextIndex neumesFrom_;
};

} // namespace neumora
