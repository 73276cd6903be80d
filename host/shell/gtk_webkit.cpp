// GTK 3 + WebKitGTK 4.1 backend of the shell. The only file that talks to GTK and WebKit
// (with compat.cpp); every callback from GLib catches everything.

#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "compat.h"
#include "import_file.h"
#include "navigation.h"
#include "shell.h"
#include "zoom.h"

namespace velmora {
namespace {

// Runs a GLib callback body; nothing may unwind into GLib.
template <typename F>
auto guarded(F&& body, decltype(body()) fallback = {}) noexcept -> decltype(body()) {
  try {
    return body();
  } catch (...) {
    return fallback;
  }
}

// Shows a failure of the host's own in a message box over the window.
void show_failure(GtkWindow* parent, const char* text) {
  GtkWidget* box =
      gtk_message_dialog_new(parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                             GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, "%s", text);
  g_signal_connect(box, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(box);
}

// Ends a script call made with call_async_javascript_function; whether the page answered
// without an error.
bool page_call_finished(GObject* source, GAsyncResult* result) {
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (value) g_object_unref(value);
  if (!error) return true;
  g_error_free(error);
  return false;
}

// Runs one of the page's word list commands (app/frame/wordListCommands.ts). The arguments go
// as a GVariant dictionary, never spliced into the script: file names and contents are the
// user's. A page that has not installed the commands (still loading) earns a message.
void call_page_command(WebKitWebView* view, const char* body, GVariant* arguments) {
  if (arguments) g_variant_ref_sink(arguments);
  webkit_web_view_call_async_javascript_function(
      view, body, -1, arguments, nullptr, nullptr, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer) {
        guarded([&] {
          if (!page_call_finished(source, result)) {
            auto* parent = GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(source)));
            show_failure(parent, "The page could not take the command. Wait until it has loaded and try again.");
          }
          return 0;
        });
      },
      nullptr);
  if (arguments) g_variant_unref(arguments);
}

// Test builds record every page error from before the page's first script, so that a test
// can tell a page that ran from one whose script died while starting or hydrating. Failed
// loads of scripts, style sheets and fonts count too: they reach the window only as it captures.
constexpr const char* kPageErrorRecorder =
    "(function(){var e=window.velmoraPageErrors=[];"
    "addEventListener('error',function(v){var t=v.target;"
    "e.push(t&&t!==window?'failed to load '+(t.src||t.href||t.tagName):v.message+' at "
    "'+v.filename+':'+v.lineno)},true);"
    "addEventListener('unhandledrejection',function(v){e.push('unhandled: '+String(v.reason))});"
    "window.velmoraRefusedNavigations=[]})()";

// Test builds tell the page of every navigation and new window the host refused, so that a
// test can wait for the refusal itself rather than for a time in which nothing happened.
void note_refusal(WebKitWebView* view, const char* kind, const char* uri) {
  GVariantDict args;
  g_variant_dict_init(&args, nullptr);
  g_variant_dict_insert(&args, "kind", "s", kind);
  g_variant_dict_insert(&args, "uri", "s", uri ? uri : "");
  webkit_web_view_call_async_javascript_function(
      view, "var r = window.velmoraRefusedNavigations; if (r) r.push(kind + ' ' + uri);", -1, g_variant_dict_end(&args),
      nullptr, nullptr, nullptr, nullptr, nullptr);
}

