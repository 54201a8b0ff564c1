#pragma once

namespace neumora {

// How a note is sung into the next one; the values combine as bit flags.
enum class LiquescentType : int {
    None = 0,
    Large = 1,
    Small = 2,
    Ascending = 4,
    Descending = 8,
    InitioDebilis = 16,
    LargeAscending = 5,
    LargeDescending = 9,
    SmallAscending = 6,
    SmallDescending = 10,
};

// The written form of one note.
enum class NoteShape {
    Default = 0,
    Virga = 1,
    Inclinatum = 2,
    Quilisma = 3,
    Stropha = 4,
    Oriscus = 5
};

// Variants of a shape; the values combine as bit flags.
enum class NoteShapeModifiers : int {
    None = 0,
    Ascending = 1,
    Descending = 2,
    Cavum = 4,
    Stemmed = 8,
    Linea = 16,
    Reverse = 32,
};

constexpr LiquescentType operator|(LiquescentType a, LiquescentType b) {
    return static_cast<LiquescentType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr NoteShapeModifiers operator|(NoteShapeModifiers a, NoteShapeModifiers b) {
    return static_cast<NoteShapeModifiers>(static_cast<int>(a) | static_cast<int>(b));
}
inline LiquescentType& operator|=(LiquescentType& a, LiquescentType b) {
    return a = a | b;
}
inline NoteShapeModifiers& operator|=(NoteShapeModifiers& a, NoteShapeModifiers b) {
    return a = a | b;
}

// True when any bit of flag is set in value (a bit test, not an equality).
constexpr bool hasFlag(LiquescentType value, LiquescentType flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
}
constexpr bool hasFlag(NoteShapeModifiers value, NoteShapeModifiers flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
}

} // namespace neumora
