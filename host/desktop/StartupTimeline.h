#pragma once

#include <string>
#include <utility>
#include <vector>

namespace neumora {

// The start-up's steps as the host sees them, each at the time it first
// happened, in milliseconds since the process started (the kernel's record
// of its start, so that loading the libraries before main counts too). With
// the page's own marks, the self-test's report shows where the start goes.
// Recording a step costs one clock reading; the assets served are listed
// only when asked for (the self-test), and only the first ones.
class StartupTimeline {
public:
    StartupTimeline() = default;

    // How long the process has been running, in milliseconds; -1 when the
    // system does not tell.
    static double processAgeMs();

    // Records the step unless it was recorded already.
    void mark(const char* step);
    // Has served assets listed from now on.
    void listAssets() { listingAssets_ = true; }
    // An asset served: its path, its size and how long serving it took.
    void noteAsset(const std::string& path, std::size_t bytes, double serveMs);

    // { "steps": { name: ms, ... }, "assets": [ { path, at, bytes, ms } ] }
    std::string json() const;

private:
    struct Asset {
        std::string path;
        double at;
        std::size_t bytes;
        double serveMs;
    };
    std::vector<std::pair<std::string, double>> steps_;
    std::vector<Asset> assets_;
    bool listingAssets_ = false;
};

} // namespace neumora
