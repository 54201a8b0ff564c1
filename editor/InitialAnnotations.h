#pragma once

#include <string>
#include <vector>

namespace neumora {

class SvgNode;

// The editor's touch-ups of the initial letter: its colour, and the header's
// annotations drawn centred over it, the view box grown to take them in.
class InitialAnnotations {
public:
    InitialAnnotations() = delete;

    struct Settings {
        std::vector<std::string> annotations; // in document order
        std::string font;                     // the annotations' font-family
        std::string rubricColor;              // the annotations' fill
        std::string initialColor;             // the user's initial colour
        std::string neumeColor;               // replaces a black or white initial colour
        // The initial as the engine drew it: its width as measured, and its
        // font size (the user's initial scale already applied).
        double initialWidth = 0;
        double initialSize = 60;
        // The mode's numeral stands in small capitals.
        bool smallCaps = false;
    };

    static void apply(SvgNode& root, const Settings& settings);

    // The same in two steps, for a drawing handed over in pieces: the
    // initials of each piece coloured (the first one returned, null when the
    // piece has none), then the annotations over the drawing's first
    // initial added to the svg element.
    static SvgNode* colourInitials(SvgNode& piece, const Settings& settings);
    static void addAnnotations(SvgNode& root, const SvgNode& initial, const Settings& settings);
};

} // namespace neumora
