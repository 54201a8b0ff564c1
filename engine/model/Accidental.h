#pragma once

#include "core/Pitch.h"
#include "model/ChantNotationElement.h"

#include <memory>
#include <optional>

namespace neumora {

class GlyphVisualizer;

// Its value is added to the step of the notes it governs.
enum class AccidentalType { Flat = -1, Natural = 0, Sharp = 1 };

// A flat, natural or sharp on the staff. It never ends a line without the
// note it governs.
class Accidental : public ChantNotationElement {
public:
    int staffPosition = 0;
    AccidentalType accidentalType = AccidentalType::Flat;
    std::optional<Pitch> pitch;

    Accidental(int staffPosition, AccidentalType accidentalType);
    const char* className() const override { return "Accidental"; }
    bool isAccidental() const override { return true; }

    // Its glyph at its staff position; a b-flat clef draws its flat with it.
    std::unique_ptr<GlyphVisualizer> createGlyphVisualizer(ChantContext& ctxt) const;
    void performLayout(ChantContext& ctxt) override;
};

} // namespace neumora
