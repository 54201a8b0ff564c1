#pragma once

#include <vector>

namespace neumora {

class ChantContext;
class HorizontalEpisema;
class Note;

// The episemata of consecutive notes that are drawn as one bar. The line
// feeds it its notes in order; only the current run is kept.
class EpisemaRun {
public:
    // Joins each episema of the note to the run or starts a new run with it;
    // a note without episemata ends the run.
    void addNote(const ChantContext& ctxt, Note& note);
    void clear() { run_.clear(); }

private:
    bool startsNewRun(const ChantContext& ctxt, const HorizontalEpisema& previous,
                      const HorizontalEpisema& episema, const Note& note) const;
    void join(HorizontalEpisema& previous, HorizontalEpisema& episema);

    std::vector<HorizontalEpisema*> run_;
};

} // namespace neumora
