/*
 * Holds one WebKit script reply and its JS context with their own references until answered.
 * resolveJson or reject answers once and release drops both references, after which further
 * answers are ignored.
 */
#include "ScriptReply.h"

namespace neumora {

ScriptReply::ScriptReply(WebKitScriptMessageReply* reply, JSCContext* context)
    : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {
}

ScriptReply::ScriptReply(ScriptReply&& other) noexcept
    : reply_(other.reply_), context_(other.context_) {
    // The moved-from object no longer owns a reply, so its destructor rejects nothing.
    other.reply_ = nullptr;
    other.context_ = nullptr;
}

ScriptReply::~ScriptReply() {
    if (reply_) reject("Nessuna risposta dall'applicazione");
}

void ScriptReply::resolveJson(const std::string& json) {
    if (!reply_) return;
    // The JSON text is parsed in the kept context.
    JSCValue* value = jsc_value_new_from_json(context_, json.c_str());
    webkit_script_message_reply_return_value(reply_, value);
    g_object_unref(value);
    release();
}

void ScriptReply::reject(const std::string& message) {
    if (!reply_) return;
    webkit_script_message_reply_return_error_message(reply_, message.c_str());
    release();
}

void ScriptReply::release() {
    webkit_script_message_reply_unref(reply_);
    g_object_unref(context_);
    reply_ = nullptr;
    context_ = nullptr;
}

} // namespace neumora
