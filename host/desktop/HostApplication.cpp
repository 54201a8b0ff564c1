#include "HostApplication.h"

#include "FatalError.h"
#include "GraphicsDevice.h"
#include "HostConfig.h"
#include "PageScripts.h"

#include <exception>
#include <string>

namespace neumora {

HostApplication::~HostApplication() {
    selfTest_.reset();
    window_.reset();
    if (application_) g_object_unref(application_);
}

int HostApplication::run(const std::string& fileToOpen) {
    try {
        HostApplication host;
        host.timeline_.mark("main");
        host.nativeDrawing_ = std::make_unique<NativeDrawing>();
        // Written back in place later: the path must not depend on where
        // the process happens to be.
        if (!fileToOpen.empty()) {
            char* absolute = g_canonicalize_filename(fileToOpen.c_str(), nullptr);
            host.fileToOpen_ = absolute;
            g_free(absolute);
        }
        host.registerLinkOpener();
        host.registerCommandHandler();
        host.build();
        return host.runLoop();
    } catch (const std::exception& error) {
        reportFatalError(error.what());
        return 1;
    }
}

void HostApplication::registerLinkOpener() {
    pageScripts_.push_back(PageScripts::linkOpener);
}

void HostApplication::registerCommandHandler() {
    // window.neumoraHost, the page's side of the channel.
    pageScripts_.push_back(PageScripts::bridge);
    commandChannel_ = true;
}

void HostApplication::build() {
    GraphicsDevice::chooseWindowRenderer();
    // Without a display there is no window to open; GTK would otherwise end
    // the process on its own with a terse warning.
    if (!gtk_init_check()) {
        throw FatalError("impossibile aprire il display: nessun sistema di finestre disponibile");
    }
    timeline_.mark("gtk-ready");
    g_set_application_name(AppIdentity::productName);
    // Each start is its own editor with its own window, never a message to
    // another running process.
    application_ = gtk_application_new(AppIdentity::applicationId, G_APPLICATION_NON_UNIQUE);
    if (!application_) throw FatalError("impossibile creare l'applicazione");
    g_signal_connect(application_, "activate", G_CALLBACK(onActivate), this);
    // The page's process starts now, while the application registers.
    createPage();
}

int HostApplication::runLoop() {
    // The file argument is the host's own; GTK is handed no arguments.
    int status = g_application_run(G_APPLICATION(application_), 0, nullptr);
    if (fatalError_) throw FatalError(*fatalError_);
    if (status != 0)
        throw FatalError("il ciclo degli eventi è terminato con lo stato " +
                         std::to_string(status));
    return selfTest_ ? selfTest_->exitStatus() : 0;
}

void HostApplication::onActivate(GApplication*, gpointer self) {
    auto* host = static_cast<HostApplication*>(self);
    host->timeline_.mark("activate");
    try {
        host->window_->open(host->application_);
    } catch (const std::exception& error) {
        host->failWhileRunning(error.what());
    }
}

void HostApplication::createPage() {
    MainWindow::Setup setup{
        pageScripts_,
        commandChannel_,
        [this](const std::string& description) { failWhileRunning(description); },
        fileToOpen_,
        &timeline_,
        nativeDrawing_.get()};
    selfTest_ = SelfTest::fromEnvironment();
    if (selfTest_) timeline_.listAssets();
    window_ = std::make_unique<MainWindow>(std::move(setup));
    if (selfTest_) selfTest_->attach(*window_, timeline_, !fileToOpen_.empty());
    window_->load();
}

void HostApplication::failWhileRunning(const std::string& description) {
    if (!fatalError_) fatalError_ = description;
    g_application_quit(G_APPLICATION(application_));
}

} // namespace neumora
