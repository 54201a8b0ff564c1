#pragma once

#include "NativeDrawing.h"
#include "RecoveryFile.h"
#include "SaveDialog.h"
#include "ScriptReply.h"
#include "UserFile.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <functional>
#include <string>

namespace neumora {

// The host's end of the page-to-host channel ("neumora", with replies): each
// message is an object { command, ...arguments }; the reply resolves the
// page's promise with a value or rejects it with a message text.
//
// Commands: saveFile, copyText, openUrl, greet; openGabc (the system's open
// dialog, then the file's bytes), startFile (the file named on the command
// line, once), writeGabc (back in place, only to a file
// the user opened through the host), keepRecovery and readRecovery (the
// copy of the text kept for a crash), firstDrawing (the page's first
// drawing made by the program itself, once per page load, and not when the
// page was served with it). Only the host's own pages (its URI scheme) may
// use them.
class CommandChannel {
public:
    static constexpr const char* name = "neumora";

    // Hands an address the host accepted to the system.
    using UrlOpener = std::function<void(const std::string& url, ScriptReply reply)>;

    // window: the dialogs' parent; null until the window is built.
    CommandChannel(WebKitUserContentManager* manager, WebKitWebView* view,
                   GtkWindow* window = nullptr);
    ~CommandChannel();
    CommandChannel(const CommandChannel&) = delete;
    CommandChannel& operator=(const CommandChannel&) = delete;

    // Puts a file where the user wants it.
    using FileSaver = std::function<void(SaveRequest request, ScriptReply reply)>;

    // The window the page is shown in, once there is one.
    void setWindow(GtkWindow* window) { window_ = window; }

    // Replace the system hand-off of openUrl and the save dialog (the
    // self-test records instead).
    void setUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }
    void setFileSaver(FileSaver saver) { fileSaver_ = std::move(saver); }

    // The file the program was started on, handed to the page once when it
    // asks (startFile); empty for none.
    void setStartFile(std::string path) { startFile_ = std::move(path); }

    // Makes firstDrawing answer with this drawer; without one it is refused.
    void setNativeDrawing(NativeDrawing* drawing) { nativeDrawing_ = drawing; }
    // A new page is loading: it may ask for its first drawing.
    void pageLoading() { firstDrawingAsked_ = false; }
    // The page was served with its first drawing in: it has had it.
    void firstDrawingServed() { firstDrawingAsked_ = true; }

    // The files the page may write back to.
    UserFile& userFiles() { return userFiles_; }
    RecoveryFile& recovery() { return recovery_; }

private:
    WebKitUserContentManager* manager_;
    WebKitWebView* view_;
    GtkWindow* window_;
    gulong handler_ = 0;
    UrlOpener urlOpener_;
    FileSaver fileSaver_;
    UserFile userFiles_;
    std::string startFile_;
    RecoveryFile recovery_;
    NativeDrawing* nativeDrawing_ = nullptr;
    bool firstDrawingAsked_ = false;

    static gboolean onMessage(WebKitUserContentManager*, JSCValue* message,
                              WebKitScriptMessageReply* reply, gpointer self);
    void dispatch(JSCValue* message, ScriptReply reply);
    void saveFile(JSCValue* message, ScriptReply reply);
    void copyText(JSCValue* message, ScriptReply reply);
    void openUrl(JSCValue* message, ScriptReply reply);
    void greet(JSCValue* message, ScriptReply reply);
    void openGabc(JSCValue* message, ScriptReply reply);
    void startFile(JSCValue* message, ScriptReply reply);
    void writeGabc(JSCValue* message, ScriptReply reply);
    void keepRecovery(JSCValue* message, ScriptReply reply);
    void readRecovery(JSCValue* message, ScriptReply reply);
    void firstDrawing(JSCValue* message, ScriptReply reply);
    bool fromOwnPage() const;
};

} // namespace neumora
