#include "DrawingWriter.h"

#include "ColorCorrection.h"
#include "drawing/SvgWriter.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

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
    // Every element of a drawing passes here: its attribute is found once
    // and rewritten in place.
    auto& attributes = node.attributes;
    const auto found = std::find_if(attributes.begin(), attributes.end(),
                                    [](const auto& a) { return a.first == "source-index"; });
    if (found != attributes.end()) {
        ownIndex = readIndex(found->second);
        int position = ownIndex;
        if (node.name == "tspan")
            position = parentIndex < 0 || ownIndex < 0 ? -1 : parentIndex + ownIndex;
        const int origin = position < 0 ? -1 : origins.originOf(bodyStart + position);
        if (origin < 0) {
            attributes.erase(found);
        } else {
            char digits[16];
            char* end = std::to_chars(digits, digits + sizeof digits, origin).ptr;
            found->second.assign(digits, static_cast<size_t>(end - digits));
        }
    }
    const int childParent = node.name == "text" ? ownIndex : parentIndex;
    for (auto& child : node.children)
        placeIndices(*child, origins, bodyStart, childParent);
}

} // namespace

DrawingWriter::DrawingWriter(Settings settings) : settings_(std::move(settings)) {
    if (settings_.sink && !settings_.headSink)
        throw std::invalid_argument("a drawing written to a sink needs a sink for its head");
}

void DrawingWriter::placeSourceIndices(SvgNode& node, const SourceOrigins& origins, int bodyStart) {
    placeIndices(node, origins, bodyStart, -1);
}

void DrawingWriter::touchUp(SvgNode& piece) {
    ColorCorrection::forceStaffLineColors(piece, settings_.staffColor, settings_.neumeColor);
    if (SvgNode* initial = InitialAnnotations::colourInitials(piece, settings_.initial))
        if (!firstInitial_) firstInitial_ = initial->clone();
    if (settings_.origins) placeSourceIndices(piece, *settings_.origins, settings_.bodyStart);
    if (!usesXlink_) usesXlink_ = SvgWriter::usesXlink(piece);
}

void DrawingWriter::add(ChantDrawing::Result&, SvgNodePtr piece) {
    // Each node gets the touch-ups in the order the whole drawing would:
    // the double bars, the colours, the initial, then the positions.
    const bool holdsBar = doubleBars_.adjust(*piece);
    touchUp(*piece);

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
}

std::string& DrawingWriter::block() {
    if (blocks_.empty() || blocks_.back().size() >= blockSize) {
        // With a sink, one block is reused.
        if (settings_.sink && !blocks_.empty()) {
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

std::string DrawingWriter::head(ChantDrawing::Result& drawing) {
    SvgNode& root = *drawing.root;
    // The frame's group holds what comes before the lines; the double bars
    // are all among the lines.
    SvgNode* group = root.children.empty() ? nullptr : root.children.back().get();
    if (group)
        for (auto& piece : group->children)
            touchUp(*piece);
    if (firstInitial_) {
        InitialAnnotations::Settings initial = settings_.initial;
        initial.initialWidth = drawing.initialWidth;
        initial.initialSize = drawing.initialSize;
        InitialAnnotations::addAnnotations(root, *firstInitial_, initial);
    }
    std::string text = SvgWriter::rootStart(root, usesXlink_);
    if (group)
        for (const auto& piece : group->children)
            SvgWriter::appendElement(text, *piece);
    return text;
}

std::string DrawingWriter::finish(ChantDrawing::Result& drawing) {
    for (SvgNodePtr& waiting : waiting_)
        write(std::move(waiting));
    waiting_.clear();
    std::string start = head(drawing);
    SvgNode& root = *drawing.root;
    if (!root.children.empty()) {
        SvgNode& group = *root.children.back();
        if (settings_.keepTree)
            for (SvgNodePtr& piece : kept_)
                group.appendChild(std::move(piece));
        else
            group.children.clear();
    }
    kept_.clear();

    const std::string end = SvgWriter::rootEnd(root);
    if (settings_.sink) {
        flushBlocks();
        settings_.headSink(start);
        settings_.sink(end);
        blocks_.clear();
        return {};
    }
    size_t size = start.size() + end.size();
    for (const std::string& text : blocks_)
        size += text.size();
    std::string svg;
    svg.reserve(size);
    svg += start;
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
