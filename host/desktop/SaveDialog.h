#pragma once

#include "ScriptReply.h"

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace neumora {

// What the page asks to save: the bytes, a suggested name and one file type.
struct SaveRequest {
    std::string bytes;
    std::string name;
    std::string description;
    std::string mimeType;
    std::vector<std::string> extensions;
};

// The native save dialog. The user picks a place, the bytes are written
// there atomically and the page learns the path ({saved: true, path});
// cancelling answers {saved: false}; a failed write rejects with its message.
class SaveDialog {
public:
    SaveDialog() = delete;

    static void run(GtkWindow* parent, SaveRequest request, ScriptReply reply);
};

} // namespace neumora