void finish_request(WebKitURISchemeRequest* request, Response response) {
  auto* body = new std::vector<std::uint8_t>(std::move(response.body));
  GBytes* bytes = g_bytes_new_with_free_func(
      body->data(), body->size(), [](gpointer p) { delete static_cast<std::vector<std::uint8_t>*>(p); }, body);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* answer =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(answer, static_cast<guint>(response.status),
                                        response.status == 200 ? "OK" : "Internal Server Error");
  webkit_uri_scheme_response_set_content_type(answer, response.content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // The headers replace what set_content_type() recorded, so they carry the type as well.
  soup_message_headers_append(headers, "Content-Type", response.content_type.c_str());
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", response.allow_origin.c_str());
  webkit_uri_scheme_response_set_http_headers(answer, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, answer);
  g_object_unref(answer);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

// A pixbuf over square RGBA pixels linked into the executable; the pixels are not copied.
GdkPixbuf* pixbuf_from_rgba(std::span<const std::uint8_t> rgba, int size) {
  GBytes* bytes = g_bytes_new_static(rgba.data(), rgba.size());
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, size, size, size * 4);
  g_bytes_unref(bytes);
  return pixbuf;
}

// The Help menu: each item opens a page of the program through the page's own command
// (app/frame/helpCommands.ts), by topic. Another help page is another row.
struct HelpItem {
  const char* label;
  const char* topic;
};
constexpr HelpItem kHelpItems[] = {
    {"Velmora Keyboard Chart", "keyboard-chart"},
    {"Word List Format\u2026", "word-list"},
    {"Licences and Notices", "notices"},
};

// What a File menu import opens: the chooser's title, its filter, its size cap, and the page command
// (app/frame/wordListCommands.ts) that takes the chosen file's name, size, bytes and error.
struct ImportChoice {
  const char* title;
  const char* filter_name;
  std::array<const char*, 4> patterns;  // unused places are null
  ImportKind kind;                      // the reader's size cap
  const char* command;
};

// Spreadsheets save tab-separated text (Excel's "Unicode Text" among them) as .txt.
constexpr ImportChoice kWordListImport{
    "Import Word List",
    "Word lists (CSV, TSV, TXT, JSON)",
    {"*.[cC][sS][vV]", "*.[tT][sS][vV]", "*.[tT][xX][tT]", "*.[jJ][sS][oO][nN]"},
    ImportKind::word_list,
    "return window.velmoraImportWordList(name, size, data, error);",
};
constexpr ImportChoice kTextImport{
    "Import Text for Practice",
    "Texts (TXT)",
    {"*.[tT][xX][tT]", nullptr, nullptr, nullptr},
    ImportKind::text,
    "return window.velmoraImportText(name, size, data, error);",
};

class MainWindow {
 public:
  explicit MainWindow(const AppConfig& config) : config_(config), origin_(config.origin()) {}
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow() {
    if (close_timer_) g_source_remove(close_timer_);
    if (context_) g_object_unref(context_);
  }

  Result<Unit> open();

 private:
  GtkWidget* build_menu(GtkWidget* box, GtkAccelGroup* accel);
  void print_page();
  GtkWidget* add_item(GtkWidget* menu, const char* label, void (*action)(MainWindow&));
  void show_about();
  void toggle_fullscreen();
  void set_zoom(double level);
  void load_zoom();
  [[nodiscard]] std::string settings_path() const;
  void choose_file(const ImportChoice& kind);
  void import_file(const ImportChoice& kind, const char* path);
  void request_close();
  void close_now();
  void add_help_item(GtkWidget* menu, const HelpItem& item);

  static void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer self);

  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
  static GtkWidget* on_create(WebKitWebView* view, WebKitNavigationAction* action, gpointer self);
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self);
  static gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self);
  static gboolean on_scroll(GtkWidget*, GdkEventScroll* event, gpointer self);

  const AppConfig& config_;
  std::string origin_;
  WebKitWebContext* context_ = nullptr;  // owned
  GtkWidget* window_ = nullptr;          // owned by GTK's toplevel list until destroyed
  WebKitWebView* view_ = nullptr;        // owned by the window
  bool fullscreen_ = false;
  double zoom_ = kActualSize;
  double scrolled_ = 0;  // smooth wheel movement not yet turned into a zoom step
  bool closing_ = false;
  guint close_timer_ = 0;  // the bound on the page's time to finish
};

void MainWindow::on_scheme_request(WebKitURISchemeRequest* request, gpointer self) {
  auto& w = *static_cast<MainWindow*>(self);
  guarded([&] {
    try {
      finish_request(request, w.config_.assets.answer(webkit_uri_scheme_request_get_uri(request)));
    } catch (const std::exception& e) {
      const std::string text = std::string("internal error: ") + e.what();
      finish_request(request, Response{500, "text/plain", w.origin_, {text.begin(), text.end()}});
    }
    return 0;
  });
}

gboolean MainWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                      gpointer self) {
  auto& w = *static_cast<MainWindow*>(self);
  return guarded(
      [&]() -> gboolean {
        if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
            type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
          return FALSE;
        auto* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        const bool new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
        std::optional<std::string_view> dev;
        if (w.config_.dev_server_url) dev = *w.config_.dev_server_url;
        if (!new_window && uri && navigation_allowed(uri, w.origin_, dev)) return FALSE;
        webkit_policy_decision_ignore(decision);
        if (w.config_.automation_allowed) note_refusal(w.view_, new_window ? "new-window" : "navigation", uri);
        return TRUE;
      },
      TRUE);
}

