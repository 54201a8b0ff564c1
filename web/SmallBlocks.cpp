// The module's operator new and delete. A render makes and lets go of some
// ten thousand small objects (elements, their attribute lists, numbers as
// text, lyrics, notes); through the C library's general allocator they took
// about a tenth of a render. Here a block of up to 252 bytes that is let go
// waits in a list per size for the next one of its size, which takes it
// without the C library; the lists keep a few megabytes at most (a render
// of a long chant lets go of far more), the rest goes back to the C
// library for any use. The blocks are the C library's own, so that they
// cost no memory more: a block's size is read from the C library. The module
// has one thread.
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" std::size_t malloc_usable_size(void* block);

namespace {

// The C library's blocks hold 4 bytes more than a multiple of 8 (12, 20,
// 28, ...): a size class is such a size.
constexpr std::size_t step = 8;
constexpr std::size_t classes = 32;
constexpr std::size_t largestSmall = classes * step + 4;
// What the lists keep at most, in bytes: more than a staff line of a long
// chant makes, far less than a long chant's whole render.
constexpr std::size_t mostKept = 2 << 20;

constexpr std::size_t blockBytes(std::size_t sizeClass) {
    return sizeClass * step + 4;
}

// The class a request of this size takes (1 to classes).
constexpr std::size_t classFor(std::size_t size) {
    return size <= blockBytes(1) ? 1 : (size - 4 + step - 1) / step;
}

struct Free {
    Free* next;
};

Free* freeBlocks[classes + 1];
std::size_t keptBytes = 0;

void* take(std::size_t bytes) {
    void* block = std::malloc(bytes);
    if (!block) throw std::bad_alloc();
    return block;
}

} // namespace

void* operator new(std::size_t size) {
    if (size > largestSmall) return take(size);
    const std::size_t sizeClass = classFor(size);
    if (Free* kept = freeBlocks[sizeClass]) {
        freeBlocks[sizeClass] = kept->next;
        keptBytes -= blockBytes(sizeClass);
        return kept;
    }
    return take(blockBytes(sizeClass));
}

void operator delete(void* block) noexcept {
    if (!block) return;
    // A block at least as large as its class: the C library may give more
    // than was asked for.
    const std::size_t usable = malloc_usable_size(block);
    const std::size_t sizeClass = usable < blockBytes(1) ? 0 : (usable - 4) / step;
    if (sizeClass == 0 || sizeClass > classes || keptBytes + blockBytes(sizeClass) > mostKept) {
        std::free(block);
        return;
    }
    keptBytes += blockBytes(sizeClass);
    auto* freed = static_cast<Free*>(block);
    freed->next = freeBlocks[sizeClass];
    freeBlocks[sizeClass] = freed;
}

void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}
