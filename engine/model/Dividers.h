#pragma once

// The bars that divide the chant: the quarter, half, full and double bars
// drawn across the staff, the short bars of the Dominican books, and the
// virgula (a breath mark).

#include "model/ChantNotationElement.h"

namespace neumora {

// A bar that divides the chant; all but the virgula cancel accidentals.
// The bars drawn as strokes say which staff positions their strokes span
// and how many strokes stand side by side.
class Divider : public ChantNotationElement {
public:
    bool isDivider() const override { return true; }
    bool resetsAccidentals() const override { return true; }
    void performLayout(ChantContext& ctxt) override;

protected:
    Divider() = default;
    Divider(double fromPosition, double toPosition, int count = 1)
        : fromPosition_(fromPosition), toPosition_(toPosition), count_(count) {}
    void setSpan(double fromPosition, double toPosition) {
        fromPosition_ = fromPosition;
        toPosition_ = toPosition;
    }

private:
    double fromPosition_ = -3;
    double toPosition_ = 3;
    int count_ = 1;
};

class QuarterBar : public Divider {
public:
    QuarterBar() : Divider(2, 4) {}
    const char* className() const override { return "QuarterBar"; }
};

class HalfBar : public Divider {
public:
    HalfBar() : Divider(-2, 2) {}
    const char* className() const override { return "HalfBar"; }
};

class FullBar : public Divider {
public:
    FullBar() : Divider(-3, 3) {}
    const char* className() const override { return "FullBar"; }
};

class DoubleBar : public Divider {
public:
    DoubleBar() : Divider(-3, 3, 2) {}
    const char* className() const override { return "DoubleBar"; }
    bool isDoubleBar() const override { return true; }
};

// A short bar of the Dominican books, placed by its number 1 to 6.
class DominicanBar : public Divider {
public:
    int staffPosition = 0;

    explicit DominicanBar(int number);
    const char* className() const override { return "DominicanBar"; }
};

// A breath mark on the top line; it leaves accidentals in force.
class Virgula : public Divider {
public:
    int staffPosition = 3;

    const char* className() const override { return "Virgula"; }
    bool resetsAccidentals() const override { return false; }
    void performLayout(ChantContext& ctxt) override;
};

} // namespace neumora
