#pragma once

namespace neumora {

class Annotations {};

} // namespace neumora
