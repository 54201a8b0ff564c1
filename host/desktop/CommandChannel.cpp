/*
 * Receives the page's script messages on one named handler and answers each through a ScriptReply.
 * onMessage catches exceptions and passes each message to dispatch. dispatch refuses anything
 * unless the view shows the host's own scheme, then reads the "command" string and calls the
 * matching member from a fixed table. Handlers read typed properties with the helpers below and
 * either reject with an Italian message or resolve with JSON text. writeGabc only writes paths
 * that openGabc or startFile first recorded in userFiles_, and firstDrawing answers once while
 * firstDrawingAsked_ stays set.
 */
#include "CommandChannel.h"

#include "AtomicFile.h"
#include "Base64.h"
#include "Greeting.h"
#include "HostConfig.h"
#include "JsonText.h"
#include "OpenDialog.h"
#include "SaveDialog.h"
#include "UrlPolicy.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace neumora {

namespace {

// The message's property `name` when it is a string.
std::optional<std::string> stringProperty(JSCValue* object, const char* name) {
    // A value that is not a string leaves the result empty, and the reference taken here is
    // dropped either way.
    JSCValue* value = jsc_value_object_get_property(object, name);
    std::optional<std::string> text;
    if (value && jsc_value_is_string(value)) {
        char* chars = jsc_value_to_string(value);
        text = chars;
        g_free(chars);
    }
    if (value) g_object_unref(value);
    return text;
}

// The message's property `name` when it is an array of strings.
std::optional<std::vector<std::string>> stringListProperty(JSCValue* object, const char* name) {
    JSCValue* array = jsc_value_object_get_property(object, name);
    if (!array) return std::nullopt;
    // An empty array gives an empty vector, not nullopt; only a non-array or a non-string item
    // gives nullopt.
    std::optional<std::vector<std::string>> list;
    if (jsc_value_is_array(array)) {
        list.emplace();
        JSCValue* length = jsc_value_object_get_property(array, "length");
        int count = jsc_value_to_int32(length);
        g_object_unref(length);
        // Resetting `list` on a non-string item also ends the loop, so ["a", 2, "b"] yields
        // nullopt rather than ["a"].
        for (int i = 0; i < count && list; ++i) {
            JSCValue* item = jsc_value_object_get_property_at_index(array, static_cast<guint>(i));
            if (jsc_value_is_string(item)) {
                char* chars = jsc_value_to_string(item);
                list->push_back(chars);
                g_free(chars);
            } else {
                list.reset();
            }
            g_object_unref(item);
        }
    }
    g_object_unref(array);
    return list;
}

// The message's property `name` when it is a number.
std::optional<double> numberProperty(JSCValue* object, const char* name) {
    JSCValue* value = jsc_value_object_get_property(object, name);
    std::optional<double> number;
    if (value && jsc_value_is_number(value)) number = jsc_value_to_double(value);
    if (value) g_object_unref(value);
    return number;
}

// The text goes back to the page as the rejection, naming the command and the first argument found
// missing.
std::string missing(const char* command, const char* argument) {
    return std::string("Argomento mancante o non valido per ") + command + ": " + argument;
}

void openWithSystem(GtkWindow* window, const std::string& url, ScriptReply reply) {
    // The reply moves to the heap because the callback runs after this call returns; the callback
    // takes it back into a unique_ptr, so it is freed once on either outcome.
    auto* pending = new ScriptReply(std::move(reply));
    gtk_show_uri_full(
        window, url.c_str(), GDK_CURRENT_TIME, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<ScriptReply> owed(static_cast<ScriptReply*>(data));
            GError* error = nullptr;
            // Success resolves with JSON true; a failure rejects with GLib's message, or a fixed
            // one when no GError was set.
            if (gtk_show_uri_full_finish(GTK_WINDOW(source), result, &error)) {
                owed->resolveJson("true");
            } else {
                owed->reject(error ? error->message : "Impossibile aprire l'indirizzo");
                g_clear_error(&error);
            }
        },
        pending);
}

} // namespace

// The manager is referenced so it still exists when the destructor unregisters. The default opener
// captures this and uses window_ as the dialog's parent.
CommandChannel::CommandChannel(WebKitUserContentManager* manager, WebKitWebView* view,
                               GtkWindow* window)
    : manager_(WEBKIT_USER_CONTENT_MANAGER(g_object_ref(manager))), view_(view), window_(window),
      urlOpener_([this](const std::string& url, ScriptReply reply) {
          openWithSystem(window_, url, std::move(reply));
      }) {
    // Connected before the name is registered, so no message slips by.
    handler_ = g_signal_connect(manager_, "script-message-with-reply-received::neumora",
                                G_CALLBACK(onMessage), this);
    webkit_user_content_manager_register_script_message_handler_with_reply(manager_, name, nullptr);
}

// Runs the constructor's steps in reverse: unregister the name, disconnect the handler, then drop
// the reference taken on the manager.
CommandChannel::~CommandChannel() {
    webkit_user_content_manager_unregister_script_message_handler(manager_, name, nullptr);
    g_signal_handler_disconnect(manager_, handler_);
    g_object_unref(manager_);
}

