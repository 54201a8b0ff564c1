#pragma once

#include "model/TrailingSpace.h"

#include <memory>
#include <vector>

namespace neumora {

class Neume;
class Note;

// Cuts a run of notes written together into neumes: one walk over the run,
// deciding from each note's height, shape, liquescence and morae whether it
// continues the neume being formed or starts the next one.
class NeumeRecognizer {
public:
    NeumeRecognizer(std::vector<std::unique_ptr<Note>> notes, TrailingSpace spaceAfter);
    ~NeumeRecognizer();

    std::vector<std::unique_ptr<Neume>> recognize();

private:
    enum class State {
        Start,
        Punctum,
        Podatus,
        Clivis,
        Porrectus,
        Torculus,
        TorculusResupinus,
        Scandicus,
        ScandicusFlexus,
        PesSubpunctis,
        Climacus,
        Virga,
        Bivirga,
        Apostropha,
        Distropha,
        Tristropha,
        Oriscus,
        PunctaInclinata,
    };
    enum class Kind {
        Punctum,
        Podatus,
        Clivis,
        Porrectus,
        PorrectusFlexus,
        Torculus,
        TorculusResupinus,
        TorculusResupinusFlexus,
        Scandicus,
        ScandicusFlexus,
        PesSubpunctis,
        Climacus,
        PunctaInclinata,
        Virga,
        Bivirga,
        Trivirga,
        Apostropha,
        Distropha,
        Tristropha,
        Oriscus,
        PesQuassus,
    };
    // What handling one note did: moved on, or closed a neume somewhere.
    enum class Outcome { Continue, CloseIncludingCurr, CloseBeforeCurr, CloseBeforePrev };

    Outcome handle(Note& curr, Note* prev);
    Outcome handleStart(Note& curr);
    Outcome handlePunctum(Note& curr, Note& prev);
    Outcome handleOriscus(Note& curr, Note& prev);

    Outcome go(State next);
    Outcome closeIncluding(Kind kind);
    Outcome closeBefore(Kind kind, Outcome how);
    void applySpaceRuleAfterLoneNote(const Note& curr, const Note& prev);

    // The neume a run ending in this state closes with.
    static Kind endKind(State state);
    static std::unique_ptr<Neume> makeNeume(Kind kind);

    // Gives the notes from the first unassigned one through `last` to a new
    // neume of this kind.
    Neume& take(Kind kind, int last);

    std::vector<std::unique_ptr<Note>> notes_;
    // The same notes, still reachable after their neume has taken them.
    std::vector<Note*> run_;
    TrailingSpace spaceAfter_;
    std::vector<std::unique_ptr<Neume>> neumes_;
    State state_ = State::Start;
    int first_ = 0;
    int curr_ = 0;
};

} // namespace neumora
