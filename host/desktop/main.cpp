#include "HostApplication.h"

// The desktop editor. Its one argument, when given, is a GABC file to open.
int main(int argc, char** argv) {
    return neumora::HostApplication::run(argc > 1 ? argv[1] : "");
}
