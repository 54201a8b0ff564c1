#pragma once

#include <string>

namespace neumora {

class ChantContext;
struct UserSettings;

// How the preview sets up the engine for a render: fixed staff geometry,
// the user's spacing, lyric size and colours. The command-line renderer uses
// the same set-up so that its drawings are the preview's.
class ContextSetup {
public:
    ContextSetup() = delete;

    static constexpr double staffInterval = 7;
    static constexpr double glyphScaling = 0.07;
    // The preview container's width when it has none, in pixels.
    static constexpr double fallbackContainerWidth = 800;

    // The initial's size before the user's scale, as the header asks for it.
    static constexpr double defaultInitialSize = 60;

    static void apply(ChantContext& ctxt, const UserSettings& settings, bool darkMode = false,
                      double initialSize = defaultInitialSize);
    // The initial's colour: black and white are the page's defaults for it
    // and follow the neume colour; any other colour is the user's own.
    static std::string initialColor(const UserSettings& settings, bool darkMode);
    // The neume colour: white notes on the dark page.
    static const char* neumeColor(bool darkMode) { return darkMode ? "#ffffff" : "#000000"; }
    // The width the chant is laid out at for a container this wide.
    static double renderWidth(double containerWidth, const UserSettings& settings);
};

} // namespace neumora
