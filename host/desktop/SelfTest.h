#pragma once

#include "MainWindow.h"

#include <memory>
#include <string>
#include <vector>

namespace neumora {

// The desktop smoke test's hook, and nothing else uses it. When the
// environment variable NEUMORA_SELF_TEST names a file, the host notes when
// the first drawing is in the page's preview, waits until the editor has
// drawn too, then
//   - writes a JSON report there: window title, maximised or not, size, the
//     time from process start to the first drawing, what the page shows
//     (title, address, the drawing's texts, the text box's length) and the
//     channel's answers (greet, a refused address);
//   - saves a snapshot of the page view to the same path + ".png";
//   - clicks test links inside the real page to see what the link opener
//     takes: a new-window https link (must reach openUrl, page stays), a
//     new-window file: link, and a middle click and an Alt-click on the https
//     link (none of these three may reach openUrl);
//   - clicks "PNG (Ritagliato)" and records what the page asks to save,
//     through the real export code and the real channel (the file is kept
//     at the report's path + "." + its name);
//   - sends the page to another address (a page of its own making) and
//     records where it is after
//     that (it must stay on the editor);
//   - has the page alert and then ask a question, and records the native
//     dialogs that answer them (title, message, buttons) and the answer;
//   - closes the window, so the process ends with status 0.
// When the program was given a file, it waits for that file's drawing
// instead, records the page, edits the text, saves it (in place, through
// the real channel), keeps the recovery copy and closes.
// In this mode openUrl records the address instead of launching anything,
// saveFile records the file instead of asking where to put it, and every
// native dialog is recorded and answered: "Annulla" where it has one, else
// "OK".
// Any failure (or 45 s without a drawing) writes the report with an "error"
// and ends the process with status 1.
class SelfTest {
public:
    static constexpr const char* variable = "NEUMORA_SELF_TEST";

    // Null unless the variable is set.
    static std::unique_ptr<SelfTest> fromEnvironment();

    explicit SelfTest(std::string reportPath);
    ~SelfTest();
    SelfTest(const SelfTest&) = delete;
    SelfTest& operator=(const SelfTest&) = delete;

    // Watches the window from the start of its page load. fileGiven: the
    // program opens a file of its own on the page.
    // timeline: the host's start-up steps, reported with the page's.
    void attach(MainWindow& window, const StartupTimeline& timeline, bool fileGiven = false);

    // 0 when the run completed and the report was written, else 1.
    int exitStatus() const { return failed_ ? 1 : 0; }

private:
    struct LinkCase {
        const char* name;
        const char* href;
        const char* target;
        int button;
        bool altKey;
        std::string resultJson;
        std::vector<std::string> opened;
    };

    std::string reportPath_;
    MainWindow* window_ = nullptr;
    const StartupTimeline* timeline_ = nullptr;
    guint pollSource_ = 0;
    guint timeoutSource_ = 0;
    bool polling_ = false;
    bool finished_ = false;
    bool failed_ = false;
    std::string error_;
    double firstDrawingMs_ = -1;
    double processStartEpochMs_ = 0;
    std::string pageJson_ = "null";
    int snapshotWidth_ = 0;
    int snapshotHeight_ = 0;
    std::vector<std::string> openedUrls_;
    std::vector<LinkCase> links_;
    std::size_t nextLink_ = 0;

    // A file the page asked to save, and the pixel size when it is a PNG.
    struct SavedFile {
        std::string name;
        std::size_t bytes;
        int width;
        int height;
    };
    std::vector<SavedFile> saved_;
    std::vector<std::string> alerts_;
    // Every native dialog, as JSON objects.
    std::vector<std::string> dialogs_;
    bool fileGiven_ = false;
    std::string confirmAnswerJson_ = "null";
    std::string fileStepJson_ = "null";
    // The page's title after the file step, and how long the window has
    // been waited on to show it.
    std::string pageTitle_;
    int titleWaits_ = 0;
    bool exporting_ = false;
    guint exportTimeoutSource_ = 0;
    std::string afterNavigationJson_ = "null";

    static gboolean onPoll(gpointer self);
    static gboolean onTimeout(gpointer self);
    static void onLoadFailed(WebKitWebView*, WebKitLoadEvent, char* uri, GError* error,
                             gpointer self);
    static void onPolled(GObject* view, GAsyncResult* result, gpointer self);
    static void onProbed(GObject* view, GAsyncResult* result, gpointer self);
    static void onSnapshot(GObject* view, GAsyncResult* result, gpointer self);
    static void onClicked(GObject* view, GAsyncResult* result, gpointer self);
    void onDialog(GtkDialog* dialog, const std::string& message);
    static void onDialogsAsked(GObject* view, GAsyncResult* result, gpointer self);
    static void onFileStep(GObject* view, GAsyncResult* result, gpointer self);
    static gboolean onTitleSettled(gpointer self);
    void askDialogs();
    void fileStep();
    static gboolean onExportTimeout(gpointer self);
    static gboolean onExported(gpointer self);
    static gboolean onNavigationSettled(gpointer self);
    static void onLocationRead(GObject* view, GAsyncResult* result, gpointer self);
    void exportChant();

    void probe();
    void snapshot();
    void clickNextLink();
    void finish();
    void fail(const std::string& error);
    void stopSources();
    void writeReport() const;
};

} // namespace neumora
