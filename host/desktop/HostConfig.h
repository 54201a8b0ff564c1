#pragma once

namespace neumora {

// The application's identity.
struct AppIdentity {
    static constexpr const char* productName = "Neumora";
    static constexpr const char* version = "1.0.0";
    static constexpr const char* applicationId = "org.neumora.Editor";
};

// The one window, "main": the editor page in a page view that fills it.
struct MainWindowSettings {
    static constexpr const char* label = "main";
    static constexpr const char* title = "Neumora - GABC Editor";
    // The size when restored; it opens maximised.
    static constexpr int width = 1280;
    static constexpr int height = 800;
    static constexpr bool maximized = true;
    static constexpr bool resizable = true;
    // The scheme the asset table is served under, and the page it opens on.
    static constexpr const char* scheme = "neumora";
    static constexpr const char* page = "neumora://app/transcriber.html";
    // That page's key in the asset table.
    static constexpr const char* pageAsset = "/transcriber.html";
};

} // namespace neumora
