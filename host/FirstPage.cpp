#include "FirstPage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace neumora {

namespace {

constexpr std::string_view textAreaStart = "<textarea id=\"editor\"";
constexpr std::string_view textAreaEnd = "</textarea>";

// The page's layout, as its style sheet sets it (style.css: .main-column,
// .main-inner, .settings-sidebar and the narrow-window rule).
constexpr int sidebarWidth = 320;
constexpr int columnPadding = 15;
constexpr int widestPreview = 1000;
constexpr int narrowLayoutUpTo = 800;

} // namespace

std::optional<std::string> FirstPage::editorText(std::string_view html) {
    const std::size_t start = html.find(textAreaStart);
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t open = html.find('>', start);
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = html.find(textAreaEnd, open);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view raw = html.substr(open + 1, close - open - 1);
    // A line break right after the start tag is not part of the text.
    if (raw.starts_with("\r\n"))
        raw.remove_prefix(2);
    else if (raw.starts_with('\n') || raw.starts_with('\r'))
        raw.remove_prefix(1);

    static constexpr std::array<std::pair<std::string_view, char>, 5> references = {
        {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}}};
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\r') {
            // Line ends are read as "\n", whatever the file has.
            text += '\n';
            if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
        } else if (c == '&') {
            const auto* found =
                std::find_if(references.begin(), references.end(), [&](const auto& reference) {
                    return raw.substr(i).starts_with(reference.first);
                });
            if (found == references.end()) return std::nullopt;
            text += found->second;
            i += found->first.size() - 1;
        } else {
            text += c;
        }
    }
    return text;
}

std::optional<std::string> FirstPage::withDrawing(std::string_view html,
                                                  std::string_view recordJson,
                                                  std::string_view script) {
    const std::size_t at = html.find(marker);
    if (at == std::string_view::npos) return std::nullopt;
    // Inside a script element "<!--" and "</script" change how the rest is
    // read; the page's own script has neither.
    std::string lowered(script);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lowered.find("</script") != std::string::npos || lowered.find("<!--") != std::string::npos)
        return std::nullopt;
    std::string page;
    page.reserve(html.size() + recordJson.size() + script.size() + 100);
    page.append(html.substr(0, at));
    page.append("<script type=\"application/json\" id=\"").append(recordId).append("\">");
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
    return std::min(widestPreview, viewWidth - sidebarWidth - 2 * columnPadding);
}

} // namespace neumora
