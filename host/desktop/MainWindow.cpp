#include "MainWindow.h"

#include "AssetScheme.h"
#include "FirstPage.h"
#include "GraphicsDevice.h"
#include "HostConfig.h"
#include "UrlPolicy.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace neumora {

namespace {

WebKitUserContentManager* contentManagerWith(const std::vector<const char*>& scripts) {
    WebKitUserContentManager* manager = webkit_user_content_manager_new();
    for (const char* source : scripts) {
        WebKitUserScript* script =
            webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(manager, script);
        webkit_user_script_unref(script);
    }
    return manager;
}

} // namespace

MainWindow::MainWindow(Setup setup)
    : onFatalError_(std::move(setup.onFatalError)), timeline_(setup.timeline),
      startFile_(setup.fileToOpen) {
    WebKitWebContext* context = webkit_web_context_new();
    AssetScheme::registerOn(context, timeline_, [this](const std::string& key, std::string& bytes) {
        servePage(key, bytes);
    });
    // Nothing outlives the window: no cookies, caches or storage on disk.
    WebKitNetworkSession* session = webkit_network_session_new_ephemeral();
    WebKitUserContentManager* manager = contentManagerWith(setup.pageScripts);

    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                         "network-session", session, "user-content-manager",
                                         manager, nullptr));
    // Held beyond the window's life: the channel and the self-test refer to it.
    g_object_ref_sink(view_);
    WebKitSettings* settings = webkit_web_view_get_settings(view_);
    webkit_settings_set_user_agent_with_application_details(settings, AppIdentity::productName,
                                                            AppIdentity::version);
    // The page is plain text and vector drawings: without a graphics
    // processor it is drawn on the processor, never through emulated OpenGL.
    if (!GraphicsDevice::present())
        webkit_settings_set_hardware_acceleration_policy(settings,
                                                         WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    g_signal_connect(view_, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), this);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
    g_signal_connect(view_, "notify::title", G_CALLBACK(onTitleChanged), this);
    g_signal_connect(view_, "script-dialog", G_CALLBACK(onScriptDialog), this);
    if (timeline_) timeline_->mark("view-created");
    g_signal_connect(view_, "load-changed", G_CALLBACK(onLoadChanged), this);

    if (setup.commandChannel) {
        // Registered before the page loads, so that its first message finds it.
        commands_ = std::make_unique<CommandChannel>(manager, view_);
        // The page asks for it once it has started.
        commands_->setStartFile(std::move(setup.fileToOpen));
        commands_->setNativeDrawing(setup.nativeDrawing);
        nativeDrawing_ = setup.nativeDrawing;
    }

    g_object_unref(manager);
    g_object_unref(session);
    g_object_unref(context);
}

MainWindow::~MainWindow() {
    commands_.reset();
    g_signal_handlers_disconnect_by_data(view_, this);
    if (frameClock_) {
        g_signal_handlers_disconnect_by_data(frameClock_, this);
        g_object_remove_weak_pointer(G_OBJECT(frameClock_),
                                     reinterpret_cast<gpointer*>(&frameClock_));
    }
    g_object_unref(view_);
}

void MainWindow::load() {
    webkit_web_view_load_uri(view_, MainWindowSettings::page);
    if (timeline_) timeline_->mark("load-requested");
}

void MainWindow::open(GtkApplication* application) {
    if (window_) return gtk_window_present(window_);
    // Closed before it was shown (the self-test failing early): with no
    // window the application ends.
    if (closeConfirmed_) return;
    window_ = GTK_WINDOW(gtk_application_window_new(application));
    gtk_widget_set_name(GTK_WIDGET(window_), MainWindowSettings::label);
    gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(window_), FALSE);
    const char* title = webkit_web_view_get_title(view_);
    gtk_window_set_title(window_, title && *title ? title : MainWindowSettings::title);
    gtk_window_set_default_size(window_, MainWindowSettings::width, MainWindowSettings::height);
    gtk_window_set_resizable(window_, MainWindowSettings::resizable);
    gtk_window_set_child(window_, GTK_WIDGET(view_));
    g_signal_connect(window_, "close-request", G_CALLBACK(onCloseRequest), this);
    g_signal_connect(window_, "map", G_CALLBACK(onMapped), this);
    if (commands_) commands_->setWindow(window_);

    if (MainWindowSettings::maximized) gtk_window_maximize(window_);
    gtk_window_present(window_);
    gtk_widget_grab_focus(GTK_WIDGET(view_));
    if (timeline_) timeline_->mark("window-presented");
}

