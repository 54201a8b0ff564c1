/*
 * Holds a neume's notes and lays out their markings and ledger lines. finishLayout runs the
 * subclass's positionMarkings first, so its hints are in place before each episema, mora, ictus,
 * accent and choral sign lays itself out and joins the neume's visualizers; the neume then takes
 * its first note's origin. The position helpers serve the usual figures: clivis, podatus,
 * torculus, porrectus and porrectus flexus each settle above or below for a note from what the
 * neighbouring notes carry.
 */
#include "model/Neume.h"

#include "model/ChoralSign.h"
#include "model/Markings.h"
#include "model/NeumeBuilder.h"

#include <algorithm>
#include <optional>

namespace neumora {

namespace {

bool onStaffLine(const Note& note) {
    return note.staffPosition % 2 != 0;
}

// Only a hint still at Default is replaced, so a hint set in the source or by an earlier helper
// stays.
void setIfDefault(MarkingPositionHint& hint, MarkingPositionHint value) {
    if (hint == MarkingPositionHint::Default) hint = value;
}

} // namespace

Neume::Neume() = default;

Neume::Neume(std::vector<std::unique_ptr<Note>> notes) {
    for (auto& note : notes)
        addNote(std::move(note));
}

Neume::~Neume() = default;

// The back-pointer is set before the note is stored; Mora::performLayout reaches the neume through
// it.
void Neume::addNote(std::unique_ptr<Note> note) {
    note->neume = this;
    notes.push_back(std::move(note));
}

std::vector<Note*> Neume::notesFrom(size_t first) const {
    std::vector<Note*> result;
    for (size_t i = first; i < notes.size(); ++i)
        result.push_back(notes[i].get());
    return result;
}

// When the first note is fused to the previous notation, the builder starts from the previous
// neume's last note, so the first line can join across.
NeumeBuilder Neume::build(ChantContext& ctxt) {
    NeumeBuilder builder(ctxt, *this);
    if (!notes.empty() && notes.front()->fusedToPrevious) builder.joinedToNeumeBefore();
    return builder;
}

void Neume::finishLayout(ChantContext& ctxt) {
    // Ledger lines and hints are settled before any marking lays out, since each marking's
    // performLayout reads its positionHint.
    ledgerLines = requiresLedgerLine();
    positionMarkings();

    // For every note the markings lay out in a fixed order: episemata, morae, ictus, accent, then
    // choral sign.
    for (auto& note : notes) {
        for (auto& episema : note->marks().episemata) {
            episema->performLayout(ctxt);
            addVisualizer(episema.get());
        }
        for (auto& mora : note->marks().morae) {
            mora->performLayout(ctxt);
            addVisualizer(mora.get());
        }
        if (note->marks().ictus) {
            note->marks().ictus->performLayout(ctxt);
            addVisualizer(note->marks().ictus.get());
        }
        if (note->marks().accent) {
            note->marks().accent->performLayout(ctxt);
            addVisualizer(note->marks().accent.get());
        }
        if (note->marks().choralSign) {
            note->marks().choralSign->performLayout(ctxt);
            addVisualizer(note->marks().choralSign.get());
        }
    }

    if (!notes.empty()) origin = notes.front()->origin;
    ChantNotationElement::finishLayout(ctxt);
}

// Positions 5 and up (or -5 and down) need a ledger line; 4 (or -4) opens a run without needing
// one. A run starts at the note before its first such note and ends at the first note needing
// none, or at the last note. Example: positions 3, 3, 5, 3 give one line above from note 1 to note
// 3; positions 5, 4 give one from note 0 to note 1. With no notes the result is empty.
std::vector<LedgerLine> Neume::requiresLedgerLine() const {
    std::vector<LedgerLine> result;
    std::optional<size_t> firstAbove, firstBelow;
    bool needsAbove = false, needsBelow = false;

    // A run that starts at the first note is recorded from note 0 either way,
    // so an index of 0 may count as unset here.
    auto firstIndex = [&]() -> size_t {
        if (firstAbove && *firstAbove != 0) return *firstAbove;
        if (firstBelow && *firstBelow != 0) return *firstBelow;
        return 0;
    };

    for (size_t i = 0; i < notes.size(); ++i) {
        int position = notes[i]->staffPosition;
        if (position >= 4) {
            if (position >= 5) needsAbove = true;
            if (!firstAbove) firstAbove = i > 0 ? i - 1 : 0;
            if (position >= 5) continue;
        } else if (position <= -4) {
            if (position <= -5) needsBelow = true;
            if (!firstBelow) firstBelow = i > 0 ? i - 1 : 0;
            if (position <= -5) continue;
        }
        // A note inside the staff closes a run that needed a line; only one side is recorded,
        // above winning over below.
        if (needsAbove || needsBelow) {
            result.push_back({notes[firstIndex()].get(), notes[i].get(), needsAbove ? 5 : -5});
            firstAbove.reset();
            firstBelow.reset();
            needsAbove = needsBelow = false;
        }
    }
    if (needsAbove || needsBelow)
        result.push_back({notes[firstIndex()].get(), notes.back().get(), needsAbove ? 5 : -5});
    return result;
}

// Episemata still at Default take the hint, but a choral sign always takes it. The count includes
// every episema of the note, whatever its hint was, so callers use it to ask whether the note has
// any.
int Neume::positionEpisemata(Note& note, MarkingPositionHint hint) {
    for (auto& episema : note.marks().episemata)
        setIfDefault(episema->positionHint, hint);
    if (note.marks().choralSign) note.marks().choralSign->positionHint = hint;
    return static_cast<int>(note.marks().episemata.size());
}

void Neume::positionPodatusEpisemata(Note& bottomNote, Note& topNote) {
    positionEpisemataBelow(bottomNote);
    positionEpisemataAbove(topNote);
    if (topNote.marks().ictus)
        setIfDefault(topNote.marks().ictus->positionHint, MarkingPositionHint::Above);
}

// On a line, the mora sent below is the lower note's only mora, or else the upper note's first
// mora when the upper note carries more than one.
void Neume::positionPodatusMorae(Note& bottomNote, Note& topNote) {
    if (onStaffLine(bottomNote)) {
        Mora* mora = nullptr;
        if (bottomNote.marks().morae.size() == 1)
            mora = bottomNote.marks().morae.front().get();
        else if (topNote.marks().morae.size() > 1)
            mora = topNote.marks().morae.front().get();
        if (mora) setIfDefault(mora->positionHint, MarkingPositionHint::Below);
    }
    // The dot of the lower note sits under the upper one; it must not widen
    // the neume.
    if (!bottomNote.marks().morae.empty() && topNote.marks().morae.empty())
        bottomNote.marks().morae.front()->ignoreBounds = true;
}

void Neume::positionPodatusMarkings(Note& bottomNote, Note& topNote) {
    positionPodatusEpisemata(bottomNote, topNote);
    positionPodatusMorae(bottomNote, topNote);
}

// Only a level or descending end counts: when the last diamond sits on a line one step under the
// one before, its last mora goes below unless already set.
void Neume::positionInclinataMorae(const std::vector<Note*>& notes) {
    if (notes.size() < 2) return;
    Note& upper = *notes[notes.size() - 2];
    Note& lower = *notes.back();
    if (lower.staffPosition > upper.staffPosition) return;
    if (onStaffLine(lower) && upper.staffPosition == lower.staffPosition + 1 &&
        !lower.marks().morae.empty())
        setIfDefault(lower.marks().morae.back()->positionHint, MarkingPositionHint::Below);
}

bool Neume::positionClivisEpisemata(Note& firstNote, Note& secondNote) {
    bool firstHasEpisemata = positionEpisemataAbove(firstNote) > 0;
    positionEpisemata(secondNote,
                      firstHasEpisemata ? MarkingPositionHint::Above : MarkingPositionHint::Below);
    return firstHasEpisemata;
}

// This overrides any hint: when the second note lies on a line one step under the first, its last
// mora goes below.
void Neume::positionClivisMorae(Note& firstNote, Note& secondNote) {
    if (!secondNote.marks().morae.empty() &&
        secondNote.staffPosition == firstNote.staffPosition - 1 && onStaffLine(secondNote))
        secondNote.marks().morae.back()->positionHint = MarkingPositionHint::Below;
}

bool Neume::positionClivisMarkings(Note& firstNote, Note& secondNote) {
    positionClivisMorae(firstNote, secondNote);
    return positionClivisEpisemata(firstNote, secondNote);
}

// The first note's episemata go above only when the second note has some; the result is true only
// when both the first and second notes carry episemata.
bool Neume::positionTorculusMarkings(Note& firstNote, Note& secondNote, Note& thirdNote) {
    bool clivisHasEpisemata = positionClivisMarkings(secondNote, thirdNote);
    int first = positionEpisemata(firstNote, clivisHasEpisemata ? MarkingPositionHint::Above
                                                                : MarkingPositionHint::Below);
    return clivisHasEpisemata && first > 0;
}

// The clivis call already settles every Default episema of the second note, so the pes call's
// Below reaches only that note's choral sign, which it always overwrites.
void Neume::positionPorrectusMarkings(Note& firstNote, Note& secondNote, Note& thirdNote) {
    positionClivisEpisemata(firstNote, secondNote);
    positionPodatusMarkings(secondNote, thirdNote);
}

// The second note goes above when either the first or the third note has episemata, else below.
void Neume::positionPorrectusFlexusMarkings(Note& first, Note& second, Note& third, Note& fourth) {
    bool firstHasEpisemata = positionEpisemataAbove(first) > 0;
    bool clivisHasEpisemata = positionClivisMarkings(third, fourth);
    positionEpisemata(second, firstHasEpisemata || clivisHasEpisemata ? MarkingPositionHint::Above
                                                                      : MarkingPositionHint::Below);
}

} // namespace neumora
