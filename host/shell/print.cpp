#include "print.h"

#include "guarded.h"
#include "main_window.h"

namespace velmora {
namespace {

// Test builds print without the dialog into the PDF file VELMORA_TEST_PRINT_PDF names, on
// the paper VELMORA_TEST_PRINT_PAPER names (a GTK paper name, A4 by default), so that a test
// can look at what goes on paper. Without it the usual print dialog opens.
gboolean print_to_test_file(WebKitPrintOperation* operation) {
  const char* path = g_getenv("VELMORA_TEST_PRINT_PDF");
  if (path == nullptr || *path == '\0') return FALSE;
  const char* paper = g_getenv("VELMORA_TEST_PRINT_PAPER");
  GError* error = nullptr;
  gchar* uri = g_filename_to_uri(path, nullptr, &error);
  if (uri == nullptr) {
    g_warning("print: %s", error->message);
    g_error_free(error);
    return TRUE;
  }
  GtkPrintSettings* print = gtk_print_settings_new();
  gtk_print_settings_set_printer(print, "Print to File");
  gtk_print_settings_set(print, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  gtk_print_settings_set(print, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  g_free(uri);
  GtkPaperSize* size = gtk_paper_size_new(paper != nullptr && *paper != '\0' ? paper : GTK_PAPER_NAME_A4);
  GtkPageSetup* setup = gtk_page_setup_new();
  gtk_page_setup_set_paper_size_and_default_margins(setup, size);
  gtk_paper_size_free(size);
  webkit_print_operation_set_print_settings(operation, print);
  webkit_print_operation_set_page_setup(operation, setup);
  g_object_unref(print);
  g_object_unref(setup);
  g_signal_connect(operation, "failed", G_CALLBACK(+[](WebKitPrintOperation*, GError* failure, gpointer) {
                     g_warning("print: %s", failure->message);
                   }),
                   nullptr);
  webkit_print_operation_print(operation);
  return TRUE;
}

}  // namespace

void print_page(MainWindow& window) {
  WebKitPrintOperation* operation = webkit_print_operation_new(window.view());
  g_signal_connect(operation, "finished", G_CALLBACK(g_object_unref), nullptr);
  if (!(window.config().automation_allowed && print_to_test_file(operation))) {
    if (webkit_print_operation_run_dialog(operation, window.window()) == WEBKIT_PRINT_OPERATION_RESPONSE_CANCEL)
      g_object_unref(operation);
  }
}

void print_pages_to_test_file(WebKitWebView* view) {
  g_signal_connect(view, "print", G_CALLBACK(+[](WebKitWebView*, WebKitPrintOperation* operation, gpointer) {
                     return guarded([&] { return print_to_test_file(operation); }, FALSE);
                   }),
                   nullptr);
}

}  // namespace velmora
