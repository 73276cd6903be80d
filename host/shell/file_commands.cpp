#include "file_commands.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "class_folder.h"
#include "dialogs.h"
#include "guarded.h"
#include "import_file.h"
#include "main_window.h"
#include "page_commands.h"

namespace velmora {
namespace {

// What an import opens: the chooser's title and filter, the size cap of its kind, and the page
// command that takes the chosen file.
struct ImportChoice {
  const char* title;
  const char* filter_name;
  std::array<const char*, 6> patterns;  // unused places are null
  ImportKind kind;
  const PageCommand<4>& command;
};

// Workbooks as the spreadsheet keeps them, or what it exports: spreadsheets save tab-separated
// text (Excel's "Unicode Text" among them) as .txt.
constexpr ImportChoice kWordListImport{
    "Import Word List",
    "Word lists (XLSX, ODS, CSV, TSV, TXT, JSON)",
    {"*.[xX][lL][sS][xX]", "*.[oO][dD][sS]", "*.[cC][sS][vV]", "*.[tT][sS][vV]", "*.[tT][xX][tT]",
     "*.[jJ][sS][oO][nN]"},
    ImportKind::word_list,
    kImportWordList,
};
constexpr ImportChoice kTextImport{
    "Import Text for Practice",
    "Texts (DOCX, ODT, TXT)",
    {"*.[dD][oO][cC][xX]", "*.[oO][dD][tT]", "*.[tT][xX][tT]", nullptr, nullptr, nullptr},
    ImportKind::text,
    kImportText,
};

// Hands the page the file's name, size and bytes (base64, so any bytes travel as a valid
// string); the page checks them and keeps or refuses the file.
void import_file(MainWindow& window, const ImportChoice& choice, const char* path) {
  char* name = g_filename_display_basename(path);
  const auto file = read_import_file(path, choice.kind);
  char* data = file ? g_base64_encode(file->bytes.data(), file->bytes.size()) : g_strdup("");
  char* error = file ? g_strdup("") : g_utf8_make_valid(file.error().c_str(), -1);
  call_page_command(window.view(), choice.command,
                    {g_variant_new_string(name), g_variant_new_double(file ? static_cast<double>(file->size) : 0.0),
                     g_variant_new_string(data), g_variant_new_string(error)},
                    &report_unanswered);
  g_free(error);
  g_free(data);
  g_free(name);
}

// The desktop's own file chooser (through the portal where there is one), opened on the
// kind of file the menu item imports.
void choose_file(MainWindow& window, const ImportChoice& choice) {
  GtkFileChooserNative* chooser =
      gtk_file_chooser_native_new(choice.title, window.window(), GTK_FILE_CHOOSER_ACTION_OPEN, "_Import", "_Cancel");
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  GtkFileFilter* files = gtk_file_filter_new();
  gtk_file_filter_set_name(files, choice.filter_name);
  for (const char* pattern : choice.patterns) {
    if (pattern) gtk_file_filter_add_pattern(files, pattern);
  }
  gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), files);  // takes the filter
  GtkFileFilter* all = gtk_file_filter_new();
  gtk_file_filter_set_name(all, "All files");
  gtk_file_filter_add_pattern(all, "*");
  gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), all);
  // The choices are constants, so the pointer outlives the dialog.
  g_object_set_data(G_OBJECT(chooser), "velmora-import-choice", const_cast<ImportChoice*>(&choice));
  g_signal_connect(chooser, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, gint response, gpointer self) {
                     guarded([&] {
                       if (response == GTK_RESPONSE_ACCEPT) {
                         const auto* chosen = static_cast<const ImportChoice*>(
                             g_object_get_data(G_OBJECT(dialog), "velmora-import-choice"));
                         char* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
                         if (path) import_file(*static_cast<MainWindow*>(self), *chosen, path);
                         g_free(path);
                       }
                       return 0;
                     });
                     g_object_unref(dialog);
                   }),
                   &window);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

}  // namespace

void import_word_list(MainWindow& window) { choose_file(window, kWordListImport); }

void import_text(MainWindow& window) { choose_file(window, kTextImport); }

