/*
 * Edits the served HTML as plain text, without parsing it. It finds the editor's text area by its
 * exact start tag, reads or replaces its content using only the five plain character references,
 * and brings line ends to "\n". It also splices the first drawing's JSON and script in at a
 * comment marker, and estimates the preview width from the style sheet's constants.
 */
#include "FirstPage.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace neumora {

namespace {

// Matched byte for byte, so a start tag with its attributes written differently is not found.
constexpr std::string_view textAreaStart = "<textarea id=\"editor\"";
constexpr std::string_view textAreaEnd = "</textarea>";

// The page's layout, as its style sheet sets it (style.css: .main-column,
// .main-inner, .settings-sidebar and the narrow-window rule).
constexpr int sidebarWidth = 320;
constexpr int columnPadding = 15;
constexpr int widestPreview = 1000;
constexpr int narrowLayoutUpTo = 800;

// Where the text box's content begins and ends in the page.
std::optional<std::pair<std::size_t, std::size_t>> textAreaContent(std::string_view html) {
    const std::size_t start = html.find(textAreaStart);
    if (start == std::string_view::npos) return std::nullopt;
    // The content starts after the first ">" past the start tag and runs to the first
    // "</textarea>" after that.
    const std::size_t open = html.find('>', start);
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = html.find(textAreaEnd, open);
    if (close == std::string_view::npos) return std::nullopt;
    return std::pair(open + 1, close);
}

std::string withLineFeeds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        // CR LF and a lone CR each become one LF: "a\r\nb\rc" gives "a\nb\nc".
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

} // namespace

std::optional<std::string> FirstPage::editorText(std::string_view html) {
    const auto content = textAreaContent(html);
    if (!content) return std::nullopt;
    std::string_view raw = html.substr(content->first, content->second - content->first);
    // A line break right after the start tag is not part of the text.
    if (raw.starts_with("\r\n"))
        raw.remove_prefix(2);
    else if (raw.starts_with('\n') || raw.starts_with('\r'))
        raw.remove_prefix(1);

    // Any other reference, such as "&#10;" or "&nbsp;", makes the result nullopt instead of a
    // guess.
    static constexpr std::array<std::pair<std::string_view, char>, 5> references = {
        {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}}};
    // Line ends are read as "\n", whatever the page has.
    const std::string lines = withLineFeeds(raw);
    // raw now points into lines, which lives until the function returns.
    raw = lines;
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '&') {
            const auto* found =
                std::find_if(references.begin(), references.end(), [&](const auto& reference) {
                    return raw.substr(i).starts_with(reference.first);
                });
            // A bare "&" that starts none of the five, as in "a & b", also fails.
            if (found == references.end()) return std::nullopt;
            text += found->second;
            // "&amp;" is five bytes: i moves on four here and one more in the loop.
            i += found->first.size() - 1;
        } else {
            text += c;
        }
    }
    return text;
}

std::optional<std::string> FirstPage::withEditorText(std::string_view html, std::string_view text) {
    const auto content = textAreaContent(html);
    if (!content) return std::nullopt;
    std::string page(html.substr(0, content->first));
    // The line break the browser drops after the start tag, so that a text
    // beginning with one keeps it.
    page += '\n';
    // Only "&", "<" and ">" are escaped; quotes need none in element content, and editorText reads
    // them back either way.
    for (const char c : text) {
        if (c == '&')
            page += "&amp;";
        else if (c == '<')
            page += "&lt;";
        else if (c == '>')
            page += "&gt;";
        else
            page += c;
    }
    // Everything from "</textarea>" on is kept as it was.
    page.append(html.substr(content->second));
    return page;
}

std::optional<std::string> FirstPage::fileText(std::string_view bytes) {
    // The byte order mark goes before the checks, so a file that is otherwise UTF-8 passes.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    if (bytes.find('\0') != std::string_view::npos ||
        !g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr))
        return std::nullopt;
    return withLineFeeds(bytes);
}

std::optional<std::string> FirstPage::withDrawing(std::string_view html,
                                                  std::string_view recordJson,
                                                  std::string_view script) {
    // Only the first marker is used, and the marker itself is replaced.
    const std::size_t at = html.find(marker);
    if (at == std::string_view::npos) return std::nullopt;
    // Inside a script element "<!--" and "</script" change how the rest is
    // read; the page's own script has neither.
    std::string lowered(script);
    // A lowered copy, so "</SCRIPT" is caught whatever its case.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lowered.find("</script") != std::string::npos || lowered.find("<!--") != std::string::npos)
        return std::nullopt;
    std::string page;
    // The extra 100 bytes roughly cover the tags and id added around the two texts.
    page.reserve(html.size() + recordJson.size() + script.size() + 100);
    page.append(html.substr(0, at));
    page.append("<script type=\"application/json\" id=\"").append(recordId).append("\">");
    // The record can be rewritten without changing its value, but the script cannot, so the script
    // is refused instead.
    page.append(scriptSafe(recordJson));
    page.append("</script><script>").append(script).append("</script>");
    page.append(html.substr(at + marker.size()));
    return page;
}

std::string FirstPage::scriptSafe(std::string_view json) {
    std::string safe;
    safe.reserve(json.size());
    for (const char c : json) {
        if (c == '<')
            safe += "\\u003c";
        else
            safe += c;
    }
    return safe;
}

std::optional<double> FirstPage::previewWidth(int viewWidth) {
    if (viewWidth <= narrowLayoutUpTo) return std::nullopt;
    // For example, 1280 gives min(1000, 1280 − 320 − 30) = 930, and 1600 gives 1250, capped at
    // 1000.
    return std::min(widestPreview, viewWidth - sidebarWidth - 2 * columnPadding);
}

} // namespace neumora
