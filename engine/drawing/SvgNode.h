#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace neumora {

// An attribute's name: a view of text that lives as long as the program. A
// literal is taken as it is; any other text is interned, kept once for good
// (the names are the drawing's own few, never the reader's input). A drawing
// has thousands of attributes, and copying their names was one allocation
// in four where strings keep only ten characters in place (WebAssembly).
class SvgName {
public:
    template <std::size_t N> constexpr SvgName(const char (&literal)[N]) : view_(literal, N - 1) {}
    explicit SvgName(std::string_view name);

    constexpr std::string_view view() const { return view_; }
    constexpr operator std::string_view() const { return view_; }
    friend constexpr bool operator==(SvgName a, std::string_view b) { return a.view_ == b; }

private:
    std::string_view view_;
};

// One attribute as a builder hands it over: a value that is absent is not
// written; a present value is written even when empty. It lives only for
// the call that builds the element, and the element takes its value over
// instead of copying it.
struct SvgAttribute {
    SvgName name;
    mutable std::optional<std::string> value;

    SvgAttribute(SvgName name, std::optional<std::string> value)
        : name(name), value(std::move(value)) {}
    SvgAttribute(SvgName name, const char* value) : name(name), value(value) {}
    SvgAttribute(SvgName name, double value);
    SvgAttribute(SvgName name, int value) : SvgAttribute(name, double(value)) {}
};

// An element of the drawing: an SVG element with its attributes in the order
// they were given, and either a text content or child elements.
class SvgNode {
public:
    using Attribute = std::pair<SvgName, std::string>;

    std::string name;
    std::vector<Attribute> attributes;
    std::string text; // UTF-8 text content; children take precedence when present
    std::vector<std::unique_ptr<SvgNode>> children;

    explicit SvgNode(std::string name) : name(std::move(name)) {}

    // A drawing is made of thousands of elements, made and let go a staff
    // line at a time: they come from a list of their own, kept per thread.
    static void* operator new(std::size_t size);
    static void operator delete(void* node, std::size_t size) noexcept;

    const std::string* getAttribute(std::string_view attributeName) const;
    // Replaces a value in place, or appends a new attribute at the end.
    void setAttribute(SvgName attributeName, std::string value);
    void removeAttribute(std::string_view attributeName);
    // Whether this word is in the class attribute.
    bool hasClass(std::string_view word) const;
    SvgNode* appendChild(std::unique_ptr<SvgNode> child);
    std::unique_ptr<SvgNode> clone() const;

    // Every descendant (depth first, document order) with this element name
    // and, when given, this word in its class attribute.
    std::vector<SvgNode*> findAll(std::string_view elementName, std::string_view className = {});
};

using SvgNodePtr = std::unique_ptr<SvgNode>;

// The one builder of drawing elements. A pair named "source" links an element
// to the object that made it for editing environments and is never written.
SvgNodePtr createNode(std::string name, std::initializer_list<SvgAttribute> attributes = {},
                      std::vector<SvgNodePtr> children = {});
SvgNodePtr createNode(std::string name, std::initializer_list<SvgAttribute> attributes,
                      std::string text);
SvgNodePtr createNode(std::string name, const std::vector<SvgAttribute>& attributes,
                      std::vector<SvgNodePtr> children = {});

} // namespace neumora
