/*
 * Reads a GABC text one mapping at a time. The header is cut off and comments are removed, and the
 * WordSplitter then hands out the body's words one by one. Each word goes through
 * Gabc::appendMappingsFromWord with one GabcReading shared across all words, and the resulting
 * mappings queue up until next() takes them.
 */
#include "gabc/GabcReader.h"

#include "drawing/ChantContext.h"
#include "gabc/GabcHeader.h"

namespace neumora {

// body_ is declared before words_, so it is built first and words_ splits a finished string;
// swapping the two members would let the splitter see an unbuilt body. bodyStart holds the
// header's length.
GabcReader::GabcReader(ChantContext& ctxt, const std::u16string& text, GabcProblems* problems)
    : ctxt_(ctxt),
      body_(Gabc::withoutComments(text.substr(static_cast<size_t>(GabcHeader::getLength(text))))),
      words_(body_) {
    reading_.problems = problems;
    reading_.bodyStart = GabcHeader::getLength(text);
}

GabcReader::~GabcReader() = default;

void GabcReader::readWord() {
    // Fills the queue to two mappings, so that the one handed out is known not to be the text's
    // last while more text remains; a single word may add several mappings at once.
    while (read_.size() < 2 && !ended_) {
        const std::optional<WordSplitter::Word> word = words_.next();
        if (!word) {
            ended_ = true;
            break;
        }
        // The glyph stage is switched to reading only while the word is read, then the caller's
        // stage is put back.
        const ChantContext::GlyphStage stage =
            ctxt_.setGlyphStage(ChantContext::GlyphStage::reading);
        Gabc::appendMappingsFromWord(ctxt_, word->text, static_cast<int>(word->position), reading_,
                                     read_);
        ctxt_.setGlyphStage(stage);
    }
    // The last line ends exactly at its last notation.
    if (ended_ && !read_.empty() && !read_.back()->notations.empty() &&
        read_.back()->notations.back())
        read_.back()->notations.back()->trailingSpace = TrailingSpace::fixed(0);
}

// Once the words have run out and the queue is empty, this returns null on this call and on every
// later one.
std::unique_ptr<ChantMapping> GabcReader::next() {
    readWord();
    if (read_.empty()) return nullptr;
    std::unique_ptr<ChantMapping> mapping = std::move(read_.front());
    read_.pop_front();
    return mapping;
}

} // namespace neumora
