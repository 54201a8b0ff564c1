/*
 * Keeps a neume's notes and links each back to its neume; the marking-placement helpers place
 * nothing and report 0 or false, and no ledger lines are required.
 */
#include "notation/Neume.h"

// Placeholder until the neume base is built.
namespace neumora {

Neume::Neume() = default;
// Notes go through addNote in the given order, so each gets its neume pointer.
Neume::Neume(std::vector<std::unique_ptr<Note>> notes) {
    for (auto& note : notes) addNote(std::move(note));
}
Neume::~Neume() = default;

void Neume::addNote(std::unique_ptr<Note> note) {
    // The back pointer is set before the move, while note still owns the object.
    note->neume = this;
    notes.push_back(std::move(note));
}

void Neume::finishLayout(ChantContext& ctxt) { ChantNotationElement::finishLayout(ctxt); }
std::vector<LedgerLine> Neume::requiresLedgerLine() const { return {}; }
int Neume::positionEpisemata(Note&, MarkingPositionHint) { return 0; }
void Neume::positionPodatusEpisemata(Note&, Note&) {}
void Neume::positionPodatusMorae(Note&, Note&) {}
void Neume::positionPodatusMarkings(Note&, Note&) {}
void Neume::positionInclinataMorae(const std::vector<Note*>&) {}
bool Neume::positionClivisEpisemata(Note&, Note&) { return false; }
void Neume::positionClivisMorae(Note&, Note&) {}
bool Neume::positionClivisMarkings(Note&, Note&) { return false; }
bool Neume::positionTorculusMarkings(Note&, Note&, Note&) { return false; }
void Neume::positionPorrectusMarkings(Note&, Note&, Note&) {}
void Neume::positionPorrectusFlexusMarkings(Note&, Note&, Note&, Note&) {}

} // namespace neumora
