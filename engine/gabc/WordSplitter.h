#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace neumora {

// Cuts a GABC body into its words one at a time, front to back, so that a
// reader can take a long text a word at a time. A word ends at a line end,
// and at a blank after ")" when what follows opens a new group before it
// closes one (or closes none at all). Every character is looked at a
// bounded number of times, however the parentheses fall.
class WordSplitter {
public:
    explicit WordSplitter(std::u16string_view body) : body_(body) {}

    struct Word {
        std::u16string_view text;
        // Where it begins in the body.
        size_t position = 0;
    };
    // The next word (possibly empty), or nothing once the body is done.
    std::optional<Word> next();

private:
    bool endsWordAt(size_t i);
    // The first c at or after from, remembered while from has not passed it.
    size_t find(char16_t c, size_t from, size_t& found);

    std::u16string_view body_;
    size_t start_ = 0;
    bool done_ = false;
    size_t open_ = 0;
    size_t close_ = 0;
    bool openKnown_ = false;
    bool closeKnown_ = false;
};

} // namespace neumora
