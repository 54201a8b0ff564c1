// Placeholders until the reader is built.
#include "gabc/Gabc.h"
#include "gabc/GabcHeader.h"
#include "core/Clef.h"
#include "core/Note.h"
#include "drawing/Lyric.h"
#include "notation/Neume.h"

namespace neumora {

// --- words (placeholders)
int GabcHeader::getLength(const std::u16string&) { return 0; }
// Returns no mappings, whatever the text.
std::vector<std::unique_ptr<ChantMapping>> Gabc::createMappingsFromSource(ChantContext&, const std::u16string&) { return {}; }
// Returns no words for any text.
std::vector<std::u16string> Gabc::splitWords(const std::u16string&) { return {}; }
// Ignores the words and the reading and returns an empty list.
std::vector<std::unique_ptr<ChantMapping>> Gabc::createMappingsFromWords(ChantContext&, const std::vector<std::u16string>&, GabcReading&) { return {}; }
// Makes a mapping that keeps the word as given, untrimmed, at its position, with no notations; the
// reading is left untouched.
std::unique_ptr<ChantMapping> Gabc::createMappingFromWord(ChantContext&, const std::u16string& word, int position, GabcReading&) {
    return std::make_unique<ChantMapping>(word, std::vector<std::unique_ptr<ChantNotationElement>>{}, position);
}
// Returns no lyrics for any syllable text.
std::vector<std::unique_ptr<Lyric>> Gabc::createSyllableLyrics(ChantContext&, const std::u16string&, LyricType, ChantNotationElement*, const std::vector<ChantNotationElement*>&, int) { return {}; }
// Passes every argument straight to the Lyric constructor.
std::unique_ptr<Lyric> Gabc::makeLyric(ChantContext& ctxt, const std::u16string& text, LyricType type, ChantNotationElement* carrier, const std::vector<ChantNotationElement*>& notations, int sourceIndex) {
    return std::make_unique<Lyric>(ctxt, text, type, carrier, notations, sourceIndex);
}

// --- notations (placeholders)
std::vector<std::unique_ptr<ChantNotationElement>> Gabc::parseNotations(ChantContext&, const std::u16string&, int, GabcReading&) { return {}; }
// Adds no notes to the list and leaves the reading unchanged.
void Gabc::createNoteFromData(ChantContext&, Clef&, const std::u16string&, std::vector<std::unique_ptr<Note>>&, int, GabcReading&) {}
void Gabc::processInstructionForNote(ChantContext&, Note&, const std::u16string&, int, GabcReading&) {}
// Gives 0 for every letter.
int Gabc::gabcHeightToCantilexHeight(char16_t letter) { return 0; }
// Gives the clef's pitch at staff position 0, whatever the letter.
Pitch Gabc::gabcHeightToCantilexPitch(const Clef& clef, char16_t letter) { return clef.staffPositionToPitch(0); }
// Takes ownership of the notes and drops them, returning no neumes.
std::vector<std::unique_ptr<Neume>> Gabc::createNeumesFromNotes(ChantContext&, std::vector<std::unique_ptr<Note>>, TrailingSpace) { return {}; }

} // namespace neumora
