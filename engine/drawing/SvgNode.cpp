#include "drawing/SvgNode.h"

#include "core/NumberFormat.h"

#include <mutex>
#include <new>
#include <unordered_set>

namespace neumora {

namespace {

// Under the address sanitizer (the fuzzer's build) every element goes back
// to the heap at once, so that one used after it was let go is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool keepsNodes = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool keepsNodes = false;
#else
constexpr bool keepsNodes = true;
#endif
#else
constexpr bool keepsNodes = true;
#endif

// The elements let go, kept for the next ones; past a long chant's line
// (a few thousand elements) they go back to the heap, so that a tree kept
// whole for a device does not stay held once let go. Nothing to undo at a
// thread's end, so that an element let go late (a static's) still finds it.
struct NodeStore {
    struct Free {
        Free* next;
    };
    static constexpr std::size_t mostKept = 1 << 14;
    Free* free;
    std::size_t count;

    void* take() {
        if (!free) return ::operator new(sizeof(SvgNode));
        Free* node = free;
        free = node->next;
        --count;
        return node;
    }
    void give(void* node) {
        if (!keepsNodes || count >= mostKept) {
            ::operator delete(node);
            return;
        }
        free = new (node) Free{free};
        ++count;
    }
};

thread_local NodeStore nodeStore{nullptr, 0};

} // namespace

void* SvgNode::operator new(std::size_t size) {
    // A class derived from SvgNode (none is) would be larger.
    if (size != sizeof(SvgNode)) return ::operator new(size);
    return nodeStore.take();
}

void SvgNode::operator delete(void* node, std::size_t size) noexcept {
    if (!node) return;
    if (size != sizeof(SvgNode)) {
        ::operator delete(node);
        return;
    }
    nodeStore.give(node);
}

SvgName::SvgName(std::string_view name) {
    // Names made at run time are few (the drawing's own, built from parts);
    // each is kept once. The lock is for a device drawing on a thread of
    // its own.
    static std::mutex lock;
    static std::unordered_set<std::string> names;
    const std::lock_guard<std::mutex> held(lock);
    view_ = *names.emplace(name).first;
}

SvgAttribute::SvgAttribute(SvgName name, double value) : name(name), value(formatNumber(value)) {}

const std::string* SvgNode::getAttribute(std::string_view attributeName) const {
    for (const auto& a : attributes)
        if (a.first == attributeName) return &a.second;
    return nullptr;
}

void SvgNode::setAttribute(SvgName attributeName, std::string value) {
    for (auto& a : attributes) {
        if (a.first == attributeName) {
            a.second = std::move(value);
            return;
        }
    }
    attributes.emplace_back(attributeName, std::move(value));
}

void SvgNode::removeAttribute(std::string_view attributeName) {
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        if (it->first == attributeName) {
            attributes.erase(it);
            return;
        }
    }
}

SvgNode* SvgNode::appendChild(std::unique_ptr<SvgNode> child) {
    children.push_back(std::move(child));
    return children.back().get();
}

std::unique_ptr<SvgNode> SvgNode::clone() const {
    auto copy = std::make_unique<SvgNode>(name);
    copy->attributes = attributes;
    copy->text = text;
    copy->children.reserve(children.size());
    for (const auto& child : children)
        copy->children.push_back(child->clone());
    return copy;
}

bool SvgNode::hasClass(std::string_view word) const {
    const std::string* cls = getAttribute("class");
    if (!cls) return false;
    std::string_view rest = *cls;
    while (!rest.empty()) {
        size_t space = rest.find(' ');
        if (rest.substr(0, space) == word) return true;
        if (space == std::string_view::npos) break;
        rest.remove_prefix(space + 1);
    }
    return false;
}

namespace {
void collect(SvgNode& node, std::string_view elementName, std::string_view className,
             std::vector<SvgNode*>& found) {
    for (auto& child : node.children) {
        if (child->name == elementName && (className.empty() || child->hasClass(className)))
            found.push_back(child.get());
        collect(*child, elementName, className, found);
    }
}

void addAttributes(SvgNode& node, const SvgAttribute* begin, const SvgAttribute* end) {
    node.attributes.reserve(end - begin);
    for (const SvgAttribute* a = begin; a != end; ++a)
        if (a->value && a->name != "source")
            node.attributes.emplace_back(a->name, std::move(*a->value));
}
} // namespace

std::vector<SvgNode*> SvgNode::findAll(std::string_view elementName, std::string_view className) {
    std::vector<SvgNode*> found;
    collect(*this, elementName, className, found);
    return found;
}

SvgNodePtr createNode(std::string name, std::initializer_list<SvgAttribute> attributes,
                      std::vector<SvgNodePtr> children) {
    auto node = std::make_unique<SvgNode>(std::move(name));
    addAttributes(*node, attributes.begin(), attributes.end());
    node->children = std::move(children);
    return node;
}

SvgNodePtr createNode(std::string name, std::initializer_list<SvgAttribute> attributes,
                      std::string text) {
    auto node = std::make_unique<SvgNode>(std::move(name));
    addAttributes(*node, attributes.begin(), attributes.end());
    node->text = std::move(text);
    return node;
}

SvgNodePtr createNode(std::string name, const std::vector<SvgAttribute>& attributes,
                      std::vector<SvgNodePtr> children) {
    auto node = std::make_unique<SvgNode>(std::move(name));
    addAttributes(*node, attributes.data(), attributes.data() + attributes.size());
    node->children = std::move(children);
    return node;
}

} // namespace neumora
