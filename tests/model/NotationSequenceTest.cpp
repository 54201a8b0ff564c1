// The sequence an element finds its neighbours in while it is laid out.
#include "model/NotationSequence.h"
#include "PreviewContext.h"
#include "model/Clef.h"
#include "model/DoClef.h"
#include "model/FaClef.h"
#include "model/Note.h"
#include "model/SimpleNeumes.h"
#include "model/TextOnly.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace neumora;

namespace {

std::unique_ptr<Punctum> punctum(bool hasNoWidth = false) {
    auto neume = std::make_unique<Punctum>();
    neume->addNote(std::make_unique<Note>(Pitch(0, 2)));
    neume->hasNoWidth = hasNoWidth;
    return neume;
}

} // namespace

// text, punctum, fa clef, text, punctum without width, do clef, punctum
TEST(NotationSequence, AnswersForEachPlaceItsNextNeumeAndTheClefInForce) {
    DoClef starting(3, 2);
    std::vector<std::unique_ptr<ChantNotationElement>> owned;
    owned.push_back(std::make_unique<TextOnly>(0, 0));
    owned.push_back(punctum());
    owned.push_back(std::make_unique<FaClef>(1, 2));
    owned.push_back(std::make_unique<TextOnly>(0, 0));
    owned.push_back(punctum(true));
    owned.push_back(std::make_unique<DoClef>(1, 2));
    owned.push_back(punctum());
    NotationSequence sequence;
    for (auto& element : owned)
        sequence.notations.push_back(element.get());
    sequence.startingClef = &starting;
    sequence.indexNotations();

    for (size_t i = 0; i < owned.size(); ++i) {
        EXPECT_EQ(owned[i]->score, &sequence) << i;
        EXPECT_EQ(owned[i]->notationIndex, static_cast<int>(i)) << i;
        EXPECT_EQ(sequence.notationAt(static_cast<int>(i)), owned[i].get()) << i;
    }
    EXPECT_EQ(sequence.notationAt(-1), nullptr);
    EXPECT_EQ(sequence.notationAt(7), nullptr);

    auto* fa = static_cast<Clef*>(owned[2].get());
    auto* doClef = static_cast<Clef*>(owned[5].get());
    const struct {
        int index;
        ChantNotationElement* nextNeume;
        Clef* clef;
    } cases[] = {
        {-1, owned[1].get(), &starting}, // before the first notation
        {0, owned[1].get(), &starting},
        {1, owned[6].get(), &starting}, // the punctum without width is passed over
        {2, owned[6].get(), fa},        // a clef is in force from its own place
        {4, owned[6].get(), fa},
        {5, owned[6].get(), doClef},
        {6, nullptr, doClef},
        {9, nullptr, doClef}, // past the end: the last clef
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sequence.nextNeume(c.index), c.nextNeume) << c.index;
        EXPECT_EQ(sequence.clefAt(c.index), c.clef) << c.index;
    }

    // Indexed again after a change, the sequence follows it.
    sequence.notations.erase(sequence.notations.begin() + 2);
    sequence.indexNotations();
    EXPECT_EQ(sequence.clefAt(3), &starting);
    EXPECT_EQ(owned[3]->notationIndex, 2);
}