GtkWidget* MainWindow::on_create(WebKitWebView* view, WebKitNavigationAction* action, gpointer self) {
  // The program has one window. window.open() asks here, without a new-window policy decision.
  guarded([&] {
    if (static_cast<MainWindow*>(self)->config_.automation_allowed)
      note_refusal(view, "new-window", webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
    return 0;
  });
  return nullptr;
}

void MainWindow::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
  guarded([&] {
    auto* info = webkit_application_info_new();
    webkit_application_info_set_name(info, "velmora-typing-tutor");
    const Version& version = static_cast<MainWindow*>(self)->config_.version;
    webkit_application_info_set_version(info, static_cast<guint64>(version.major), static_cast<guint64>(version.minor),
                                        static_cast<guint64>(version.patch));
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view",
                     G_CALLBACK(+[](WebKitAutomationSession*, gpointer s) -> WebKitWebView* {
                       return static_cast<MainWindow*>(s)->view_;
                     }),
                     self);
    return 0;
  });
}

gboolean MainWindow::on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self) {
  static_cast<MainWindow*>(self)->fullscreen_ = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  return FALSE;
}

// Ctrl with the wheel zooms, as in browsers; a touchpad's smooth scrolling takes a whole
// notch of movement per step.
gboolean MainWindow::on_scroll(GtkWidget*, GdkEventScroll* event, gpointer self) {
  if ((event->state & gtk_accelerator_get_default_mod_mask()) != GDK_CONTROL_MASK) return FALSE;
  auto& w = *static_cast<MainWindow*>(self);
  return guarded(
      [&]() -> gboolean {
        double dy = 0;
        if (event->direction == GDK_SCROLL_UP)
          dy = -1;
        else if (event->direction == GDK_SCROLL_DOWN)
          dy = 1;
        else if (event->direction == GDK_SCROLL_SMOOTH)
          dy = event->delta_y;
        w.scrolled_ += dy;
        if (w.scrolled_ <= -1) w.set_zoom(zoom_in(w.zoom_));
        if (w.scrolled_ >= 1) w.set_zoom(zoom_out(w.zoom_));
        if (std::abs(w.scrolled_) >= 1) w.scrolled_ = 0;
        return TRUE;
      },
      TRUE);
}

GtkWidget* MainWindow::add_item(GtkWidget* menu, const char* label, void (*action)(MainWindow&)) {
  GtkWidget* item = gtk_menu_item_new_with_label(label);
  g_object_set_data(G_OBJECT(item), "velmora-action", reinterpret_cast<gpointer>(action));
  g_signal_connect(item, "activate", G_CALLBACK(+[](GtkMenuItem* it, gpointer self) {
                     auto act =
                         reinterpret_cast<void (*)(MainWindow&)>(g_object_get_data(G_OBJECT(it), "velmora-action"));
                     guarded([&] {
                       act(*static_cast<MainWindow*>(self));
                       return 0;
                     });
                   }),
                   this);
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  return item;
}

