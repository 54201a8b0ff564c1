/*
 * Answers page dialogs and host questions with modal GTK message dialogs. Each entry point builds
 * one dialog with messageDialog, puts its answer callback in a heap PendingAnswer and calls
 * present, which hands that object to the response handler and tells any observer. onResponse
 * takes it back, calls the answer with whether OK was pressed and then destroys the dialog. For
 * WebKit's own dialogs, show holds a reference to the script dialog until the answer closes it.
 */
#include "ScriptDialogs.h"

#include <memory>

// GtkMessageDialog is the GTK 4.8 way to a modal question; its successor
// (GtkAlertDialog) arrives with 4.10.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

namespace neumora {

namespace {

// answer receives true only for the OK response; entry is set only for a prompt and is read inside
// answer.
struct PendingAnswer {
    std::function<void(bool)> answer;
    GtkEntry* entry = nullptr;
};

GtkDialog* messageDialog(GtkWindow* parent, const std::string& message, bool withCancel) {
    GtkWidget* dialog = gtk_message_dialog_new(
        parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        withCancel ? GTK_MESSAGE_QUESTION : GTK_MESSAGE_INFO, GTK_BUTTONS_NONE, "%s",
        message.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), ScriptDialogs::title);
    // Cancel is added only for questions; OK is always added and made the default, so Enter picks
    // it.
    if (withCancel)
        gtk_dialog_add_button(GTK_DIALOG(dialog), ScriptDialogs::cancelLabel, GTK_RESPONSE_CANCEL);
    gtk_dialog_add_button(GTK_DIALOG(dialog), ScriptDialogs::okLabel, GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    return GTK_DIALOG(dialog);
}

void onResponse(GtkDialog* dialog, int response, gpointer data) {
    std::unique_ptr<PendingAnswer> pending(static_cast<PendingAnswer*>(data));
    // Answered while the dialog still stands: a prompt's entry is read.
    pending->answer(response == GTK_RESPONSE_OK);
    gtk_window_destroy(GTK_WINDOW(dialog));
}

void present(GtkDialog* dialog, std::unique_ptr<PendingAnswer> pending, const std::string& message,
             const ScriptDialogs::Observer& observer) {
    // Ownership of pending moves to the signal's data; onResponse frees it.
    g_signal_connect(dialog, "response", G_CALLBACK(onResponse), pending.release());
    gtk_window_present(GTK_WINDOW(dialog));
    if (observer) observer(dialog, message);
}

} // namespace

void ScriptDialogs::ask(GtkWindow* parent, const std::string& question,
                        std::function<void(bool)> answer, const Observer& observer) {
    auto pending = std::make_unique<PendingAnswer>();
    pending->answer = std::move(answer);
    present(messageDialog(parent, question, true), std::move(pending), question, observer);
}

void ScriptDialogs::tell(GtkWindow* parent, const std::string& message, const Observer& observer) {
    auto pending = std::make_unique<PendingAnswer>();
    // A no-op answer lets tell share onResponse with ask.
    pending->answer = [](bool) {};
    present(messageDialog(parent, message, false), std::move(pending), message, observer);
}

void ScriptDialogs::show(GtkWindow* parent, WebKitScriptDialog* dialog, const Observer& observer) {
    const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
    std::string message = webkit_script_dialog_get_message(dialog);
    // The page's own text for a before-unload question is replaced by a fixed Italian one.
    if (type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM)
        message = "Il testo ha modifiche non salvate, che andranno perse. Lasciare la pagina?";
    const bool withCancel = type != WEBKIT_SCRIPT_DIALOG_ALERT;
    GtkDialog* shown = messageDialog(parent, message, withCancel);

    auto pending = std::make_unique<PendingAnswer>();
    if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) {
        GtkWidget* entry = gtk_entry_new();
        gtk_editable_set_text(GTK_EDITABLE(entry),
                              webkit_script_dialog_prompt_get_default_text(dialog));
        gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
        gtk_box_append(GTK_BOX(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(shown))),
                       entry);
        pending->entry = GTK_ENTRY(entry);
    }
    // WebKit keeps the page waiting until the dialog is closed.
    webkit_script_dialog_ref(dialog);
    GtkEntry* entry = pending->entry;
    // Captures raw dialog and entry pointers, which stay valid because the reference above is held
    // and the response handler calls this before destroying the GTK dialog.
    pending->answer = [dialog, type, entry](bool ok) {
        if (type == WEBKIT_SCRIPT_DIALOG_CONFIRM ||
            type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM)
            webkit_script_dialog_confirm_set_confirmed(dialog, ok);
        if (type == WEBKIT_SCRIPT_DIALOG_PROMPT && ok && entry)
            webkit_script_dialog_prompt_set_text(dialog,
                                                 gtk_editable_get_text(GTK_EDITABLE(entry)));
        // Closing lets the page's script go on; the reference taken above is dropped right after.
        webkit_script_dialog_close(dialog);
        webkit_script_dialog_unref(dialog);
    };
    present(shown, std::move(pending), message, observer);
}

} // namespace neumora

G_GNUC_END_IGNORE_DEPRECATIONS
