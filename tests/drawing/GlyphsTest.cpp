#include "drawing/Glyph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace neumora {
namespace {

struct Box {
    double left = std::numeric_limits<double>::infinity();
    double top = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();

    bool empty() const { return left > right; }
    void add(double x, double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    void add(const Box& other) {
        if (!other.empty()) {
            add(other.left, other.top);
            add(other.right, other.bottom);
        }
    }
};

using Ring = std::vector<std::pair<double, double>>;

// The bounding box of every point an outline names: end points and curve
// control points (a curve lies inside the hull of its control points), and
// for arcs a handful of points along the arc. Anything it cannot read is a
// broken outline, reported as absent. On the way it also flattens the
// outline into closed polygons, one per subpath, to tell ink from paper.
class PathBounds {
public:
    static std::optional<Box> of(const std::string& data) {
        PathBounds reader(data);
        if (!reader.read()) return std::nullopt;
        return reader.box;
    }
    static std::optional<std::vector<Ring>> rings(const std::string& data) {
        PathBounds reader(data);
        if (!reader.read()) return std::nullopt;
        return reader.outline;
    }

private:
    explicit PathBounds(const std::string& data) : s(data) {}

    const std::string& s;
    size_t pos = 0;
    Box box;
    std::vector<Ring> outline;
    double x = 0, y = 0, startX = 0, startY = 0;
    double controlX = 0, controlY = 0; // last control point, for S and T
    char previous = 0;