GtkWidget* MainWindow::build_menu(GtkWidget* box, GtkAccelGroup* accel) {
  GtkWidget* bar = gtk_menu_bar_new();
  const auto submenu = [&](const char* title) {
    GtkWidget* top = gtk_menu_item_new_with_label(title);  // no mnemonics: Alt+letter stays with the page
    GtkWidget* menu = gtk_menu_new();
    gtk_menu_set_accel_group(GTK_MENU(menu), accel);
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
    return menu;
  };
  // Only Quit, Close Window, Full Screen and zoom take keys; every other key, Control
  // combinations included, goes to the page.
  const auto bind = [&](GtkWidget* item, guint key, GdkModifierType mods) {
    gtk_widget_add_accelerator(item, "activate", accel, key, mods, GTK_ACCEL_VISIBLE);
    return item;
  };
  // A second key for an item, not shown beside it.
  const auto also = [&](GtkWidget* item, guint key, GdkModifierType mods) {
    gtk_widget_add_accelerator(item, "activate", accel, key, mods, static_cast<GtkAccelFlags>(0));
  };
  // Shows the web view's own shortcut beside an item without taking the key.
  const auto hint = [](GtkWidget* item, guint key, GdkModifierType mods) {
    gtk_accel_label_set_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(item))), key, mods);
  };

  GtkWidget* app = submenu(config_.product_name.c_str());
  add_item(app, "About", [](MainWindow& w) { w.show_about(); });
  gtk_menu_shell_append(GTK_MENU_SHELL(app), gtk_separator_menu_item_new());
  add_item(app, "Hide", [](MainWindow& w) { gtk_window_iconify(GTK_WINDOW(w.window_)); });
  gtk_menu_shell_append(GTK_MENU_SHELL(app), gtk_separator_menu_item_new());
  bind(add_item(app, "Quit", [](MainWindow& w) { w.request_close(); }), GDK_KEY_q, GDK_CONTROL_MASK);

  GtkWidget* file = submenu("File");
  add_item(file, "Import Word List\u2026", [](MainWindow& w) { w.choose_file(kWordListImport); });
  add_item(file, "Use Built-in Word List",
           [](MainWindow& w) { call_page_command(w.view_, "window.velmoraUseBuiltinWordList();", nullptr); });
  gtk_menu_shell_append(GTK_MENU_SHELL(file), gtk_separator_menu_item_new());
  add_item(file, "Import Text for Practice\u2026", [](MainWindow& w) { w.choose_file(kTextImport); });
  gtk_menu_shell_append(GTK_MENU_SHELL(file), gtk_separator_menu_item_new());
  bind(add_item(file, "Print\u2026", [](MainWindow& w) { w.print_page(); }), GDK_KEY_p, GDK_CONTROL_MASK);
  gtk_menu_shell_append(GTK_MENU_SHELL(file), gtk_separator_menu_item_new());
  bind(add_item(file, "Close Window", [](MainWindow& w) { gtk_window_close(GTK_WINDOW(w.window_)); }), GDK_KEY_w,
       GDK_CONTROL_MASK);

  GtkWidget* editing = submenu("Edit");
  hint(add_item(editing, "Undo",
                [](MainWindow& w) { webkit_web_view_execute_editing_command(w.view_, WEBKIT_EDITING_COMMAND_UNDO); }),
       GDK_KEY_z, GDK_CONTROL_MASK);
  hint(add_item(editing, "Redo",
                [](MainWindow& w) { webkit_web_view_execute_editing_command(w.view_, WEBKIT_EDITING_COMMAND_REDO); }),
       GDK_KEY_z, static_cast<GdkModifierType>(GDK_CONTROL_MASK | GDK_SHIFT_MASK));
  gtk_menu_shell_append(GTK_MENU_SHELL(editing), gtk_separator_menu_item_new());
  hint(add_item(editing, "Cut",
                [](MainWindow& w) { webkit_web_view_execute_editing_command(w.view_, WEBKIT_EDITING_COMMAND_CUT); }),
       GDK_KEY_x, GDK_CONTROL_MASK);
  hint(add_item(editing, "Copy",
                [](MainWindow& w) { webkit_web_view_execute_editing_command(w.view_, WEBKIT_EDITING_COMMAND_COPY); }),
       GDK_KEY_c, GDK_CONTROL_MASK);
  hint(add_item(editing, "Paste",
                [](MainWindow& w) { webkit_web_view_execute_editing_command(w.view_, WEBKIT_EDITING_COMMAND_PASTE); }),
       GDK_KEY_v, GDK_CONTROL_MASK);
  hint(add_item(
           editing, "Select All",
           [](MainWindow& w) { webkit_web_view_execute_editing_command(w.view_, WEBKIT_EDITING_COMMAND_SELECT_ALL); }),
       GDK_KEY_a, GDK_CONTROL_MASK);

  GtkWidget* view = submenu("View");
  // Ctrl+= is Ctrl with the key that bears "+"; Ctrl+Shift+= types "+" itself.
  GtkWidget* in = bind(add_item(view, "Zoom In", [](MainWindow& w) { w.set_zoom(zoom_in(w.zoom_)); }), GDK_KEY_equal,
                       GDK_CONTROL_MASK);
  also(in, GDK_KEY_plus, static_cast<GdkModifierType>(GDK_CONTROL_MASK | GDK_SHIFT_MASK));
  also(in, GDK_KEY_KP_Add, GDK_CONTROL_MASK);
  GtkWidget* out = bind(add_item(view, "Zoom Out", [](MainWindow& w) { w.set_zoom(zoom_out(w.zoom_)); }), GDK_KEY_minus,
                        GDK_CONTROL_MASK);
  also(out, GDK_KEY_KP_Subtract, GDK_CONTROL_MASK);
  GtkWidget* actual =
      bind(add_item(view, "Actual Size", [](MainWindow& w) { w.set_zoom(kActualSize); }), GDK_KEY_0, GDK_CONTROL_MASK);
  also(actual, GDK_KEY_KP_0, GDK_CONTROL_MASK);
  gtk_menu_shell_append(GTK_MENU_SHELL(view), gtk_separator_menu_item_new());
  bind(add_item(view, "Toggle Full Screen", [](MainWindow& w) { w.toggle_fullscreen(); }), GDK_KEY_F11,
       static_cast<GdkModifierType>(0));

  GtkWidget* window = submenu("Window");
  add_item(window, "Minimize", [](MainWindow& w) { gtk_window_iconify(GTK_WINDOW(w.window_)); });
  add_item(window, "Zoom", [](MainWindow& w) {
    if (gtk_window_is_maximized(GTK_WINDOW(w.window_)))
      gtk_window_unmaximize(GTK_WINDOW(w.window_));
    else
      gtk_window_maximize(GTK_WINDOW(w.window_));
  });
  gtk_menu_shell_append(GTK_MENU_SHELL(window), gtk_separator_menu_item_new());
  add_item(window, "Close Window", [](MainWindow& w) { gtk_window_close(GTK_WINDOW(w.window_)); });

  GtkWidget* help = submenu("Help");
  for (const HelpItem& item : kHelpItems) add_help_item(help, item);
  gtk_box_pack_start(GTK_BOX(box), bar, FALSE, FALSE, 0);
  return bar;
}

