#include "HostApplication.h"

// The desktop editor. It reads no command-line arguments.
int main() {
    return neumora::HostApplication::run();
}
