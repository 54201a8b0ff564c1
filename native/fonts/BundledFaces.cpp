#include "BundledFaces.h"

#include <cstdlib>
#include <strings.h>

namespace neumora::fonts {

namespace {

bool sameFamily(std::string_view a, const char* b) {
    return a.size() == std::char_traits<char>::length(b) && strncasecmp(a.data(), b, a.size()) == 0;
}

// How far a face's weight is from the one asked for, by the CSS order of
// preference: lower is better.
int weightDistance(int wanted, int offered) {
    if (offered == wanted) return 0;
    // 400 tries 500 first and 500 tries 400 first, then as below 400.
    if (wanted == 400 && offered == 500) return 1;
    if (wanted == 500 && offered == 400) return 1;
    if (wanted > 500) // heavier first (nearest up), then lighter (nearest down)
        return offered > wanted ? offered - wanted + 1 : 2000 + wanted - offered;
    // lighter first (nearest down), then heavier (nearest up)
    return offered < wanted ? wanted - offered + 1 : 2000 + offered - wanted;
}

} // namespace

bool BundledFaces::has(std::string_view family) {
    for (size_t i = 0; i < count; ++i)
        if (sameFamily(family, table[i].family)) return true;
    return false;
}

const BundledFace* BundledFaces::find(std::string_view family, int weight, bool italic) {
    const BundledFace* best = nullptr;
    int bestScore = 0;
    for (size_t i = 0; i < count; ++i) {
        const BundledFace& face = table[i];
        if (!sameFamily(family, face.family)) continue;
        // The style decides before the weight: an italic of the wrong
        // weight beats an upright of the right one.
        int score = (face.italic == italic ? 0 : 10000) + weightDistance(weight, face.weight);
        if (!best || score < bestScore) {
            best = &face;
            bestScore = score;
        }
    }
    return best;
}

} // namespace neumora::fonts
