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
    if (!present()) g_setenv("GSK_RENDERER", "cairo", FALSE);
}

} // namespace neumora
