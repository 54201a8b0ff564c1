#include "gabc/Gabc.h"

#include "core/Utf.h"
#include "drawing/ChantContext.h"
#include "gabc/GabcHeader.h"
#include "gabc/GabcProblems.h"
#include "gabc/LeadingTextWords.h"
#include "model/Clef.h"

namespace neumora {

std::vector<std::unique_ptr<ChantMapping>>
Gabc::createMappingsFromSource(ChantContext& ctxt, const std::u16string& text,
                               GabcProblems* problems) {
    const size_t headerLength = static_cast<size_t>(GabcHeader::getLength(text));
    const std::vector<std::u16string> words =
        splitWords(withoutComments(text.substr(headerLength)));

    GabcReading reading;
    reading.problems = problems;
    reading.bodyStart = static_cast<int>(headerLength);

    auto mappings = createMappingsFromWords(ctxt, words, reading);

    // The last line ends exactly at its last notation.
    if (!mappings.empty() && !mappings.back()->notations.empty() &&
        mappings.back()->notations.back())
        mappings.back()->notations.back()->trailingSpace = TrailingSpace::fixed(0);
    return mappings;
}

std::u16string Gabc::withoutComments(std::u16string body) {
    bool lineStart = true;
    for (size_t i = 0; i < body.size(); ++i) {
        const char16_t c = body[i];
        if (c == u'\n' || c == u'\r') {
            lineStart = true;
        } else if (lineStart && c == u'%' && (i + 1 >= body.size() || body[i + 1] != u'%')) {
            // Blanks keep every later position where it was.
            for (; i < body.size() && body[i] != u'\n' && body[i] != u'\r'; ++i)
                body[i] = u' ';
            --i;
        } else if (!isWhiteSpace(c)) {
            lineStart = false;
        }
    }
    return body;
}

GabcReading::GabcReading()
    : unwrittenClef_(Clef::defaultClef()), activeClef_(unwrittenClef_.get()) {}

GabcReading::~GabcReading() = default;

void GabcReading::report(int bodyPosition, int length, std::string message) const {
    if (problems) problems->add(bodyStart + bodyPosition, length, std::move(message));
}

std::vector<std::u16string> Gabc::splitWords(const std::u16string& body) {
    const size_t n = body.size();
    constexpr size_t none = std::u16string::npos;

    // The first "(" and ")" at or after each position.
    std::vector<size_t> nextOpen(n + 1, none), nextClose(n + 1, none);
    for (size_t i = n; i-- > 0;) {
        nextOpen[i] = body[i] == u'(' ? i : nextOpen[i + 1];
        nextClose[i] = body[i] == u')' ? i : nextClose[i + 1];
    }

    // A blank after ")" ends a word when what follows opens a new group
    // before it closes one (or closes none at all).
    std::u16string cut = body;
    for (size_t i = 0; i + 1 < n; ++i) {
        if (body[i] != u')' || !isWhiteSpace(body[i + 1])) continue;
        const size_t from = i + 2;
        if (nextClose[from] == none || nextOpen[from] < nextClose[from]) cut[i + 1] = u'\n';
    }

    std::vector<std::u16string> words;
    size_t start = 0;
    for (size_t i = 0; i <= n; ++i) {
        if (i == n || cut[i] == u'\n') {
            words.push_back(cut.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

std::vector<std::unique_ptr<ChantMapping>>
Gabc::createMappingsFromWords(ChantContext& ctxt, const std::vector<std::u16string>& words,
                              GabcReading& reading) {
    std::vector<std::unique_ptr<ChantMapping>> mappings;
    int position = 0;
    for (const std::u16string& piece : words) {
        // The leading blanks stay with the word so that the positions inside
        // it count from where the piece begins; the word skips them itself.
        // Words written without notes before a syllable are places of their own.
        size_t from = 0;
        std::vector<size_t> cuts = LeadingTextWords::cuts(piece);
        cuts.push_back(piece.size());
        for (const size_t to : cuts) {
            const std::u16string_view word =
                trimTrailingWhiteSpace(std::u16string_view(piece).substr(from, to - from));
            if (!trimWhiteSpace(word).empty())
                mappings.push_back(createMappingFromWord(
                    ctxt, std::u16string(word), position + static_cast<int>(from), reading));
            from = to;
        }
        position += static_cast<int>(piece.size()) + 1;
    }
    return mappings;
}

} // namespace neumora
