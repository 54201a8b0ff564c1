/*
 * Keeps each element's score and index, and the clef in force at every index, in step with the
 * notations, and answers lookups by index, reading on first when the sequence is read a piece at a
 * time.
 */
#include "model/NotationSequence.h"

#include "model/ChantNotationElement.h"
#include "model/Clef.h"

namespace neumora {

void NotationSequence::indexNotations() {
    clefs_.clear();
    neumesFrom_.clear();
    indexNotationsFrom(0);
}

void NotationSequence::indexNotationsFrom(size_t first) {
    // From 0 the clef in force restarts at the starting clef; from later it continues from the one
    // the earlier indexing left. Entries from first on are dropped and rebuilt, and a clef is in
    // force at its own index.
    if (first == 0) clefInForce_ = startingClef;
    clefs_.resize(first);
    for (size_t i = first; i < notations.size(); ++i) {
        ChantNotationElement* element = notations[i];
        element->score = this;
        element->notationIndex = static_cast<int>(i);
        if (element->isClef()) clefInForce_ = static_cast<Clef*>(element);
        clefs_.push_back(clefInForce_);
    }
}

ChantNotationElement* NotationSequence::notationAt(int index) {
    if (index < 0) return nullptr;
    reach(static_cast<size_t>(index));
    if (index >= static_cast<int>(notations.size())) return nullptr;
    return notations[static_cast<size_t>(index)];
}

ChantNotationElement* NotationSequence::nextNeume(int index) {
    // Index -1 searches from 0, as does anything lower; neumes with no width are passed over.
    const size_t from = static_cast<size_t>(index < -1 ? 0 : index + 1);
    const int found = neumesFrom_.find(*this, from, [](const ChantNotationElement& element) {
        return element.isNeume() && !element.hasNoWidth;
    });
    return found < 0 ? nullptr : notations[static_cast<size_t>(found)];
}

Clef* NotationSequence::clefAt(int index) {
    if (index < 0) return startingClef;
    reach(static_cast<size_t>(index));
    // Past the last indexed notation the last entry's clef holds; with nothing indexed, the
    // starting clef.
    if (clefs_.empty()) return startingClef;
    const size_t at =
        static_cast<size_t>(index) < clefs_.size() ? static_cast<size_t>(index) : clefs_.size() - 1;
    return clefs_[at];
}

} // namespace neumora
