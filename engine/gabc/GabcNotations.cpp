/*
 * Parses the notation of one parenthesised GABC group into chant elements: signs, clefs,
 * accidentals, custodes, neumes and spacings. NotationList walks the text once and tries its token
 * readers in a fixed order at each position. Notes gather in a pending run until a spacing, a sign
 * or a braced group ends it; NeumeRecognizer then groups them into neumes, with the run's trailing
 * space. The current clef is held in the shared GabcReading, so a clef met here decides the pitch
 * of the notes after it. Characters that no reader takes are collected into runs and reported.
 */
#include "core/Ascii.h"
#include "core/Utf.h"
#include "drawing/ChantContext.h"
#include "gabc/Gabc.h"
#include "gabc/GabcNoteReader.h"
#include "gabc/NeumeRecognizer.h"
#include "model/Accidental.h"
#include "model/ChantLineBreak.h"
#include "model/Custos.h"
#include "model/Dividers.h"
#include "model/DoClef.h"
#include "model/FaClef.h"
#include "model/Neume.h"
#include "model/Note.h"
#include "model/TextOnly.h"

#include <cstdlib>
#include <string_view>

namespace neumora {

namespace {

// Braces within braces each read the rest of the group again; past this depth
// a "{" is skipped, so that pasted text cannot exhaust the stack.
constexpr int maxBraceDepth = 32;

bool isPitchLetter(char16_t c) {
    return (c >= u'a' && c <= u'm') || (c >= u'A' && c <= u'M');
}

bool isNoteCommand(char16_t c) {
    for (char16_t allowed : std::u16string_view(u"oOwWqvVrRsxy#~+><_.'012345"))
        if (c == allowed) return true;
    return false;
}

// The staff position of the line a clef digit 1 to 4 names, from the bottom.
int clefLine(char16_t digit) {
    // Digit 1 gives -3, 2 gives -1, 3 gives 1 and 4 gives 3. These are the numbers
    // gabcHeightToCantilexHeight gives for the letters d, f, h and j.
    return (digit - u'1') * 2 - 3;
}

// The elements of one parenthesised group as they are read: the notes of the
// current run wait here until something ends the run.
class NotationList {
public:
    // data is held by reference and must outlive the list. basePosition is the source index of
    // data's first character and is added to every position that is stored or reported.
    NotationList(ChantContext& ctxt, const std::u16string& data, int basePosition,
                 GabcReading& reading, int depth = 0)
        : ctxt_(ctxt), data_(data), base_(basePosition), reading_(reading), depth_(depth) {}

    std::vector<std::unique_ptr<ChantNotationElement>> read();

private:
    // Any position past the end reads as NUL, so lookahead needs no bounds checks.
    char16_t at(size_t pos) const { return pos < data_.size() ? data_[pos] : u'\0'; }
    Clef& clef();
    bool isUnreadGabc(std::u16string_view run, size_t at) const;

    // Each tries its token at pos_; on a match it acts, moves pos_ past the
    // token and answers true.
    bool readSign();
    bool readClef();
    bool readSpacing();
    bool readPitchToken();
    bool readBracedGroup();

    void add(std::unique_ptr<ChantNotationElement> element, size_t start, size_t length);
    void flush();
    void endRun(TrailingSpace space, const std::u16string& text);
    void fuse();

    ChantContext& ctxt_;
    const std::u16string& data_;
    int base_;
    GabcReading& reading_;
    // Counts nested braced groups; readBracedGroup stops nesting at maxBraceDepth.
    int depth_;
    size_t pos_ = 0;

