#include "gabc/Gabc.h"

#include "core/Utf.h"
#include "drawing/ChantContext.h"
#include "gabc/GabcSyllable.h"
#include "gabc/SyllableTextGroups.h"
#include "model/AboveLinesText.h"
#include "model/Clef.h"
#include "model/Lyric.h"
#include "model/TextOnly.h"
#include "model/TranslationText.h"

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
        if (i < holder->texts().translationText.size() && holder->texts().translationText[i])
            holder->texts().translationText[i]->endNeume = carrier;
    }
}

bool hasTag(const std::vector<std::string>& tags, std::string_view name) {
    for (const std::string& tag : tags)
        if (tag == name) return true;
    return false;
}

bool opensBlock(const std::vector<std::string>& tags) {
    return hasTag(tags, "eu") || hasTag(tags, "nlba");
}

// Whether any of the syllable's text is inside a Euouae block.
bool inEuouae(const Lyric& lyric) {
    if (hasTag(lyric.openTags, "eu")) return true;
    for (const TextSpan& span : lyric.spans)
        if (hasTag(span.activeTags, "eu")) return true;
    return false;
}

// Each verse's syllable goes on in the groups the verse's last syllable left
// open, and leaves open what it does not close.
void continueTagGroups(ChantContext& ctxt, std::vector<std::unique_ptr<Lyric>>& lyrics,
                       GabcReading& reading) {
    if (reading.openTags.size() < lyrics.size()) reading.openTags.resize(lyrics.size());
    for (size_t k = 0; k < lyrics.size(); ++k) {
        if (!lyrics[k]) continue;
        if (!reading.openTags[k].empty()) lyrics[k]->continueGroups(ctxt, reading.openTags[k]);
        reading.openTags[k] = lyrics[k]->tagsOpenAfter();
    }
}

// A Euouae, and any text marked to stay on one line, keeps its notations
// together: the line may not break inside it. A Euouae's syllables are
// letters of their own, never joined by hyphens.
void holdBlock(const std::vector<ChantNotationElement*>& elements, GabcReading& reading,
               bool euouae) {
    const std::vector<std::string> none;
    const std::vector<std::string>& open =
        reading.openTags.empty() ? none : reading.openTags.front();
    bool inBlock = reading.blockTail != nullptr || opensBlock(open);
    ChantNotationElement* carrier = chooseCarrier(elements);
    if (carrier && !carrier->lyrics.empty() && carrier->lyrics.front()) {
        const Lyric& lyric = *carrier->lyrics.front();
        for (const TextSpan& span : lyric.spans)
            inBlock = inBlock || opensBlock(span.activeTags);
    }
    if (!inBlock || elements.empty()) return;
    if (reading.blockTail) reading.blockTail->keepWithNext = true;
    for (size_t k = 0; k + 1 < elements.size(); ++k)
        elements[k]->keepWithNext = true;
    reading.blockTail = opensBlock(open) ? elements.back() : nullptr;
    if (euouae && carrier)
        for (auto& lyric : carrier->lyrics)
            if (lyric && lyric->lyricType != LyricType::Directive) {
                lyric->lyricType = LyricType::SingleSyllable;
                lyric->setForceConnector(false);
            }
}

} // namespace

std::unique_ptr<ChantMapping> Gabc::createMappingFromWord(ChantContext& ctxt,
                                                          const std::u16string& word,
                                                          int wordPosition, GabcReading& reading) {
    std::vector<std::unique_ptr<ChantNotationElement>> notations;
    const std::vector<GabcSyllable> syllables = GabcSyllable::split(word);
    int lyricCount = 0;

    for (size_t j = 0; j < syllables.size(); ++j) {
        const GabcSyllable& syllable = syllables[j];
        const int syllablePosition = wordPosition + syllable.offset;
        const std::u16string text = GabcSyllable::replaceTildes(syllable.rawText);

        // A new word with notes starts without the accidentals of the last.
        if (lyricCount == 0 && hasLatinLetter(text) && hasPitchLetter(syllable.notationData))
            reading.clef().resetAccidentals();

        const int basePosition = syllablePosition + static_cast<int>(syllable.rawText.size()) + 1;
        std::vector<ChantNotationElement*> elements;
        for (auto& element : parseNotations(ctxt, syllable.notationData, basePosition, reading)) {
            if (!element) continue;
            elements.push_back(element.get());
            notations.push_back(std::move(element));
        }
        // Parentheses that hold only a blank keep the syllable's text (the
        // cue back to the antiphon after a psalm verse).
        if (elements.empty() && !trimWhiteSpace(text).empty() &&
            trimWhiteSpace(syllable.notationData).empty() && !syllable.notationData.empty()) {
            auto place = std::make_unique<TextOnly>(basePosition, 0);
            elements.push_back(place.get());
            notations.push_back(std::move(place));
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
                // Transcriptions made for a TeX engraver write typesetting
                // commands there: read as a verbatim block, they print as text.
                const bool commands = group.text.find(u'\\') != std::u16string::npos;
                auto al = std::make_shared<AboveLinesText>(
                    ctxt, commands ? u"<v>" + group.text + u"</v>" : group.text, carrier, position);
                al->alIndex = static_cast<int>(aboveLines.size());
                aboveLines.push_back(std::move(al));
            } else {
                auto translation =
                    std::make_shared<TranslationText>(ctxt, group.text, carrier, position);
                translation->translationIndex = static_cast<int>(translations.size());
                translations.push_back(std::move(translation));
            }
        }

        if (groups.rest.empty() && aboveLines.empty()) {
            holdBlock(elements, reading, false);
            continue;
        }
        // Texts written with the syllable win over those of its notes.
        if (!aboveLines.empty()) carrier->editTexts().alText = std::move(aboveLines);
        if (!translations.empty()) {
            carrier->editTexts().translationText = translations;
            endTranslations(translations, carrier, reading.translationHolder);
            reading.translationHolder = carrier;
        }
        if (groups.rest.empty()) {
            holdBlock(elements, reading, false);
            continue;
        }

        const LyricType type = proposedLyricType(*carrier, lyricCount, j + 1 == syllables.size());
        ++lyricCount;
        carrier->lyrics = createSyllableLyrics(ctxt, groups.rest, type, carrier, syllablePosition);
        continueTagGroups(ctxt, carrier->lyrics, reading);
        holdBlock(elements, reading,
                  !carrier->lyrics.empty() && inEuouae(*carrier->lyrics.front()));
    }

    return std::make_unique<ChantMapping>(std::u16string(trimWhiteSpace(word)),
                                          std::move(notations), wordPosition);
}

} // namespace neumora
