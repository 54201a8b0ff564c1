/*
 * Runs a scripted check when an environment variable names a report path, and writes what it saw
 * there as JSON. attach hooks the window and starts a 25 ms poll and a 45 s timeout. Once the
 * editor has drawn, the page is probed and the run goes either through the file step, when a file
 * was given, or through a snapshot, four link clicks, a PNG export, a navigation attempt and an
 * alert-and-confirm pair. Each step starts the next when its asynchronous result arrives; any
 * error goes to fail, and finish writes the report and closes the window.
 */
#include "SelfTest.h"

#include "JsonText.h"
#include "PageScripts.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace neumora {

namespace {

// The poll ticks every 25 ms but skips a tick while an evaluation is outstanding. The 45 s limit
// stays armed until finish, so it bounds the whole run; the 30 s one covers only the export, and
// 700 ms is how long the page gets after the navigation attempt before its address is read.
constexpr guint pollIntervalMs = 25;
constexpr guint timeoutSeconds = 45;
constexpr guint exportTimeoutSeconds = 30;
constexpr guint navigationSettleMs = 700;

// 1: a drawing is in the preview (the first drawing, on the screen from
// the next frame); 2: the editor has drawn (its render cycle showed one).
constexpr const char* drawnExpression =
    "(document.querySelector('#chant-preview svg') ? 1 : 0) |"
    " (window.neumora && window.neumora.renderCount > 0 ? 2 : 0)";
// With a file given: the editor has drawn once the page names the file.
constexpr const char* fileDrawnExpression =
    "(document.querySelector('#chant-preview svg') ? 1 : 0) |"
    " (window.neumora && window.neumora.renderCount > 0 &&"
    " document.getElementById('file-name') && document.getElementById('file-name').textContent"
    " ? 2 : 0)";
// Bit values of the polled expression's result: 3 means both the preview drawing and the editor's
// render are in, 1 only the drawing.
constexpr int drawingShown = 1;
constexpr int editorDrawn = 2;

// The page alerts, then asks; the answer is the question's.
constexpr const char* dialogsScript =
    "alert('Prova di avviso'); return confirm('Prova di domanda?');";

// Edits the opened file's text, saves it in place and keeps the recovery
// copy; returns what the page showed along the way.
constexpr const char* fileStepScript = R"js(
const editor = document.getElementById('editor');
const opened = { text: editor.value, title: document.title };
editor.value = editor.value + '\nsæcula(g) (::)';
editor.dispatchEvent(new Event('input', { bubbles: true }));
const edited = { title: document.title, unsaved: window.neumoraEditor.hasUnsavedEdits() };
await window.neumoraEditor.saveFile();
await window.neumoraEditor.keepNow();
return { opened, edited, saved: { title: document.title, unsaved: window.neumoraEditor.hasUnsavedEdits() } };
)js";

// Builds a JSON array of strings, each escaped by jsonString; an empty vector gives [].
std::string jsonList(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ",";
        out += jsonString(items[i]);
    }
    return out + "]";
}

const char* jsonBool(bool value) {
    return value ? "true" : "false";
}

// Turns a null C string from GTK into empty text.
const char* textOr(const char* text) {
    return text ? text : "";
}

// The JSON text of a script's result, or nullopt with the error's message.
bool scriptResultJson(GObject* view, GAsyncResult* result, std::string& json) {
    // On failure json receives the error's message instead of a result and false is returned; a
    // result with no JSON text is recorded as null.
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view),
                                                                            result, &error);
    if (!value) {
        json = error ? error->message : "script failed";
        g_clear_error(&error);
        return false;
    }
    char* text = jsc_value_to_json(value, 0);
    json = text ? text : "null";
    g_free(text);
    g_object_unref(value);
    return true;
}

} // namespace

// No test runs unless the variable holds non-empty text, which becomes the report path.
std::unique_ptr<SelfTest> SelfTest::fromEnvironment() {
    const char* path = std::getenv(variable);
    if (!path || !*path) return nullptr;
    return std::make_unique<SelfTest>(path);
}