// The editor page goes out with its first drawing in, made here while the
// page's process started: the drawing is on the screen as soon as the page
// has been read, not once the editor's modules have run and asked for it.
// It draws what the text box opens on: the sample hymn the page holds, or
// the file the program was started on, put into the text box here (the
// page still opens the file itself, to know its name, line ends and byte
// order mark). Only where the preview's width is known from the view's.
std::optional<std::string> MainWindow::pageWithDrawing(const std::string& page) {
    if (!nativeDrawing_) return std::nullopt;
    const std::optional<double> width =
        FirstPage::previewWidth(gtk_widget_get_width(GTK_WIDGET(view_)));
    if (!width) return std::nullopt;
    if (preparedPage_ && preparedPage_->width == *width && preparedPage_->page == page)
        return std::exchange(preparedPage_, std::nullopt)->withDrawing;
    std::optional<std::string> opening = page;
    std::optional<std::string> text;
    if (startFile_.empty()) {
        text = FirstPage::editorText(page);
    } else {
        gchar* contents = nullptr;
        gsize length = 0;
        // A file that cannot be read is the page's to tell about.
        if (!g_file_get_contents(startFile_.c_str(), &contents, &length, nullptr))
            return std::nullopt;
        text = FirstPage::fileText(std::string_view(contents, length));
        g_free(contents);
        if (text) opening = FirstPage::withEditorText(page, *text);
    }
    const std::optional<std::string> script =
        AssetScheme::bytesOf(std::string(FirstPage::scriptAsset));
    if (!text || !opening || !script) return std::nullopt;
    try {
        return FirstPage::withDrawing(*opening, nativeDrawing_->firstDrawingJson(*text, *width),
                                      *script);
    } catch (const std::exception& error) {
        // The page asks for it, or draws it, as without.
        g_warning("Neumora: primo disegno non incluso nella pagina: %s", error.what());
        return std::nullopt;
    }
}

// Made once the window has its size, while the page's process is still
// starting and this thread has nothing else to do: the page is then served
// without waiting for the drawing.
void MainWindow::preparePage() {
    if (preparedPage_ || !nativeDrawing_) return;
    std::optional<std::string> page = AssetScheme::bytesOf(MainWindowSettings::pageAsset);
    if (!page) return;
    const std::optional<double> width =
        FirstPage::previewWidth(gtk_widget_get_width(GTK_WIDGET(view_)));
    std::optional<std::string> withDrawing = pageWithDrawing(*page);
    if (width && withDrawing)
        preparedPage_ = PreparedPage{*width, std::move(*page), std::move(*withDrawing)};
}

void MainWindow::servePage(const std::string& key, std::string& bytes) {
    if (key != MainWindowSettings::pageAsset) return;
    std::optional<std::string> page = pageWithDrawing(bytes);
    if (!page) return;
    bytes = std::move(*page);
    commands_->firstDrawingServed();
    if (timeline_) timeline_->mark("first-drawing-served");
}

void MainWindow::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    auto* window = static_cast<MainWindow*>(self);
    if (event == WEBKIT_LOAD_STARTED && window->commands_) window->commands_->pageLoading();
    StartupTimeline* timeline = window->timeline_;
    if (!timeline) return;
    switch (event) {
    case WEBKIT_LOAD_STARTED:
        return timeline->mark("load-started");
    case WEBKIT_LOAD_REDIRECTED:
        return;
    case WEBKIT_LOAD_COMMITTED:
        return timeline->mark("load-committed");
    case WEBKIT_LOAD_FINISHED:
        return timeline->mark("load-finished");
    }
}

void MainWindow::onMapped(GtkWidget* widget, gpointer self) {
    auto* window = static_cast<MainWindow*>(self);
    if (window->timeline_) window->timeline_->mark("window-mapped");
    GdkFrameClock* clock = gtk_widget_get_frame_clock(widget);
    if (!clock || window->frameClock_) return;
    // The clock goes with the window, which may go before this object.
    window->frameClock_ = clock;
    g_object_add_weak_pointer(G_OBJECT(clock), reinterpret_cast<gpointer*>(&window->frameClock_));
    g_signal_connect(clock, "after-paint", G_CALLBACK(onFirstFrame), self);
}