    void skipSeparators() {
        while (pos < s.size() &&
               (std::isspace(static_cast<unsigned char>(s[pos])) || s[pos] == ','))
            ++pos;
    }
    bool atNumber() {
        skipSeparators();
        return pos < s.size() && (std::isdigit(static_cast<unsigned char>(s[pos])) ||
                                  s[pos] == '-' || s[pos] == '+' || s[pos] == '.');
    }
    bool number(double& out) {
        if (!atNumber()) return false;
        // Numbers run together ("-50-35", "1.5.5"), so the end is found by hand.
        size_t end = pos;
        if (s[end] == '-' || s[end] == '+') ++end;
        bool dot = false;
        while (end < s.size() &&
               (std::isdigit(static_cast<unsigned char>(s[end])) || (s[end] == '.' && !dot))) {
            dot = dot || s[end] == '.';
            ++end;
        }
        if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
            ++end;
            if (end < s.size() && (s[end] == '-' || s[end] == '+')) ++end;
            while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end])))
                ++end;
        }
        const std::string text = s.substr(pos, end - pos);
        char* parsed = nullptr;
        out = std::strtod(text.c_str(), &parsed);
        if (parsed == text.c_str()) return false;
        pos = end;
        return true;
    }
    bool flag(bool& out) {
        skipSeparators();
        if (pos >= s.size() || (s[pos] != '0' && s[pos] != '1')) return false;
        out = s[pos++] == '1';
        return true;
    }
    bool numbers(double* out, int count) {
        for (int i = 0; i < count; ++i)
            if (!number(out[i])) return false;
        return true;
    }
    void moveTo(double nx, double ny) {
        x = nx;
        y = ny;
        box.add(x, y);
        if (!outline.empty()) outline.back().emplace_back(x, y);
    }
    // Points along a cubic from the current point; a quadratic is passed
    // with its control point raised to cubic form.
    void flattenCubic(double x1, double y1, double x2, double y2, double ex, double ey) {
        if (outline.empty()) return;
        for (int i = 1; i < 16; ++i) {
            const double t = i / 16.0, u = 1 - t;
            outline.back().emplace_back(
                u * u * u * x + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * ex,
                u * u * u * y + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * ey);
        }
    }
    void flattenQuadratic(double cx, double cy, double ex, double ey) {
        flattenCubic(x + 2 * (cx - x) / 3, y + 2 * (cy - y) / 3, ex + 2 * (cx - ex) / 3,
                     ey + 2 * (cy - ey) / 3, ex, ey);
    }
    void arc(double rx, double ry, bool large, bool sweep, double ex, double ey) {
        // Centre parametrisation of an unrotated elliptical arc.
        rx = std::abs(rx);
        ry = std::abs(ry);
        const double hx = (x - ex) / 2, hy = (y - ey) / 2;
        if (rx == 0 || ry == 0 || (hx == 0 && hy == 0)) {
            moveTo(ex, ey);
            return;
        }
        const double lambda = hx * hx / (rx * rx) + hy * hy / (ry * ry);
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double num = rx * rx * ry * ry - rx * rx * hy * hy - ry * ry * hx * hx;
        const double den = rx * rx * hy * hy + ry * ry * hx * hx;
        double k = std::sqrt(std::max(0.0, num / den));
        if (large == sweep) k = -k;
        const double cx = k * rx * hy / ry + (x + ex) / 2;
        const double cy = -k * ry * hx / rx + (y + ey) / 2;
        const double a0 = std::atan2((y - cy) / ry, (x - cx) / rx);
        double sweepAngle = std::atan2((ey - cy) / ry, (ex - cx) / rx) - a0;
        const double pi = std::acos(-1.0);
        if (sweep && sweepAngle < 0) sweepAngle += 2 * pi;
        if (!sweep && sweepAngle > 0) sweepAngle -= 2 * pi;
        for (int i = 1; i <= 16; ++i) {
            const double a = a0 + sweepAngle * i / 16;
            box.add(cx + rx * std::cos(a), cy + ry * std::sin(a));
            if (!outline.empty())
                outline.back().emplace_back(cx + rx * std::cos(a), cy + ry * std::sin(a));
        }
        moveTo(ex, ey);
    }

    bool read() {
        char command = 0;
        while (true) {
            skipSeparators();
            if (pos >= s.size()) return true;
            if (std::isalpha(static_cast<unsigned char>(s[pos]))) {
                command = s[pos++];
            } else if (command == 0 || command == 'z' || command == 'Z') {
                return false; // numbers with no command to take them
            }
            if (!segment(command)) return false;
            // After a move, further pairs are lines.
            if (command == 'M') command = 'L';
            if (command == 'm') command = 'l';
        }
    }

    bool segment(char command) {
        const bool relative = std::islower(static_cast<unsigned char>(command));
        const double ox = relative ? x : 0, oy = relative ? y : 0;
        double v[7];
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        const bool curveBefore = previous == 'C' || previous == 'S';
        const bool quadBefore = previous == 'Q' || previous == 'T';
        previous = upper;
        switch (upper) {
        case 'Z':
            moveTo(startX, startY);
            return true;
        case 'M':
            if (!numbers(v, 2)) return false;
            outline.emplace_back();
            moveTo(ox + v[0], oy + v[1]);
            startX = x;
            startY = y;
            return true;
        case 'L':
        case 'T':
            if (!numbers(v, 2)) return false;
            if (upper == 'T') {
                controlX = quadBefore ? 2 * x - controlX : x;
                controlY = quadBefore ? 2 * y - controlY : y;
                box.add(controlX, controlY);
                flattenQuadratic(controlX, controlY, ox + v[0], oy + v[1]);
            }
            moveTo(ox + v[0], oy + v[1]);
            return true;
        case 'H':
            if (!numbers(v, 1)) return false;
            moveTo(ox + v[0], y);
            return true;
        case 'V':
            if (!numbers(v, 1)) return false;
            moveTo(x, oy + v[0]);
            return true;
        case 'C':
            if (!numbers(v, 6)) return false;
            box.add(ox + v[0], oy + v[1]);
            controlX = ox + v[2];
            controlY = oy + v[3];
            box.add(controlX, controlY);
            flattenCubic(ox + v[0], oy + v[1], controlX, controlY, ox + v[4], oy + v[5]);
            moveTo(ox + v[4], oy + v[5]);
            return true;
        case 'S': {
            if (!numbers(v, 4)) return false;
            const double x1 = curveBefore ? 2 * x - controlX : x;
            const double y1 = curveBefore ? 2 * y - controlY : y;
            box.add(x1, y1);
            controlX = ox + v[0];
            controlY = oy + v[1];
            box.add(controlX, controlY);
            flattenCubic(x1, y1, controlX, controlY, ox + v[2], oy + v[3]);
            moveTo(ox + v[2], oy + v[3]);
            return true;
        }
        case 'Q':
            if (!numbers(v, 4)) return false;
            controlX = ox + v[0];
            controlY = oy + v[1];
            box.add(controlX, controlY);
            flattenQuadratic(controlX, controlY, ox + v[2], oy + v[3]);
            moveTo(ox + v[2], oy + v[3]);
            return true;
        case 'A': {
            bool large = false, sweep = false;
            if (!numbers(v, 3) || !flag(large) || !flag(sweep) || !numbers(v + 3, 2)) return false;
            arc(v[0], v[1], large, sweep, ox + v[3], oy + v[4]);
            return true;
        }
        default:
            return false;
        }
    }
};

