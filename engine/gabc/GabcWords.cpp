#include "gabc/Gabc.h"

#include "model/Clef.h"
#include "model/TextOnly.h"
#include "core/Utf.h"
#include "model/AboveLinesText.h"
#include "drawing/ChantContext.h"
#include "model/Lyric.h"
#include "model/TranslationText.h"
#include "gabc/GabcSyllable.h"
#include "gabc/SyllableTextGroups.h"

namespace neumora {

namespace {

bool hasLatinLetter(std::u16string_view text) {
    for (char16_t c : text)
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return true;
    return false;
}

// A letter that may be a pitch (or the c of a clef).
bool hasPitchLetter(std::u16string_view data) {
    for (char16_t c : data)
        if ((c >= u'a' && c <= u'm') || (c >= u'A' && c <= u'M')) return true;
    return false;
}

// The element that carries a syllable's texts: an accidental only when
// nothing follows it, since it belongs to the note after it.
ChantNotationElement* chooseCarrier(const std::vector<ChantNotationElement*>& elements) {
    for (size_t k = 0; k < elements.size(); ++k)
        if (!elements[k]->isAccidental() || k + 1 == elements.size()) return elements[k];
    return nullptr;
}

LyricType proposedLyricType(const ChantNotationElement& carrier, int lyricCount,
                            bool lastSyllable) {
    if (!carrier.isNeume() && !dynamic_cast<const TextOnly*>(&carrier)) return LyricType::Directive;
    if (lyricCount == 0)
        return lastSyllable ? LyricType::SingleSyllable : LyricType::BeginningSyllable;
    return lastSyllable ? LyricType::EndingSyllable : LyricType::MiddleSyllable;
}

// A translation "/" ends the translation at its place in the list of the
// last notation that carried translations.
void endTranslations(const std::vector<std::shared_ptr<TranslationText>>& translations,
                     ChantNotationElement* carrier, ChantNotationElement* holder) {
    if (!holder) return;
    for (size_t i = 0; i < translations.size(); ++i) {
        if (!translations[i]->isEndMarker) continue;
        if (i < holder->translationText.size() && holder->translationText[i])
            holder->translationText[i]->endNeume = carrier;
    }
}

} // namespace

std::unique_ptr<ChantMapping> Gabc::createMappingFromWord(ChantContext& ctxt,
                                                          const std::u16string& word,
                                                          int wordPosition, GabcReading& reading) {
    if (!ctxt.activeClef) {
        if (!ctxt.defaultClef) ctxt.defaultClef = Clef::defaultClef();
        ctxt.activeClef = ctxt.defaultClef.get();
    }

    std::vector<std::unique_ptr<ChantNotationElement>> notations;
    const std::vector<GabcSyllable> syllables = GabcSyllable::split(word);
    int lyricCount = 0;

    for (size_t j = 0; j < syllables.size(); ++j) {
        const GabcSyllable& syllable = syllables[j];
        const int syllablePosition = wordPosition + syllable.offset;
        const std::u16string text = GabcSyllable::replaceTildes(syllable.rawText);

        // A new word with notes starts without the accidentals of the last.
        if (lyricCount == 0 && hasLatinLetter(text) && hasPitchLetter(syllable.notationData) &&
            ctxt.activeClef)
            ctxt.activeClef->resetAccidentals();

        const int basePosition = syllablePosition + static_cast<int>(syllable.rawText.size()) + 1;
        std::vector<ChantNotationElement*> elements;
        for (auto& element : parseNotations(ctxt, syllable.notationData, basePosition, reading)) {
            if (!element) continue;
            elements.push_back(element.get());
            notations.push_back(std::move(element));
        }
        // Parentheses that held only spacing take the syllable's text with them.
        if (elements.empty()) continue;

        elements.front()->firstOfSyllable = !text.empty();
        elements.front()->firstOfParentheses = true;
        ChantNotationElement* carrier = chooseCarrier(elements);

        SyllableTextGroups groups = SyllableTextGroups::take(text);
        std::vector<std::shared_ptr<AboveLinesText>> aboveLines;
        std::vector<std::shared_ptr<TranslationText>> translations;
        for (const SyllableTextGroups::Group& group : groups.groups) {
            const int position = syllablePosition + group.position;
            if (group.aboveLines) {
                auto al = std::make_shared<AboveLinesText>(ctxt, group.text, carrier, position);
                al->alIndex = static_cast<int>(aboveLines.size());
                aboveLines.push_back(std::move(al));
            } else {
                auto translation =
                    std::make_shared<TranslationText>(ctxt, group.text, carrier, position);
                translation->translationIndex = static_cast<int>(translations.size());
                translations.push_back(std::move(translation));
            }
        }

        if (groups.rest.empty() && aboveLines.empty()) continue;
        // Texts written with the syllable win over those of its notes.
        if (!aboveLines.empty()) carrier->alText = std::move(aboveLines);
        if (!translations.empty()) {
            carrier->translationText = translations;
            endTranslations(translations, carrier, reading.translationHolder);
            reading.translationHolder = carrier;
        }
        if (groups.rest.empty()) continue;

        const LyricType type = proposedLyricType(*carrier, lyricCount, j + 1 == syllables.size());
        ++lyricCount;
        carrier->lyrics =
            createSyllableLyrics(ctxt, groups.rest, type, carrier, elements, syllablePosition);
    }

    return std::make_unique<ChantMapping>(std::u16string(trimWhiteSpace(word)), std::move(notations), wordPosition);
}

} // namespace neumora