// The window's first frame on the screen (the page may not be in it yet).
void MainWindow::onFirstFrame(GdkFrameClock* clock, gpointer self) {
    auto* window = static_cast<MainWindow*>(self);
    if (window->timeline_) window->timeline_->mark("window-first-frame");
    g_signal_handlers_disconnect_by_func(clock, reinterpret_cast<gpointer>(onFirstFrame), self);
    window->preparePage();
}

void MainWindow::onWebProcessTerminated(WebKitWebView* view,
                                        WebKitWebProcessTerminationReason reason, gpointer self) {
    // Ended on purpose (the view going away with its window): no failure.
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
    auto* window = static_cast<MainWindow*>(self);
    const char* why = reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT
                          ? "il processo della pagina ha superato il limite di memoria"
                          : "il processo della pagina si è interrotto";
    // The page comes back with its text: the recovery copy kept as the user
    // typed is offered again on reload. Only a page that dies again at once
    // ends the program.
    const gint64 now = g_get_monotonic_time();
    const bool again = window->lastCrash_ != 0 && now - window->lastCrash_ < 10 * G_USEC_PER_SEC;
    window->lastCrash_ = now;
    if (again) {
        if (window->onFatalError_) window->onFatalError_(why);
        return;
    }
    g_warning("Neumora: %s; la pagina viene ricaricata", why);
    webkit_web_view_load_uri(view, MainWindowSettings::page);
}

void MainWindow::onTitleChanged(WebKitWebView* view, GParamSpec*, gpointer self) {
    auto* window = static_cast<MainWindow*>(self);
    // Before the window is built, it takes the title when it is.
    if (!window->window_) return;
    const char* title = webkit_web_view_get_title(view);
    gtk_window_set_title(window->window_, title && *title ? title : MainWindowSettings::title);
}

gboolean MainWindow::onScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer self) {
    auto* window = static_cast<MainWindow*>(self);
    ScriptDialogs::show(window->window_, dialog, window->dialogObserver_);
    return TRUE;
}

void MainWindow::closeNow() {
    closeConfirmed_ = true;
    if (window_) gtk_window_close(window_);
}

// Closing asks the page first: unsaved edits are confirmed by the user.
gboolean MainWindow::onCloseRequest(GtkWindow*, gpointer self) {
    auto* window = static_cast<MainWindow*>(self);
    if (window->closeConfirmed_) return FALSE;
    if (!window->askingToClose_) {
        window->askingToClose_ = true;
        webkit_web_view_evaluate_javascript(
            window->view_, "window.neumoraEditor ? window.neumoraEditor.hasUnsavedEdits() : false",
            -1, nullptr, nullptr, nullptr, onUnsavedAnswered, window);
    }
    return TRUE;
}

void MainWindow::onUnsavedAnswered(GObject* view, GAsyncResult* result, gpointer self) {
    auto* window = static_cast<MainWindow*>(self);
    JSCValue* value =
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
    // A page that cannot answer has its text in the recovery copy.
    const bool unsaved = value && jsc_value_to_boolean(value);
    if (value) g_object_unref(value);
    if (!unsaved) {
        window->askingToClose_ = false;
        window->closeNow();
        return;
    }
    ScriptDialogs::ask(
        window->window_, "Il testo ha modifiche non salvate, che andranno perse. Chiudere Neumora?",
        [window](bool close) {
            window->askingToClose_ = false;
            if (close) window->closeNow();
        },
        window->dialogObserver_);
}

// The window shows the editor and nothing else: a link or a file dropped on
// it must not take the page away, and the user's text with it. An address
// the host may open, followed by the user's own gesture, goes to the
// system's handler instead.
gboolean MainWindow::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                    WebKitPolicyDecisionType type, gpointer self) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string own = std::string(MainWindowSettings::scheme) + ":";
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && uri &&
        (g_str_has_prefix(uri, own.c_str()) || g_str_has_prefix(uri, "about:"))) {
        return FALSE;
    }
    webkit_policy_decision_ignore(decision);
    if (uri && webkit_navigation_action_is_user_gesture(action)) {
        if (std::optional<std::string> openable = UrlPolicy::openable(uri)) {
            auto* window = static_cast<MainWindow*>(self);
            gtk_show_uri(window->window_, openable->c_str(), GDK_CURRENT_TIME);
        }
    }
    return TRUE;
}

} // namespace neumora