void MainWindow::add_help_item(GtkWidget* menu, const HelpItem& help) {
  GtkWidget* item = gtk_menu_item_new_with_label(help.label);
  g_object_set_data(G_OBJECT(item), "velmora-help-topic", const_cast<char*>(help.topic));
  g_signal_connect(item, "activate", G_CALLBACK(+[](GtkMenuItem* it, gpointer self) {
                     guarded([&] {
                       const auto* topic =
                           static_cast<const char*>(g_object_get_data(G_OBJECT(it), "velmora-help-topic"));
                       GVariantDict args;
                       g_variant_dict_init(&args, nullptr);
                       g_variant_dict_insert(&args, "topic", "s", topic);
                       call_page_command(static_cast<MainWindow*>(self)->view_, "return window.velmoraShowHelp(topic);",
                                         g_variant_dict_end(&args));
                       return 0;
                     });
                   }),
                   this);
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
}

// A page's download (the help page's "Save Example List…", an object URL: the network process
// cannot fetch the page scheme) goes where the user says, through the desktop's save dialog;
// cancelling the dialog cancels the download, and a failure to write says so.
void MainWindow::on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer self) {
  guarded([&] {
    g_signal_connect(download, "failed", G_CALLBACK(+[](WebKitDownload*, GError* error, gpointer s) {
                       guarded([&] {
                         if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER))
                           return 0;
                         const std::string text = std::string("The file could not be saved: ") + error->message;
                         show_failure(GTK_WINDOW(static_cast<MainWindow*>(s)->window_), text.c_str());
                         return 0;
                       });
                     }),
                     self);
    g_signal_connect(
        download, "decide-destination", G_CALLBACK(+[](WebKitDownload* d, gchar* suggested, gpointer s) -> gboolean {
          return guarded(
              [&]() -> gboolean {
                auto& w = *static_cast<MainWindow*>(s);
                GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
                    "Save Example Word List", GTK_WINDOW(w.window_), GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", "_Cancel");
                gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
                gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), TRUE);
                gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), suggested ? suggested : "word-list.csv");
                g_object_set_data_full(G_OBJECT(chooser), "velmora-download", g_object_ref(d), g_object_unref);
                g_signal_connect(
                    chooser, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, gint response, gpointer) {
                      guarded([&] {
                        auto* pending = WEBKIT_DOWNLOAD(g_object_get_data(G_OBJECT(dialog), "velmora-download"));
                        char* uri = response == GTK_RESPONSE_ACCEPT ? gtk_file_chooser_get_uri(GTK_FILE_CHOOSER(dialog))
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
}

void MainWindow::show_about() {
  GtkWidget* about = gtk_about_dialog_new();
  gtk_window_set_transient_for(GTK_WINDOW(about), GTK_WINDOW(window_));
  gtk_about_dialog_set_program_name(GTK_ABOUT_DIALOG(about), config_.product_name.c_str());
  gtk_about_dialog_set_version(GTK_ABOUT_DIALOG(about), config_.version.text().c_str());
  // Given no logo, the dialog shows the default window icon, or GTK's missing-image placeholder
  // where none is set: the program's own picture is always there, installed or not.
  GdkPixbuf* logo = pixbuf_from_rgba(config_.about_logo, kAboutLogoSize);
  gtk_about_dialog_set_logo(GTK_ABOUT_DIALOG(about), logo);
  g_object_unref(logo);
  g_signal_connect(about, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(about);
}

// The desktop's own file chooser (through the portal where there is one), opened on the
// kind of file the menu item imports.
void MainWindow::choose_file(const ImportChoice& kind) {
  GtkFileChooserNative* chooser =
      gtk_file_chooser_native_new(kind.title, GTK_WINDOW(window_), GTK_FILE_CHOOSER_ACTION_OPEN, "_Import", "_Cancel");
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  GtkFileFilter* files = gtk_file_filter_new();
  gtk_file_filter_set_name(files, kind.filter_name);
  for (const char* pattern : kind.patterns) {
    if (pattern) gtk_file_filter_add_pattern(files, pattern);
  }
  gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), files);  // takes the filter
  GtkFileFilter* all = gtk_file_filter_new();
  gtk_file_filter_set_name(all, "All files");
  gtk_file_filter_add_pattern(all, "*");
  gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), all);
  // The kinds are constants, so the pointer outlives the dialog.
  g_object_set_data(G_OBJECT(chooser), "velmora-import-kind", const_cast<ImportChoice*>(&kind));
  g_signal_connect(chooser, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, gint response, gpointer self) {
                     guarded([&] {
                       if (response == GTK_RESPONSE_ACCEPT) {
                         const auto* chosen = static_cast<const ImportChoice*>(
                             g_object_get_data(G_OBJECT(dialog), "velmora-import-kind"));
                         char* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
                         if (path) static_cast<MainWindow*>(self)->import_file(*chosen, path);
                         g_free(path);
                       }
                       return 0;
                     });
                     g_object_unref(dialog);
                   }),
                   this);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

