#pragma once

#include "CommandChannel.h"
#include "ScriptDialogs.h"
#include "StartupTimeline.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace neumora {

// Window "main": a page view filling a plain application window (no menu
// bar), showing the editor page from the asset table. The page view comes
// first and starts loading before the application has registered, so that
// the page's process starts as early as it can; the window is built around
// it when the application activates.
class MainWindow {
public:
    struct Setup {
        // Injected at document start into the top frame of every page.
        std::vector<const char*> pageScripts;
        bool commandChannel = false;
        // Called when the page view can no longer work (its process keeps
        // dying).
        std::function<void(const std::string&)> onFatalError;
        // A GABC file to open in the editor once the page is in (the
        // program's first argument); empty for none.
        std::string fileToOpen;
        // Where the start-up's steps are recorded; outlives the window.
        StartupTimeline* timeline = nullptr;
        // Makes the page's first drawing; outlives the window. Null: the
        // page draws its first drawing itself.
        NativeDrawing* nativeDrawing = nullptr;
    };

    // Builds the page view (and its command channel); loads nothing yet.
    explicit MainWindow(Setup setup);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Starts loading the editor page (the page's process starts with it).
    void load();
    // Builds the window around the page view and shows it; once built, only
    // brings it to the front.
    void open(GtkApplication* application);

    // Null until opened.
    GtkWindow* window() const { return window_; }
    WebKitWebView* view() const { return view_; }
    // Null without a command channel.
    CommandChannel* commands() const { return commands_.get(); }

    // Told about each native dialog the window opens (the self-test).
    void setDialogObserver(ScriptDialogs::Observer observer) {
        dialogObserver_ = std::move(observer);
    }
    // Closes the window without asking about unsaved edits.
    void closeNow();

private:
    GtkWindow* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    std::unique_ptr<CommandChannel> commands_;
    std::function<void(const std::string&)> onFatalError_;
    ScriptDialogs::Observer dialogObserver_;
    StartupTimeline* timeline_ = nullptr;
    // The window's frame clock while its first frame is awaited.
    GdkFrameClock* frameClock_ = nullptr;
    bool closeConfirmed_ = false;
    bool askingToClose_ = false;
    // Draws the page's first drawing into the page as it is served; null
    // when the page draws it itself.
    NativeDrawing* nativeDrawing_ = nullptr;
    // The file the program was started on; empty for none.
    std::string startFile_;
    // When the page's process last died; two deaths in a row soon after
    // each other end the program instead of reloading forever.
    gint64 lastCrash_ = 0;

    // The editor page, with its first drawing in, made ahead for the
    // preview's width then.
    struct PreparedPage {
        double width;
        std::string page;
        std::string withDrawing;
    };
    std::optional<PreparedPage> preparedPage_;

    std::optional<std::string> pageWithDrawing(const std::string& page);
    void preparePage();
    void servePage(const std::string& key, std::string& bytes);

    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static void onMapped(GtkWidget*, gpointer self);
    static void onFirstFrame(GdkFrameClock* clock, gpointer self);
    static void onTitleChanged(WebKitWebView*, GParamSpec*, gpointer self);
    static gboolean onScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer self);
    static gboolean onCloseRequest(GtkWindow*, gpointer self);
    static void onUnsavedAnswered(GObject* view, GAsyncResult* result, gpointer self);

    static void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                       gpointer self);
    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
};

} // namespace neumora
