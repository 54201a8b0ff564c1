#include "StartupTimeline.h"

#include "JsonText.h"

#include <fstream>
#include <sstream>
#include <time.h>
#include <unistd.h>

namespace neumora {

namespace {

// Enough for a start-up; a long session serves far more.
constexpr std::size_t assetsListed = 64;

// When the process started, on the clock /proc/uptime reads (since boot,
// suspensions included), in seconds; the kernel keeps it in clock ticks.
double processStartSeconds() {
    std::ifstream statFile("/proc/self/stat");
    std::string stat;
    std::getline(statFile, stat);
    std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string skipped;
    // After the name come the state (field 3) ... up to the start time (22).
    for (int field = 3; field < 22; ++field)
        fields >> skipped;
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return -1;
    return static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

} // namespace

double StartupTimeline::processAgeMs() {
    static const double started = processStartSeconds();
    timespec now{};
    if (started < 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    const double seconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    return (seconds - started) * 1000.0;
}

void StartupTimeline::mark(const char* step) {
    for (const auto& [name, at] : steps_)
        if (name == step) return;
    steps_.emplace_back(step, processAgeMs());
}

void StartupTimeline::noteAsset(const std::string& path, std::size_t bytes, double serveMs) {
    if (!listingAssets_ || assets_.size() >= assetsListed) return;
    assets_.push_back({path, processAgeMs(), bytes, serveMs});
}

std::string StartupTimeline::json() const {
    std::ostringstream out;
    out << "{\"steps\": {";
    for (std::size_t i = 0; i < steps_.size(); ++i)
        out << (i ? ", " : "") << jsonString(steps_[i].first) << ": "
            << static_cast<long long>(steps_[i].second);
    out << "}, \"assets\": [";
    out.setf(std::ios::fixed);
    out.precision(2);
    for (std::size_t i = 0; i < assets_.size(); ++i) {
        const Asset& asset = assets_[i];
        out << (i ? ", " : "") << "{\"path\": " << jsonString(asset.path)
            << ", \"at\": " << static_cast<long long>(asset.at) << ", \"bytes\": " << asset.bytes
            << ", \"ms\": " << asset.serveMs << "}";
    }
    out << "]}";
    return out.str();
}

} // namespace neumora
