/*
 * Turns one GABC pitch token, a letter with its command characters, into notes appended to the
 * caller's pending run. The constructor strips a leading "-" and makes the note; read, called once
 * after it, walks the commands one by one, sets shape, liquescence and marks, and pushes the
 * finished note. A repeated "s" or "v" pushes the current note and goes on with a copy, so one
 * token may add several notes. chain_ keeps all of these notes for the accidental commands, and
 * the episema target can walk back over notes already pending. A brace left open by an earlier
 * note is closed on this one when the note allows it.
 */
#include "gabc/GabcNoteReader.h"

#include "gabc/Gabc.h"
#include "model/Clef.h"
#include "model/Markings.h"
#include "model/Note.h"

namespace neumora {

namespace {

bool isPitchLetter(char16_t c) {
    return (c >= u'a' && c <= u'm') || (c >= u'A' && c <= u'M');
}
bool isDigitUpTo5(char16_t c) {
    return c >= u'0' && c <= u'5';
}

MarkingPositionHint hintFromDigit(char16_t c) {
    if (c == u'1') return MarkingPositionHint::Above;
    if (c == u'0') return MarkingPositionHint::Below;
    return MarkingPositionHint::Default;
}

// "x" lowers Mi and Ti to Me and Te, "y" turns Te, Me, Du and Fu back to Ti, Mi, Do and Fa, and
// "#" raises Do and Fa to Du and Fu; every other step is left unchanged.
int alteredStep(int step, char16_t command) {
    switch (command) {
    case u'x':
        if (step == Step::Mi) return Step::Me;
        if (step == Step::Ti) return Step::Te;
        break;
    case u'y':
        if (step == Step::Te) return Step::Ti;
        if (step == Step::Me) return Step::Mi;
        if (step == Step::Du) return Step::Do;
        if (step == Step::Fu) return Step::Fa;
        break;
    case u'#':
        if (step == Step::Do) return Step::Du;
        if (step == Step::Fa) return Step::Fu;
        break;
    default:
        break;
    }
    return step;
}

} // namespace

GabcNoteReader::GabcNoteReader(ChantContext& ctxt, const Clef& clef, const std::u16string& token,
                               std::vector<std::unique_ptr<Note>>& pendingNotes, int sourceIndex,
                               GabcReading& reading)
    : ctxt_(ctxt), clef_(clef), pending_(pendingNotes), sourceIndex_(sourceIndex),
      reading_(reading) {
    // A leading "-" marks initio debilis, and letterOffset_ keeps later source positions counted
    // from the start of the token.
    const bool initioDebilis = !token.empty() && token[0] == u'-';
    letters_ = initioDebilis ? token.substr(1) : token;
    letterOffset_ = initioDebilis ? 1 : 0;
    // Without a pitch letter, no note is made and read does nothing.
    if (letters_.empty() || !isPitchLetter(letters_[0])) return;

    note_ = std::make_unique<Note>();
    note_->sourceIndex = sourceIndex;
    note_->sourceGabc = token;
    if (initioDebilis) note_->liquescent = LiquescentType::InitioDebilis;
}

void GabcNoteReader::read() {
    if (!note_) return;

    const char16_t letter = letters_[0];
    note_->staffPosition = Gabc::gabcHeightToCantilexHeight(letter);
    note_->pitch = Gabc::gabcHeightToCantilexPitch(clef_, letter);
    // An uppercase letter gives the inclinatum shape at the same height as its lowercase form.
    if (letter >= u'A' && letter <= u'M') note_->shape = NoteShape::Inclinatum;
    chain_.push_back(note_.get());
    episemaTarget_ = note_.get();
    // This is the index the note will have once it is pushed to pending_; readEpisema counts down
    // from it.
    episemaIndex_ = static_cast<int>(pending_.size());

    char16_t lastCommand = 0;
    // pos_ is a member so that the readers can consume the characters after their command, such as
    // the digits of "_03".
    for (pos_ = 1; pos_ < letters_.size(); ++pos_) {
        const char16_t command = letters_[pos_];
        lastCommand = command;
        switch (command) {
        case u'.':
            readMora();
            break;
        case u'_':
            readEpisema();
            break;
        case u'\'':
            readIctus();
            break;
        case u'r':
            readCavum();
            break;
        case u'R':
            note_->shapeModifiers |= NoteShapeModifiers::Linea;
            break;
        case u's':
            // A second "s" or "v" makes a new note: "gvv" gives two virgae and "gsss" three
            // strophae.
            if (note_->shape == NoteShape::Stropha) repeatNote();
            note_->shape = NoteShape::Stropha;
            break;
        case u'v':
            if (note_->shape == NoteShape::Virga) repeatNote();
            note_->shape = NoteShape::Virga;
            break;
        case u'V':
            note_->shape = NoteShape::Virga;
            note_->shapeModifiers |= NoteShapeModifiers::Reverse;
            break;
        case u'w':
            note_->shape = NoteShape::Quilisma;
            break;
        case u'q':
            note_->quadratum = true;
            break;
        case u'o':
            readOriscus(false);
            break;
        case u'O':
            readOriscus(true);
            break;
        case u'~':
            // "~" is a large liquescence on an oriscus and a small one on any other shape.
            note_->liquescent |=
                note_->shape == NoteShape::Oriscus ? LiquescentType::Large : LiquescentType::Small;
            break;
        case u'<':
            note_->liquescent |= LiquescentType::Ascending;
            break;
        case u'>':
            note_->liquescent |= LiquescentType::Descending;
            break;
        case u'x':
        case u'y':
        case u'#':
            alterSteps(command);
            break;
        case u'[':
            readInstruction();
            break;
        default:
            break;
        }
    }

    // The brace is ended before the push, so it can see the marks that the instructions put on
    // this note.
    endPendingBrace(lastCommand);
    pending_.push_back(std::move(note_));
}

void GabcNoteReader::readMora() {
    // A doubled dot marks the last two notes: the first dot moves to the
    // note before.
    if (!note_->marks().morae.empty() && !pending_.empty())
        note_->marks().morae.back()->note = pending_.back().get();
    auto mora = std::make_unique<Mora>(ctxt_, note_.get());
    // hintFromDigit maps "1" to above, "0" to below and any other character to the default.
    mora->positionHint = hintFromDigit(next());
    note_->editMarks().morae.push_back(std::move(mora));
}

void GabcNoteReader::readEpisema() {
    HorizontalEpisema* episema = nullptr;
    // The target is null once the walk back has passed the first pending note; the digits are
    // still read but then set nothing.
    if (episemaTarget_) {
        auto made = std::make_unique<HorizontalEpisema>(episemaTarget_);
        episema = made.get();
        episemaTarget_->editMarks().episemata.push_back(std::move(made));
    }

    MarkingPositionHint position = MarkingPositionHint::Default;
    HorizontalEpisemaAlignment alignment = HorizontalEpisemaAlignment::Default;
    bool terminating = false;
    bool hasModifier = false;
    while (isDigitUpTo5(next())) {
        ++pos_;
        // Digits combine: "_03" is below and left-aligned, and a later digit of the same kind
        // wins.
        switch (letters_[pos_]) {
        case u'0':
            position = MarkingPositionHint::Below;
            break;
        case u'1':
            position = MarkingPositionHint::Above;
            break;
        case u'2':
            terminating = true;
            break;
        case u'3':
            alignment = HorizontalEpisemaAlignment::Left;
            break;
        case u'4':
            alignment = HorizontalEpisemaAlignment::Center;
            break;
        default:
            alignment = HorizontalEpisemaAlignment::Right;
            break;
        }
        if (alignment != HorizontalEpisemaAlignment::Default &&
            position != MarkingPositionHint::Below)
            hasModifier = true;
    }
    if (episema) {
        episema->positionHint = position;
        episema->alignment = alignment;
        episema->terminating = terminating;
    }

    // An aligned episema leaves room for a second one on the same note; a
    // plain one makes the next "_" reach back over the run.
    if (episemaTarget_ == note_.get() && hasModifier) return;
    if (episemaIndex_ >= 0 && !pending_.empty()) {
        --episemaIndex_;
        // A target outside pending_ becomes null rather than an index past either end.
        const bool inRange =
            episemaIndex_ >= 0 && episemaIndex_ < static_cast<int>(pending_.size());
        episemaTarget_ = inRange ? pending_[episemaIndex_].get() : nullptr;
    }
}

void GabcNoteReader::readIctus() {
    auto ictus = std::make_unique<Ictus>(ctxt_, note_.get());
    ictus->positionHint = hintFromDigit(next());
    // With no digit, an ictus on a virga goes above.
    if (ictus->positionHint == MarkingPositionHint::Default && note_->shape == NoteShape::Virga)
        ictus->positionHint = MarkingPositionHint::Above;
    note_->editMarks().ictus = std::move(ictus);
}

void GabcNoteReader::readCavum() {
    const char16_t digit = next();
    // "r" alone gives cavum and "r0" gives cavum with linea; "r1" to "r5" give no cavum but the
    // accent that the digit picks from the table below, in the order acute, grave, circle,
    // semicircle, reversed semicircle.
    if (!isDigitUpTo5(digit)) {
        note_->shapeModifiers |= NoteShapeModifiers::Cavum;
        return;
    }
    ++pos_;
    if (digit == u'0') {
        note_->shapeModifiers |= NoteShapeModifiers::Cavum | NoteShapeModifiers::Linea;
        return;
    }
    static constexpr GlyphCode accents[] = {GlyphCode::AcuteAccent, GlyphCode::GraveAccent,
                                            GlyphCode::Circle, GlyphCode::Semicircle,
                                            GlyphCode::ReversedSemicircle};
    note_->editMarks().accent = std::make_unique<Accent>(ctxt_, note_.get(), accents[digit - u'1']);
}

void GabcNoteReader::readOriscus(bool stemmed) {
    note_->shape = NoteShape::Oriscus;
    if (stemmed) note_->shapeModifiers |= NoteShapeModifiers::Stemmed;
    // The "<" or ">" is consumed here, so the loop does not read it again as a liquescence.
    if (next() == u'<') {
        ++pos_;
        note_->shapeModifiers |= NoteShapeModifiers::Ascending;
    } else if (next() == u'>') {
        ++pos_;
        note_->shapeModifiers |= NoteShapeModifiers::Descending;
    }
}

void GabcNoteReader::readInstruction() {
    const size_t start = pos_ + 1;
    size_t end = letters_.find(u']', start);
    if (end == std::u16string::npos) end = letters_.size();
    // The offset is taken from the note's own source position, so that the
    // texts made from the instruction point at it in the source, also for a
    // repeated note or after a leading "-".
    const int instructionIndex = sourceIndex_ + letterOffset_ + static_cast<int>(start);
    Gabc::processInstructionForNote(ctxt_, *note_, letters_.substr(start, end - start),
                                    instructionIndex - note_->sourceIndex, reading_);
    // pos_ rests on the "]", or at the end when the bracket is unclosed, and the loop's step moves
    // past it.
    pos_ = end;
}

void GabcNoteReader::repeatNote() {
    auto repeated = std::make_unique<Note>(note_->pitch);
    repeated->staffPosition = note_->staffPosition;
    // Points at the repeating "s" or "v" in the source, with any "-" counted.
    repeated->sourceIndex = sourceIndex_ + letterOffset_ + static_cast<int>(pos_);
    repeated->sourceGabc = std::u16string(1, letters_[pos_]);
    pending_.push_back(std::move(note_));
    note_ = std::move(repeated);
    chain_.push_back(note_.get());
    // The current note has moved into pending_, so the new note's index is one more.
    ++episemaIndex_;
    episemaTarget_ = note_.get();
}

void GabcNoteReader::alterSteps(char16_t command) {
    // Applies to every note the token made, repeats included; a note without a pitch is left
    // alone.
    for (Note* note : chain_)
        if (note->pitch) note->pitch->step = alteredStep(note->pitch->step, command);
}

void GabcNoteReader::endPendingBrace(char16_t lastCommand) {
    const auto& pending = reading_.pendingBraceEnd;
    // A note with its own brace point keeps it; in particular, the note that set the pending brace
    // already holds its start, so the brace never ends on that same note.
    if (!pending || note_->marks().braceStart || note_->marks().braceEnd) return;
    // A token that ends with "x", "y" or "#" does not take the end.
    if (lastCommand == u'x' || lastCommand == u'y' || lastCommand == u'#') return;
    // The end attaches on the opposite side: a brace started on the left ends on the right.
    const BraceAttachment attachment = pending->attachment == BraceAttachment::Left
                                           ? BraceAttachment::Right
                                           : BraceAttachment::Left;
    note_->editMarks().braceEnd =
        std::make_unique<BracePoint>(note_.get(), pending->isAbove, pending->shape, attachment);
    note_->marks().braceEnd->automatic = true;
    // The pending brace is cleared so that it closes on one note only.
    reading_.pendingBraceEnd.reset();
}

} // namespace neumora
