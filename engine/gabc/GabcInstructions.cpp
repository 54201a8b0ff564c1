/*
 * Reads the bracketed instructions written on a single note, such as "[oh:h]", "[ll:1]",
 * "[cs:...]", "[alt:...]" or a brace, and turns each into a setting or a marking on that note.
 * Braces are found by scanning the whole instruction. A brace given a length starts an automatic
 * brace and leaves its shape in the reading, for the note reader to close on a later note.
 * Instructions that match nothing are reported at the position of their brackets.
 */
#include "core/Ascii.h"
#include "core/Utf.h"
#include "gabc/Gabc.h"
#include "model/AboveLinesText.h"
#include "model/ChoralSign.h"
#include "model/Markings.h"
#include "model/Note.h"

#include <optional>

namespace neumora {

namespace {

// A brace written on a note: "o" or "u", the shape, ":", the attachment, then
// "{", "}" or ";" with a length in millimetres.
struct WrittenBrace {
    bool over = true;
    BraceShape shape = BraceShape::RoundBrace;
    BraceAttachment attachment = BraceAttachment::Left;
    // True for "{" and for a ";" form with a length; false for "}" and for a ";" form with no
    // digits, such as ";mm".
    bool starts = false;
    bool hasLength = false;
};

bool startsWithAt(const std::u16string& text, size_t pos, const char16_t* word) {
    for (size_t i = 0; word[i]; ++i)
        if (pos + i >= text.size() || text[pos + i] != word[i]) return false;
    return true;
}

std::optional<WrittenBrace> matchBraceAt(const std::u16string& text, size_t pos) {
    WrittenBrace brace;
    // The first character picks the side: "o" over, "u" under.
    if (pos >= text.size() || (text[pos] != u'o' && text[pos] != u'u')) return std::nullopt;
    brace.over = text[pos] == u'o';
    ++pos;

    if (startsWithAt(text, pos, u"cba:")) {
        brace.shape = BraceShape::AccentedCurlyBrace;
        pos += 4;
    } else if (startsWithAt(text, pos, u"cb:")) {
        brace.shape = BraceShape::CurlyBrace;
        pos += 3;
    } else if (startsWithAt(text, pos, u"b:")) {
        brace.shape = BraceShape::RoundBrace;
        pos += 2;
    } else {
        return std::nullopt;
    }

    // After the shape, "1" attaches the brace on the left and "0" on the right.
    if (pos >= text.size() || (text[pos] != u'1' && text[pos] != u'0')) return std::nullopt;
    brace.attachment = text[pos] == u'1' ? BraceAttachment::Left : BraceAttachment::Right;
    ++pos;

    if (pos >= text.size()) return std::nullopt;
    if (text[pos] == u'{' || text[pos] == u'}') {
        brace.starts = text[pos] == u'{';
        return brace;
    }
    if (text[pos] != u';') return std::nullopt;
    ++pos;
    const size_t lengthStart = pos;
    while (pos < text.size() && ascii::isDigit(text[pos]))
        ++pos;
    // The fraction is taken only when a digit follows the dot, so "2.mm" does not match at all.
    if (pos + 1 < text.size() && text[pos] == u'.' && ascii::isDigit(text[pos + 1])) {
        pos += 2;
        while (pos < text.size() && ascii::isDigit(text[pos]))
            ++pos;
    }
    if (!startsWithAt(text, pos, u"mm")) return std::nullopt;
    brace.hasLength = pos > lengthStart;
    brace.starts = brace.hasLength;
    return brace;
}

std::optional<WrittenBrace> findBrace(const std::u16string& text) {
    // Any position may start the brace, so text before it in the instruction is passed over.
    for (size_t pos = 0; pos < text.size(); ++pos)
        if (auto brace = matchBraceAt(text, pos)) return brace;
    return std::nullopt;
}

} // namespace

void Gabc::processInstructionForNote(ChantContext& ctxt, Note& note,
                                     const std::u16string& instruction, int offset,
                                     GabcReading& reading) {
    size_t colon = 0;
    // The command is the leading run of lowercase letters: "oh:h" gives "oh" and "ll:1" gives
    // "ll".
    while (colon < instruction.size() && instruction[colon] >= u'a' && instruction[colon] <= u'z')
        ++colon;
    const std::u16string command = instruction.substr(0, colon);
    // Written on a note but not drawn: said where it stands.
    const auto unread = [&] {
        // The offset points at the instruction's first character, so one less lands on the "[",
        // and the length adds two so that both brackets are covered: "[oh]" is reported as four
        // characters.
        reading.report(note.sourceIndex + offset - 1, static_cast<int>(instruction.size()) + 2,
                       "Istruzione non disegnata: «[" + toUtf8(instruction) + "]»");
    };
    // "[oh]" and "[uh]" put the note's episema over or under it; what
    // follows the colon ("h", "l") only fine-tunes its height.
    if (command == u"oh" || command == u"uh") {
        // Without an episema yet, one is made so the hint has something to set; with several, only
        // the last one gets the hint.
        if (note.marks().episemata.empty())
            note.editMarks().episemata.push_back(std::make_unique<HorizontalEpisema>(&note));
        note.marks().episemata.back()->positionHint =
            command == u"oh" ? MarkingPositionHint::Above : MarkingPositionHint::Below;
        return;
    }
    // Every other instruction needs "command:"; an empty instruction, "[]", is let go without a
    // report.
    if (colon == 0 || colon >= instruction.size() || instruction[colon] != u':') {
        if (!instruction.empty()) unread();
        return;
    }
    const std::u16string rest = instruction.substr(colon + 1);

    if (command == u"ll" && (rest == u"0" || rest == u"1")) {
        // The stem on the left of a clivis, long or short.
        note.longStem = rest == u"1";
        return;
    }

    if (command == u"cs") {
        note.editMarks().choralSign =
            std::make_unique<ChoralSign>(ctxt, rest, &note, note.sourceIndex + offset);
        return;
    }
    if (command == u"alt") {
        // The neume that takes the note becomes the text's notation.
        note.editMarks().alText =
            std::make_shared<AboveLinesText>(ctxt, rest, nullptr, note.sourceIndex + offset);
        return;
    }

    // Whatever is left is tried as a brace: "ocb:1{" starts an over curly brace attached left, and
    // "ub:0}" ends an under round brace attached right.
    const auto brace = findBrace(instruction);
    if (!brace) {
        unread();
        return;
    }
    auto point = std::make_unique<BracePoint>(&note, brace->over, brace->shape, brace->attachment);
    if (!brace->starts) {
        note.editMarks().braceEnd = std::move(point);
        return;
    }
    // A brace with a length, like "ob:1;3mm", has no written end. It is marked automatic, and its
    // side, shape and attachment wait in the reading until a later note closes it.
    if (brace->hasLength) {
        point->automatic = true;
        reading.pendingBraceEnd =
            GabcReading::PendingBrace{point->isAbove, point->shape, point->attachment};
    }
    note.editMarks().braceStart = std::move(point);
}

} // namespace neumora