    std::vector<std::unique_ptr<ChantNotationElement>> result_;
    // Notes of the current run, not yet grouped into neumes.
    std::vector<std::unique_ptr<Note>> pending_;
    // The space put after the neumes made from the run when it is flushed; flush resets it to the
    // default.
    TrailingSpace pendingSpace_ = DefaultTrailingSpace;
    // "@": the next note is fused to the neume before it; "@[...]" fuses
    // every note of the group to the one before.
    bool fuseNext_ = false;
    // Index of the "]" that closes an open "@[" group, or npos when no group is open.
    size_t fuseGroupEnd_ = std::u16string::npos;
    // Whether a note of the open "@[" group has been read yet, so that only later notes are fused.
    bool fuseGroupHasNote_ = false;
};

// Valid GABC this reader does not draw, which is no mistake of the user's:
// a spacing adjustment "[...]".
bool NotationList::isUnreadGabc(std::u16string_view run, size_t) const {
    // Any run that begins with "[" and ends with "]", such as "[2]", is let go; shorter runs are
    // reported.
    return run.size() >= 2 && run.front() == u'[' && run.back() == u']';
}

std::vector<std::unique_ptr<ChantNotationElement>> NotationList::read() {
    // A run of characters that mean nothing here is reported once.
    size_t skippedFrom = std::u16string::npos;
    // Called with the end of the run, either when a reader succeeds or when the text ends.
    const auto reportSkipped = [&](size_t end) {
        if (skippedFrom == std::u16string::npos) return;
        const size_t from = skippedFrom;
        const std::u16string_view run = std::u16string_view(data_).substr(from, end - from);
        skippedFrom = std::u16string::npos;
        if (isUnreadGabc(run, from)) return;
        reading_.report(base_ + static_cast<int>(from), static_cast<int>(run.size()),
                        "Notazione non riconosciuta: «" + toUtf8(run) + "»");
    };
    while (pos_ < data_.size()) {
        const size_t before = pos_;
        // Order matters: readClef comes before readPitchToken, so "c3" is read as a clef and not
        // as the note "c" with the command "3".
        if (readSign() || readClef() || readSpacing() || readPitchToken() || readBracedGroup()) {
            reportSkipped(before);
            continue;
        }
        // Only the first unmatched character opens a run; each failed step moves on by one
        // character.
        if (skippedFrom == std::u16string::npos) skippedFrom = pos_;
        ++pos_;
    }
    reportSkipped(pos_);
    // The last run of notes is flushed with whatever space is pending.
    flush();
    return std::move(result_);
}

Clef& NotationList::clef() {
    return reading_.clef();
}

bool NotationList::readSign() {
    const size_t start = pos_;
    const char16_t c = at(pos_);
    const char16_t following = at(pos_ + 1);
    std::unique_ptr<ChantNotationElement> sign;
    size_t length = 1;
    // Two-character signs are tested before their one-character forms: "z0" before "z", "::"
    // before ":", and ",3" before ",".
    if (c == u'z' && following == u'0') {
        sign = std::make_unique<Custos>(true);
        length = 2;
    } else if (c == u'z' || c == u'Z') {
        auto lineBreak = std::make_unique<ChantLineBreak>(c == u'z');
        // "z-": the line ends without a custos; "z+": with one, as usual.
        if (following == u'-' || following == u'+') {
            lineBreak->drawsCustos = following == u'+';
            length = 2;
        }
        sign = std::move(lineBreak);
    } else if (c == u':' && following == u':') {
        sign = std::make_unique<DoubleBar>();
        length = 2;
    } else if (c == u':') {
        sign = std::make_unique<FullBar>();
    } else if ((c == u',' || c == u';') && following >= u'1' && following <= u'6') {
        // The digit after "," or ";", from 1 to 6, is passed on as a number.
        sign = std::make_unique<DominicanBar>(following - u'0');
        length = 2;
    } else if (c == u',') {
        sign = std::make_unique<QuarterBar>();
    } else if (c == u';') {
        sign = std::make_unique<HalfBar>();
    } else if (c == u'`') {
        sign = std::make_unique<Virgula>();
    } else {
        return false;
    }
    // A bar's suffix ("'" or "_", a mark under the bar in the books) stays
    // with its bar.
    if (sign->isDivider())
        while (at(pos_ + length) == u'\'' || at(pos_ + length) == u'_')
            ++length;
    // For example, ":'" takes two characters, and both are kept in the bar's source.
    pos_ += length;
    add(std::move(sign), start, length);
    return true;
}

bool NotationList::readClef() {
    const char16_t c = at(pos_);
    if (c != u'c' && c != u'f') return false;
    // "cb" adds a flat one staff position below the clef line and moves the digit one place
    // further on, so "cb3" is three characters long.
    const bool flat = c == u'c' && at(pos_ + 1) == u'b';
    const size_t length = flat ? 3 : 2;
    const char16_t digit = at(pos_ + length - 1);
    // With a bad digit, the "c" or "f" is left for readPitchToken to take as a note.
    if (digit < u'1' || digit > u'4') return false;
    const int line = clefLine(digit);

    std::unique_ptr<Clef> made;
    if (c == u'f')
        made = std::make_unique<FaClef>(line, 2);
    else if (flat)
        made = std::make_unique<DoClef>(
            line, 2, std::make_shared<Accidental>(line - 1, AccidentalType::Flat));
    else
        made = std::make_unique<DoClef>(line, 2);
    const size_t start = pos_;
    pos_ += length;
    add(std::move(made), start, length);
    return true;
}

bool NotationList::readSpacing() {
    const char16_t c = at(pos_);
    if (c == u'/') {
        // Each slash adds one small space: "//" gives a multiple of 2.
        size_t count = 0;
        while (at(pos_ + count) == u'/')
            ++count;
        double multiple = static_cast<double>(count);
        // "/[2]": a space of its own size, in small spaces.
        if (count == 1 && at(pos_ + 1) == u'[') {
            const size_t close = data_.find(u']', pos_ + 2);
            if (close != std::u16string::npos) {
                const std::u16string number = data_.substr(pos_ + 2, close - pos_ - 2);
                char* end = nullptr;
                const std::string ascii = toUtf8(number);
                const double value = std::strtod(ascii.c_str(), &end);
                if (!ascii.empty() && end == ascii.c_str() + ascii.size() && value >= 0 &&
                    value <= 32) {
                    multiple = value;
                    // count now covers "/[", the number and "]": 4 characters for "/[2]".
                    count = close + 1 - pos_;
                }
            }
        }
        const std::u16string written = data_.substr(pos_, count);
        pos_ += count;
        endRun(TrailingSpaceMultiple(multiple), written);
        return true;
    }
    // A blank is a space with a multiple of 2; "!" joins the runs with no space.
    if (c == u' ') {
        ++pos_;
        endRun(TrailingSpaceMultiple(2), u" ");
        return true;
    }
    if (c == u'!') {
        ++pos_;
        endRun(TrailingSpace::fixed(0), u"!");
        return true;
    }
    if (c == u'@') {
        // An unclosed "@[" lasts to the end of the group.
        if (at(pos_ + 1) == u'[') {
            const size_t close = data_.find(u']', pos_ + 2);
            fuseGroupEnd_ = close == std::u16string::npos ? data_.size() : close;
            fuseGroupHasNote_ = false;
            pos_ += 2;
            return true;
        }
        ++pos_;
        fuse();
        return true;
    }
    // The "]" of an "@[" group is consumed here, before it could be reported as unread.
    if (pos_ == fuseGroupEnd_) {
        ++pos_;
        fuseGroupEnd_ = std::u16string::npos;
        return true;
    }
    return false;
}

bool NotationList::readPitchToken() {
    const size_t start = pos_;
    size_t end = start;
    // The token is an optional "-", a pitch letter, every note command after it, and then any
    // "[...]" groups; an unclosed "[" runs to the end of the group.
    if (at(end) == u'-') ++end;
    if (!isPitchLetter(at(end))) return false;
    ++end;
    while (end < data_.size() && isNoteCommand(data_[end]))
        ++end;
    while (at(end) == u'[') {
        const size_t close = data_.find(u']', end + 1);
        end = close == std::u16string::npos ? data_.size() : close + 1;
    }
    pos_ = end;

    const std::u16string token = data_.substr(start, end - start);
    const int position = base_ + static_cast<int>(start);
    const int letter = Gabc::gabcHeightToCantilexHeight(token[0]);
    const char16_t second = token.size() > 1 ? token[1] : u'\0';
    // The second character decides: "g+" is a custos at the height of g; "gx", "gy" and "g#" are a
    // flat, a natural and a sharp there; anything else gives one or more notes.
    if (second == u'+') {
        auto custos = std::make_unique<Custos>(false);
        custos->staffPosition = letter;
        add(std::move(custos), start, token.size());
    } else if (second == u'x' || second == u'y' || second == u'#') {
        const AccidentalType type = second == u'x'   ? AccidentalType::Flat
                                    : second == u'y' ? AccidentalType::Natural
                                                     : AccidentalType::Sharp;
        auto accidental = std::make_unique<Accidental>(letter, type);
        // An accidental stands close to the note it alters, as the books
        // set it: about a third of a staff space before it.
        accidental->trailingSpace = TrailingSpaceMultiple(0.6);
        clef().activeAccidental = accidental.get();
        add(std::move(accidental), start, token.size());
    } else {
        // Inside an "@[" group, every note after the first is fused to the one before it.
        if (fuseGroupEnd_ != std::u16string::npos && start < fuseGroupEnd_) {
            if (fuseGroupHasNote_) fuse();
            fuseGroupHasNote_ = true;
        }
        const size_t before = pending_.size();
        // One token can add several notes, for example with a repeated "v"; only the first of them
        // is marked as fused.
        Gabc::createNoteFromData(ctxt_, clef(), token, pending_, position, reading_);
        if (fuseNext_ && pending_.size() > before) pending_[before]->fusedToPrevious = true;
        fuseNext_ = false;
    }
    return true;
}

bool NotationList::readBracedGroup() {
    // "{}" and a "{" at the very end are not groups and fall through as unread text.
    if (at(pos_) != u'{' || pos_ + 1 >= data_.size() || data_[pos_ + 1] == u'}') return false;
    if (depth_ >= maxBraceDepth) return false;
    const size_t innerStart = pos_ + 1;
    // The group ends at the first "}", or at the end of the text when there is none.
    size_t close = data_.find(u'}', innerStart);
    const size_t innerEnd = close == std::u16string::npos ? data_.size() : close;
    pos_ = close == std::u16string::npos ? data_.size() : close + 1;

    // The run before the group ends with no space after it. Each element read from the group is
    // then marked as having no width and points at the group's first element.
    pendingSpace_ = TrailingSpace::fixed(0);
    flush();
    // The inner text is never empty, so this is the whole reading of it.
    const std::u16string innerData = data_.substr(innerStart, innerEnd - innerStart);
    auto inner =
        NotationList(ctxt_, innerData, base_ + static_cast<int>(innerStart), reading_, depth_ + 1)
            .read();
    ChantNotationElement* first = inner.empty() ? nullptr : inner.front().get();
    for (auto& element : inner) {
        element->hasNoWidth = true;
        element->firstWithNoWidth = first;
        result_.push_back(std::move(element));
    }
    return true;
}

void NotationList::add(std::unique_ptr<ChantNotationElement> element, size_t start, size_t length) {
    // Flushing first keeps the written order: notes read before a sign come before it in the
    // result.
    flush();
    element->sourceIndex = base_ + static_cast<int>(start);
    element->sourceGabc = data_.substr(start, length);
    if (element->isClef()) {
        if (!result_.empty()) {
            ChantNotationElement& last = *result_.back();
            // The clef after a bar needs the room an accidental would.
            if (last.isDivider() && last.trailingSpace.isDefault())
                last.trailingSpace = TrailingSpaceForAccidental;
        }
        // The notes that follow take their pitch from this clef.
        reading_.setClef(static_cast<Clef&>(*element));
    } else if (element->isAccidental()) {
        clef().activeAccidental = static_cast<Accidental*>(element.get());
    } else if (auto* custos = dynamic_cast<Custos*>(element.get())) {
        if (custos->trailingSpace.isDefault()) custos->trailingSpace = TrailingSpaceForAccidental;
    } else if (element->resetsAccidentals()) {
        clef().resetAccidentals();
    }
    result_.push_back(std::move(element));
}

void NotationList::flush() {
    if (!pending_.empty()) {
        // The pending vector is moved out and then cleared, so that it can collect the next run.
        auto neumes = Gabc::createNeumesFromNotes(ctxt_, std::move(pending_), pendingSpace_);
        pending_.clear();
        for (auto& neume : neumes)
            result_.push_back(std::move(neume));
    }
    // Every flush restores the default space, so a written spacing applies to one run only.
    pendingSpace_ = DefaultTrailingSpace;
}

// The neumes on either side are drawn joined: no space between them, the
// line kept from breaking there, and the next note joined to the last.
void NotationList::fuse() {
    // With notes pending, the run ends here with no space and "@" is added to the last note's
    // source. With none pending, the last neume already made loses its space. After a sign or at
    // the start of the group, "@" does nothing.
    if (!pending_.empty()) {
        endRun(TrailingSpace::fixed(0), u"@");
    } else if (!result_.empty() && result_.back()->isNeume()) {
        result_.back()->trailingSpace = TrailingSpace::fixed(0);
    } else {
        return;
    }
    // The element is kept on the same line as the one after it, and the next note read is marked
    // as fused.
    result_.back()->keepWithNext = true;
    fuseNext_ = true;
}

void NotationList::endRun(TrailingSpace space, const std::u16string& text) {
    pendingSpace_ = space;
    // The written spacing, such as "//", is added to the last note's source text.
    if (!pending_.empty()) pending_.back()->sourceGabc += text;
    flush();
}

} // namespace

std::vector<std::unique_ptr<ChantNotationElement>> Gabc::parseNotations(ChantContext& ctxt,
                                                                        const std::u16string& data,
                                                                        int basePosition,
                                                                        GabcReading& reading) {
    // An empty group, "()", becomes one TextOnly at the group's position, so that its syllable
    // still has an element.
    if (data.empty()) {
        std::vector<std::unique_ptr<ChantNotationElement>> result;
        result.push_back(std::make_unique<TextOnly>(basePosition, 0));
        return result;
    }
    return NotationList(ctxt, data, basePosition, reading).read();
}

void Gabc::createNoteFromData(ChantContext& ctxt, Clef& clef, const std::u16string& token,
                              std::vector<std::unique_ptr<Note>>& pendingNotes, int sourceIndex,
                              GabcReading& reading) {
    GabcNoteReader(ctxt, clef, token, pendingNotes, sourceIndex, reading).read();
}

int Gabc::gabcHeightToCantilexHeight(char16_t letter) {
    // Case is ignored: "a" and "A" give -6, "g" gives 0 and "m" gives 6.
    return static_cast<int>(ascii::toLower(letter)) - u'a' - 6;
}

Pitch Gabc::gabcHeightToCantilexPitch(const Clef& clef, char16_t letter) {
    return clef.staffPositionToPitch(gabcHeightToCantilexHeight(letter));
}

std::vector<std::unique_ptr<Neume>>
Gabc::createNeumesFromNotes(ChantContext&, std::vector<std::unique_ptr<Note>> notes,
                            TrailingSpace spaceAfter) {
    return NeumeRecognizer(std::move(notes), spaceAfter).recognize();
}

} // namespace neumora
