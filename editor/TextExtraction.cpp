#include "TextExtraction.h"

#include "EditorText.h"

namespace neumora {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The body's non-empty lines, trimmed, each followed by one space; the
// header and every "%%" line left out. Without a "%%" line there is no body.
std::string bodyOf(std::string_view gabc) {
    std::string body;
    bool inBody = false;
    for (const std::string_view rawLine : EditorText::splitLines(gabc)) {
        const std::string_view line = EditorText::trim(rawLine);
        if (line == "%%") {
            inBody = true;
        } else if (inBody && !line.empty()) {
            body += line;
            body += ' ';
        }
    }
    return body;
}

// Drops everything inside parentheses, and the parentheses. A ")" without
// its "(" drops what follows until a "(" balances it.
std::string withoutParenthesised(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    long depth = 0;
    for (const char c : text) {
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0) {
            out += c;
        }
    }
    return out;
}

// Every run of whitespace becomes one space; the ends are trimmed.
std::string collapseWhitespace(std::string_view text) {
    text = EditorText::trim(text);
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        if (EditorText::whitespaceAt(text, pos)) {
            out += ' ';
            pos = EditorText::skipWhitespace(text, pos);
        } else {
            out += text[pos++];
        }
    }
    return out;
}

// Puts each numbered stanza on its own line: a line end before a number
// followed by a period, a space after the period.
std::string breakBeforeNumbers(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    size_t pos = 0;
    while (pos < text.size()) {
        if (!isDigit(text[pos])) {
            out += text[pos++];
            continue;
        }
        size_t end = pos;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        if (end < text.size() && text[end] == '.') {
            out += '\n';
            out += text.substr(pos, end + 1 - pos);
            out += ' ';
            pos = end + 1;
        } else {
            out += text.substr(pos, end - pos);
            pos = end;
        }
    }
    return out;
}

// Puts a space after every mark that is not followed by whitespace.
std::string spaceAfter(std::string_view text, char mark) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t pos = 0; pos < text.size(); ++pos) {
        out += text[pos];
        if (text[pos] == mark && EditorText::whitespaceAt(text, pos + 1) == 0) out += ' ';
    }
    return out;
}

} // namespace

std::string TextExtraction::extractTextFromGabc(std::string_view gabc) {
    const std::string body = bodyOf(gabc);
    const std::string_view unclefed = std::string_view(body).substr(EditorText::clefLength(body));
    std::string text = breakBeforeNumbers(collapseWhitespace(withoutParenthesised(unclefed)));
    for (const char mark : {',', '.', ':', ';'})
        text = spaceAfter(text, mark);
    return std::string(EditorText::trim(text));
}

} // namespace neumora