SelfTest::SelfTest(std::string reportPath) : reportPath_(std::move(reportPath)) {
    // Four link clicks to try, each with href, target, mouse button and Alt key; the last two
    // fields start empty and are filled by onClicked.
    links_ = {
        {"newWindowHttps", "https://example.org/", "_blank", 0, false, {}, {}},
        {"newWindowFile", "file:///tmp/x", "_blank", 0, false, {}, {}},
        {"middleClickHttps", "https://example.org/", "_blank", 1, false, {}, {}},
        {"altClickHttps", "https://example.org/", "_blank", 0, true, {}, {}},
    };
}

SelfTest::~SelfTest() {
    stopSources();
    // Handlers connected on the view with this as data, such as load-failed, are removed so they
    // cannot reach a destroyed object.
    if (window_) g_signal_handlers_disconnect_by_data(window_->view(), this);
}

void SelfTest::attach(MainWindow& window, const StartupTimeline& timeline, bool fileGiven) {
    window_ = &window;
    timeline_ = &timeline;
    // The page's console goes to the standard output, which the smoke test
    // keeps in its log.
    webkit_settings_set_enable_write_console_messages_to_stdout(
        webkit_web_view_get_settings(window.view()), TRUE);
    fileGiven_ = fileGiven;
    // Every native dialog the window opens is routed to onDialog, which records and answers it.
    window.setDialogObserver(
        [this](GtkDialog* dialog, const std::string& message) { onDialog(dialog, message); });
    if (CommandChannel* commands = window.commands()) {
        // Links are not opened for real: the URL is recorded for the current click and the page is
        // told it succeeded.
        commands->setUrlOpener([this](const std::string& url, ScriptReply reply) {
            openedUrls_.push_back(url);
            reply.resolveJson("true");
        });
        commands->setFileSaver([this](SaveRequest request, ScriptReply reply) {
            // Records the name and size; width and height stay 0 unless the bytes start with the
            // PNG signature and are long enough to hold the IHDR sizes.
            SavedFile file{request.name, request.bytes.size(), 0, 0};
            const std::string& b = request.bytes;
            if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
                // Reads four bytes as a big-endian number, as PNG stores sizes: bytes 00 00 03 20
                // give 3×256+32 = 800.
                auto word = [&b](std::size_t at) {
                    int value = 0;
                    for (std::size_t i = at; i < at + 4; ++i)
                        value = value * 256 + static_cast<unsigned char>(b[i]);
                    return value;
                };
                // In a PNG the IHDR width sits at byte 16 and the height at byte 20.
                file.width = word(16);
                file.height = word(20);
            }
            saved_.push_back(file);
            // Kept beside the report, to be looked at.
            std::ofstream(reportPath_ + "." + request.name, std::ios::binary) << request.bytes;
            reply.resolveJson(R"({"saved": true, "path": "self-test"})");
            // The export's next step runs from the main loop, after this handler has answered the
            // page.
            if (exporting_) g_idle_add(onExported, this);
        });
    }
    g_signal_connect(window.view(), "load-failed", G_CALLBACK(onLoadFailed), this);
    // Both sources are removed in stopSources, which finish and the destructor call.
    pollSource_ = g_timeout_add(pollIntervalMs, onPoll, this);
    timeoutSource_ = g_timeout_add_seconds(timeoutSeconds, onTimeout, this);
}

gboolean SelfTest::onPoll(gpointer self) {
    auto* test = static_cast<SelfTest*>(self);
    // polling_ keeps one evaluation in flight at a time; ticks that come while it is pending do
    // nothing.
    if (!test->polling_) {
        test->polling_ = true;
        webkit_web_view_evaluate_javascript(
            test->window_->view(), test->fileGiven_ ? fileDrawnExpression : drawnExpression, -1,
            nullptr, nullptr, nullptr, onPolled, test);
    }
    return G_SOURCE_CONTINUE;
}