gboolean CommandChannel::onMessage(WebKitUserContentManager*, JSCValue* message,
                                   WebKitScriptMessageReply* reply, gpointer self) {
    // Returning TRUE claims the reply in every case, whether dispatch answered it now or moved it
    // into a handler that answers later.
    auto* channel = static_cast<CommandChannel*>(self);
    // An exception must not unwind through the toolkit's signal emission
    // (that ends the process without a word). A reply left unanswered by it
    // rejects the page's promise when it is destroyed.
    try {
        channel->dispatch(message, ScriptReply(reply, jsc_value_get_context(message)));
    } catch (const std::exception& error) {
        g_warning("Neumora: comando non eseguito: %s", error.what());
    }
    return TRUE;
}

// A view with no URI yet counts as foreign. The colon in the prefix keeps a scheme whose name only
// starts with the host's from passing.
bool CommandChannel::fromOwnPage() const {
    // A page the window navigated to elsewhere must not save files or open
    // programs through the host.
    const char* uri = webkit_web_view_get_uri(view_);
    if (!uri) return false;
    std::string prefix = std::string(MainWindowSettings::scheme) + ":";
    return g_str_has_prefix(uri, prefix.c_str());
}

// The origin check comes first, so a foreign page gets the same refusal whatever it sends.
void CommandChannel::dispatch(JSCValue* message, ScriptReply reply) {
    if (!fromOwnPage()) {
        reply.reject("Comando non consentito da questa pagina");
        return;
    }
    if (!jsc_value_is_object(message)) {
        reply.reject("Messaggio non valido");
        return;
    }
    std::optional<std::string> command = stringProperty(message, "command");
    if (!command) {
        reply.reject("Messaggio senza comando");
        return;
    }
    // The commands the page may send, each with its handler.
    using Handler = void (CommandChannel::*)(JSCValue*, ScriptReply);
    // A linear search over ten entries; a name that matches none is rejected with the command
    // echoed back.
    static constexpr std::pair<std::string_view, Handler> handlers[] = {
        {"saveFile", &CommandChannel::saveFile},
        {"copyText", &CommandChannel::copyText},
        {"openUrl", &CommandChannel::openUrl},
        {"greet", &CommandChannel::greet},
        {"startFile", &CommandChannel::startFile},
        {"openGabc", &CommandChannel::openGabc},
        {"writeGabc", &CommandChannel::writeGabc},
        {"keepRecovery", &CommandChannel::keepRecovery},
        {"readRecovery", &CommandChannel::readRecovery},
        {"firstDrawing", &CommandChannel::firstDrawing},
    };
    for (const auto& [name, handler] : handlers) {
        if (*command == name) {
            (this->*handler)(message, std::move(reply));
            return;
        }
    }
    reply.reject("Comando sconosciuto: " + *command);
}

// The required arguments are checked in this order, so the rejection names the first one that is
// missing. The description and MIME type are optional and default to empty.
void CommandChannel::saveFile(JSCValue* message, ScriptReply reply) {
    std::optional<std::string> name = stringProperty(message, "name");
    std::optional<std::string> base64 = stringProperty(message, "base64");
    std::optional<std::vector<std::string>> extensions = stringListProperty(message, "extensions");
    if (!name) return reply.reject(missing("saveFile", "name"));
    if (!base64) return reply.reject(missing("saveFile", "base64"));
    if (!extensions) return reply.reject(missing("saveFile", "extensions"));
    std::optional<std::string> bytes = decodeBase64(*base64);
    if (!bytes) return reply.reject("Dati del file non validi (base64)");

    SaveRequest request{std::move(*bytes), std::move(*name),
                        stringProperty(message, "description").value_or(""),
                        stringProperty(message, "mimeType").value_or(""), std::move(*extensions)};
    // When fileSaver_ is set, it takes the request in place of the save dialog.
    if (fileSaver_) return fileSaver_(std::move(request), std::move(reply));
    SaveDialog::run(window_, std::move(request), std::move(reply));
}

void CommandChannel::copyText(JSCValue* message, ScriptReply reply) {
    std::optional<std::string> text = stringProperty(message, "text");
    if (!text) return reply.reject(missing("copyText", "text"));
    // The text goes on the view's clipboard, and the reply resolves true at once without waiting
    // on the clipboard.
    GdkClipboard* clipboard = gtk_widget_get_clipboard(GTK_WIDGET(view_));
    gdk_clipboard_set_text(clipboard, text->c_str());
    reply.resolveJson("true");
}

void CommandChannel::openUrl(JSCValue* message, ScriptReply reply) {
    std::optional<std::string> url = stringProperty(message, "url");
    if (!url) return reply.reject(missing("openUrl", "url"));
    // The address handed on is the policy's rewritten one. A mailto carrying "attach=..." is
    // therefore opened without that field, while a refusal echoes the page's original text.
    std::optional<std::string> accepted = UrlPolicy::openable(*url);
    if (!accepted) return reply.reject("Indirizzo non consentito: " + *url);
    urlOpener_(*accepted, std::move(reply));
}

