/*
 * Drives a GABC reading. createMappingsFromSource pulls mappings from a GabcReader until it
 * returns null. withoutComments blanks comment lines in place. appendMappingsFromWord cuts one
 * piece before the text words standing ahead of a syllable and turns each non-blank part into a
 * mapping. A GabcReading carries the clef and the problem sink from word to word.
 */
#include "gabc/Gabc.h"

#include "core/Utf.h"
#include "drawing/ChantContext.h"
#include "gabc/GabcHeader.h"
#include "gabc/GabcProblems.h"
#include "gabc/GabcReader.h"
#include "gabc/LeadingTextWords.h"
#include "gabc/WordSplitter.h"
#include "model/Clef.h"

namespace neumora {

std::vector<std::unique_ptr<ChantMapping>>
Gabc::createMappingsFromSource(ChantContext& ctxt, const std::u16string& text,
                               GabcProblems* problems) {
    GabcReader reader(ctxt, text, problems);
    std::vector<std::unique_ptr<ChantMapping>> mappings;
    while (std::unique_ptr<ChantMapping> mapping = reader.next())
        mappings.push_back(std::move(mapping));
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
            // Steps back onto the line end so that the loop's ++i reaches it and resets lineStart;
            // at the text's end the loop simply stops.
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
    // Adding bodyStart makes the reported positions count from the start of the whole text;
    // nothing is reported when no sink is set.
    if (problems) problems->add(bodyStart + bodyPosition, length, std::move(message));
}

std::vector<std::u16string> Gabc::splitWords(const std::u16string& body) {
    std::vector<std::u16string> words;
    WordSplitter splitter(body);
    while (const std::optional<WordSplitter::Word> word = splitter.next())
        words.emplace_back(word->text);
    return words;
}

void Gabc::appendMappingsFromWord(ChantContext& ctxt, std::u16string_view piece, int position,
                                  GabcReading& reading,
                                  std::deque<std::unique_ptr<ChantMapping>>& mappings) {
    // The leading blanks stay with the word so that the positions inside
    // it count from where the piece begins; the word skips them itself.
    // Words written without notes before a syllable are places of their own.
    size_t from = 0;
    std::vector<size_t> cuts = LeadingTextWords::cuts(piece);
    // The piece's end closes the last word, so with no cuts the whole piece is one word; for
    // example, cuts {5} on a 12-unit piece give the parts [0,5) and [5,12).
    cuts.push_back(piece.size());
    for (const size_t to : cuts) {
        const std::u16string_view word = trimTrailingWhiteSpace(piece.substr(from, to - from));
        // Only trailing blanks are dropped, so each mapping's position stays at the part's start;
        // a part of blanks alone gives no mapping.
        if (!trimWhiteSpace(word).empty())
            mappings.push_back(createMappingFromWord(ctxt, std::u16string(word),
                                                     position + static_cast<int>(from), reading));
        from = to;
    }
}

} // namespace neumora
