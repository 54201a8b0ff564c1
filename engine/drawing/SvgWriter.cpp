#include "drawing/SvgWriter.h"

namespace neumora {

namespace {

constexpr const char* svgNamespace = "http://www.w3.org/2000/svg";
constexpr const char* xlinkNamespace = "http://www.w3.org/1999/xlink";

size_t countNodes(const SvgNode& node) {
    size_t count = 1;
    for (const auto& child : node.children)
        count += countNodes(*child);
    return count;
}

// Whether a value is written as it is (no byte to escape or drop).
bool isPlain(std::string_view text);

// Copies a piece into text already sized for it; a drawing's pieces are a
// few bytes, where a call per piece cost more than the copy.
char* put(char* at, std::string_view piece) {
    for (char c : piece)
        *at++ = c;
    return at;
}

// The start tag of an element that is not the root, when none of its values
// needs escaping (nearly all): its size is reckoned first, so that the text
// grows once and every piece is copied in place. False, with nothing
// written, otherwise.
bool writePlainStartTag(std::string& out, const SvgNode& node) {
    size_t size = 1 + node.name.size();
    for (const auto& [name, value] : node.attributes) {
        if (!isPlain(value)) return false;
        size += name.view().size() + value.size() + 4;
    }
    const size_t at = out.size();
    out.resize(at + size);
    char* p = out.data() + at;
    *p++ = '<';
    p = put(p, node.name);
    for (const auto& [name, value] : node.attributes) {
        *p++ = ' ';
        p = put(p, name);
        *p++ = '=';
        *p++ = '"';
        p = put(p, value);
        *p++ = '"';
    }
    return true;
}

void writeStartTag(std::string& out, const SvgNode& node, bool isRoot, bool declareXlink) {
    if (!isRoot && writePlainStartTag(out, node)) return;
    out += '<';
    out += node.name;
    if (isRoot) {
        bool hasXmlns = false;
        for (const auto& [name, value] : node.attributes) {
            if (name == "xmlns") hasXmlns = true;
            if (name == "xmlns:xlink") declareXlink = false;
        }
        if (!hasXmlns) {
            out += " xmlns=\"";
            out += svgNamespace;
            out += '"';
        }
    }
    for (const auto& [name, value] : node.attributes) {
        out += ' ';
        out += name;
        out += "=\"";
        SvgWriter::appendEscaped(out, value, true);
        out += '"';
    }
    if (isRoot && declareXlink) {
        out += " xmlns:xlink=\"";
        out += xlinkNamespace;
        out += '"';
    }
}

void writeEndTag(std::string& out, const SvgNode& node) {
    out += "</";
    out += node.name;
    out += '>';
}

void write(std::string& out, const SvgNode& node, bool isRoot, bool declareXlink) {
    writeStartTag(out, node, isRoot, declareXlink);
    if (node.children.empty() && node.text.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    if (!node.children.empty()) {
        for (const auto& child : node.children)
            write(out, *child, false, false);
    } else {
        SvgWriter::appendEscaped(out, node.text, false);
    }
    writeEndTag(out, node);
}

// Length of the UTF-8 sequence at s[i] when it encodes a character XML 1.0
// allows, 0 when it must be dropped.
size_t allowedSequence(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x20) return (c == '\t' || c == '\n' || c == '\r') ? 1 : 0;
    if (c < 0x80) return 1;
    size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    if (len == 3) {
        // U+FFFE and U+FFFF are not XML characters; surrogates are not UTF-8.
        unsigned char c1 = static_cast<unsigned char>(s[i + 1]);
        unsigned char c2 = static_cast<unsigned char>(s[i + 2]);
        if (c == 0xEF && c1 == 0xBF && (c2 == 0xBE || c2 == 0xBF)) return 0;
        if (c == 0xED && c1 >= 0xA0) return 0;
    }
    return len;
}

// The bytes written as they are: printable ASCII but the markup characters.
struct PlainBytes {
    bool plain[256] = {};
    constexpr PlainBytes() {
        for (int c = 0x20; c <= 0x7E; ++c)
            plain[c] = c != '&' && c != '<' && c != '>' && c != '"';
    }
};
constexpr PlainBytes plainBytes;

bool isPlain(std::string_view text) {
    for (char c : text)
        if (!plainBytes.plain[static_cast<unsigned char>(c)]) return false;
    return true;
}

} // namespace

void SvgWriter::appendEscaped(std::string& out, std::string_view text, bool inAttribute) {
    for (size_t i = 0; i < text.size();) {
        // Most of a drawing is plain printable ASCII: copy such runs whole.
        size_t plain = i;
        while (plain < text.size() && plainBytes.plain[static_cast<unsigned char>(text[plain])])
            ++plain;
        if (plain > i) {
            out.append(text.data() + i, plain - i);
            i = plain;
            continue;
        }
        char c = text[i];
        switch (c) {
        case '&':
            out += "&amp;";
            ++i;
            continue;
        case '<':
            out += "&lt;";
            ++i;
            continue;
        case '>':
            out += "&gt;";
            ++i;
            continue;
        case '"':
            if (inAttribute) {
                out += "&quot;";
                ++i;
                continue;
            }
            break;
        case '\t':
        case '\n':
        case '\r':
            // Attribute values would have these normalised to spaces on reading.
            if (inAttribute) {
                out += c == '\t' ? "&#9;" : c == '\n' ? "&#10;" : "&#13;";
                ++i;
                continue;
            }
            break;
        default:
            break;
        }
        size_t len = allowedSequence(text, i);
        if (len == 0) {
            ++i; // dropped
            continue;
        }
        out.append(text.data() + i, len);
        i += len;
    }
}

bool SvgWriter::usesXlink(const SvgNode& node) {
    for (const auto& a : node.attributes)
        if (a.first.view().starts_with("xlink:")) return true;
    for (const auto& child : node.children)
        if (usesXlink(*child)) return true;
    return false;
}

void SvgWriter::appendElement(std::string& out, const SvgNode& node) {
    write(out, node, false, false);
}

std::string SvgWriter::rootStart(const SvgNode& root, bool declareXlink) {
    std::string out;
    writeStartTag(out, root, true, declareXlink);
    out += '>';
    // Every child but the last whole, then the last one opened: the pieces
    // written apart go in that one.
    for (size_t i = 0; i + 1 < root.children.size(); ++i)
        write(out, *root.children[i], false, false);
    if (!root.children.empty()) {
        writeStartTag(out, *root.children.back(), false, false);
        out += '>';
    }
    return out;
}

std::string SvgWriter::rootEnd(const SvgNode& root) {
    std::string out;
    if (!root.children.empty()) writeEndTag(out, *root.children.back());
    writeEndTag(out, root);
    return out;
}

std::string SvgWriter::serialize(const SvgNode& root) {
    std::string out;
    // A drawing's element takes about a hundred bytes: one allocation
    // instead of a chain of growing copies.
    out.reserve(128 * countNodes(root) + 4096);
    write(out, root, true, usesXlink(root));
    return out;
}

} // namespace neumora
