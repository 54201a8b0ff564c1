/*
 * Computes where a brace end attaches horizontally, in line coordinates.
 */
#include "model/BracePoint.h"

#include "model/Neume.h"
#include "model/Note.h"

#include <stdexcept>

namespace neumora {

// Uses other when it is given, otherwise the point's own note. A neume at 100 with the note
// spanning 4 to 12 gives 104 for Left and 112 for Right, and a note without a neume counts from 0.
double BracePoint::getAttachmentX(const Note* other) const {
    const Note* target = other ? other : note;
    if (!target) throw std::logic_error("BracePoint.getAttachmentX: the brace point has no note");
    const double neumeX = target->neume ? target->neume->bounds.x : 0;
    return neumeX +
           (attachment == BraceAttachment::Left ? target->bounds.x : target->bounds.right());
}

} // namespace neumora
