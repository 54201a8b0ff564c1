#pragma once

#include "core/Pitch.h"
#include "drawing/GlyphCode.h"
#include "model/ChantNotationElement.h"

#include <memory>

namespace neumora {

class Accidental;

// A clef: the line it sits on and the octave there decide every pitch. A
// b-flat clef carries its flat as the default accidental; the reader keeps
// the accidental in force in activeAccidental.
class Clef : public ChantNotationElement {
public:
    int staffPosition = 0;
    int octave = 0;
    std::shared_ptr<Accidental> defaultAccidental; // shared with every copy
    Accidental* activeAccidental = nullptr;
    Clef* model = nullptr; // the clef this one copies

    Clef(int staffPosition, int octave, std::shared_ptr<Accidental> defaultAccidental = nullptr);
    ~Clef() override;

    // The c4 clef: Do on the top line, octave 2, no flat.
    static std::unique_ptr<Clef> defaultClef();

    bool isClef() const override { return true; }

    void resetAccidentals();
    int pitchToStaffPosition(const Pitch& pitch) const;
    Pitch staffPositionToPitch(int staffPosition) const;
    // A copy for the start of a line; copies of copies copy the first clef.
    std::unique_ptr<Clef> clone() const;

    void performLayout(ChantContext& ctxt) override;
    void finishLayout(ChantContext& ctxt) override;

protected:
    // The step the clef marks on its line: Do or Fa.
    virtual int clefStep() const = 0;
    virtual GlyphCode clefGlyph() const = 0;
    virtual std::unique_ptr<Clef> makeSameKind() const = 0;
};

} // namespace neumora
