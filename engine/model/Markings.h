#pragma once

// The markings a note carries: the horizontal episema, the ends of a brace,
// the accents over a note, the ictus (a small vertical stroke) and the mora
// (the dot after a note).

#include "drawing/ChantContext.h"
#include "drawing/ChantLayoutElement.h"
#include "drawing/GlyphVisualizer.h"

namespace neumora {

class Note;

enum class HorizontalEpisemaAlignment { Default = 0, Left = 1, Center = 2, Right = 3 };

// A short bar above or below a note.
class HorizontalEpisema : public ChantLayoutElement {
public:
    Note* note = nullptr;
    MarkingPositionHint positionHint = MarkingPositionHint::Default;
    bool terminating = false; // does not join the episema of the next note
    HorizontalEpisemaAlignment alignment = HorizontalEpisemaAlignment::Default;

    explicit HorizontalEpisema(Note* note) : note(note) {}
    // Places the bar in its neume's coordinates, clear of staff lines.
    void performLayout(ChantContext& ctxt);
    SvgNodePtr createSvgNode(ChantContext& ctxt) override;
};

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

// An acute, grave, circle or semicircle over a note.
class Accent : public GlyphVisualizer {
public:
    Note* note = nullptr;
    MarkingPositionHint positionHint = MarkingPositionHint::Above;

    Accent(ChantContext& ctxt, Note* note, GlyphCode code = GlyphCode::AcuteAccent);
    void performLayout(ChantContext& ctxt);
};

// A small vertical stroke above or below a note.
class Ictus : public GlyphVisualizer {
public:
    Note* note = nullptr;
    MarkingPositionHint positionHint = MarkingPositionHint::Default;

    Ictus(ChantContext& ctxt, Note* note);
    void performLayout(ChantContext& ctxt);
};

// The dot after a note that lengthens it.
class Mora : public GlyphVisualizer {
public:
    Note* note = nullptr;
    MarkingPositionHint positionHint = MarkingPositionHint::Default;
    double horizontalOffset = 0;

    Mora(ChantContext& ctxt, Note* note);
    void performLayout(ChantContext& ctxt);
};

} // namespace neumora
