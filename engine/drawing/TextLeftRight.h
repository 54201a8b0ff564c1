#pragma once

namespace neumora {

class TextLeftRight {};

} // namespace neumora
