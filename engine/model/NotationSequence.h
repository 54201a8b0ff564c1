#pragma once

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
class NotationSequence {
public:
    // Every notation in order (a score leaves out the clef that opens it).
    std::vector<ChantNotationElement*> notations;
    // The clef in force before any clef among the notations.
    Clef* startingClef = nullptr;

    // Gives every notation this sequence and its place in it, and notes the
    // clef in force at each; whoever changes the notations or the starting
    // clef calls it again.
    void indexNotations();

    // The notation at index; null outside the sequence.
    ChantNotationElement* notationAt(int index) const;
    // The first neume after index that takes room; null when there is none.
    ChantNotationElement* nextNeume(int index) const;
    // The clef in force at index: the last clef at or before it, or the
    // starting clef.
    Clef* clefAt(int index) const;

private:
    // clefAt for every index, made by indexNotations: a search back from
    // each oriscus would cross the whole score in a text without clefs.
    std::vector<Clef*> clefs_;
    // For every index, the index of the first neume at or after it that
    // takes room (-1 when none): a custos at each of many line ends, or
    // each of many custodes, would otherwise search to the end.
    std::vector<int> neumesFrom_;
};

} // namespace neumora
