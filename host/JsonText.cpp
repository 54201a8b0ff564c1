#include "JsonText.h"

#include "PercentDecoding.h"

#include <nlohmann/json.hpp>

namespace neumora {

std::string jsonString(std::string_view text) {
    // Repaired first, one replacement character per ill-formed run as the
    // page's own decoder does, so the library never meets invalid UTF-8.
    return nlohmann::json(utf8Lossy(text)).dump();
}

} // namespace neumora