// Hands the page the file's name, size and bytes (base64, so any bytes travel as a valid
// string); the page checks them and keeps or refuses the file.
void MainWindow::import_file(const ImportChoice& kind, const char* path) {
  char* name = g_filename_display_basename(path);
  const auto file = read_import_file(path, kind.kind);
  char* data = file ? g_base64_encode(file->bytes.data(), file->bytes.size()) : g_strdup("");
  char* error = file ? g_strdup("") : g_utf8_make_valid(file.error().c_str(), -1);
  GVariantDict args;
  g_variant_dict_init(&args, nullptr);
  g_variant_dict_insert(&args, "name", "s", name);
  g_variant_dict_insert(&args, "size", "d", file ? static_cast<double>(file->size) : 0.0);
  g_variant_dict_insert(&args, "data", "s", data);
  g_variant_dict_insert(&args, "error", "s", error);
  call_page_command(view_, kind.command, g_variant_dict_end(&args));
  g_free(error);
  g_free(data);
  g_free(name);
}

// The program's own settings, beside the web view's data: the zoom outlives a run.
std::string MainWindow::settings_path() const {
  return std::string(g_get_user_config_dir()) + "/" + config_.identifier + "/settings.ini";
}

void MainWindow::load_zoom() {
  GKeyFile* file = g_key_file_new();
  std::optional<double> stored;
  if (g_key_file_load_from_file(file, settings_path().c_str(), G_KEY_FILE_NONE, nullptr)) {
    GError* error = nullptr;
    const double level = g_key_file_get_double(file, "View", "Zoom", &error);
    if (error)
      g_error_free(error);
    else
      stored = level;
  }
  g_key_file_free(file);
  zoom_ = stored_zoom(stored).value_or(kActualSize);
  webkit_web_view_set_zoom_level(view_, zoom_);
}