void SelfTest::onPolled(GObject* view, GAsyncResult* result, gpointer self) {
    auto* test = static_cast<SelfTest*>(self);
    test->polling_ = false;
    JSCValue* value =
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
    // A failed evaluation or a non-number counts as state 0, meaning nothing drawn yet.
    const int state = value && jsc_value_is_number(value) ? jsc_value_to_int32(value) : 0;
    if (value) g_object_unref(value);
    // Results landing after the run ended or after the poll was stopped are dropped, so probe
    // starts only once.
    if (test->finished_ || !test->pollSource_) return;
    if ((state & drawingShown) && test->firstDrawingMs_ < 0) {
        // The first poll that sees bit 1 fixes the time to the first drawing. The real-time clock
        // is in microseconds, so /1000 gives milliseconds: with now at 1,000,000 ms and a process
        // age of 800 ms, the start is 999,200 ms.
        test->firstDrawingMs_ = StartupTimeline::processAgeMs();
        // The page reports its own times from its navigation's start, which
        // it gives as wall-clock time: this places them after the process's
        // start.
        test->processStartEpochMs_ =
            static_cast<double>(g_get_real_time()) / 1000.0 - test->firstDrawingMs_;
    }
    // The page is looked at once the editor is in.
    if (!(state & editorDrawn)) return;
    // The poll is stopped before probing; the 45 s timeout stays armed.
    g_source_remove(test->pollSource_);
    test->pollSource_ = 0;
    test->probe();
}

gboolean SelfTest::onTimeout(gpointer self) {
    auto* test = static_cast<SelfTest*>(self);
    test->timeoutSource_ = 0;
    // Fires only if finish has not run within 45 s, whatever step the run is on.
    test->fail("no drawing within " + std::to_string(timeoutSeconds) + " s");
    return G_SOURCE_REMOVE;
}

void SelfTest::onLoadFailed(WebKitWebView*, WebKitLoadEvent, char* uri, GError* error,
                            gpointer self) {
    // A load the page itself replaced is no failure.
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) return;
    // Any other load failure ends the run with the URI and the error text.
    static_cast<SelfTest*>(self)->fail(std::string("page load failed: ") + (uri ? uri : "") + ": " +
                                       (error ? error->message : ""));
}

void SelfTest::probe() {
    webkit_web_view_call_async_javascript_function(window_->view(), PageScripts::selfTestProbe, -1,
                                                   nullptr, nullptr, nullptr, nullptr, onProbed,
                                                   this);
}

void SelfTest::onProbed(GObject* view, GAsyncResult* result, gpointer self) {
    auto* test = static_cast<SelfTest*>(self);
    std::string json;
    if (!scriptResultJson(view, result, json)) return test->fail("page probe failed: " + json);
    // The probe's JSON text is kept as given and written into the report unparsed.
    test->pageJson_ = json;
    // With a file given, the snapshot, links, export, navigation and dialog steps are skipped.
    if (test->fileGiven_) return test->fileStep();
    test->snapshot();
}

void SelfTest::snapshot() {
    webkit_web_view_get_snapshot(window_->view(), WEBKIT_SNAPSHOT_REGION_VISIBLE,
                                 WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr, onSnapshot, this);
}

void SelfTest::onSnapshot(GObject* view, GAsyncResult* result, gpointer self) {
    auto* test = static_cast<SelfTest*>(self);
    GError* error = nullptr;
    GdkTexture* texture =
        webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, &error);
    if (!texture) {
        std::string message = error ? error->message : "no texture";
        g_clear_error(&error);
        return test->fail("snapshot failed: " + message);
    }
    // The snapshot's size goes into the report; the PNG is written at the report path with .png
    // appended.
    test->snapshotWidth_ = gdk_texture_get_width(texture);
    test->snapshotHeight_ = gdk_texture_get_height(texture);
    std::string png = test->reportPath_ + ".png";
    bool saved = gdk_texture_save_to_png(texture, png.c_str());
    g_object_unref(texture);
    if (!saved) return test->fail("cannot write " + png);
    test->clickNextLink();
}

