#pragma once

#include "core/PropertyMap.h"
#include "drawing/TextSpan.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace neumora {

class ChantContext;

// Reads the lyric markup (tags, paired symbols, line breaks, verbatim text
// with extra-font commands, special signs) into styled runs. It scans by hand:
// it runs for every text on every keystroke, and every construct is decided
// by its first character or two, so a regex engine would only cost time.
// Markup never fails: whatever is not a construct is plain text.
class MarkupReader {
public:
    // keepEmptySpans: a lyric that gave its first letter to an initial keeps
    // runs whose text is empty.
    MarkupReader(const ChantContext& ctxt, bool keepEmptySpans);

    // Replaces text (the plain text) and spans by reading markup. Run indexes
    // are positions in the white-space-collapsed markup, in UTF-16 units.
    void read(std::u16string_view markup, std::u16string& text, std::vector<TextSpan>& spans);

    // Markup read but left out of the text: where it starts in the collapsed
    // markup, and what it was. Set before read() to collect them.
    struct Skipped {
        int index = 0;
        std::u16string markup;
    };
    void collectSkipped(std::vector<Skipped>* skipped) { skipped_ = skipped; }

    // Groups already open when the text starts: a style opened in an
    // earlier syllable runs on until its closing tag.
    void openBefore(const std::vector<std::string>& tags) { openBefore_ = &tags; }
    // Collects the tag groups still open when the text ends.
    void collectOpenAfter(std::vector<std::string>* tags) { openAfter_ = tags; }

private:
    struct Group {
        std::string name;
        PropertyMap properties;
        char16_t symbol = 0; // the paired symbol that opened it, or 0 for a tag
    };

    static constexpr size_t noMatch = static_cast<size_t>(-1);

    // The first construct that matches at i, in the order of precedence of
    // the markup; each returns the end of the construct when it matches there
    // (and has acted), or noMatch.
    size_t constructAt(size_t i);
    size_t lineBreak(size_t i);
    size_t verbatim(size_t i);
    size_t loneAsterisk(size_t i);
    size_t plus(size_t i);
    size_t spConstruct(size_t i); // tilde, vowel, sign with slash: all start with "<sp>"
    size_t signWithSlashDot(size_t i);
    size_t versicleOrResponse(size_t i);
    size_t markupSymbol(size_t i);
    size_t tag(size_t i);
    size_t readTag(size_t i);
    // The end of what looks like a tag at i ("<" or "</", a letter, up to
    // the next ">"), or noMatch.
    size_t tagShapeEnd(size_t i) const;
    // Records markup left out of the text.
    void skip(size_t from, size_t to);

    // The first "<v>" at or after from (npos when none).
    size_t nextVerbatimStart(size_t from);

    void applyGroup(size_t i, std::string name, bool closing, char16_t symbol,
                    PropertyMap attributes);
    void specialSign(size_t i, char16_t c);
    Group makeGroup(std::string name, char16_t symbol, PropertyMap attributes) const;

    // Ends the plain text that runs from the last construct up to i.
    void closeCurrentRun(size_t i);
    void addRun(std::u16string runText, int index, const PropertyMap* ownProperties = nullptr);
    const PropertyMap& groupProperties();

    const ChantContext& ctxt_;
    bool keepEmptySpans_;
    std::u16string s_; // the collapsed markup being read
    std::u16string* text_ = nullptr;
    std::vector<TextSpan>* spans_ = nullptr;
    std::vector<Group> groups_; // innermost last
    PropertyMap merged_;        // the groups' properties merged, outermost first
    bool mergedValid_ = false;
    size_t runStart_ = 0;
    int pendingBreaks_ = 0;
    bool asteriskGroupOpen_ = false;
    // The last search for "<v>": where it started and what it found. Asked
    // at growing positions, one search serves every asterisk up to the "<v>"
    // it found, instead of one scan to the end of the text per asterisk.
    size_t verbatimSearchFrom_ = noMatch;
    size_t nextVerbatim_ = noMatch;
    std::vector<Skipped>* skipped_ = nullptr;
    const std::vector<std::string>* openBefore_ = nullptr;
    std::vector<std::string>* openAfter_ = nullptr;
};

} // namespace neumora
