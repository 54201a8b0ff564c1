/*
 * Records the problems found while reading, in order, and silently drops any beyond a fixed limit.
 */
#include "gabc/GabcProblems.h"

namespace neumora {

// Once limit items are held, each later report is lost, so the earliest problems are the ones
// kept.
void GabcProblems::add(int position, int length, std::string message) {
    if (problems_.size() >= limit) return;
    problems_.push_back({position, length, std::move(message)});
}

} // namespace neumora
