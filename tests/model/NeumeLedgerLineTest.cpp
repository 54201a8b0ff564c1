/*
 * Checks which ledger lines a neume asks for, given its notes' staff positions. It does this
 * through requiresLedgerLine on a bare neume and through the ledgerLines that performLayout
 * records on real kinds. Each request is compared by note index, from the note that starts the run
 * to the note that ends it, together with the line's staff position.
 */
#include "NeumeTestSupport.h"
#include "PreviewContext.h"

#include "model/BasicNeumes.h"
#include "model/SimpleNeumes.h"

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::testing;

namespace {

// The smallest Neume that can be built, so requiresLedgerLine is tested without any kind's own
// layout.
struct TestNeume : Neume {
    const char* className() const override { return "TestNeume"; }
};

struct Request {
    int from, to, staffPosition;
    bool operator==(const Request&) const = default;
};

// gtest picks up this PrintTo overload to show a Request readably in failure messages.
void PrintTo(const Request& r, std::ostream* os) {
    *os << "(" << r.from << " to " << r.to << " at " << r.staffPosition << ")";
}

std::vector<Request> requestsFor(const std::vector<int>& positions) {
    auto neume = makeNeume<TestNeume>(positions);
    // Maps a note pointer back to its index, or -1 when the note is not in the neume, so a request
    // naming a foreign note shows up as -1.
    auto indexOf = [&](const Note* note) {
        for (size_t i = 0; i < neume->notes.size(); ++i)
            if (neume->notes[i].get() == note) return static_cast<int>(i);
        return -1;
    };
    std::vector<Request> result;
    for (const auto& line : neume->requiresLedgerLine())
        result.push_back({indexOf(line.element), indexOf(line.endElem), line.staffPosition});
    return result;
}

TEST(NeumeLedgerLineTest, RequestsRunFromTheNoteBeforeToTheFirstNoteBackInside) {
    // In these rows, positions 5 and 6 call for a line at 5, and -5 and -6 call for a line at -5,
    // while 4 and -4 call for none. The row 5, 3, -3, -5 gives two separate runs, one above the
    // staff and one below.
    struct Case {
        std::vector<int> positions;
        std::vector<Request> expected;
    } cases[] = {
        {{3, 6, 3}, {{0, 2, 5}}},
        {{6}, {{0, 0, 5}}},
        {{-5, -3}, {{0, 1, -5}}},
        {{0, -6, -5, 0}, {{0, 3, -5}}},
        {{0, 2, 4, 6, 4, 2}, {{1, 4, 5}}},
        // A note at 4 is inside the staff but starts the run.
        {{3, 4, 6, 3}, {{0, 3, 5}}},
        // Still needed after the last note: up to the last note.
        {{1, 3, 5, 6}, {{1, 3, 5}}},
        {{5, 3, -3, -5}, {{0, 1, 5}, {2, 3, -5}}},
        {{3, 4, 3}, {}},
        {{-4, -3}, {}},
        {{0, 1}, {}},
    };
    for (const auto& c : cases) {
        std::string name;
        for (int p : c.positions)
            name += std::to_string(p) + " ";
        EXPECT_EQ(requestsFor(c.positions), c.expected) << name;
    }
}

TEST(NeumeLedgerLineTest, LayoutRecordsTheRequests) {
    auto ctxt = makePreviewContext();
    // Layout stores the same request for 3, 6, 3 that requiresLedgerLine gives in the rows above.
    // A punctum at 0 stores none.
    auto torculus = makeNeume<Torculus>({3, 6, 3});
    torculus->performLayout(*ctxt);
    ASSERT_EQ(torculus->ledgerLines.size(), 1u);
    EXPECT_EQ(torculus->ledgerLines[0].element, torculus->notes[0].get());
    EXPECT_EQ(torculus->ledgerLines[0].endElem, torculus->notes[2].get());
    EXPECT_EQ(torculus->ledgerLines[0].staffPosition, 5);

    auto punctum = makeNeume<Punctum>({0});
    punctum->performLayout(*ctxt);
    EXPECT_TRUE(punctum->ledgerLines.empty());
}

} // namespace
