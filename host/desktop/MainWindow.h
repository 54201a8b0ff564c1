#pragma once

#include "CommandChannel.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace neumora {

// Window "main": a page view filling a plain application window (no menu
// bar), showing the editor page from the asset table.
class MainWindow {
public:
    struct Setup {
        // Injected at document start into the top frame of every page.
        std::vector<const char*> pageScripts;
        bool commandChannel = false;
        // Called when the page view can no longer work (its process died).
        std::function<void(const std::string&)> onFatalError;
    };

    MainWindow(GtkApplication* application, Setup setup);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Loads the editor page and shows the window.
    void show();

    GtkWindow* window() const { return window_; }
    WebKitWebView* view() const { return view_; }
    // Null without a command channel.
    CommandChannel* commands() const { return commands_.get(); }

private:
    GtkWindow* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    std::unique_ptr<CommandChannel> commands_;
    std::function<void(const std::string&)> onFatalError_;

    static void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                       gpointer self);
    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
};

} // namespace neumora
