#include "model/NotationSequence.h"

#include "model/ChantNotationElement.h"
#include "model/Clef.h"

namespace neumora {

void NotationSequence::indexNotations() {
    clefs_.clear();
    clefs_.reserve(notations.size());
    Clef* inForce = startingClef;
    for (size_t i = 0; i < notations.size(); ++i) {
        ChantNotationElement* element = notations[i];
        element->score = this;
        element->notationIndex = static_cast<int>(i);
        if (element->isClef()) inForce = static_cast<Clef*>(element);
        clefs_.push_back(inForce);
    }
    neumesFrom_.assign(notations.size() + 1, -1);
    for (size_t k = notations.size(); k-- > 0;) {
        const ChantNotationElement* element = notations[k];
        neumesFrom_[k] =
            element->isNeume() && !element->hasNoWidth ? static_cast<int>(k) : neumesFrom_[k + 1];
    }
}

ChantNotationElement* NotationSequence::notationAt(int index) const {
    if (index < 0 || index >= static_cast<int>(notations.size())) return nullptr;
    return notations[static_cast<size_t>(index)];
}

ChantNotationElement* NotationSequence::nextNeume(int index) const {
    const size_t from = static_cast<size_t>(index < -1 ? 0 : index + 1);
    if (neumesFrom_.size() == notations.size() + 1) {
        if (from >= notations.size()) return nullptr;
        const int found = neumesFrom_[from];
        return found < 0 ? nullptr : notations[static_cast<size_t>(found)];
    }
    // Not indexed since the notations changed: searched.
    for (size_t i = static_cast<size_t>(index < -1 ? 0 : index + 1); i < notations.size(); ++i) {
        ChantNotationElement* element = notations[i];
        if (element->isNeume() && !element->hasNoWidth) return element;
    }
    return nullptr;
}

Clef* NotationSequence::clefAt(int index) const {
    if (index < 0 || clefs_.empty()) return startingClef;
    const size_t at =
        static_cast<size_t>(index) < clefs_.size() ? static_cast<size_t>(index) : clefs_.size() - 1;
    return clefs_[at];
}

} // namespace neumora