// The ink of all positive paths of a glyph.
Box inkOf(const Glyph& glyph) {
    Box ink;
    for (const GlyphPath& path : glyph.paths) {
        const auto bounds = PathBounds::of(path.data);
        EXPECT_TRUE(bounds) << glyphCodeName(glyph.code) << ": unreadable path data";
        if (bounds && !path.negative) ink.add(*bounds);
    }
    return ink;
}

// Whether a point of a glyph is inked: inside one of its positive paths
// (non-zero winding, the SVG default) and not inside a negative one.
bool insidePath(const std::string& data, double px, double py) {
    const auto rings = PathBounds::rings(data);
    EXPECT_TRUE(rings) << "unreadable path data";
    if (!rings) return false;
    int winding = 0;
    for (const Ring& ring : *rings) {
        if (ring.size() < 2) continue;
        for (size_t i = 0; i < ring.size(); ++i) {
            const auto& [x0, y0] = ring[i];
            const auto& [x1, y1] = ring[(i + 1) % ring.size()];
            if ((y0 <= py) != (y1 <= py)) {
                const double crossX = x0 + (py - y0) * (x1 - x0) / (y1 - y0);
                if (crossX > px) winding += y1 > y0 ? 1 : -1;
            }
        }
    }
    return winding != 0;
}

bool inked(const Glyph& glyph, double x, double y) {
    bool ink = false;
    for (const GlyphPath& path : glyph.paths) {
        if (insidePath(path.data, x, y)) ink = !path.negative;
    }
    return ink;
}

// Where a glyph's ink is expected, in path coordinates: its layout box, except
// for the signs whose ink deliberately lies elsewhere.
Box expectedInkBox(const Glyph& glyph) {
    Box box;
    box.add(-glyph.originX, -glyph.originY);
    box.add(-glyph.originX + glyph.width, -glyph.originY + glyph.height);
    switch (glyph.code) {
    case GlyphCode::AcuteAccent:
    case GlyphCode::GraveAccent:
        // A box of width 0 at the note's left edge: the stroke leans over the note.
        box.right = box.left + 100;
        break;
    case GlyphCode::Circle:
    case GlyphCode::Semicircle:
    case GlyphCode::ReversedSemicircle:
        // The rings lie half their width left of their box, and the half rings
        // reach a little past it vertically.
        box.left -= glyph.width / 2;
        box.right -= glyph.width / 2;
        box.top -= 5;
        box.bottom += 5;
        break;
    default:
        break;
    }
    return box;
}

constexpr double tolerance = 0.5; // glyph units; outlines are written to a tenth

std::vector<GlyphCode> allCodes() {
    std::vector<GlyphCode> codes;
    for (int i = 0; i < glyphCodeCount; ++i)
        codes.push_back(static_cast<GlyphCode>(i));
    return codes;
}

TEST(Glyphs, EveryGlyphButNoneHasInkInsideItsBox) {
    for (GlyphCode code : allCodes()) {
        const Glyph& glyph = Glyphs::get(code);
        SCOPED_TRACE(glyphCodeName(code));
        EXPECT_EQ(glyph.code, code);
        if (code == GlyphCode::None) continue;
        const Box ink = inkOf(glyph);
        ASSERT_FALSE(ink.empty());
        EXPECT_GT(ink.right - ink.left, 0);
        EXPECT_GT(ink.bottom - ink.top, 0);
        const Box allowed = expectedInkBox(glyph);
        EXPECT_GE(ink.left, allowed.left - tolerance);
        EXPECT_LE(ink.right, allowed.right + tolerance);
        EXPECT_GE(ink.top, allowed.top - tolerance);
        EXPECT_LE(ink.bottom, allowed.bottom + tolerance);
    }
}

// Glyphs that a stem or a connecting line joins on the right: their ink must
// reach the right edge of the box, or a hairline gap shows at the join.
TEST(Glyphs, InkReachesTheRightEdgeWhereStemsJoin) {
    for (GlyphCode code : {GlyphCode::PodatusUpper, GlyphCode::TerminatingAscLiquescent,
                           GlyphCode::TerminatingDesLiquescent, GlyphCode::Quilisma,
                           GlyphCode::Porrectus1, GlyphCode::Porrectus2, GlyphCode::Porrectus3,
                           GlyphCode::Porrectus4, GlyphCode::VirgaLong, GlyphCode::VirgaShort}) {
        const Glyph& glyph = Glyphs::get(code);
        SCOPED_TRACE(glyphCodeName(code));
        EXPECT_NEAR(inkOf(glyph).right, -glyph.originX + glyph.width, tolerance);
    }
}

