#pragma once

#include "drawing/ChantLayoutElement.h"

namespace neumora {

class Note;

enum class BraceShape { RoundBrace = 0, CurlyBrace = 1, AccentedCurlyBrace = 2 };
enum class BraceAttachment { Left = 0, Right = 1 };

// One end of a brace over or under a run of notes; the line draws the brace
// between a start and its end.
class BracePoint : public ChantLayoutElement {
public:
    Note* note = nullptr;
    bool isAbove = true;
    BraceShape shape = BraceShape::RoundBrace;
    BraceAttachment attachment = BraceAttachment::Left;
    bool automatic = false; // an end the reader added by itself
    // Where the brace was opened: the index in the score's notations of the
    // notation holding the start, remembered by the line while it is open.
    int notationIndex = -1;

    BracePoint(Note* note, bool isAbove, BraceShape shape, BraceAttachment attachment)
        : note(note), isAbove(isAbove), shape(shape), attachment(attachment) {}
    // In line coordinates: the neume's x plus the note's left or right edge.
    double getAttachmentX(const Note* other = nullptr) const;
};

} // namespace neumora
