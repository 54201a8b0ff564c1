#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>

namespace neumora {

// The system's dialog for choosing a GABC file to open.
class OpenDialog {
public:
    OpenDialog() = delete;

    // chosen receives the local path, or an empty text when the user cancels.
    static void run(GtkWindow* parent, std::function<void(const std::string& path)> chosen);
};

} // namespace neumora
