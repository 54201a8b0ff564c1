/*
 * Turns a GLib error into a short Italian reason. Known file-error codes get fixed wording, and
 * anything else keeps the tail of GLib's own message.
 */
#include "FileErrors.h"

namespace neumora {

std::string fileErrorReason(const GError* error) {
    // Without an error, a generic failure reason is given.
    if (!error) return "operazione non riuscita";
    // Errors from other domains, and file codes not listed, skip the switch and use the message
    // tail.
    if (error->domain == G_FILE_ERROR) {
        switch (error->code) {
        case G_FILE_ERROR_NOENT:
            return "il file o la sua cartella non esiste";
        case G_FILE_ERROR_ACCES:
        case G_FILE_ERROR_PERM:
            return "permesso negato";
        case G_FILE_ERROR_NOSPC:
            return "spazio esaurito sul disco";
        case G_FILE_ERROR_ROFS:
            return "il disco è di sola lettura";
        case G_FILE_ERROR_ISDIR:
            return "è una cartella";
        case G_FILE_ERROR_NOTDIR:
            return "una parte del percorso non è una cartella";
        case G_FILE_ERROR_NAMETOOLONG:
            return "nome troppo lungo";
        default:
            break;
        }
    }
    // Otherwise the system's reason, the part after GLib's "…file “x”: ".
    const std::string message = error->message ? error->message : "";
    // rfind splits at the last ": ", so a colon inside a quoted file name is passed over; a
    // message without one is returned whole.
    const size_t colon = message.rfind(": ");
    return colon == std::string::npos ? message : message.substr(colon + 2);
}

} // namespace neumora
