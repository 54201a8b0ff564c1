#pragma once

namespace neumora {

class Titles {};

} // namespace neumora
