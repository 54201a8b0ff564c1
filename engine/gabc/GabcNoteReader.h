#pragma once

#include <memory>
#include <string>
#include <vector>

namespace neumora {

class ChantContext;
class Clef;
class HorizontalEpisema;
class Note;
struct GabcReading;

// Reads one note token such as "gvv_1." into notes: the pitch letter, then
// the commands that follow it, left to right. A repeated stropha or virga
// makes a further note from the same token.
class GabcNoteReader {
public:
    GabcNoteReader(ChantContext& ctxt, const Clef& clef, const std::u16string& token,
                   std::vector<std::unique_ptr<Note>>& pendingNotes, int sourceIndex,
                   GabcReading& reading);

    void read();

private:
    // Each reads the command at pos_ and leaves pos_ on its last character.
    void readMora();
    void readEpisema();
    void readIctus();
    void readCavum();
    void readOriscus(bool stemmed);
    void readInstruction();
    void repeatNote();
    void alterSteps(char16_t command);
    void endPendingBrace(char16_t lastCommand);

    char16_t at(size_t pos) const { return pos < letters_.size() ? letters_[pos] : u'\0'; }
    char16_t next() const { return at(pos_ + 1); }

    ChantContext& ctxt_;
    const Clef& clef_;
    std::u16string letters_; // the token without a leading initio debilis "-"
    std::vector<std::unique_ptr<Note>>& pending_;
    int sourceIndex_;
    int letterOffset_ = 0; // 1 when the token starts with "-": positions in the text count it
    GabcReading& reading_;

    std::unique_ptr<Note> note_;
    size_t pos_ = 0;
    // Every note this token made, sharing one pitch value.
    std::vector<Note*> chain_;
    // Where the next "_" puts its episema: the note itself or, for a run of
    // underscores, the pending notes before it.
    Note* episemaTarget_ = nullptr;
    int episemaIndex_ = 0;
};

} // namespace neumora
