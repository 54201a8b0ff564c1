/*
 * Keeps sum equal to the condensable parts of spaces, adjusting it by one gap on each push and
 * pop.
 */
#include "layout/CondensableSpaces.h"

namespace neumora {

void CondensableSpaces::push(const CondensableSpace& space) {
    spaces.push_back(space);
    sum += space.condensable;
}

void CondensableSpaces::pop() {
    sum -= spaces.back().condensable;
    spaces.pop_back();
}

void CondensableSpaces::clear() {
    spaces.clear();
    sum = 0;
}

// Needed after entries of the public spaces are edited in place.
void CondensableSpaces::recomputeSum() {
    sum = 0;
    for (const auto& space : spaces)
        sum += space.condensable;
}

} // namespace neumora
