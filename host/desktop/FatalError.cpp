/*
 * Prints a fatal error's description to the standard error stream, after a fixed Italian prefix.
 */
#include "FatalError.h"

#include <iostream>

namespace neumora {

void reportFatalError(const std::string& description) {
    std::cerr << "Neumora: si è verificato un errore durante l'esecuzione dell'applicazione: "
              << description << std::endl;
}

} // namespace neumora
