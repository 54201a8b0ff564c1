#pragma once

namespace neumora {

// Whether this machine has a graphics processor to draw with. Without one
// (no DRM render node: a virtual display, a remote session, many virtual
// machines) OpenGL is emulated in software, and setting that up (compiling
// its shaders on the processor) costs the window and the page view far
// more at start than drawing on the processor directly; it draws no faster
// afterwards either. So without one, both draw on the processor.
class GraphicsDevice {
public:
    GraphicsDevice() = delete;

    // True when the system offers a render node (/dev/dri/renderD*).
    static bool present();

    // Before GTK opens the display: without a graphics processor the window
    // draws with Cairo, unless GSK_RENDERER already names a renderer, and
    // then GDK sets up no OpenGL (unless GDK_DEBUG is set already). Both
    // variables are inherited by the programs the host starts.
    static void chooseWindowRenderer();
};

} // namespace neumora
