/*
 * Traces SVG path data onto cairo's current path. Reader walks the text, giving command letters,
 * numbers and arc flags, and skips spaces and commas. trace keeps the current point, the subpath's
 * start and the last control point, turning each command into cairo moves, lines and cubic curves.
 * Quadratic curves become cubics, and arcTo splits arcs into cubics. Tracing stops at the first
 * thing it cannot read and leaves what it has already traced.
 */
#include "PathData.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace neumora {

namespace {

class Reader {
public:
    explicit Reader(std::string_view d) : d_(d) {}

    void skipSeparators() {
        while (i_ < d_.size() && (d_[i_] == ' ' || d_[i_] == ',' || d_[i_] == '\t' ||
                                  d_[i_] == '\n' || d_[i_] == '\r'))
            ++i_;
    }
    bool atEnd() {
        skipSeparators();
        return i_ >= d_.size();
    }
    bool atCommand() {
        skipSeparators();
        return i_ < d_.size() && std::isalpha(static_cast<unsigned char>(d_[i_]));
    }
    char command() { return d_[i_++]; }
    bool number(double& value) {
        skipSeparators();
        if (i_ >= d_.size()) return false;
        // strtod needs a terminated string: copy the longest number-like stretch.
        size_t end = i_;
        // The stretch ends at a second dot or at a sign not after an exponent, so "1.5.5" reads as
        // 1.5 then .5, and "3-4" as 3 then -4.
        bool seenDot = false, seenExp = false;
        if (end < d_.size() && (d_[end] == '-' || d_[end] == '+')) ++end;
        while (end < d_.size()) {
            char c = d_[end];
            if (std::isdigit(static_cast<unsigned char>(c))) {
                ++end;
            } else if (c == '.' && !seenDot && !seenExp) {
                seenDot = true;
                ++end;
            } else if ((c == 'e' || c == 'E') && !seenExp) {
                seenExp = true;
                ++end;
                if (end < d_.size() && (d_[end] == '-' || d_[end] == '+')) ++end;
            } else {
                break;
            }
        }
        // A lone sign or letter gives no number; strtod may also stop short of the stretch, as in
        // "1e", and i_ moves on only by what strtod took.
        if (end == i_) return false;
        std::string text(d_.substr(i_, end - i_));
        char* stop = nullptr;
        value = std::strtod(text.c_str(), &stop);
        if (stop == text.c_str()) return false;
        i_ += static_cast<size_t>(stop - text.c_str());
        return true;
    }
    // An arc's flag: a single 0 or 1, which may be written without a separator.
    bool flag(bool& value) {
        skipSeparators();
        if (i_ >= d_.size() || (d_[i_] != '0' && d_[i_] != '1')) return false;
        // Takes one character, so "01" after the rotation gives large false and sweep true.
        value = d_[i_++] == '1';
        return true;
    }

private:
    std::string_view d_;
    size_t i_ = 0;
};

// The endpoint arc of SVG as cubic curves (one per quarter turn at most).
void arcTo(cairo_t* cr, double x1, double y1, double rx, double ry, double angle, bool large,
           bool sweep, double x2, double y2) {
    // Identical end points draw nothing; a zero radius draws a straight line.
    if (x1 == x2 && y1 == y2) return;
    rx = std::fabs(rx), ry = std::fabs(ry);
    if (rx == 0 || ry == 0) {
        cairo_line_to(cr, x2, y2);
        return;
    }
    const double phi = angle * M_PI / 180, c = std::cos(phi), s = std::sin(phi);
    // The half difference of the end points, turned by minus the angle: the start point in a frame
    // centred on the chord's midpoint, with the ellipse's axes upright.
    const double dx = (x1 - x2) / 2, dy = (y1 - y2) / 2;
    const double x1p = c * dx + s * dy, y1p = -s * dx + c * dy;
    double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
    // Radii too small to reach the end point both grow by the square root of lambda until the
    // ellipse just fits: radius 1 from (0,0) to (4,0) gives lambda 4, radius 2, and k 0, which
    // puts the centre on the midpoint (2,0).
    if (lambda > 1) rx *= std::sqrt(lambda), ry *= std::sqrt(lambda);
    double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
    double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
    double k = den == 0 ? 0 : std::sqrt(std::max(0.0, num / den));
    // Of the two ellipses through both points, the sign of k picks the centre whose arc matches
    // the large-arc and sweep flags.
    if (large == sweep) k = -k;
    const double cxp = k * rx * y1p / ry, cyp = -k * ry * x1p / rx;
    const double cx = c * cxp - s * cyp + (x1 + x2) / 2, cy = s * cxp + c * cyp + (y1 + y2) / 2;
    auto angleOf = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    // theta is the start angle once the radii are divided out; delta, the signed turn, is made
    // negative when sweep is off and positive when it is on.
    const double theta = angleOf(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
    double delta =
        angleOf((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
    if (!sweep && delta > 0) delta -= 2 * M_PI;
    if (sweep && delta < 0) delta += 2 * M_PI;
    // Each segment spans at most a quarter turn, and t sizes the tangents so that a cubic follows
    // the arc: for a quarter circle of radius 10, t is about 0.552 and each control point lies
    // about 5.52 units along its tangent.
    const int segments = static_cast<int>(std::ceil(std::fabs(delta) / (M_PI / 2)));
    const double step = delta / segments, t = 4.0 / 3 * std::tan(step / 4);
    auto point = [&](double a, double& px, double& py) {
        px = cx + rx * std::cos(a) * c - ry * std::sin(a) * s;
        py = cy + rx * std::cos(a) * s + ry * std::sin(a) * c;
    };
    auto derivative = [&](double a, double& px, double& py) {
        px = -rx * std::sin(a) * c - ry * std::cos(a) * s;
        py = -rx * std::sin(a) * s + ry * std::cos(a) * c;
    };
    double a = theta;
    for (int i = 0; i < segments; ++i) {
        double b = a + step, ax, ay, bx, by, dax, day, dbx, dby;
        point(a, ax, ay), point(b, bx, by), derivative(a, dax, day), derivative(b, dbx, dby);
        // The last segment ends exactly on the given end point, so rounding in the angles cannot
        // move the current point.
        if (i == segments - 1) bx = x2, by = y2;
        cairo_curve_to(cr, ax + t * dax, ay + t * day, bx - t * dbx, by - t * dby, bx, by);
        a = b;
    }
}

} // namespace

void PathData::trace(cairo_t* cr, std::string_view d) {
    Reader in(d);
    double x = 0, y = 0, startX = 0, startY = 0;
    double controlX = 0, controlY = 0; // the last curve's second control point
    char last = 0;
    char command = 0;
    while (!in.atEnd()) {
        // A letter starts a command. Numbers with no letter repeat the last command, except that
        // after a move they go on as lines (relative if the move was), and after Z or before any
        // command tracing stops.
        if (in.atCommand()) {
            command = in.command();
        } else if (command == 0) {
            return;
        } else if (command == 'M') {
            command = 'L'; // further pairs after a move are lines
        } else if (command == 'm') {
            command = 'l';
        } else if (command == 'Z' || command == 'z') {
            return;
        }
        const bool relative = std::islower(static_cast<unsigned char>(command));
        // Relative commands count from the current point as it stood before this segment.
        const double ox = relative ? x : 0, oy = relative ? y : 0;
        double v[7];
        auto read = [&](int n) {
            for (int i = 0; i < n; ++i)
                if (!in.number(v[i])) return false;
            return true;
        };
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        switch (upper) {
        case 'M':
            if (!read(2)) return;
            x = ox + v[0], y = oy + v[1], startX = x, startY = y;
            cairo_move_to(cr, x, y);
            break;
        case 'L':
            if (!read(2)) return;
            x = ox + v[0], y = oy + v[1];
            cairo_line_to(cr, x, y);
            break;
        case 'H':
            if (!read(1)) return;
            x = ox + v[0];
            cairo_line_to(cr, x, y);
            break;
        case 'V':
            if (!read(1)) return;
            y = oy + v[0];
            cairo_line_to(cr, x, y);
            break;
        case 'C':
            if (!read(6)) return;
            cairo_curve_to(cr, ox + v[0], oy + v[1], ox + v[2], oy + v[3], ox + v[4], oy + v[5]);
            // The second control point is kept for a following S to mirror.
            controlX = ox + v[2], controlY = oy + v[3], x = ox + v[4], y = oy + v[5];
            break;
        case 'S': {
            if (!read(4)) return;
            // Mirrors the previous control point through the current point only after C or S,
            // relative ones included since last is upper case: control (8,2) at current point
            // (10,0) gives (12,-2). Otherwise the first control is the current point.
            const bool smooth = last == 'C' || last == 'S';
            const double c1x = smooth ? 2 * x - controlX : x, c1y = smooth ? 2 * y - controlY : y;
            cairo_curve_to(cr, c1x, c1y, ox + v[0], oy + v[1], ox + v[2], oy + v[3]);
            controlX = ox + v[0], controlY = oy + v[1], x = ox + v[2], y = oy + v[3];
            break;
        }
        case 'Q':
        case 'T': {
            double qx, qy;
            if (upper == 'Q') {
                if (!read(4)) return;
                qx = ox + v[0], qy = oy + v[1];
                // The end point moves into v[0] and v[1], so Q and T share the code below.
                v[0] = v[2], v[1] = v[3];
            } else {
                if (!read(2)) return;
                const bool smooth = last == 'Q' || last == 'T';
                qx = smooth ? 2 * x - controlX : x, qy = smooth ? 2 * y - controlY : y;
            }
            const double ex = ox + v[0], ey = oy + v[1];
            // A quadratic with control q becomes a cubic whose controls lie two thirds of the way
            // from each end towards q: from (0,0) to (30,0) with q at (15,15) the controls are
            // (10,10) and (20,10).
            cairo_curve_to(cr, x + 2.0 / 3 * (qx - x), y + 2.0 / 3 * (qy - y),
                           ex + 2.0 / 3 * (qx - ex), ey + 2.0 / 3 * (qy - ey), ex, ey);
            // The quadratic control is kept, not a cubic one, so a following T reflects it.
            controlX = qx, controlY = qy, x = ex, y = ey;
            break;
        }
        case 'A': {
            bool large = false, sweep = false;
            if (!in.number(v[0]) || !in.number(v[1]) || !in.number(v[2]) || !in.flag(large) ||
                !in.flag(sweep) || !in.number(v[3]) || !in.number(v[4]))
                return;
            const double ex = ox + v[3], ey = oy + v[4];
            arcTo(cr, x, y, v[0], v[1], v[2], large, sweep, ex, ey);
            x = ex, y = ey;
            break;
        }
        case 'Z':
            cairo_close_path(cr);
            // After closing, the current point goes back to the subpath's start, and a move sets
            // it in cairo, so later relative commands count from there.
            x = startX, y = startY;
            cairo_move_to(cr, x, y);
            break;
        // An unknown command letter ends tracing.
        default:
            return;
        }
        last = upper;
    }
}

} // namespace neumora
