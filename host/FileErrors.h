#pragma once

#include <glib.h>

#include <string>

namespace neumora {

// Why a file operation failed, in a few Italian words and without the file's
// name: GLib's own message names the temporary file it wrote, which the
// user never chose.
std::string fileErrorReason(const GError* error);

} // namespace neumora
