#pragma once

#include "core/PropertyMap.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace neumora {

// A style value as callers hand it over: absent, a text, a number or a flag.
using CssValue = std::variant<std::monostate, std::string, double, bool>;
using CssValueList = std::vector<std::pair<std::string, CssValue>>;

// Inline CSS declarations, "name: value;" one after another, skipping
// nameless entries, "class", and values that are absent, empty, 0 or false.
std::string getCssForProperties(const CssValueList& properties);
std::string getCssForProperties(const PropertyMap& properties);

} // namespace neumora
