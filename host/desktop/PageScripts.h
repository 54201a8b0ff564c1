#pragma once

namespace neumora {

// The scripts the host runs in its pages, kept as .js files in host/scripts
// and compiled in at build time.
struct PageScripts {
    // Defines window.neumoraHost, the page's side of the command channel.
    static const char* const bridge;
    // Hands links that ask for a new window to the system's default handler.
    static const char* const linkOpener;
    // Self-test only: describes the shown page; and clicks one link.
    static const char* const selfTestProbe;
    static const char* const selfTestClick;
};

} // namespace neumora
