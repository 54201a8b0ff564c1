/*
 * Splits a run of notes into neumes with a state machine that walks the run once, front to back.
 * recognize moves the cursor curr_ over run_, asks handle for an Outcome for each note, and from
 * it advances, reads the current note again or steps back to the previous one. go only changes the
 * state, while closeIncluding and closeBefore call take, which moves the notes from first_ through
 * a given index into a new neume appended to neumes_. notes_ holds the notes until take moves them
 * out; run_ keeps raw pointers, so later notes can still be compared with earlier ones.
 */
#include "gabc/NeumeRecognizer.h"

#include "model/AboveLinesText.h"
#include "model/BasicNeumes.h"
#include "model/CompoundNeumes.h"
#include "model/Markings.h"
#include "model/Note.h"
#include "model/SimpleNeumes.h"

namespace neumora {

namespace {

bool isHigher(const Note& curr, const Note& prev) {
    return curr.staffPosition > prev.staffPosition;
}
bool isLower(const Note& curr, const Note& prev) {
    return curr.staffPosition < prev.staffPosition;
}
bool isSame(const Note& curr, const Note& prev) {
    return curr.staffPosition == prev.staffPosition;
}
bool isDefaultShape(const Note& note) {
    return note.shape == NoteShape::Default;
}
bool hasMora(const Note& note) {
    return !note.marks().morae.empty();
}

void setIctusPosition(Note& note, MarkingPositionHint hint) {
    if (note.marks().ictus) note.marks().ictus->positionHint = hint;
}

} // namespace

NeumeRecognizer::NeumeRecognizer(std::vector<std::unique_ptr<Note>> notes, TrailingSpace spaceAfter)
    : notes_(std::move(notes)), spaceAfter_(spaceAfter) {
    // run_ is filled after notes_ is moved in, so its pointers address the notes held in notes_.
    for (auto& note : notes_)
        run_.push_back(note.get());
}

NeumeRecognizer::~NeumeRecognizer() = default;

// curr_ moves as each Outcome says. A close that stops before the current note leaves curr_ in
// place, so that note is read again from Start; CloseBeforePrev steps back, so the previous note
// opens the next neume.
std::vector<std::unique_ptr<Neume>> NeumeRecognizer::recognize() {
    const int count = static_cast<int>(run_.size());
    state_ = State::Start;
    first_ = 0;
    curr_ = 0;
    while (curr_ < count) {
        Note* prev = curr_ > 0 ? run_[curr_ - 1] : nullptr;
        switch (handle(*run_[curr_], prev)) {
        case Outcome::Continue:
            // No later note can close a neume still open at the last note, so it is closed here
            // with the kind endKind gives for the state just entered.
            if (curr_ == count - 1 && state_ != State::Start) closeIncluding(endKind(state_));
            ++curr_;
            break;
        case Outcome::CloseIncludingCurr:
            ++curr_;
            break;
        // No advance: state_ is now Start, so the same note is handled again and opens the next
        // neume.
        case Outcome::CloseBeforeCurr:
            break;
        // The previous note is handled again from Start. For example, four strophae at one height
        // close as a distropha; then the third opens a new group and the fourth joins it as a
        // second distropha.
        case Outcome::CloseBeforePrev:
            --curr_;
            break;
        }
    }

    // The space asked for after the whole run goes to its last neume, which is also kept with
    // whatever follows.
    if (!neumes_.empty() && !spaceAfter_.isDefault()) {
        neumes_.back()->trailingSpace = spaceAfter_;
        neumes_.back()->keepWithNext = true;
    }
    return std::move(neumes_);
}

NeumeRecognizer::Outcome NeumeRecognizer::handle(Note& curr, Note* prevNote) {
    // The run's first note has nothing to compare with, so it always opens a neume.
    if (state_ == State::Start || !prevNote) return handleStart(curr);
    Note& prev = *prevNote;

    switch (state_) {
    case State::Start:
        return handleStart(curr);
    case State::Punctum:
        return handlePunctum(curr, prev);
    case State::Podatus:
        // A third note rising turns the pes into a scandicus: the new top's ictus goes above and
        // the middle note's below.
        if (isHigher(curr, prev)) {
            setIctusPosition(curr, MarkingPositionHint::Above);
            setIctusPosition(prev, MarkingPositionHint::Below);
            return go(State::Scandicus);
        }
        if (isLower(curr, prev))
            return go(curr.shape == NoteShape::Inclinatum ? State::PesSubpunctis : State::Torculus);
        // A repeated pitch ends the podatus, and the repeated note starts afresh.
        return closeBefore(Kind::Podatus, Outcome::CloseBeforeCurr);
    case State::Clivis:
        if (isDefaultShape(curr) && isHigher(curr, prev)) {
            setIctusPosition(curr, MarkingPositionHint::Above);
            return go(State::Porrectus);
        }
        return closeBefore(Kind::Clivis, Outcome::CloseBeforeCurr);
    case State::Porrectus:
        if (isDefaultShape(curr) && isLower(curr, prev))
            return closeIncluding(Kind::PorrectusFlexus);
        return closeBefore(Kind::Porrectus, Outcome::CloseBeforeCurr);
    case State::Torculus: {
        // second is the torculus's top note. With the top at 8 and the third note (prev) at 5, the
        // difference is 3, which is at most 4, so a rising fourth note makes a torculus resupinus.
        // A drop from 8 to 3 closes the torculus instead.
        const Note& second = *run_[first_ + 1];
        if (isDefaultShape(curr) && isHigher(curr, prev) &&
            second.staffPosition - prev.staffPosition <= 4) {
            setIctusPosition(curr, MarkingPositionHint::Above);
            return go(State::TorculusResupinus);
        }
        return closeBefore(Kind::Torculus, Outcome::CloseBeforeCurr);
    }
    case State::TorculusResupinus:
        if (isDefaultShape(curr) && isLower(curr, prev))
            return closeIncluding(Kind::TorculusResupinusFlexus);
        return closeBefore(Kind::TorculusResupinus, Outcome::CloseBeforeCurr);
    case State::Scandicus:
        // A virga at the top of a scandicus that falls into inclinata heads a
        // climacus of its own.
        if (prev.shape == NoteShape::Virga && curr.shape == NoteShape::Inclinatum &&
            isLower(curr, prev))
            return closeBefore(Kind::Podatus, Outcome::CloseBeforePrev);
        if (isDefaultShape(curr) && isLower(curr, prev)) return go(State::ScandicusFlexus);
        return closeBefore(Kind::Scandicus, Outcome::CloseBeforeCurr);
    case State::ScandicusFlexus:
        return closeBefore(Kind::ScandicusFlexus, Outcome::CloseBeforeCurr);
    case State::PesSubpunctis:
        if (curr.shape == NoteShape::Inclinatum) return go(State::PesSubpunctis);
        return closeBefore(Kind::PesSubpunctis, Outcome::CloseBeforeCurr);
    case State::Climacus:
        if (curr.shape == NoteShape::Inclinatum) return go(State::Climacus);
        return closeBefore(Kind::Climacus, Outcome::CloseBeforeCurr);
    case State::Virga:
        if (curr.shape == NoteShape::Inclinatum && isLower(curr, prev)) return go(State::Climacus);
        if (curr.shape == NoteShape::Virga && isSame(curr, prev)) return go(State::Bivirga);
        return closeBefore(Kind::Virga, Outcome::CloseBeforeCurr);
    case State::Bivirga:
        if (curr.shape == NoteShape::Virga && isSame(curr, prev))
            return closeIncluding(Kind::Trivirga);
        return closeBefore(Kind::Bivirga, Outcome::CloseBeforeCurr);
    case State::Apostropha:
        if (isSame(curr, prev)) return go(State::Distropha);
        return closeBefore(Kind::Apostropha, Outcome::CloseBeforeCurr);
    case State::Distropha:
        if (isSame(curr, prev)) {
            // A mora on the second stropha ends the group at two notes, so the third opens a new
            // one.
            if (hasMora(prev)) return closeBefore(Kind::Distropha, Outcome::CloseBeforeCurr);
            return go(State::Tristropha);
        }
        // The pitch changes after two notes: only the first becomes an apostropha, and the second
        // is read again from Start.
        return closeBefore(Kind::Apostropha, Outcome::CloseBeforePrev);
    case State::Tristropha:
        // Whatever follows a tristropha, its first two notes close as a distropha and the third is
        // read again. A run that ends in this state closes as Tristropha through endKind instead.
        return closeBefore(Kind::Distropha, Outcome::CloseBeforePrev);
    case State::Oriscus:
        return handleOriscus(curr, prev);
    case State::PunctaInclinata:
        if (curr.shape == NoteShape::Inclinatum) return go(State::PunctaInclinata);
        return closeBefore(Kind::PunctaInclinata, Outcome::CloseBeforeCurr);
    }
    // Reached only if state_ holds a value the switch does not list.
    return handleStart(curr);
}

NeumeRecognizer::Outcome NeumeRecognizer::handleStart(Note& curr) {
    switch (curr.shape) {
    case NoteShape::Virga:
        return go(State::Virga);
    case NoteShape::Stropha:
        return go(State::Apostropha);
    case NoteShape::Oriscus:
        return go(State::Oriscus);
    case NoteShape::Inclinatum:
        return go(State::PunctaInclinata);
    default:
        break;
    }
    // A cavum note is closed as a punctum at once and never joins a following note. Every other
    // shape not listed above opens a punctum.
    if (curr.hasModifier(NoteShapeModifiers::Cavum)) return closeIncluding(Kind::Punctum);
    return go(State::Punctum);
}

NeumeRecognizer::Outcome NeumeRecognizer::handlePunctum(Note& curr, Note& prev) {
    // A next note of another shape, or a small liquescent before it, leaves the punctum alone.
    if (!isDefaultShape(curr) || prev.liquescent == LiquescentType::Small) {
        Outcome step = closeBefore(Kind::Punctum, Outcome::CloseBeforeCurr);
        applySpaceRuleAfterLoneNote(curr, prev);
        return step;
    }
    if (isHigher(curr, prev)) {
        setIctusPosition(curr, MarkingPositionHint::Above);
        return go(State::Podatus);
    }
    if (isLower(curr, prev)) {
        // The ictus goes above the first note of a descent even when the fall is too wide for a
        // clivis.
        setIctusPosition(prev, MarkingPositionHint::Above);
        // Falls of up to 4 staff positions form a clivis: 9 to 5 (a fall of 4) continues, while 9
        // to 4 (a fall of 5) closes the punctum.
        if (prev.staffPosition - curr.staffPosition <= 4) return go(State::Clivis);
        return closeBefore(Kind::Punctum, Outcome::CloseBeforeCurr);
    }
    // Two notes at one height, with no mora on the first, are read as a distropha.
    if (!hasMora(prev)) return go(State::Distropha);
    return closeBefore(Kind::Punctum, Outcome::CloseBeforeCurr);
}

// An oriscus followed by a higher or lower plain note closes a two-note neume at once, and the
// oriscus is marked Ascending or Descending to match.
NeumeRecognizer::Outcome NeumeRecognizer::handleOriscus(Note& curr, Note& prev) {
    if (isDefaultShape(curr) && isHigher(curr, prev)) {
        prev.shapeModifiers |= NoteShapeModifiers::Ascending;
        return closeIncluding(Kind::PesQuassus);
    }
    if (isDefaultShape(curr) && isLower(curr, prev)) {
        prev.shapeModifiers |= NoteShapeModifiers::Descending;
        return closeIncluding(Kind::Clivis);
    }
    Outcome step = closeBefore(Kind::Oriscus, Outcome::CloseBeforeCurr);
    applySpaceRuleAfterLoneNote(curr, prev);
    return step;
}

NeumeRecognizer::Outcome NeumeRecognizer::go(State next) {
    state_ = next;
    return Outcome::Continue;
}

// Closes a neume that ends at the current note; recognize then advances past it.
NeumeRecognizer::Outcome NeumeRecognizer::closeIncluding(Kind kind) {
    take(kind, curr_);
    state_ = State::Start;
    return Outcome::CloseIncludingCurr;
}

NeumeRecognizer::Outcome NeumeRecognizer::closeBefore(Kind kind, Outcome how) {
    // last is the closed neume's final note: the one before curr_, or two before for
    // CloseBeforePrev. Because last is always below curr_, run_[last + 1] exists.
    const int last = how == Outcome::CloseBeforePrev ? curr_ - 2 : curr_ - 1;
    Neume& neume = take(kind, last);
    neume.keepWithNext = true;
    // A quilisma is drawn joined to the note before it.
    if (run_[last + 1]->shape == NoteShape::Quilisma) {
        neume.trailingSpace = TrailingSpace::fixed(0);
    } else {
        // Otherwise one unit of space, and the line may break between the two neumes.
        neume.trailingSpace = TrailingSpaceMultiple(1);
        neume.allowLineBreakBeforeNext = true;
    }
    state_ = State::Start;
    return how;
}

// A lone note rising into the next one is written joined to it, unless the
// note's mora dot would then run into the next note a step higher.
void NeumeRecognizer::applySpaceRuleAfterLoneNote(const Note& curr, const Note& prev) {
    // This runs right after closeBefore, so neumes_.back() is the lone neume just closed, and its
    // spacing is overridden here.
    if (!isHigher(curr, prev) || neumes_.empty()) return;
    const bool currOnSpace = curr.staffPosition % 2 == 0;
    // With curr at 6 and prev at 5 carrying a mora, the space stays. With prev at 4, or with no
    // mora, the two notes are joined.
    if (currOnSpace && prev.staffPosition == curr.staffPosition - 1 && hasMora(prev)) return;
    neumes_.back()->trailingSpace = TrailingSpace::fixed(0);
}

// A neume's source is where its first note stands and the text of its notes,
// so that what it draws (its markings, its lines) points at its own GABC.
Neume& NeumeRecognizer::take(Kind kind, int last) {
    auto neume = makeNeume(kind);
    // When first_ is past last, no note is taken and sourceIndex keeps the value makeNeume gave
    // it.
    if (first_ <= last) neume->sourceIndex = run_[first_]->sourceIndex;
    for (int i = first_; i <= last; ++i) {
        Note* note = run_[i];
        if (note->marks().alText) {
            note->marks().alText->notation = neume.get();
            // alIndex is the text's place in the neume's list, read before the push: 0 for the
            // first text.
            note->marks().alText->alIndex = static_cast<int>(neume->texts().alText.size());
            neume->editTexts().alText.push_back(note->marks().alText);
        }
        neume->sourceGabc += note->sourceGabc;
        // notes_[i] is empty once its note has moved; run_[i] still points at that note.
        neume->addNote(std::move(notes_[i]));
    }
    // The next neume starts with the note right after this one.
    first_ = last + 1;
    neumes_.push_back(std::move(neume));
    return *neumes_.back();
}

NeumeRecognizer::Kind NeumeRecognizer::endKind(State state) {
    switch (state) {
    case State::Podatus:
        return Kind::Podatus;
    case State::Clivis:
        return Kind::Clivis;
    case State::Porrectus:
        return Kind::Porrectus;
    case State::Torculus:
        return Kind::Torculus;
    case State::TorculusResupinus:
        return Kind::TorculusResupinus;
    case State::Scandicus:
        return Kind::Scandicus;
    case State::ScandicusFlexus:
        return Kind::ScandicusFlexus;
    case State::PesSubpunctis:
        return Kind::PesSubpunctis;
    case State::Climacus:
        return Kind::Climacus;
    case State::Virga:
        return Kind::Virga;
    case State::Bivirga:
        return Kind::Bivirga;
    case State::Apostropha:
        return Kind::Apostropha;
    case State::Distropha:
        return Kind::Distropha;
    case State::Tristropha:
        return Kind::Tristropha;
    case State::Oriscus:
        return Kind::Oriscus;
    case State::PunctaInclinata:
        return Kind::PunctaInclinata;
    case State::Start:
    case State::Punctum:
        break;
    }
    // Start and Punctum both end as a plain Punctum.
    return Kind::Punctum;
}

std::unique_ptr<Neume> NeumeRecognizer::makeNeume(Kind kind) {
    switch (kind) {
    case Kind::Punctum:
        return std::make_unique<Punctum>();
    case Kind::Podatus:
        return std::make_unique<Podatus>();
    case Kind::Clivis:
        return std::make_unique<Clivis>();
    case Kind::Porrectus:
        return std::make_unique<Porrectus>();
    case Kind::PorrectusFlexus:
        return std::make_unique<PorrectusFlexus>();
    case Kind::Torculus:
        return std::make_unique<Torculus>();
    case Kind::TorculusResupinus:
        return std::make_unique<TorculusResupinus>();
    case Kind::TorculusResupinusFlexus:
        return std::make_unique<TorculusResupinusFlexus>();
    case Kind::Scandicus:
        return std::make_unique<Scandicus>();
    case Kind::ScandicusFlexus:
        return std::make_unique<ScandicusFlexus>();
    case Kind::PesSubpunctis:
        return std::make_unique<PesSubpunctis>();
    case Kind::Climacus:
        return std::make_unique<Climacus>();
    case Kind::PunctaInclinata:
        return std::make_unique<PunctaInclinata>();
    case Kind::Virga:
        return std::make_unique<Virga>();
    case Kind::Bivirga:
        return std::make_unique<Bivirga>();
    case Kind::Trivirga:
        return std::make_unique<Trivirga>();
    case Kind::Apostropha:
        return std::make_unique<Apostropha>();
    case Kind::Distropha:
        return std::make_unique<Distropha>();
    case Kind::Tristropha:
        return std::make_unique<Tristropha>();
    case Kind::Oriscus:
        return std::make_unique<Oriscus>();
    case Kind::PesQuassus:
        return std::make_unique<PesQuassus>();
    }
    // Reached only for a Kind value the switch does not list; it still yields a Punctum.
    return std::make_unique<Punctum>();
}

} // namespace neumora
