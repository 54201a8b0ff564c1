#pragma once

#include "MainWindow.h"
#include "NativeDrawing.h"
#include "SelfTest.h"
#include "StartupTimeline.h"

#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace neumora {

// The desktop process: one GTK application with one window, "main", which
// shows the editor page and ends the process when it is closed.
class HostApplication {
public:
    HostApplication() = default;
    ~HostApplication();
    HostApplication(const HostApplication&) = delete;
    HostApplication& operator=(const HostApplication&) = delete;

    // The whole life of the process, in order: register the link opener and
    // its page script, register the command channel's handler, build the
    // application and start loading the editor page, run the event loop
    // (which opens the window around the page) until the window closes. Returns the process's exit
    // status; a fatal error is reported on the standard error stream and gives status 1.
    // fileToOpen: a GABC file the editor opens once its page is in; empty
    // for none.
    static int run(const std::string& fileToOpen = {});

private:
    StartupTimeline timeline_;
    // Loads its faces from the process's start, while GTK and the page start.
    std::unique_ptr<NativeDrawing> nativeDrawing_;
    std::vector<const char*> pageScripts_;
    bool commandChannel_ = false;
    std::string fileToOpen_;
    GtkApplication* application_ = nullptr;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<SelfTest> selfTest_;
    std::optional<std::string> fatalError_;

    void registerLinkOpener();
    void registerCommandHandler();
    void build();
    int runLoop();
    void createPage();
    void failWhileRunning(const std::string& description);

    static void onActivate(GApplication*, gpointer self);
};

} // namespace neumora