void CommandChannel::greet(JSCValue* message, ScriptReply reply) {
    std::optional<std::string> name = stringProperty(message, "name");
    if (!name) return reply.reject(missing("greet", "name"));
    // jsonString quotes the greeting, so the page receives a JSON string.
    reply.resolveJson(jsonString(greetingFor(*name)));
}

void CommandChannel::openGabc(JSCValue*, ScriptReply reply) {
    // The reply is shared so that the dialog's callback can hold it. An empty path means no file
    // was chosen and answers {"opened":false}.
    auto pending = std::make_shared<ScriptReply>(std::move(reply));
    OpenDialog::run(window_, [this, pending](const std::string& path) {
        if (path.empty()) return pending->resolveJson("{\"opened\":false}");
        try {
            std::string json = UserFile::read(path).json();
            // The path is allowed for writeGabc only after the read succeeded; a file that fails
            // to read stays unwritable.
            userFiles_.allowWriting(path);
            pending->resolveJson(json);
        } catch (const std::exception& error) {
            pending->reject(error.what());
        }
    });
}

void CommandChannel::startFile(JSCValue*, ScriptReply reply) {
    // std::exchange empties startFile_, so the start file is read at most once. Any later call, or
    // a call after a failed read, answers {"opened":false}.
    const std::string path = std::exchange(startFile_, std::string());
    if (path.empty()) return reply.resolveJson("{\"opened\":false}");
    try {
        std::string json = UserFile::read(path).json();
        userFiles_.allowWriting(path);
        reply.resolveJson(json);
    } catch (const std::exception& error) {
        reply.reject(error.what());
    }
}

void CommandChannel::writeGabc(JSCValue* message, ScriptReply reply) {
    std::optional<std::string> path = stringProperty(message, "path");
    std::optional<std::string> base64 = stringProperty(message, "base64");
    if (!path) return reply.reject(missing("writeGabc", "path"));
    if (!base64) return reply.reject(missing("writeGabc", "base64"));
    // The page names the place, but only a file the user opened here may be
    // written: a page fault must not turn into writing anywhere on disk.
    if (!userFiles_.mayWrite(*path))
        return reply.reject("File non aperto dall'utente: «" + *path + "»");
    std::optional<std::string> bytes = decodeBase64(*base64);
    if (!bytes) return reply.reject("Dati del file non validi (base64)");
    try {
        // Any failure from writeFileAtomically turns into a rejection carrying its message.
        writeFileAtomically(*path, *bytes);
        reply.resolveJson("{\"saved\":true}");
    } catch (const std::exception& error) {
        reply.reject(error.what());
    }
}

void CommandChannel::keepRecovery(JSCValue* message, ScriptReply reply) {
    std::optional<std::string> json = stringProperty(message, "json");
    if (!json) return reply.reject(missing("keepRecovery", "json"));
    // The JSON is stored as the page sent it; nothing here parses it.
    recovery_.keep(std::move(*json));
    reply.resolveJson("true");
}

void CommandChannel::readRecovery(JSCValue*, ScriptReply reply) {
    // Whatever recovery_ holds comes back quoted as a string under "json", so the page parses it
    // itself.
    reply.resolveJson("{\"json\":" + jsonString(recovery_.read()) + "}");
}

// Only the page's first drawing, and only once per page load: the drawing
// of everything the user types is the page's own engine's, in the page's
// process.
void CommandChannel::firstDrawing(JSCValue* message, ScriptReply reply) {
    // The availability check comes before the flag, so a host without the native drawing never
    // uses up the single turn.
    if (!nativeDrawing_) return reply.reject("Disegno del programma non disponibile");
    // The flag is set before the arguments are checked, so a malformed request also uses up the
    // one drawing, and a retry is refused.
    if (std::exchange(firstDrawingAsked_, true))
        return reply.reject("Il primo disegno è già stato dato");
    std::optional<std::string> text = stringProperty(message, "text");
    std::optional<std::string> settings = stringProperty(message, "settings");
    std::optional<double> width = numberProperty(message, "width");
    if (!text) return reply.reject(missing("firstDrawing", "text"));
    if (!settings) return reply.reject(missing("firstDrawing", "settings"));
    if (!width) return reply.reject(missing("firstDrawing", "width"));
    JSCValue* dark = jsc_value_object_get_property(message, "dark");
    // A missing or non-boolean "dark" reads as the light scheme.
    const bool darkMode = dark && jsc_value_is_boolean(dark) && jsc_value_to_boolean(dark);
    if (dark) g_object_unref(dark);
    try {
        // renderJson throws for text longer than longestText or settings that are not a JSON
        // object; the catch turns either case into a rejection.
        reply.resolveJson(nativeDrawing_->renderJson(*text, *settings, *width, darkMode));
    } catch (const std::exception& error) {
        reply.reject(error.what());
    }
}

} // namespace neumora
