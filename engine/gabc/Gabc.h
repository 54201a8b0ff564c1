#pragma once

#include "core/Pitch.h"
#include "model/ChantMapping.h"
#include "model/LyricType.h"
#include "model/Markings.h"
#include "model/TrailingSpace.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace neumora {

class ChantContext;
class Clef;
class GabcProblems;
class Lyric;
class Neume;
class Note;

// What one reading carries from word to word; it starts empty every time.
struct GabcReading {
    GabcReading();
    ~GabcReading();
    GabcReading(const GabcReading&) = delete;
    GabcReading& operator=(const GabcReading&) = delete;

    // The clef pitches are read under: the last one read, or the c4 clef a
    // text is read with until it writes one.
    Clef& clef() { return *activeClef_; }
    void setClef(Clef& clef) { activeClef_ = &clef; }

    // The last notation that received translation texts, so that an end
    // marker in a later word finds the translation it ends.
    ChantNotationElement* translationHolder = nullptr;
    // A brace begun with a length: the next note read ends it. Kept by value,
    // since a later instruction on the same note may replace its start.
    struct PendingBrace {
        bool isAbove = true;
        BraceShape shape = BraceShape::RoundBrace;
        BraceAttachment attachment = BraceAttachment::Left;
    };
    std::optional<PendingBrace> pendingBraceEnd;
    // Tag groups a syllable left open, for each verse: the style runs on
    // into the next syllables until its closing tag.
    std::vector<std::vector<std::string>> openTags;
    // The last notation of a Euouae or no-break block still open: the line
    // may not break after it.
    ChantNotationElement* blockTail = nullptr;

    // Where what could not be read is reported, when someone listens;
    // positions count from the start of the text, header included.
    GabcProblems* problems = nullptr;
    int bodyStart = 0;
    void report(int bodyPosition, int length, std::string message) const;

private:
    std::unique_ptr<Clef> unwrittenClef_;
    Clef* activeClef_;
};

// The GABC reader: a GABC text becomes one mapping per word, each with the
// notation elements made from it. Reading never fails: what it does not
// recognise it skips. Positions count UTF-16 units from the start of the body.
class Gabc {
public:
    // --- the text and its words
    // problems, when given, receives what the reader skipped.
    static std::vector<std::unique_ptr<ChantMapping>>
    createMappingsFromSource(ChantContext& ctxt, const std::u16string& text,
                             GabcProblems* problems = nullptr);
    static std::vector<std::u16string> splitWords(const std::u16string& body);
    // A line of the body that starts with "%" (but not "%%") is a comment:
    // it becomes blanks, so that later positions do not move.
    static std::u16string withoutComments(std::u16string body);
    // The mappings of one word as the body was cut into words (several when
    // words without notes stand before a syllable), appended to mappings.
    static void appendMappingsFromWord(ChantContext& ctxt, std::u16string_view piece, int position,
                                       GabcReading& reading,
                                       std::deque<std::unique_ptr<ChantMapping>>& mappings);

    // --- one word, its syllables and their lyrics
    static std::unique_ptr<ChantMapping> createMappingFromWord(ChantContext& ctxt,
                                                               const std::u16string& word,
                                                               int wordPosition,
                                                               GabcReading& reading);
    static std::vector<std::unique_ptr<Lyric>>
    createSyllableLyrics(ChantContext& ctxt, const std::u16string& text, LyricType proposedType,
                         ChantNotationElement* carrier, int sourceIndex);
    static std::unique_ptr<Lyric> makeLyric(ChantContext& ctxt, const std::u16string& text,
                                            LyricType type, ChantNotationElement* carrier,
                                            int sourceIndex);

    // --- the notation inside one pair of parentheses
    static std::vector<std::unique_ptr<ChantNotationElement>>
    parseNotations(ChantContext& ctxt, const std::u16string& data, int basePosition,
                   GabcReading& reading);
    static void createNoteFromData(ChantContext& ctxt, Clef& clef, const std::u16string& token,
                                   std::vector<std::unique_ptr<Note>>& pendingNotes,
                                   int sourceIndex, GabcReading& reading);
    static void processInstructionForNote(ChantContext& ctxt, Note& note,
                                          const std::u16string& instruction, int offset,
                                          GabcReading& reading);
    static int gabcHeightToCantilexHeight(char16_t letter);
    static Pitch gabcHeightToCantilexPitch(const Clef& clef, char16_t letter);

    // --- grouping a run of notes into neumes
    static std::vector<std::unique_ptr<Neume>>
    createNeumesFromNotes(ChantContext& ctxt, std::vector<std::unique_ptr<Note>> notes,
                          TrailingSpace spaceAfter);
};

} // namespace neumora