// Sets the zoom and keeps it; a setting that cannot be written leaves the zoom for this run.
void MainWindow::set_zoom(double level) {
  zoom_ = level;
  webkit_web_view_set_zoom_level(view_, level);
  const std::string path = settings_path();
  GKeyFile* file = g_key_file_new();
  g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_KEEP_COMMENTS, nullptr);
  g_key_file_set_double(file, "View", "Zoom", level);
  char* dir = g_path_get_dirname(path.c_str());
  if (g_mkdir_with_parents(dir, 0700) == 0) g_key_file_save_to_file(file, path.c_str(), nullptr);
  g_free(dir);
  g_key_file_free(file);
}

// Quitting and closing go through the page: it first keeps what the learner typed (the
// script below settles once that is stored), then the web view closes, which unloads it.
// A page that has not done so within kCloseWaitMs is closed all the same.
constexpr guint kCloseWaitMs = 1500;
constexpr const char* kPageFinish = "const finish = window.velmoraBeforeClose; if (finish) await finish();";

void MainWindow::request_close() {
  if (closing_) return;
  closing_ = true;
  close_timer_ = g_timeout_add(
      kCloseWaitMs,
      +[](gpointer self) -> gboolean {
        auto& w = *static_cast<MainWindow*>(self);
        w.close_timer_ = 0;
        guarded([&] {
          w.close_now();
          return 0;
        });
        return G_SOURCE_REMOVE;
      },
      this);
  webkit_web_view_call_async_javascript_function(
      view_, kPageFinish, -1, nullptr, nullptr, nullptr, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer) {
        guarded([&] {
          // Closes whether or not the page could store what it held.
          page_call_finished(source, result);
          // Runs the page's beforeunload; the web view's "close" follows.
          webkit_web_view_try_close(WEBKIT_WEB_VIEW(source));
          return 0;
        });
      },
      nullptr);
}

void MainWindow::close_now() {
  if (close_timer_) g_source_remove(close_timer_);
  close_timer_ = 0;
  if (window_) gtk_widget_destroy(std::exchange(window_, nullptr));
}

void MainWindow::toggle_fullscreen() {
  if (fullscreen_)
    gtk_window_unfullscreen(GTK_WINDOW(window_));
  else
    gtk_window_fullscreen(GTK_WINDOW(window_));
}

