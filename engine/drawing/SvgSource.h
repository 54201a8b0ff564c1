#pragma once

#include <optional>

namespace neumora {

// The engine object on whose behalf a visualizer draws: what its SVG element
// tells of it (source position, element index, and for a note its index in
// the score and whether it belongs to a neume).
class SvgSource {
public:
    virtual ~SvgSource() = default;
    virtual std::optional<int> getSourceIndex() const { return std::nullopt; }
    virtual std::optional<int> getElementIndex() const { return std::nullopt; }
    // Set only for notes: the note's index in the score.
    virtual std::optional<int> getNoteIndex() const { return std::nullopt; }
    virtual bool belongsToNeume() const { return false; }
};

} // namespace neumora
