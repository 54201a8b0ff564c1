/*
 * Shows the native open dialog for a GABC file and passes the chosen local path, or empty text, to
 * a callback. run builds the dialog with the GABC filter preselected and stores the callback on
 * the heap as the response handler's data. onResponse takes that copy back, resolves the path and
 * calls the callback once.
 */
#include "OpenDialog.h"

#include <memory>

namespace neumora {

namespace {

using Chosen = std::function<void(const std::string&)>;

void onResponse(GtkNativeDialog* dialog, int response, gpointer data) {
    // Takes back ownership of the callback allocated in run, so it is freed after this single
    // response.
    std::unique_ptr<Chosen> chosen(static_cast<Chosen*>(data));
    std::string path;
    if (response == GTK_RESPONSE_ACCEPT) {
        GFile* file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog));
        char* local = file ? g_file_get_path(file) : nullptr;
        if (local) path = local;
        g_free(local);
        if (file) g_object_unref(file);
    }
    // The dialog is released before the callback runs; path already holds its own copy of the
    // text.
    g_object_unref(dialog);
    (*chosen)(path);
}

GtkFileFilter* filter(const char* name, const char* pattern) {
    GtkFileFilter* made = gtk_file_filter_new();
    gtk_file_filter_set_name(made, name);
    gtk_file_filter_add_pattern(made, pattern);
    return made;
}

} // namespace

void OpenDialog::run(GtkWindow* parent, std::function<void(const std::string& path)> chosen) {
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        "Apri file GABC", parent, GTK_FILE_CHOOSER_ACTION_OPEN, "_Apri", "_Annulla");
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    GtkFileFilter* gabc = filter("File GABC", "*.gabc");
    GtkFileFilter* all = filter("Tutti i file", "*");
    gtk_file_chooser_add_filter(chooser, gabc);
    gtk_file_chooser_add_filter(chooser, all);
    gtk_file_chooser_set_filter(chooser, gabc);
    g_object_unref(gabc);
    g_object_unref(all);
    g_signal_connect(dialog, "response", G_CALLBACK(onResponse), new Chosen(std::move(chosen)));
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

} // namespace neumora
