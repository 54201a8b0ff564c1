#pragma once

#include "gabc/Gabc.h"
#include "gabc/WordSplitter.h"

#include <deque>
#include <memory>
#include <string>

namespace neumora {

class ChantContext;
class ChantMapping;
class GabcProblems;

// Reads a GABC text a mapping at a time, carrying the reading's state from
// word to word, so that a long text can be laid out and drawn while it is
// read and need not be held whole as notation elements. Taking every
// mapping gives exactly what Gabc::createMappingsFromSource gives.
class GabcReader {
public:
    // problems, when given, receives what the reader skipped.
    GabcReader(ChantContext& ctxt, const std::u16string& text, GabcProblems* problems = nullptr);
    ~GabcReader();
    GabcReader(const GabcReader&) = delete;
    GabcReader& operator=(const GabcReader&) = delete;

    // The next mapping, or null once the text is done.
    std::unique_ptr<ChantMapping> next();
    // The reading's state: a later word may still change a notation it
    // names (the end of a translation, a block that may not break).
    const GabcReading& reading() const { return reading_; }

private:
    // Reads words until a mapping is made or the text ends.
    void readWord();

    ChantContext& ctxt_;
    std::u16string body_;
    WordSplitter words_;
    GabcReading reading_;
    // Mappings read and not yet taken: the last one is held back until the
    // text goes on, since the text's last notation ends it exactly.
    std::deque<std::unique_ptr<ChantMapping>> read_;
    bool ended_ = false;
};

} // namespace neumora
