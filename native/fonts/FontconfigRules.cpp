/*
 * Converts weights between the CSS scale and fontconfig's scale, and holds the rules that decide
 * whether a face fontconfig returns may be used. Generic names accept any face, metric-compatible
 * families stand in for one another, a few families have a second name to retry under, and a
 * pattern must be a readable, scalable TrueType or CFF face. The functions share no state. Each
 * table is a static constant that is searched linearly, and family names are compared without
 * regard to case.
 */
#include "FontconfigRules.h"

#include <strings.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

namespace neumora::fonts {

namespace {

// CSS on one side, fontconfig's scale on the other, mapped piecewise
// linearly as Skia does both ways.
struct WeightPoint {
    double from;
    double to;
};

// The points must be in ascending order of from, and count must be at least 1. Values below the
// first point clamp to its to, and values at or past the last from clamp to the last to. Example:
// fontconfigWeight(450) falls between {400, REGULAR=80} and {500, MEDIUM=100}, giving 80 +
// lround(50 * 20 / 100) = 90.
int mapWeight(double value, const WeightPoint* points, size_t count) {
    if (value < points[0].from) return static_cast<int>(points[0].to);
    for (size_t i = 0; i + 1 < count; ++i) {
        // A value exactly on a point's from lands at the start of the next segment, so it maps to
        // exactly that point's to (500 gives MEDIUM).
        if (value < points[i + 1].from) {
            const WeightPoint& a = points[i];
            const WeightPoint& b = points[i + 1];
            return static_cast<int>(
                a.to + std::lround((value - a.from) * (b.to - a.to) / (b.from - a.from)));
        }
    }
    return static_cast<int>(points[count - 1].to);
}

// Families whose faces share their metrics: the browser takes one when
// fontconfig offers it for another, though under a different name.
int metricClass(const char* family) {
    // Each group number gathers families with matching metrics, and 0 means the family belongs to
    // no group.
    static constexpr struct {
        int group;
        const char* name;
    } classes[] = {
        {1, "Arial"},           {1, "Arimo"},      {1, "Liberation Sans"},
        {2, "Times New Roman"}, {2, "Tinos"},      {2, "Liberation Serif"},
        {3, "Courier New"},     {3, "Cousine"},    {3, "Liberation Mono"},
        {4, "Symbol"},          {4, "Symbol Neu"}, {5, "Cambria"},
        {5, "Caladea"},         {6, "Calibri"},    {6, "Carlito"},
    };
    for (const auto& c : classes)
        if (strcasecmp(family, c.name) == 0) return c.group;
    return 0;
}

} // namespace

int fontconfigWeight(int cssWeight) {
    static constexpr WeightPoint points[] = {{100, FC_WEIGHT_THIN},   {200, FC_WEIGHT_EXTRALIGHT},
                                             {300, FC_WEIGHT_LIGHT},  {400, FC_WEIGHT_REGULAR},
                                             {500, FC_WEIGHT_MEDIUM}, {600, FC_WEIGHT_DEMIBOLD},
                                             {700, FC_WEIGHT_BOLD},   {800, FC_WEIGHT_EXTRABOLD},
                                             {900, FC_WEIGHT_BLACK},  {1000, FC_WEIGHT_EXTRABLACK}};
    return mapWeight(cssWeight, points, std::size(points));
}

int cssWeight(int fcWeight) {
    static constexpr WeightPoint points[] = {
        {FC_WEIGHT_THIN, 100},      {FC_WEIGHT_EXTRALIGHT, 200}, {FC_WEIGHT_LIGHT, 300},
        {FC_WEIGHT_DEMILIGHT, 350}, {FC_WEIGHT_BOOK, 380},       {FC_WEIGHT_REGULAR, 400},
        {FC_WEIGHT_MEDIUM, 500},    {FC_WEIGHT_DEMIBOLD, 600},   {FC_WEIGHT_BOLD, 700},
        {FC_WEIGHT_EXTRABOLD, 800}, {FC_WEIGHT_BLACK, 900},      {FC_WEIGHT_EXTRABLACK, 1000}};
    return mapWeight(fcWeight, points, std::size(points));
}

// True for an empty name and for the generic names sans, serif and monospace, in any case.
bool fallbackAllowed(const std::string& family) {
    return family.empty() || strcasecmp(family.c_str(), "sans") == 0 ||
           strcasecmp(family.c_str(), "serif") == 0 || strcasecmp(family.c_str(), "monospace") == 0;
}

bool metricCompatible(const char* requested, const char* offered) {
    // A requested family outside every group is never compatible, not even with itself. A listed
    // family is compatible with itself and with its group mates.
    int group = metricClass(requested);
    return group != 0 && group == metricClass(offered);
}

const char* alternateFamily(const std::string& family) {
    // Each pair is listed in both directions, so either name leads to the other. The result points
    // into this static table.
    static constexpr std::pair<const char*, const char*> pairs[] = {
        {"Courier", "Courier New"},   {"Courier New", "Courier"}, {"Times", "Times New Roman"},
        {"Times New Roman", "Times"}, {"Arial", "Helvetica"},     {"Helvetica", "Arial"}};
    for (const auto& p : pairs)
        if (strcasecmp(family.c_str(), p.first) == 0) return p.second;
    return nullptr;
}

// id picks among several values of the same object. The returned pointer belongs to the pattern
// and lives only as long as the pattern does.
const char* patternString(FcPattern* pattern, const char* object, int id) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, id, &value) != FcResultMatch) return nullptr;
    return reinterpret_cast<const char*>(value);
}

bool usablePattern(FcPattern* pattern) {
    FcBool scalable = FcFalse;
    // A pattern that lacks FC_SCALABLE counts as not scalable.
    if (FcPatternGetBool(pattern, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable)
        return false;
    const char* format = patternString(pattern, FC_FONTFORMAT);
    // A pattern with no format is let through; only a stated format other than TrueType or CFF
    // rejects it.
    if (format && std::strcmp(format, "TrueType") != 0 && std::strcmp(format, "CFF") != 0)
        return false;
    const char* file = patternString(pattern, FC_FILE);
    // The file must exist and be readable by this process.
    return file && access(file, R_OK) == 0;
}

} // namespace neumora::fonts
