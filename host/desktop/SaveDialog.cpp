/*
 * Runs a non-modal native save dialog for bytes the page sends and answers the page's promise
 * through a ScriptReply. run builds the dialog and one filter from the request, then hands a heap
 * PendingSave to the response handler. onResponse takes it back, finish writes the bytes
 * atomically to the chosen local path and resolves or rejects, and the dialog is released last.
 */
#include "SaveDialog.h"

#include "AtomicFile.h"
#include "JsonText.h"

#include <exception>
#include <memory>

namespace neumora {

namespace {

// Lives while the dialog is open; the response handler takes it back.
struct PendingSave {
    GtkFileChooserNative* dialog;
    SaveRequest request;
    ScriptReply reply;
};

// Every branch answers the reply exactly once: cancel resolves saved false, a non-local choice or
// a failed write rejects, and a written file resolves with its path as JSON text.
void finish(PendingSave& pending, int response) {
    if (response != GTK_RESPONSE_ACCEPT) {
        pending.reply.resolveJson("{\"saved\":false}");
        return;
    }
    GFile* file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(pending.dialog));
    char* path = file ? g_file_get_path(file) : nullptr;
    if (file) g_object_unref(file);
    if (!path) {
        pending.reply.reject("La posizione scelta non è un file locale");
        return;
    }
    std::string chosen = path;
    g_free(path);
    try {
        writeFileAtomically(chosen, pending.request.bytes);
        pending.reply.resolveJson("{\"saved\":true,\"path\":" + jsonString(chosen) + "}");
    } catch (const std::exception& error) {
        pending.reply.reject(error.what());
    }
}

void onResponse(GtkNativeDialog* dialog, int response, gpointer data) {
    std::unique_ptr<PendingSave> pending(static_cast<PendingSave*>(data));
    // finish reads the chosen file from pending.dialog, so the dialog is unreferenced only after
    // it has run.
    finish(*pending, response);
    g_object_unref(dialog);
}

GtkFileFilter* filterFor(const SaveRequest& request) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, request.description.c_str());
    // An empty MIME type adds no MIME rule, leaving the filter to its suffixes alone.
    if (!request.mimeType.empty()) gtk_file_filter_add_mime_type(filter, request.mimeType.c_str());
    for (const std::string& extension : request.extensions) {
        gtk_file_filter_add_suffix(filter, extension.c_str());
    }
    return filter;
}

} // namespace

void SaveDialog::run(GtkWindow* parent, SaveRequest request, ScriptReply reply) {
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        "Salva file", parent, GTK_FILE_CHOOSER_ACTION_SAVE, "_Salva", "_Annulla");
    // Not modal: the editor stays usable while the dialog is open.
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), FALSE);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    if (!request.name.empty()) gtk_file_chooser_set_current_name(chooser, request.name.c_str());
    GtkFileFilter* filter = filterFor(request);
    gtk_file_chooser_add_filter(chooser, filter);
    gtk_file_chooser_set_filter(chooser, filter);
    g_object_unref(filter);

    auto* pending = new PendingSave{dialog, std::move(request), std::move(reply)};
    g_signal_connect(dialog, "response", G_CALLBACK(onResponse), pending);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

} // namespace neumora
