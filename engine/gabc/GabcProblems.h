#pragma once

#include <string>
#include <vector>

namespace neumora {

// Something in a GABC text that could not be read as written: where it is
// (UTF-16 units from the start of the text that was checked or read), how
// long, and a short message for the user, in Italian.
struct GabcProblem {
    int position = 0;
    int length = 1;
    std::string message;
};

// The problems found in one text, in the order they were found. The reader
// and the checker both report here; the editor places them in its text box.
class GabcProblems {
public:
    void add(int position, int length, std::string message);
    const std::vector<GabcProblem>& list() const { return problems_; }
    bool empty() const { return problems_.empty(); }

    // Past this many, further reports are dropped: a pasted text that is not
    // GABC at all must not bury the page under one item per character.
    static constexpr size_t limit = 200;

private:
    std::vector<GabcProblem> problems_;
};

} // namespace neumora
