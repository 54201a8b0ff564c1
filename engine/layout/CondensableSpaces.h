#pragma once

#include <cstddef>
#include <vector>

namespace neumora {

class ChantNotationElement;

// One gap made while filling a line: the notation placed after it, the whole
// gap, and how much of it may be given back when the line overflows.
struct CondensableSpace {
    ChantNotationElement* notation = nullptr;
    double total = 0;
    double condensable = 0;
};

// The gaps of a line in filling order, with the running sum of what may be
// condensed kept up to date on every change.
class CondensableSpaces {
public:
    std::vector<CondensableSpace> spaces;
    double sum = 0;

    void push(const CondensableSpace& space);
    void pop();
    void clear();
    void recomputeSum();
    bool empty() const { return spaces.empty(); }
    std::size_t size() const { return spaces.size(); }
    CondensableSpace& back() { return spaces.back(); }
};

} // namespace neumora