// Where a stem or a connecting line meets a head, there must be ink under it,
// or the figure falls apart at the join. Lines are a line weight wide
// (1 drawing unit, about 14 glyph units at the editor's scaling); the points
// tested lie in the middle of that strip.
TEST(Glyphs, HeadsHaveInkWhereLinesJoinThem) {
    const Glyph& upper = Glyphs::get(GlyphCode::PodatusUpper);
    const double upperStemEnd = -upper.originY + upper.height; // below the upper note
    const double strip = 7;

    // A quilisma pes: a second apart the upper note's stem comes down the
    // right edge, further apart a connecting line runs down to the quilisma's
    // own height.
    const Glyph& quilisma = Glyphs::get(GlyphCode::Quilisma);
    const double qRight = -quilisma.originX + quilisma.width - strip;
    EXPECT_TRUE(inked(quilisma, qRight, upperStemEnd - 100 - 2));
    EXPECT_TRUE(inked(quilisma, qRight, 0));

    // A porrectus: the hanging stem on the left starts at the first note's
    // height; on the right the third note's stem (a second above the second
    // note) or a connecting line (further) meets the swash's end.
    int fall = 1;
    for (GlyphCode code : {GlyphCode::Porrectus1, GlyphCode::Porrectus2, GlyphCode::Porrectus3,
                           GlyphCode::Porrectus4}) {
        const Glyph& swash = Glyphs::get(code);
        SCOPED_TRACE(glyphCodeName(code));
        const double second = 100.0 * fall++;
        const double right = -swash.originX + swash.width - strip;
        EXPECT_TRUE(inked(swash, -swash.originX + strip, 0));
        EXPECT_TRUE(inked(swash, right, second + upperStemEnd - 100 - 2));
        EXPECT_TRUE(inked(swash, right, second));
    }
}

TEST(Glyphs, InkTestTellsInsideFromOutside) {
    const Glyph& punctum = Glyphs::get(GlyphCode::PunctumQuadratum);
    EXPECT_TRUE(inked(punctum, 0, 0));
    EXPECT_TRUE(inked(punctum, 45, 50));
    EXPECT_FALSE(inked(punctum, 0, 55));   // under the concave bottom edge
    EXPECT_FALSE(inked(punctum, 49, -58)); // beside the domed top
    const Glyph& cavum = Glyphs::get(GlyphCode::PunctumCavum);
    EXPECT_FALSE(inked(cavum, 0, 0));
    EXPECT_TRUE(inked(cavum, 45, 0));
}

TEST(Glyphs, PunctumKeepsItsOutline) {
    const Glyph& punctum = Glyphs::get(GlyphCode::PunctumQuadratum);
    ASSERT_EQ(punctum.paths.size(), 1u);
    EXPECT_FALSE(punctum.paths[0].negative);
    EXPECT_STREQ(punctum.paths[0].data,
                 "M0-60.906c33.333 0 50 9.635 50 28.906v94.53C39.062 51.595 22.396 46.126 0 "
                 "46.126s-39.063 5.47-50 16.406V-32c0-19.27 16.667-28.906 50-28.906z");
}

TEST(Glyphs, PunctumCavumIsThePunctumWithAWhiteHole) {
    const Glyph& cavum = Glyphs::get(GlyphCode::PunctumCavum);
    const Glyph& punctum = Glyphs::get(GlyphCode::PunctumQuadratum);
    ASSERT_EQ(cavum.paths.size(), 2u);
    EXPECT_FALSE(cavum.paths[0].negative);
    EXPECT_STREQ(cavum.paths[0].data, punctum.paths[0].data);
    EXPECT_TRUE(cavum.paths[1].negative);
    const auto hole = PathBounds::of(cavum.paths[1].data);
    const auto outline = PathBounds::of(punctum.paths[0].data);
    ASSERT_TRUE(hole && outline);
    EXPECT_GT(hole->left, outline->left);
    EXPECT_LT(hole->right, outline->right);
    EXPECT_GT(hole->top, outline->top);
    EXPECT_LT(hole->bottom, outline->bottom);
}

} // namespace
} // namespace neumora
