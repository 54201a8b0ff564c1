#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <functional>
#include <string>

namespace neumora {

// The page's alerts, confirmations and prompts answered by the desktop's own
// dialogs: titled "Neumora", with Italian buttons, modal on the window.
class ScriptDialogs {
public:
    ScriptDialogs() = delete;

    static constexpr const char* title = "Neumora";
    static constexpr const char* okLabel = "OK";
    static constexpr const char* cancelLabel = "Annulla";

    // Told about every dialog as it opens (the self-test answers it).
    using Observer = std::function<void(GtkDialog* dialog, const std::string& message)>;

    // Shows the page's dialog; WebKit waits for the answer.
    static void show(GtkWindow* parent, WebKitScriptDialog* dialog, const Observer& observer);

    // Tells the user something; only "OK" to press.
    static void tell(GtkWindow* parent, const std::string& message, const Observer& observer);

    // Asks the user a yes-or-no question; answer receives true for "OK".
    static void ask(GtkWindow* parent, const std::string& question,
                    std::function<void(bool)> answer, const Observer& observer);
};

} // namespace neumora
