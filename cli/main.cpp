#include <cstdio>

int main(int argc, char** argv) {
    std::fprintf(stderr, "neumora-render: nothing to render yet\n");
    return 2;
}
