#include "main_window.h"

#include <libsoup/soup.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compat.h"
#include "dialogs.h"
#include "file_commands.h"
#include "guarded.h"
#include "menu.h"
#include "navigation.h"
#include "page_commands.h"
#include "print.h"
#include "store_check.h"
#include "test_hooks.h"

namespace velmora {
namespace {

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

// The page has kCloseWaitMs to store what the learner typed before the window closes all the same.
constexpr guint kCloseWaitMs = 1500;

}  // namespace

MainWindow::MainWindow(const AppConfig& config)
    : config_(config),
      origin_(config.origin()),
      settings_(Settings::file_in(g_get_user_config_dir(), config.identifier)) {}

MainWindow::~MainWindow() {
  if (close_timer_) g_source_remove(close_timer_);
  if (context_) g_object_unref(context_);
}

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

void MainWindow::load_zoom() {
  zoom_ = stored_zoom(settings_.zoom()).value_or(kActualSize);
  webkit_web_view_set_zoom_level(view_, zoom_);
}

void MainWindow::set_zoom(double level) {
  zoom_ = level;
  webkit_web_view_set_zoom_level(view_, level);
  settings_.set_zoom(level);
}

void MainWindow::toggle_fullscreen() {
  if (fullscreen_)
    gtk_window_unfullscreen(GTK_WINDOW(window_));
  else
    gtk_window_fullscreen(GTK_WINDOW(window_));
}

// The page first keeps what the learner typed (its command settles once that is stored), then
// the web view closes, which unloads it. A page that has not done so within kCloseWaitMs is
// closed all the same.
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
  // Closes whether or not the page could store what it held. try_close runs the page's
  // beforeunload; the web view's "close" follows.
  call_page_command(view_, kBeforeClose, {},
                    [](WebKitWebView* view, const PageAnswer&) { webkit_web_view_try_close(view); });
}

void MainWindow::close_now() {
  if (close_timer_) g_source_remove(close_timer_);
  close_timer_ = 0;
  if (window_) gtk_widget_destroy(std::exchange(window_, nullptr));
}

// The window of a web view, for the answers of the page's commands.
constexpr const char* kWindowKey = "velmora-window";
// A page's bridge may come after its load ends (its script loads in parts): asked again this often.
constexpr guint kTellAgainMs = 250;
constexpr int kTellTries = 120;

void MainWindow::tell_stores_set_aside() {
  if (stores_set_aside_ == 0 || !window_ || ++tell_tries_ > kTellTries) return;
  call_page_command(view_, kStoresSetAside, {g_variant_new_int32(stores_set_aside_)},
                    [](WebKitWebView* v, const PageAnswer& answer) {
                      auto* w = static_cast<MainWindow*>(g_object_get_data(G_OBJECT(v), kWindowKey));
                      if (!w) return;
                      if (answer) {
                        w->stores_set_aside_ = 0;
                        return;
                      }
                      g_timeout_add(
                          kTellAgainMs,
                          +[](gpointer self) -> gboolean {
                            guarded([&] {
                              static_cast<MainWindow*>(self)->tell_stores_set_aside();
                              return 0;
                            });
                            return G_SOURCE_REMOVE;
                          },
                          w);
                    });
}

void MainWindow::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  guarded([&] {
    if (event == WEBKIT_LOAD_FINISHED) static_cast<MainWindow*>(self)->tell_stores_set_aside();
    return 0;
  });
}

Result<Unit> MainWindow::open() {
  const WindowSettings& settings = config_.windows.at(0);
  const std::string app_dir = "/" + config_.identifier;
  const std::string data_dir = std::string(g_get_user_data_dir()) + app_dir;
  // Before the web view opens them: a database file cut short or written over would fail on every run.
  stores_set_aside_ = set_aside_damaged_databases(std::filesystem::path(data_dir) / "databases" / "indexeddb");
  WebKitWebsiteDataManager* data =
      webkit_website_data_manager_new("base-data-directory", data_dir.c_str(), "base-cache-directory",
                                      (std::string(g_get_user_cache_dir()) + app_dir).c_str(), nullptr);
  context_ = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data, nullptr));
  g_object_unref(data);
  if (!context_) return Error{"cannot create the web context"};
  compat::register_page_scheme(context_, config_.scheme.c_str());
  webkit_web_context_register_uri_scheme(context_, config_.scheme.c_str(), &MainWindow::on_scheme_request, this,
                                         nullptr);
  save_downloads(context_, *this);
  if (config_.automation_allowed) allow_automation(context_, *this);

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
  GtkWidget* bar = build_menu_bar(*this, accel);
  gtk_box_pack_start(GTK_BOX(box), bar, FALSE, FALSE, 0);

  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "is-controlled-by-automation",
                                       config_.automation_allowed ? TRUE : FALSE, nullptr));
  WebKitSettings* web = webkit_web_view_get_settings(view_);
  webkit_settings_set_enable_javascript(web, TRUE);
  webkit_settings_set_enable_developer_extras(web, settings.developer_tools);
  // A page left during an IndexedDB transaction would sit in the page cache with the
  // transaction pending, blocking the database for the rest of the run. Pages are left
  // by links only, so the cache buys nothing.
  webkit_settings_set_enable_page_cache(web, FALSE);
  if (config_.automation_allowed) record_page_errors(view_);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(&MainWindow::on_decide_policy), this);
  g_signal_connect(view_, "create", G_CALLBACK(&MainWindow::on_create), this);
  g_signal_connect(view_, "scroll-event", G_CALLBACK(&MainWindow::on_scroll), this);
  g_object_set_data(G_OBJECT(view_), kWindowKey, this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(&MainWindow::on_load_changed), this);
  if (config_.automation_allowed) print_pages_to_test_file(view_);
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

}  // namespace velmora
