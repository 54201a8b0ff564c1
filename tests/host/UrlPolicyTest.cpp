#include "UrlPolicy.h"

#include <gtest/gtest.h>

namespace neumora {
namespace {

TEST(UrlPolicy, AcceptsWebMailAndTelephoneAddresses) {
    const std::pair<const char*, const char*> accepted[] = {
        {"https://example.org/", "https://example.org/"},
        {"http://example.org/path?q=1#part", "http://example.org/path?q=1#part"},
        // The scheme in any case.
        {"HTTPS://Example.org/", "https://Example.org/"},
        {"Http://example.org", "http://example.org"},
        {"https://[::1]:8080/x", "https://[::1]:8080/x"},
        {"https://example.org/caf%C3%A9", "https://example.org/caf%C3%A9"},
        {"mailto:someone@example.org", "mailto:someone@example.org"},
        {"MAILTO:someone@example.org?subject=Neumora",
         "mailto:someone@example.org?subject=Neumora"},
        {"mailto:?to=someone@example.org", "mailto:?to=someone@example.org"},
        {"tel:+39-06-1234567", "tel:+39-06-1234567"},
    };
    for (const auto& [url, handedOn] : accepted) {
        EXPECT_EQ(UrlPolicy::openable(url), std::optional<std::string>(handedOn)) << url;
    }
}

// Only the address, recipients, subject and body reach the mail program:
// some honour "attach=" (a local file sent away) and other fields.
TEST(UrlPolicy, MailLinksKeepOnlyTheirAddressAndKnownFields) {
    const std::pair<const char*, const char*> cases[] = {
        {"mailto:a@example.org?attach=/etc/passwd", "mailto:a@example.org"},
        {"mailto:a@example.org?subject=Ciao&attach=%2Fetc%2Fpasswd&body=Testo",
         "mailto:a@example.org?subject=Ciao&body=Testo"},
        {"mailto:a@example.org?%61ttach=/etc/passwd&CC=b@example.org",
         "mailto:a@example.org?CC=b@example.org"},
        {"mailto:a@example.org?bcc=c@example.org&attachment=x&x-header=y#frag",
         "mailto:a@example.org?bcc=c@example.org"},
    };
    for (const auto& [url, handedOn] : cases)
        EXPECT_EQ(UrlPolicy::openable(url), std::optional<std::string>(handedOn)) << url;
    // Nothing left to write to.
    EXPECT_EQ(UrlPolicy::openable("mailto:?attach=/etc/passwd"), std::nullopt);
}

TEST(UrlPolicy, RefusesEverythingElse) {
    const char* refused[] = {
        // Other schemes: local files, code, the host's own pages.
        "file:///tmp/x",
        "FILE:///etc/passwd",
        "javascript:alert(1)",
        "data:text/html,<b>hi</b>",
        "ftp://example.org/",
        "neumora://app/index.html",
        "about:blank",
        "blob:https://example.org/1234",
        "smb://server/share",
        // Not absolute addresses.
        "",
        "/relative/path",
        "relative.html",
        "//example.org/",
        "example.org",
        // A web address without a host; mail or phone with nothing to call.
        "https:",
        "https:example.org",
        "https:///path",
        "http://",
        "mailto:",
        "tel:",
        // White space or control characters, which no browser hands on.
        " https://example.org/",
        "https://example.org/ ",
        "https://exa mple.org/",
        "https://example.org/\nfile:///x",
        "https://example.org/\x7F",
        // Broken percent-encoding.
        "https://example.org/%zz",
    };
    for (const char* url : refused) {
        EXPECT_EQ(UrlPolicy::openable(url), std::nullopt) << "\"" << url << "\"";
    }
}

} // namespace
} // namespace neumora