void SelfTest::clickNextLink() {
    // nextLink_ counts finished clicks; once all have been tried the export starts.
    if (nextLink_ >= links_.size()) return exportChant();
    const LinkCase& link = links_[nextLink_];
    GVariantBuilder arguments;
    g_variant_builder_init(&arguments, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&arguments, "{sv}", "href", g_variant_new_string(link.href));
    g_variant_builder_add(&arguments, "{sv}", "target", g_variant_new_string(link.target));
    g_variant_builder_add(&arguments, "{sv}", "button", g_variant_new_int32(link.button));
    // altKey is sent as 0 or 1, an int32 like the button.
    g_variant_builder_add(&arguments, "{sv}", "altKey", g_variant_new_int32(link.altKey ? 1 : 0));
    // Cleared per click so each link records only the URLs its own click asked to open.
    openedUrls_.clear();
    webkit_web_view_call_async_javascript_function(window_->view(), PageScripts::selfTestClick, -1,
                                                   g_variant_builder_end(&arguments), nullptr,
                                                   nullptr, nullptr, onClicked, this);
}

void SelfTest::onClicked(GObject* view, GAsyncResult* result, gpointer self) {
    auto* test = static_cast<SelfTest*>(self);
    // nextLink_ still indexes the link this result belongs to; it advances only after recording.
    LinkCase& link = test->links_[test->nextLink_];
    std::string json;
    if (!scriptResultJson(view, result, json)) {
        return test->fail(std::string("link click ") + link.name + " failed: " + json);
    }
    link.resultJson = json;
    link.opened = test->openedUrls_;
    ++test->nextLink_;
    test->clickNextLink();
}

void SelfTest::exportChant() {
    exporting_ = true;
    // The export counts as done only when the file saver hook sees a save while exporting_ is set;
    // without one, this 30 s timeout fails the run.
    exportTimeoutSource_ = g_timeout_add_seconds(exportTimeoutSeconds, onExportTimeout, this);
    // The evaluation's result is not awaited; the click's effect arrives through the save hook or
    // an alert.
    webkit_web_view_evaluate_javascript(
        window_->view(), "document.getElementById('export-png-cropped').click(); true", -1, nullptr,
        nullptr, nullptr, nullptr, nullptr);
}

