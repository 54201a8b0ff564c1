#pragma once

#include <unordered_map>
#include <unordered_set>

namespace neumora {

class ChantContext;
class ChantLine;
class ChantNotationElement;
class CondensableSpaces;

// The justifying pass over a filled line. A line with room to spare shares
// it among its places (the notations the filling found may take more space
// before them); a line that overflows takes the excess back from its gaps,
// each in proportion to what it may give. Then every divider is centred
// between its neighbours.
class LineJustifier {
public:
    explicit LineJustifier(ChantLine& line);

    // justify false leaves a line with room to spare as it is; an
    // overflowing line is condensed all the same.
    void justifyElements(const ChantContext& ctxt, bool justify, CondensableSpaces& spaces);
    void centerDividers();

private:
    // A line that broke before a notation that wanted to stay with the next
    // leaves a gap before the custos: closes it; true when it did.
    bool pullCustosIn(const ChantContext& ctxt, const ChantNotationElement& last);
    void shareOutSpace(double freeSpace);
    // False when the gaps have nothing to give.
    bool takeBackSpace(double freeSpace, const CondensableSpaces& spaces);
    void moveNotation(ChantNotationElement& notation);
    void centerDivider(int i, int count);
    // Where the notes left of a divider end; 0 when none does.
    double leftPoint(int leftIndex) const;

    ChantLine& line_;

    bool spreading_ = false;
    // What each place adds when spreading.
    double increment_ = 0;
    std::unordered_set<const ChantNotationElement*> places_;
    // What each gap's notation moves back by when condensing.
    std::unordered_map<const ChantNotationElement*, double> condensing_;
    // How far the notation being moved goes, growing along the line.
    double offset_ = 0;
    // Increments of places that follow a no-width notation wait for the end
    // of the group, so that the group moves as one.
    double pending_ = 0;
    const ChantNotationElement* previous_ = nullptr;
};

} // namespace neumora
