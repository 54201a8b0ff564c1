#include "TextExtraction.h"

#include "EditorText.h"
#include "core/Ascii.h"
#include "core/Utf.h"
#include "drawing/ChantContext.h"
#include "drawing/FixedTextMeasurer.h"
#include "drawing/MarkupReader.h"
#include "gabc/SyllableTextGroups.h"

namespace neumora {

namespace {

// The body's non-empty lines, trimmed, each followed by one space; the
// header and every "%%" line left out. Without a "%%" line there is no body.
std::string bodyOf(std::string_view gabc) {
    std::string body;
    bool inBody = false;
    for (const std::string_view rawLine : EditorText::splitLines(gabc)) {
        const std::string_view line = EditorText::trim(rawLine);
        if (line == "%%") {
            inBody = true;
        } else if (inBody && !line.empty() && line.front() != '%') {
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
        if (!ascii::isDigit(text[pos])) {
            out += text[pos++];
            continue;
        }
        size_t end = pos;
        while (end < text.size() && ascii::isDigit(text[end]))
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

// The text as the drawing shows it: without the texts over the staff and
// the translations, without markup (its signs and special letters as the
// characters they stand for), without the braces that centre a syllable.
std::string plainText(const std::string& lyrics) {
    const SyllableTextGroups groups = SyllableTextGroups::take(toUtf16(lyrics));
    static const std::shared_ptr<TextMeasurer> measurer = std::make_shared<FixedTextMeasurer>();
    ChantContext ctxt(measurer);
    std::u16string text;
    std::vector<TextSpan> spans;
    MarkupReader(ctxt, false).read(groups.rest, text, spans);
    // A lone sign keeps its character in its run only.
    if (text.empty() && spans.size() == 1) text = spans.front().text;
    std::string out;
    for (const char c : toUtf8(text))
        if (c != '{' && c != '}') out += c;
    return out;
}

} // namespace

std::string TextExtraction::extractTextFromGabc(std::string_view gabc) {
    const std::string body = bodyOf(gabc);
    const std::string_view unclefed = std::string_view(body).substr(EditorText::clefLength(body));
    std::string text =
        breakBeforeNumbers(collapseWhitespace(plainText(withoutParenthesised(unclefed))));
    for (const char mark : {',', '.', ':', ';'})
        text = spaceAfter(text, mark);
    return std::string(EditorText::trim(text));
}

} // namespace neumora