gboolean SelfTest::onExported(gpointer self) {
    auto* test = static_cast<SelfTest*>(self);
    // Clearing exporting_ first means a later save or alert no longer counts toward the export.
    test->exporting_ = false;
    if (test->exportTimeoutSource_) g_source_remove(test->exportTimeoutSource_);
    test->exportTimeoutSource_ = 0;
    // A page that asks to leave for another address stays where it is.
    webkit_web_view_evaluate_javascript(test->window_->view(),
                                        "location.assign(URL.createObjectURL(new "
                                        "Blob(['<p>away</p>'], {type: 'text/html'}))); true",
                                        -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    // After 700 ms the address is read back, recording whether the page moved.
    g_timeout_add(navigationSettleMs, onNavigationSettled, test);
    return G_SOURCE_REMOVE;
}

gboolean SelfTest::onNavigationSettled(gpointer self) {
    auto* test = static_cast<SelfTest*>(self);
    webkit_web_view_evaluate_javascript(test->window_->view(), "JSON.stringify(location.href)", -1,
                                        nullptr, nullptr, nullptr, onLocationRead, test);
    return G_SOURCE_REMOVE;
}

void SelfTest::onLocationRead(GObject* view, GAsyncResult* result, gpointer self) {
    auto* test = static_cast<SelfTest*>(self);
    JSCValue* value =
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
    // JSON.stringify yields a JSON string literal, kept as-is for the report; on failure
    // afterNavigationJson_ keeps its earlier value.
    if (value && jsc_value_is_string(value)) {
        char* text = jsc_value_to_string(value);
        test->afterNavigationJson_ = text;
        g_free(text);
    }
    if (value) g_object_unref(value);
    test->askDialogs();
}

void SelfTest::askDialogs() {
    webkit_web_view_call_async_javascript_function(window_->view(), dialogsScript, -1, nullptr,
                                                   nullptr, nullptr, nullptr, onDialogsAsked, this);
}

void SelfTest::onDialogsAsked(GObject* view, GAsyncResult* result, gpointer self) {
    auto* test = static_cast<SelfTest*>(self);
    std::string json;
    if (!scriptResultJson(view, result, json))
        return test->fail("the dialogs step failed: " + json);
    // Since onDialog presses Cancel when a dialog has one, the confirm answers false here.
    test->confirmAnswerJson_ = json;
    test->finish();
}

void SelfTest::fileStep() {
    webkit_web_view_call_async_javascript_function(window_->view(), fileStepScript, -1, nullptr,
                                                   nullptr, nullptr, nullptr, onFileStep, this);
}

void SelfTest::onFileStep(GObject* view, GAsyncResult* result, gpointer self) {
    auto* test = static_cast<SelfTest*>(self);
    std::string json;
    if (!scriptResultJson(view, result, json)) return test->fail("the file step failed: " + json);
    test->fileStepJson_ = json;
    // The page's title reaches the window through its own message, which may
    // come after the script's result: wait for it (up to two seconds).
    const nlohmann::json step = nlohmann::json::parse(json, nullptr, false);
    if (step.is_object() && step.contains("saved") && step["saved"].contains("title") &&
        step["saved"]["title"].is_string())
        test->pageTitle_ = step["saved"]["title"].get<std::string>();
    // Checks every 50 ms; the 40-wait cap in onTitleSettled makes the limit about 2 s.
    g_timeout_add(50, onTitleSettled, test);
}

gboolean SelfTest::onTitleSettled(gpointer self) {
    auto* test = static_cast<SelfTest*>(self);
    GtkWindow* window = test->window_->window();
    const char* shown = window ? gtk_window_get_title(window) : nullptr;
    // Ends when the window shows the page's title, when there is no title to wait for, or on the
    // 40th wait.
    if ((shown && test->pageTitle_ == shown) || test->pageTitle_.empty() ||
        ++test->titleWaits_ >= 40) {
        test->finish();
        return G_SOURCE_REMOVE;
    }
    return G_SOURCE_CONTINUE;
}

// A native dialog: recorded, then answered once it is up. During the export
// an alert means the export failed.
void SelfTest::onDialog(GtkDialog* dialog, const std::string& message) {
    // Every dialog is recorded, the export's alert included, before being answered.
    alerts_.push_back(message);
    // fail records only the first error and finishes; the dialog below is still answered.
    if (exporting_) fail("the PNG export alerted: " + message);
    std::vector<std::string> buttons;
    for (int response : {GTK_RESPONSE_CANCEL, GTK_RESPONSE_OK}) {
        GtkWidget* button = gtk_dialog_get_widget_for_response(dialog, response);
        if (button && GTK_IS_BUTTON(button))
            buttons.push_back(textOr(gtk_button_get_label(GTK_BUTTON(button))));
    }
    dialogs_.push_back(
        "{\"title\": " + jsonString(textOr(gtk_window_get_title(GTK_WINDOW(dialog)))) +
        ", \"message\": " + jsonString(message) +
        ", \"modal\": " + jsonBool(gtk_window_get_modal(GTK_WINDOW(dialog))) +
        ", \"buttons\": " + jsonList(buttons) + "}");
    // Cancel when the dialog has one, else OK: a confirm or question gets Cancel, an alert gets
    // OK.
    const int answer = gtk_dialog_get_widget_for_response(dialog, GTK_RESPONSE_CANCEL)
                           ? GTK_RESPONSE_CANCEL
                           : GTK_RESPONSE_OK;
    // The answer rides on the dialog object so the capture-less idle callback can read it.
    g_object_set_data(G_OBJECT(dialog), "neumora-self-test-answer", GINT_TO_POINTER(answer));
    // Answered from an idle callback, after present has returned and the dialog is shown; the
    // extra reference keeps the dialog alive until then.
    g_idle_add(
        [](gpointer data) -> gboolean {
            auto* shown = GTK_DIALOG(data);
            gtk_dialog_response(shown, GPOINTER_TO_INT(g_object_get_data(
                                           G_OBJECT(shown), "neumora-self-test-answer")));
            g_object_unref(shown);
            return G_SOURCE_REMOVE;
        },
        g_object_ref(dialog));
}

gboolean SelfTest::onExportTimeout(gpointer self) {
    auto* test = static_cast<SelfTest*>(self);
    test->exportTimeoutSource_ = 0;
    test->fail("the PNG export saved nothing within " + std::to_string(exportTimeoutSeconds) +
               " s");
    return G_SOURCE_REMOVE;
}

void SelfTest::finish() {
    // finished_ makes finish and fail do their work at most once, whichever comes first.
    if (finished_) return;
    finished_ = true;
    // stopSources runs first so no poll or timeout fires into a closing window.
    stopSources();
    writeReport();
    window_->closeNow();
}

void SelfTest::fail(const std::string& error) {
    if (finished_) return;
    failed_ = true;
    error_ = error;
    finish();
}

void SelfTest::stopSources() {
    // Ids are zeroed wherever a source ends or is removed elsewhere, so only live sources are
    // removed here.
    if (pollSource_) g_source_remove(pollSource_);
    if (timeoutSource_) g_source_remove(timeoutSource_);
    if (exportTimeoutSource_) g_source_remove(exportTimeoutSource_);
    pollSource_ = timeoutSource_ = exportTimeoutSource_ = 0;
}

void SelfTest::writeReport() const {
    // A failure may come before the window is built.
    GtkWindow* window = window_->window();
    std::ostringstream out;
    // The report is assembled by hand; the page, host, link results, location, confirm answer and
    // file step are inserted as raw JSON text.
    out << "{\n  \"error\": " << (failed_ ? jsonString(error_) : "null") << ",\n  \"windowTitle\": "
        << jsonString(window ? textOr(gtk_window_get_title(window)) : "")
        << ",\n  \"windowLabel\": "
        << jsonString(window ? textOr(gtk_widget_get_name(GTK_WIDGET(window))) : "")
        << ",\n  \"maximized\": " << jsonBool(window && gtk_window_is_maximized(window))
        << ",\n  \"resizable\": " << jsonBool(window && gtk_window_get_resizable(window))
        << ",\n  \"windowWidth\": " << (window ? gtk_widget_get_width(GTK_WIDGET(window)) : 0)
        << ",\n  \"windowHeight\": " << (window ? gtk_widget_get_height(GTK_WIDGET(window)) : 0)
        << ",\n  \"startupToFirstDrawingMs\": " << static_cast<long long>(firstDrawingMs_)
        << ",\n  \"processStartEpochMs\": " << static_cast<long long>(processStartEpochMs_)
        << ",\n  \"host\": " << timeline_->json() << ",\n  \"page\": " << pageJson_
        << ",\n  \"snapshot\": {\"path\": " << jsonString(reportPath_ + ".png")
        << ", \"width\": " << snapshotWidth_ << ", \"height\": " << snapshotHeight_
        << "},\n  \"links\": [";
    // A link counts as done only if its click returned, that is, its index is below nextLink_.
    for (std::size_t i = 0; i < links_.size(); ++i) {
        const LinkCase& link = links_[i];
        out << (i ? "," : "") << "\n    {\"name\": " << jsonString(link.name)
            << ", \"href\": " << jsonString(link.href) << ", \"button\": " << link.button
            << ", \"altKey\": " << jsonBool(link.altKey)
            << ", \"done\": " << jsonBool(i < nextLink_)
            << ", \"result\": " << (link.resultJson.empty() ? "null" : link.resultJson)
            << ", \"openUrl\": " << jsonList(link.opened) << "}";
    }
    out << "\n  ],\n  \"exports\": [";
    for (std::size_t i = 0; i < saved_.size(); ++i) {
        const SavedFile& file = saved_[i];
        out << (i ? ", " : "") << "{\"name\": " << jsonString(file.name)
            << ", \"bytes\": " << file.bytes << ", \"width\": " << file.width
            << ", \"height\": " << file.height << "}";
    }
    out << "],\n  \"alerts\": " << jsonList(alerts_)
        << ",\n  \"locationAfterNavigation\": " << afterNavigationJson_ << ",\n  \"dialogs\": [";
    for (std::size_t i = 0; i < dialogs_.size(); ++i)
        out << (i ? ", " : "") << dialogs_[i];
    out << "],\n  \"confirmAnswer\": " << confirmAnswerJson_
        << ",\n  \"fileStep\": " << fileStepJson_ << "\n}\n";
    // The report file is truncated and rewritten in full.
    std::ofstream file(reportPath_, std::ios::trunc);
    file << out.str();
}

} // namespace neumora
