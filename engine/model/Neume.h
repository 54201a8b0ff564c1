#pragma once

#include "drawing/ChantContext.h"
#include "model/ChantNotationElement.h"
#include "model/NeumeBuilder.h"
#include "model/Note.h"

#include <memory>
#include <vector>

namespace neumora {

// A ledger line that a neume asks its line to draw, above (5) or below (-5)
// the staff, from one of its notes to another.
struct LedgerLine {
    Note* element = nullptr;
    Note* endElem = nullptr;
    int staffPosition = 0;
};

// A group of notes drawn as one figure of square notation. Each kind decides
// the glyph of every note and drives a builder; the base places markings and
// asks for ledger lines.
class Neume : public ChantNotationElement {
public:
    std::vector<std::unique_ptr<Note>> notes;
    std::vector<LedgerLine> ledgerLines;

    Neume();
    explicit Neume(std::vector<std::unique_ptr<Note>> notes);
    ~Neume() override;

    bool isNeume() const override { return true; }
    void addNote(std::unique_ptr<Note> note);

    NeumeBuilder build(ChantContext& ctxt);
    void finishLayout(ChantContext& ctxt) override;
    std::vector<LedgerLine> requiresLedgerLine() const;

    // Decides above or below for markings left at the default.
    virtual void positionMarkings() {}

    int positionEpisemata(Note& note, MarkingPositionHint hint);
    int positionEpisemataAbove(Note& note) {
        return positionEpisemata(note, MarkingPositionHint::Above);
    }
    int positionEpisemataBelow(Note& note) {
        return positionEpisemata(note, MarkingPositionHint::Below);
    }
    void positionPodatusEpisemata(Note& bottomNote, Note& topNote);
    void positionPodatusMorae(Note& bottomNote, Note& topNote);
    void positionPodatusMarkings(Note& bottomNote, Note& topNote);
    void positionInclinataMorae(const std::vector<Note*>& notes);
    bool positionClivisEpisemata(Note& firstNote, Note& secondNote);
    void positionClivisMorae(Note& firstNote, Note& secondNote);
    bool positionClivisMarkings(Note& firstNote, Note& secondNote);
    bool positionTorculusMarkings(Note& firstNote, Note& secondNote, Note& thirdNote);
    void positionPorrectusMarkings(Note& firstNote, Note& secondNote, Note& thirdNote);
    void positionPorrectusFlexusMarkings(Note& first, Note& second, Note& third, Note& fourth);

protected:
    Note* note(size_t index) const { return notes[index].get(); }
    // The notes from index first to the last, as the builder's runs take them.
    std::vector<Note*> notesFrom(size_t first) const;
};

} // namespace neumora
