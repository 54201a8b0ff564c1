#pragma once

#include <webkit/webkit.h>

#include <string>

namespace neumora {

// The answer owed to one message of the page: resolves or rejects the
// page's promise exactly once. Replies may come later (a dialog, a launch),
// so it keeps the reply and its script context alive until then. A reply
// dropped unanswered rejects, so the page never waits forever.
class ScriptReply {
public:
    ScriptReply(WebKitScriptMessageReply* reply, JSCContext* context);
    ScriptReply(ScriptReply&& other) noexcept;
    ScriptReply& operator=(ScriptReply&&) = delete;
    ScriptReply(const ScriptReply&) = delete;
    ScriptReply& operator=(const ScriptReply&) = delete;
    ~ScriptReply();

    // Resolves with the value the JSON text describes.
    void resolveJson(const std::string& json);
    // Rejects with a message text.
    void reject(const std::string& message);

private:
    WebKitScriptMessageReply* reply_;
    JSCContext* context_;

    void release();
};

} // namespace neumora
