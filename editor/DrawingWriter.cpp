#include "DrawingWriter.h"

#include "ColorCorrection.h"
#include "drawing/SvgWriter.h"

#include <charconv>

namespace neumora {

namespace {

// A block's size: large enough that the blocks (or the sink's writes) are
// few, small enough that joining them needs little beyond the text itself.
constexpr size_t blockSize = size_t(1) << 20;

int readIndex(const std::string& value) {
    int position = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), position);
    return error == std::errc() && end == value.data() + value.size() ? position : -1;
}

// parentIndex: the enclosing text's position as the engine wrote it, -1
// outside a text.
void placeIndices(SvgNode& node, const SourceOrigins& origins, int bodyStart, int parentIndex) {
    int ownIndex = -1;
    if (const std::string* value = node.getAttribute("source-index")) {
        ownIndex = readIndex(*value);
        int position = ownIndex;
        if (node.name == "tspan")
            position = parentIndex < 0 || ownIndex < 0 ? -1 : parentIndex + ownIndex;
        const int origin = position < 0 ? -1 : origins.originOf(bodyStart + position);
        if (origin < 0)
            node.removeAttribute("source-index");
        else
            node.setAttribute("source-index", std::to_string(origin));
    }
    const int childParent = node.name == "text" ? ownIndex : parentIndex;
    for (auto& child : node.children)
        placeIndices(*child, origins, bodyStart, childParent);
}

} // namespace

DrawingWriter::DrawingWriter(Settings settings) : settings_(std::move(settings)) {}

void DrawingWriter::placeSourceIndices(SvgNode& node, const SourceOrigins& origins, int bodyStart) {
    placeIndices(node, origins, bodyStart, -1);
}

void DrawingWriter::add(ChantDrawing::Result& drawing, SvgNodePtr piece) {
    // Each node gets the touch-ups in the order the whole drawing would:
    // the double bars, the colours, the initial, then the positions.
    const bool holdsBar = doubleBars_.adjust(*piece);
    ColorCorrection::forceStaffLineColors(*piece, settings_.staffColor, settings_.neumeColor);
    if (SvgNode* initial = InitialAnnotations::colourInitials(*piece, settings_.initial))
        if (!firstInitial_) firstInitial_ = initial->clone();
    if (settings_.origins) placeSourceIndices(*piece, *settings_.origins, settings_.bodyStart);
    if (!usesXlink_) usesXlink_ = SvgWriter::usesXlink(*piece);

    // A piece waits while a bar in it, or in a piece before it, may still
    // move.
    if (holdsBar || !doubleBars_.barMayMove()) {
        for (SvgNodePtr& waiting : waiting_)
            write(std::move(waiting));
        waiting_.clear();
    }
    if (doubleBars_.barMayMove())
        waiting_.push_back(std::move(piece));
    else
        write(std::move(piece));
    if (settings_.sink && !rootWritten_ && rootKnown()) startRoot(drawing);
}

std::string& DrawingWriter::block() {
    if (blocks_.empty() || blocks_.back().size() >= blockSize) {
        // Once the root is written, one block is reused for the sink.
        if (rootWritten_ && settings_.sink && !blocks_.empty()) {
            flushBlocks();
        } else {
            blocks_.emplace_back();
            blocks_.back().reserve(blockSize + blockSize / 4);
        }
    }
    return blocks_.back();
}

void DrawingWriter::flushBlocks() {
    for (std::string& text : blocks_) {
        if (!text.empty()) settings_.sink(text);
        text.clear();
    }
    // The first block is kept, its room reused.
    if (blocks_.size() > 1) blocks_.resize(1);
}

void DrawingWriter::write(SvgNodePtr piece) {
    SvgWriter::appendElement(block(), *piece);
    if (settings_.keepTree) kept_.push_back(std::move(piece));
}

bool DrawingWriter::rootKnown() const {
    return usesXlink_ && (firstInitial_ || settings_.initial.annotations.empty());
}

void DrawingWriter::startRoot(ChantDrawing::Result& drawing) {
    SvgNode& root = *drawing.root;
    if (firstInitial_) {
        InitialAnnotations::Settings initial = settings_.initial;
        initial.initialWidth = drawing.initialWidth;
        initial.initialSize = drawing.initialSize;
        InitialAnnotations::addAnnotations(root, *firstInitial_, initial);
    }
    const std::string start = SvgWriter::rootStart(root, usesXlink_);
    rootWritten_ = true;
    if (settings_.sink) {
        settings_.sink(start);
        flushBlocks();
    } else {
        blocks_.insert(blocks_.begin(), start);
    }
}

std::string DrawingWriter::finish(ChantDrawing::Result& drawing) {
    for (SvgNodePtr& waiting : waiting_)
        write(std::move(waiting));
    waiting_.clear();
    if (!rootWritten_) startRoot(drawing);
    SvgNode& root = *drawing.root;
    if (settings_.keepTree && !root.children.empty())
        for (SvgNodePtr& piece : kept_)
            root.children.back()->appendChild(std::move(piece));
    kept_.clear();

    const std::string end = SvgWriter::rootEnd(root);
    if (settings_.sink) {
        flushBlocks();
        settings_.sink(end);
        blocks_.clear();
        return {};
    }
    size_t size = end.size();
    for (const std::string& text : blocks_)
        size += text.size();
    std::string svg;
    svg.reserve(size);
    // Each block is let go once copied, so the text is held about once.
    for (std::string& text : blocks_) {
        svg += text;
        std::string().swap(text);
    }
    blocks_.clear();
    svg += end;
    return svg;
}

} // namespace neumora