void use_builtin_word_list(MainWindow& window) {
  call_page_command(window.view(), kUseBuiltinWordList, {}, &report_unanswered);
}

void export_progress(MainWindow& window) { call_page_command(window.view(), kExportProgress, {}, &report_unanswered); }

void choose_class_folder(MainWindow& window) {
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
      "Class Folder", window.window(), GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Choose", "_Cancel");
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  // On the folder in use, or the home folder: "Recent" holds no folders to choose.
  const auto folder = window.class_folder().state().folder;
  gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), folder ? folder->c_str() : g_get_home_dir());
  g_signal_connect(chooser, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, gint response, gpointer self) {
                     guarded([&] {
                       char* path = response == GTK_RESPONSE_ACCEPT
                                        ? gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))
                                        : nullptr;
                       if (path) {
                         auto& w = *static_cast<MainWindow*>(self);
                         const std::filesystem::path folder(path);
                         if (!w.settings().set_class_folder(folder))
                           show_failure(w.window(),
                                        "The class folder could not be kept in the settings: it is used "
                                        "until the program closes.");
                         w.class_folder().set_folder(folder);
                         call_page_command(w.view(), kClassFolderChosen, {}, &report_unanswered);
                       }
                       g_free(path);
                       return 0;
                     });
                     g_object_unref(dialog);
                   }),
                   &window);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

namespace {

// The save dialog's title, by what the page downloads.
const char* save_title(const char* suggested) {
  const std::string_view name = suggested ? suggested : "";
  if (name.ends_with(kProgressFileSuffix)) return "Export Progress";
  if (name.starts_with("Class Progress ") && name.ends_with(".csv")) return "Export Class Progress";
  return "Save Example Word List";
}

}  // namespace

// What a page downloads (the help page's "Save Example List…", an exported progress file, the
// class page's spreadsheet) is an object URL (the network process cannot fetch the page
// scheme). Cancelling the dialog cancels the download, and a failure to write says so.
void save_downloads(WebKitWebContext* context, MainWindow& window) {
  g_signal_connect(
      context, "download-started", G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* download, gpointer self) {
        guarded([&] {
          g_signal_connect(
              download, "failed", G_CALLBACK(+[](WebKitDownload*, GError* error, gpointer s) {
                guarded([&] {
                  if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER)) return 0;
                  const std::string text = std::string("The file could not be saved: ") + error->message;
                  show_failure(static_cast<MainWindow*>(s)->window(), text.c_str());
                  return 0;
                });
              }),
              self);
          g_signal_connect(
              download, "decide-destination",
              G_CALLBACK(+[](WebKitDownload* d, gchar* suggested, gpointer s) -> gboolean {
                return guarded(
                    [&]() -> gboolean {
                      auto& w = *static_cast<MainWindow*>(s);
                      GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
                          save_title(suggested), w.window(), GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", "_Cancel");
                      gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
                      gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), TRUE);
                      gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser),
                                                        suggested ? suggested : "word-list.csv");
                      g_object_set_data_full(G_OBJECT(chooser), "velmora-download", g_object_ref(d), g_object_unref);
                      g_signal_connect(
                          chooser, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, gint response, gpointer) {
                            guarded([&] {
                              auto* pending = WEBKIT_DOWNLOAD(g_object_get_data(G_OBJECT(dialog), "velmora-download"));
                              char* uri = response == GTK_RESPONSE_ACCEPT
                                              ? gtk_file_chooser_get_uri(GTK_FILE_CHOOSER(dialog))
                                              : nullptr;
                              if (uri) {
                                webkit_download_set_allow_overwrite(pending, TRUE);
                                webkit_download_set_destination(pending, uri);
                              } else {
                                webkit_download_cancel(pending);
                              }
                              g_free(uri);
                              return 0;
                            });
                            g_object_unref(dialog);
                          }),
                          nullptr);
                      gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
                      return TRUE;  // the destination follows from the dialog
                    },
                    FALSE);
              }),
              self);
          return 0;
        });
      }),
      &window);
}

}  // namespace velmora
