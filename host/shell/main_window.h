#pragma once
// The program's one window: the web view in it, the page scheme it loads from, the navigation
// rule, the wheel zoom and the close protocol. The menus, the file commands, printing and the
// test hooks act on it from their own files.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "app_config.h"
#include "result.h"
#include "settings.h"
#include "zoom.h"

namespace velmora {

class MainWindow {
 public:
  explicit MainWindow(const AppConfig& config);
  // Owns the web context and a timer, and hands `this` to GLib: neither copied nor moved.
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  MainWindow(MainWindow&&) = delete;
  MainWindow& operator=(MainWindow&&) = delete;
  ~MainWindow();

  Result<Unit> open();

  [[nodiscard]] const AppConfig& config() const { return config_; }
  [[nodiscard]] GtkWindow* window() const { return GTK_WINDOW(window_); }
  [[nodiscard]] WebKitWebView* view() const { return view_; }

  [[nodiscard]] double zoom() const { return zoom_; }
  // Sets the zoom and keeps it; a setting that cannot be written leaves the zoom for this run.
  void set_zoom(double level);
  void toggle_fullscreen();
  // Quitting and closing go through the page first (see main_window.cpp).
  void request_close();

 private:
  void load_zoom();
  void close_now();

  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
  static GtkWidget* on_create(WebKitWebView* view, WebKitNavigationAction* action, gpointer self);
  static gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self);
  static gboolean on_scroll(GtkWidget*, GdkEventScroll* event, gpointer self);
  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  // Tells the page of the databases set aside at start, until one takes it.
  void tell_stores_set_aside();

  const AppConfig& config_;
  std::string origin_;
  Settings settings_;
  WebKitWebContext* context_ = nullptr;  // owned
  GtkWidget* window_ = nullptr;          // owned by GTK's toplevel list until destroyed
  WebKitWebView* view_ = nullptr;        // owned by the window
  bool fullscreen_ = false;
  double zoom_ = kActualSize;
  double scrolled_ = 0;  // smooth wheel movement not yet turned into a zoom step
  bool closing_ = false;
  guint close_timer_ = 0;     // the bound on the page's time to finish
  int stores_set_aside_ = 0;  // damaged databases moved aside at start, not yet told to a page
  int tell_tries_ = 0;
};

}  // namespace velmora
