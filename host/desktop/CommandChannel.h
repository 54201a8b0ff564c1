#pragma once

#include "SaveDialog.h"
#include "ScriptReply.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <functional>
#include <string>

namespace neumora {

// The host's end of the page-to-host channel ("neumora", with replies): each
// message is an object { command, ...arguments }; the reply resolves the
// page's promise with a value or rejects it with a message text.
//
// Commands: saveFile, copyText, openUrl and greet. Only the host's own pages
// (its URI scheme) may use them.
class CommandChannel {
public:
    static constexpr const char* name = "neumora";

    // Hands an address the host accepted to the system.
    using UrlOpener = std::function<void(const std::string& url, ScriptReply reply)>;

    CommandChannel(WebKitUserContentManager* manager, WebKitWebView* view, GtkWindow* window);
    ~CommandChannel();
    CommandChannel(const CommandChannel&) = delete;
    CommandChannel& operator=(const CommandChannel&) = delete;

    // Puts a file where the user wants it.
    using FileSaver = std::function<void(SaveRequest request, ScriptReply reply)>;

    // Replace the system hand-off of openUrl and the save dialog (the
    // self-test records instead).
    void setUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }
    void setFileSaver(FileSaver saver) { fileSaver_ = std::move(saver); }

private:
    WebKitUserContentManager* manager_;
    WebKitWebView* view_;
    GtkWindow* window_;
    gulong handler_ = 0;
    UrlOpener urlOpener_;
    FileSaver fileSaver_;

    static gboolean onMessage(WebKitUserContentManager*, JSCValue* message,
                              WebKitScriptMessageReply* reply, gpointer self);
    void dispatch(JSCValue* message, ScriptReply reply);
    void saveFile(JSCValue* message, ScriptReply reply);
    void copyText(JSCValue* message, ScriptReply reply);
    void openUrl(JSCValue* message, ScriptReply reply);
    void greet(JSCValue* message, ScriptReply reply);
    bool fromOwnPage() const;
};

} // namespace neumora