// Test builds print without the dialog into the PDF file VELMORA_TEST_PRINT_PDF names, on
// the paper VELMORA_TEST_PRINT_PAPER names (a GTK paper name, A4 by default), so that a test
// can look at what goes on paper. Without it the usual print dialog opens.
gboolean print_to_test_file(WebKitWebView*, WebKitPrintOperation* operation, gpointer) {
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

// The page as it goes on paper: the print dialog, or in a test build the test's file.
void MainWindow::print_page() {
  WebKitPrintOperation* operation = webkit_print_operation_new(view_);
  g_signal_connect(operation, "finished", G_CALLBACK(g_object_unref), nullptr);
  if (!(config_.automation_allowed && print_to_test_file(view_, operation, nullptr))) {
    if (webkit_print_operation_run_dialog(operation, GTK_WINDOW(window_)) == WEBKIT_PRINT_OPERATION_RESPONSE_CANCEL)
      g_object_unref(operation);
  }
}

Result<Unit> MainWindow::open() {
  const WindowSettings& settings = config_.windows.at(0);
  const std::string app_dir = "/" + config_.identifier;
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", (std::string(g_get_user_data_dir()) + app_dir).c_str(), "base-cache-directory",
      (std::string(g_get_user_cache_dir()) + app_dir).c_str(), nullptr);
  context_ = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data, nullptr));
  g_object_unref(data);
  if (!context_) return Error{"cannot create the web context"};
  compat::register_page_scheme(context_, config_.scheme.c_str());
  webkit_web_context_register_uri_scheme(context_, config_.scheme.c_str(), &MainWindow::on_scheme_request, this,
                                         nullptr);
  g_signal_connect(context_, "download-started", G_CALLBACK(&MainWindow::on_download_started), this);
  if (config_.automation_allowed) {
    webkit_web_context_set_automation_allowed(context_, TRUE);
    g_signal_connect(context_, "automation-started", G_CALLBACK(&MainWindow::on_automation_started), this);
  }

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window_), settings.title.c_str());
  gtk_window_set_resizable(GTK_WINDOW(window_), settings.resizable);
  gtk_window_set_decorated(GTK_WINDOW(window_), settings.decorations);
  gtk_window_set_deletable(GTK_WINDOW(window_), settings.closable);
  gtk_window_set_accept_focus(GTK_WINDOW(window_), settings.focus);
  GdkPixbuf* icon = pixbuf_from_rgba(config_.window_icon, kIconSize);
  gtk_window_set_icon(GTK_WINDOW(window_), icon);
  g_object_unref(icon);
  g_signal_connect(window_, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  // The window manager's close, and Close Window (gtk_window_close), ask first.
  g_signal_connect(window_, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                     guarded([&] {
                       static_cast<MainWindow*>(self)->request_close();
                       return 0;
                     });
                     return TRUE;
                   }),
                   this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(&MainWindow::on_window_state), this);

  GtkAccelGroup* accel = gtk_accel_group_new();
  gtk_window_add_accel_group(GTK_WINDOW(window_), accel);
  g_object_unref(accel);
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_container_add(GTK_CONTAINER(window_), box);
  GtkWidget* bar = build_menu(box, accel);

  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "is-controlled-by-automation",
                                       config_.automation_allowed ? TRUE : FALSE, nullptr));
  WebKitSettings* web = webkit_web_view_get_settings(view_);
  webkit_settings_set_enable_javascript(web, TRUE);
  webkit_settings_set_enable_developer_extras(web, settings.developer_tools);
  // A page left during an IndexedDB transaction would sit in the page cache with the
  // transaction pending, blocking the database for the rest of the run. Pages are left
  // by links only, so the cache buys nothing.
  webkit_settings_set_enable_page_cache(web, FALSE);
  if (config_.automation_allowed) {
    WebKitUserScript* recorder = webkit_user_script_new(kPageErrorRecorder, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view_), recorder);
    webkit_user_script_unref(recorder);
  }
  g_signal_connect(view_, "decide-policy", G_CALLBACK(&MainWindow::on_decide_policy), this);
  g_signal_connect(view_, "create", G_CALLBACK(&MainWindow::on_create), this);
  g_signal_connect(view_, "scroll-event", G_CALLBACK(&MainWindow::on_scroll), this);
  if (config_.automation_allowed) g_signal_connect(view_, "print", G_CALLBACK(&print_to_test_file), nullptr);
  load_zoom();
  // A page or the automation session closing the view closes the window, and so the program.
  g_signal_connect(view_, "close", G_CALLBACK(+[](WebKitWebView*, gpointer self) {
                     guarded([&] {
                       static_cast<MainWindow*>(self)->close_now();
                       return 0;
                     });
                   }),
                   this);
  gtk_box_pack_start(GTK_BOX(box), GTK_WIDGET(view_), TRUE, TRUE, 0);

  // The inner size is the web view's: add the menu bar's height.
  gtk_widget_show_all(box);
  int bar_height = 0;
  gtk_widget_get_preferred_height(bar, nullptr, &bar_height);
  gtk_window_set_default_size(GTK_WINDOW(window_), static_cast<int>(settings.width),
                              static_cast<int>(settings.height) + bar_height);
  gtk_widget_show(window_);

  const std::string start = config_.dev_server_url ? *config_.dev_server_url : config_.origin() + "/" + settings.page;
  webkit_web_view_load_uri(view_, start.c_str());
  return Unit{};
}

class GtkWebKitShell final : public Shell {
 public:
  Result<Unit> run(const AppConfig& config) override {
    compat::prepare_environment();
    // Names the program to the desktop (window class, desktop entry) without reading argv.
    g_set_prgname(config.identifier.c_str());
    g_set_application_name(config.windows.at(0).title.c_str());
    if (!gtk_init_check(nullptr, nullptr)) return Error{"cannot open a display"};
    MainWindow window(config);
    auto opened = window.open();
    if (!opened) return opened;
    gtk_main();
    return Unit{};
  }
};

}  // namespace

std::unique_ptr<Shell> make_shell() { return std::make_unique<GtkWebKitShell>(); }

}  // namespace velmora
