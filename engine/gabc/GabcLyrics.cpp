/*
 * Splits the text of one syllable into a lyric per verse and builds each Lyric, working out from
 * trailing characters whether the syllable begins, continues or ends a word. Verses are separated
 * by "|". A trailing "-" forces a connector, a trailing blank ends the word, and short performance
 * marks such as "*" or "ij." become directives. Centring braces are read by LyricCentring and,
 * when set, are mapped onto the lyric's displayed text.
 */
#include "gabc/Gabc.h"

#include "core/Ascii.h"
#include "core/Utf.h"
#include "gabc/LyricCentring.h"
#include "model/Lyric.h"

namespace neumora {

namespace {

// "*", "†", "ij.", "iij", "12."...: performance notes rather than syllables.
bool isDirectiveText(std::u16string_view text) {
    // One trailing dot is ignored, so "12." and "ij." are tested as "12" and "ij"; a lone "."
    // leaves nothing and is no directive.
    if (!text.empty() && text.back() == u'.') text.remove_suffix(1);
    if (text.empty()) return false;
    auto all = [&](auto predicate) {
        for (char16_t c : text)
            if (!predicate(c)) return false;
        return true;
    };
    if (all([](char16_t c) { return c == u'*' || c == u'\u2020'; })) return true;
    if (all(ascii::isDigit<char16_t>)) return true;
    // One or more "i" followed by "j": "ij" and "iij" pass, a bare "j" does not.
    if (text.size() >= 2 && text.back() == u'j') {
        std::u16string_view is = text.substr(0, text.size() - 1);
        for (char16_t c : is)
            if (c != u'i') return false;
        return true;
    }
    return false;
}

bool endsWith(std::u16string_view text, std::u16string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

std::vector<std::unique_ptr<Lyric>>
Gabc::createSyllableLyrics(ChantContext& ctxt, const std::u16string& text, LyricType proposedType,
                           ChantNotationElement* carrier, int sourceIndex) {
    std::vector<std::unique_ptr<Lyric>> lyrics;
    int position = sourceIndex;
    size_t partStart = 0;
    // One part per verse, each after a "|"; later verses mark the end of
    // their words with a trailing blank.
    while (partStart <= text.size()) {
        size_t partEnd = text.find(u'|', partStart);
        if (partEnd == std::u16string::npos) partEnd = text.size();
        const size_t writtenLength = partEnd - partStart;
        std::u16string part = text.substr(partStart, writtenLength);

        LyricType type = proposedType;
        // Only the first verse keeps the proposed type; each later verse is a middle or an ending
        // syllable, decided by its trailing blank.
        if (!lyrics.empty()) {
            if (!part.empty() && isWhiteSpace(part.back())) {
                part = trimTrailingWhiteSpace(part);
                type = LyricType::EndingSyllable;
            } else {
                type = LyricType::MiddleSyllable;
            }
        }

        const LyricCentring centring = LyricCentring::takeBraces(part);
        auto lyric = makeLyric(ctxt, part, type, carrier, position);
        if (centring.isSet()) {
            const LyricCentring displayed = centring.inDisplayedText(*lyric);
            lyric->centerStartIndex = displayed.start;
            lyric->centerLength = displayed.length;
        }
        // lyricIndex counts verses from 0 in written order.
        lyric->lyricIndex = static_cast<int>(lyrics.size());
        lyrics.push_back(std::move(lyric));

        // Steps past the part and its "|": for "Ky|Lord" at 10, the second lyric starts at 13.
        position += static_cast<int>(writtenLength) + 1;
        partStart = partEnd + 1;
    }
    return lyrics;
}

std::unique_ptr<Lyric> Gabc::makeLyric(ChantContext& ctxt, const std::u16string& text,
                                       LyricType type, ChantNotationElement* carrier,
                                       int sourceIndex) {
    std::u16string lyricText = text;
    bool forceConnector = false;
    bool elides = false;
    // A single character is kept whole, so a lone "-" or " " stays as text.
    if (lyricText.size() > 1) {
        // With a "-", the word goes on: "Ky-" given as a single syllable becomes a beginning
        // syllable with the text "Ky".
        if (lyricText.back() == u'-') {
            forceConnector = true;
            if (type == LyricType::EndingSyllable) type = LyricType::MiddleSyllable;
            if (type == LyricType::SingleSyllable) type = LyricType::BeginningSyllable;
            lyricText.pop_back();
        } else if (lyricText.back() == u' ') {
            if (type == LyricType::MiddleSyllable) type = LyricType::EndingSyllable;
            if (type == LyricType::BeginningSyllable) type = LyricType::SingleSyllable;
            lyricText.pop_back();
        } else if (endsWith(lyricText, u"</i>")) {
            elides = true;
        }
    }
    // Tested after trimming, so "ij. " is still a directive.
    if (isDirectiveText(lyricText)) type = LyricType::Directive;

    auto lyric = std::make_unique<Lyric>(ctxt, lyricText, type, carrier, sourceIndex);
    lyric->elidesToNext = elides;
    if (forceConnector) lyric->setForceConnector(true);
    return lyric;
}

} // namespace neumora
