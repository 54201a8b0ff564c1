#pragma once

#include "core/Pitch.h"
#include "drawing/ChantLayoutElement.h"
#include "drawing/GlyphCode.h"
#include "drawing/GlyphVisualizer.h"
#include "drawing/SvgSource.h"
#include "model/NoteTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace neumora {

class AboveLinesText;
class Accent;
class BracePoint;
class ChoralSign;
class HorizontalEpisema;
class Ictus;
class Mora;
class Neume;

// The markings the source gave one note. Most notes have none, so a note
// keeps them apart, behind one pointer, made with the first marking.
struct NoteMarks {
    std::vector<std::unique_ptr<HorizontalEpisema>> episemata;
    std::vector<std::unique_ptr<Mora>> morae;
    std::unique_ptr<Ictus> ictus;
    std::unique_ptr<Accent> accent;
    std::unique_ptr<BracePoint> braceStart;
    std::unique_ptr<BracePoint> braceEnd;
    std::unique_ptr<ChoralSign> choralSign;
    std::shared_ptr<AboveLinesText> alText;

    NoteMarks();
    ~NoteMarks();
    NoteMarks(const NoteMarks&) = delete;
    NoteMarks& operator=(const NoteMarks&) = delete;
};

// One sung note: where it stands, its shape and liquescence, and the
// markings the source gave it. A note is drawn as its own glyph.
class Note : public ChantLayoutElement, public SvgSource {
public:
    std::optional<Pitch> pitch;
    // Held in place: every note has one, made with its first glyph.
    std::optional<GlyphVisualizer> glyphVisualizer;
    int staffPosition = 0;
    LiquescentType liquescent = LiquescentType::None;
    NoteShape shape = NoteShape::Default;
    NoteShapeModifiers shapeModifiers = NoteShapeModifiers::None;
    Neume* neume = nullptr;

    // How the source asks the note to be joined to its neighbours: the lower
    // note of a pes drawn square ("q"), a note fused to the neume before it
    // ("@"), and the stem hanging left of a clivis made long ("[ll:1]") or
    // short ("[ll:0]") instead of as the staff lines decide.
    bool quadratum = false;
    bool fusedToPrevious = false;
    std::optional<bool> longStem;

    int sourceIndex = 0;
    std::u16string sourceGabc;
    std::optional<int> elementIndex;
    std::optional<int> noteIndex;

    explicit Note(std::optional<Pitch> pitch = std::nullopt);
    ~Note() override;
    Note(const Note&) = delete;
    Note& operator=(const Note&) = delete;

    // The note's markings, empty when it has none.
    const NoteMarks& marks() const;
    // The markings to change, made when the note had none.
    NoteMarks& editMarks();

    bool hasModifier(NoteShapeModifiers modifier) const {
        return hasFlag(shapeModifiers, modifier);
    }

    // Gives the note this glyph at its staff position; the note's box and
    // reference point become the glyph's.
    void setGlyph(ChantContext& ctxt, GlyphCode code);

    SvgNodePtr createSvgNode(ChantContext& ctxt) override;
    // A note always writes itself as the source of its glyph.
    SvgNodePtr createSvgNodeFor(ChantContext& ctxt, const SvgSource*) override {
        return createSvgNode(ctxt);
    }

    std::optional<int> getSourceIndex() const override { return sourceIndex; }
    std::optional<int> getElementIndex() const override { return elementIndex; }
    std::optional<int> getNoteIndex() const override { return noteIndex; }
    bool belongsToNeume() const override { return neume != nullptr; }

private:
    std::unique_ptr<NoteMarks> marks_;
};

} // namespace neumora
