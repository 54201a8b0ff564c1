// GABC as real transcriptions write it: each construct in a small chant of
// its own, read into the places of the drawing.
#include "PreviewContext.h"
#include "core/Utf.h"
#include "gabc/Gabc.h"
#include "model/ChantLineBreak.h"
#include "model/Lyric.h"
#include "model/Markings.h"
#include "model/Neume.h"
#include "model/Note.h"
#include "model/TextOnly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace neumora;

namespace {

// Every place that carries a syllable, in order: its plain text, then "^"
// when the line may not break after it, "=" for a lone syllable (no
// hyphen), "#" for a place without notes, and "[tag]" for each tag group
// active on its last run.
std::vector<std::string> places(const std::string& gabc) {
    // A fresh context for each call, so cases share no parsing state.
    auto ctxt = neumora::testing::makePreviewContext();
    std::vector<std::string> out;
    // In GABC a "%%" line ends the header. The prefix makes every test text read as an empty
    // header followed by the chant body.
    for (const auto& mapping : Gabc::createMappingsFromSource(*ctxt, toUtf16("%%\n" + gabc))) {
        for (const auto& element : mapping->notations) {
            // Only elements whose first lyric slot is filled count as places; this also skips a
            // null first entry.
            if (element->lyrics.empty() || !element->lyrics.front()) continue;
            const Lyric& lyric = *element->lyrics.front();
            std::string place = toUtf8(lyric.text);
            // When the plain text is empty but spans exist, the first span's text names the place
            // instead.
            if (lyric.text.empty() && !lyric.spans.empty())
                place = toUtf8(lyric.spans.front().text);
            if (element->keepWithNext) place += "^";
            if (lyric.lyricType == LyricType::SingleSyllable) place += "=";
            if (dynamic_cast<const TextOnly*>(element.get())) place += "#";
            // Tags come only from the last span. As the "ia.[sc]" row shows, a style closed right
            // after the syllable's text still counts for that syllable.
            if (!lyric.spans.empty())
                for (const std::string& tag : lyric.spans.back().activeTags)
                    place += "[" + tag + "]";
            out.push_back(place);
        }
    }
    return out;
}

// name labels a failing case through SCOPED_TRACE, and places is the exact list places() must
// return.
struct Case {
    const char* name;
    const char* gabc;
    std::vector<std::string> places;
};

TEST(RealGabc, EachConstructIsReadAsTheBooksPrintIt) {
    // Each row is a small chant of its own. In "Ps. Di(f)xit(g) Dominus domino meo: Se(h)de(g)"
    // every unnoted word becomes a TextOnly place marked "#" and "=". "Di" and "xit" get no "="
    // because they are syllables of one word.
    const Case cases[] = {
        {"signs written with <sp>",
         "(c4) Be(f)ne(g) <sp>*</sp>(,) <sp>V/</sp>. Glo(h) <sp>R/</sp>(g) <sp>+</sp>(h)",
         {"Be", "ne", "*", "℣. Glo=", "℟=", "†="}},
        {"ligatures and accented ligatures",
         "(c4) ca(f)<sp>'ae</sp>(g) c<sp>oe</sp>(h) <sp>'oe</sp>(g)",
         {"ca", "ǽ", "cœ=", "œ́="}},
        {"a comment line is not read",
         "(c4) A(f)\n% not sung(g)\n  %also not(h)\nB(g)",
         {"A=", "B="}},
        {"parentheses holding a blank keep their text",
         "(c4) a(f) (::) <sp>*</sp> <c><i>et</i></c> <sp>A/</sp>( )",
         {"a=", "* et Ⱥ=#"}},
        {"a style runs across syllables and words until closed",
         "(c4) <sc>Al(f)le(g)lu(h)ia.</sc>(g) et(f) <i>in(g) æ(h)ter(g)num</i>(f) sæ(g)",
         {"Al[sc]", "le[sc]", "lu[sc]", "ia.[sc]", "et=", "in=[i]", "æ[i]", "ter[i]", "num[i]",
          "sæ="}},
        {"a Euouae stays on one line, without hyphens",
         "(c4) <eu>E(f)u(g)o(h)u(g)a(f)e.</eu>(e) (::) a(g)",
         {"E^=[eu]", "u^=[eu]", "o^=[eu]", "u^=[eu]", "a^=[eu]", "e.=[eu]", "a="}},
        {"a Euouae written as words",
         "(c4) <eu>E(f) u(g) o.</eu>(h) (::)",
         {"E^=[eu]", "u^=[eu]", "o.=[eu]"}},
        {"no line break inside <nlba>",
         "(c4) <nlba>ij.(f) a</nlba>(g) b(h)",
         {"ij.^=[nlba]", "a=[nlba]", "b="}},
        {"an elided vowel is italic and part of its syllable",
         "(c4) su<e>i</e>(f) a(g)",
         {"sui=[e]", "a="}},
        {"an unknown tag is left out of the text", "(c4) a<clear>b(f) <year>c(g)", {"ab=", "c="}},
        {"words without notes before a syllable are places of their own",
         "(c4) Ps. Di(f)xit(g) Dominus domino meo: Se(h)de(g)",
         {"Ps.=#", "Di", "xit", "Dominus=#", "domino=#", "meo:=#", "Se", "de"}},
        {"a word standing alone",
         "(c4) a(f)\nsolo\nb(g) (::) Fine",
         {"a=", "solo=#", "b=", "Fine=#"}},
        {"signs, numbers, punctuation and elisions stay with their syllable",
         "(c4) * prae(f) 2. Qui(g) <sp>V/</sp>. Et(h) um :(g) br<e>ae</e>, et(f) T. P. Al(g)",
         {"* prae=", "2. Qui=", "℣. Et=", "um :=", "brae, et=", "T. P.=#", "Al="}},
        {"stacked verses and open styles are not cut",
         "(c4) a|b c(f) <i>Post Septuag.</i> +() l{au}s(g)",
         {"a=", "Post Septuag. †=#", "laus="}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole vectors are compared, so a missing, extra or reordered place fails the case.
        EXPECT_EQ(places(c.gabc), c.places);
    }
}

// Text inside <v> holds backslash commands. Known commands become the sign they print, and an
// unknown one keeps only its braced text, so "\\aci{e}" gives "e". A verbatim group after a
// syllable's notes forms its own place, as "t.p. " with its trailing blank shows.
TEST(RealGabc, TypesettingCommandsBecomeWhatTheyPrint) {
    const Case cases[] = {
        {"an asterisk command", "(c4) a(f) <v>\\greheightstar</v>(,)", {"a=", "*"}},
        {"an italic small note",
         "(c4) t.(f)<v>{\\scriptsize\\itshape t.p.\\ }</v>(g)",
         {"t.", "t.p. "}},
        {"an unknown command keeps its braced text", "(c4) glo(f)<v>\\aci{e}</v>(g)", {"glo", "e"}},
        {"a double dagger", "(c4) <v>\\ddag</v>(f)", {"‡="}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(places(c.gabc), c.places);
    }
}

// Every notation of a chant: its kind, then for each note its written joins
// ("q" square pes, "@" fused to the neume before, "ll1"/"ll0" stem length)
// and its episemata's places ("_^" above, "_v" below, "_" as the neume
// decides); "|" after a neume that keeps the line from breaking after it,
// "-" after a line break that draws no custos.
std::vector<std::string> notations(const std::string& gabc) {
    auto ctxt = neumora::testing::makePreviewContext();
    std::vector<std::string> out;
    for (const auto& mapping : Gabc::createMappingsFromSource(*ctxt, toUtf16("%%\n" + gabc))) {
        for (const auto& element : mapping->notations) {
            // Each entry starts with the element's class name, and neume notes add one token each.
            std::string text = element->className();
            if (auto* neume = dynamic_cast<const Neume*>(element.get()))
                for (const auto& note : neume->notes) {
                    text += " ";
                    if (note->quadratum) text += "q";
                    if (note->fusedToPrevious) text += "@";
                    if (note->longStem) text += *note->longStem ? "ll1" : "ll0";
                    for (const auto& episema : note->marks().episemata)
                        text += episema->positionHint == MarkingPositionHint::Above   ? "_^"
                                : episema->positionHint == MarkingPositionHint::Below ? "_v"
                                                                                      : "_";
                    // A note with no join and no episema still leaves "." behind, so the note
                    // count shows in every neume's text.
                    if (text.back() == ' ') text += ".";
                }
            // Only neumes get the "|" mark, even if other elements set keepWithNext.
            if (element->isNeume() && element->keepWithNext) text += "|";
            if (auto* lineBreak = dynamic_cast<const ChantLineBreak*>(element.get()))
                if (!lineBreak->drawsCustos) text += "-";
            out.push_back(text);
        }
    }
    return out;
}

// notations lists what follows the clef, which the test adds itself.
struct NotationCase {
    const char* name;
    const char* gabc;
    std::vector<std::string> notations;
};

// "(f@hg)" splits into a Punctum kept with the next neume and a Clivis whose first note is fused
// to it. "(z0)" is read as a Custos element, not as a line break.
TEST(RealGabc, NotationOfRealTranscriptionsIsRead) {
    const NotationCase cases[] = {
        {"an episema put over or under its note",
         "(e_[oh:h]f) (g_[uh:l]h) (i[oh])",
         {"Podatus _^ .", "Podatus _v .", "Punctum _^"}},
        {"a long or short stem on a clivis",
         "(e_[oh:h][ll:1]d) (f[ll:0]e)",
         {"Clivis ll1_^ .", "Clivis ll0 ."}},
        {"fused neumes", "(f@hg)", {"Punctum .|", "Clivis @ ."}},
        {"a group fused note by note", "(@[fhg])", {"Punctum .|", "Punctum @|", "Punctum @"}},
        {"a fused pes", "(fg@hi)", {"Podatus . .|", "Podatus @ ."}},
        {"the square pes", "(fqg) (fg)", {"Podatus q .", "Podatus . ."}},
        {"line breaks with and without custos",
         "(f) (z-) (g) (Z-) (h) (z+) (z0)",
         {"Punctum .", "ChantLineBreak-", "Punctum .", "ChantLineBreak-", "Punctum .",
          "ChantLineBreak", "Custos"}},
    };
    for (const NotationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every chant is run with "(c4) " in front, which reads as a DoClef before the listed
        // notations.
        std::vector<std::string> expected{"DoClef"};
        expected.insert(expected.end(), c.notations.begin(), c.notations.end());
        EXPECT_EQ(notations("(c4) " + std::string(c.gabc)), expected);
    }
}

// Markup left out of a lyric is kept with an index into that lyric's text. "<clear>" comes after
// the one character "a", so its index is 1, and "<sp>?</sp>" comes before "c" in its syllable, at
// index 0.
TEST(RealGabc, MarkupLeftOutIsRecordedWithItsPlace) {
    auto ctxt = neumora::testing::makePreviewContext();
    auto mappings =
        Gabc::createMappingsFromSource(*ctxt, toUtf16("%%\n(c4) a<clear>b(f) <sp>?</sp>c(g)"));
    std::vector<std::string> skipped;
    // Every lyric of every element is scanned, not only the first, so skipped markup is found
    // wherever it was recorded.
    for (const auto& mapping : mappings)
        for (const auto& element : mapping->notations)
            for (const auto& lyric : element->lyrics)
                for (const auto& markup : lyric->skippedMarkup())
                    skipped.push_back(toUtf8(markup.markup) + "@" + std::to_string(markup.index));
    EXPECT_EQ(skipped, (std::vector<std::string>{"<clear>@1", "<sp>?</sp>@0"}));
}

} // namespace
