#include "GraphicsDevice.h"

#include <glib.h>

namespace neumora {

bool GraphicsDevice::present() {
    static const bool found = [] {
        GDir* folder = g_dir_open("/dev/dri", 0, nullptr);
        if (!folder) return false;
        bool renderNode = false;
        while (const char* name = g_dir_read_name(folder)) {
            if (g_str_has_prefix(name, "renderD")) {
                renderNode = true;
                break;
            }
        }
        g_dir_close(folder);
        return renderNode;
    }();
    return found;
}

void GraphicsDevice::chooseWindowRenderer() {
    if (present()) return;
    g_setenv("GSK_RENDERER", "cairo", FALSE);
    // A window drawn with Cairo needs no OpenGL at all, yet GDK sets up the
    // emulated one as it opens an X11 display, only to choose the windows'
    // visual: loading the software rasteriser and its compiler took about a
    // fifth of a second, in the way of everything that follows. Not when
    // the user asked for another renderer or set GDK_DEBUG themselves.
    if (g_strcmp0(g_getenv("GSK_RENDERER"), "cairo") == 0)
        g_setenv("GDK_DEBUG", "gl-disable", FALSE);
}

} // namespace neumora
