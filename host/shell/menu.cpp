#include "menu.h"

#include <array>
#include <span>

#include "dialogs.h"
#include "file_commands.h"
#include "guarded.h"
#include "main_window.h"
#include "page_commands.h"
#include "print.h"
#include "zoom.h"

namespace velmora {
namespace {

using Action = void (*)(MainWindow&);

struct Keys {
  guint key = 0;  // 0: none
  GdkModifierType mods = static_cast<GdkModifierType>(0);
};

// Only Quit, Close Window, Full Screen and zoom take keys; every other key, Control
// combinations included, goes to the page.
enum class KeyUse {
  none,
  take,  // the item takes the key and shows it
  hint,  // the web view's own key, shown beside the item without taking it
};

struct MenuItem {
  const char* label;  // null: a separator
  Action action = nullptr;
  Keys keys{};
  KeyUse use = KeyUse::none;
  std::array<Keys, 2> also{};  // further keys the item takes, not shown
};

struct Menu {
  const char* title;  // null: the program's name
  std::span<const MenuItem> items;
};

constexpr MenuItem kSeparator{nullptr};
constexpr auto kCtrl = GDK_CONTROL_MASK;
constexpr auto kCtrlShift = static_cast<GdkModifierType>(GDK_CONTROL_MASK | GDK_SHIFT_MASK);

void edit(MainWindow& w, const char* command) { webkit_web_view_execute_editing_command(w.view(), command); }

// Each help item opens a page of the program through the page's own command, by topic.
void help(MainWindow& w, const char* topic) {
  call_page_command(w.view(), kShowHelp, {g_variant_new_string(topic)}, &report_unanswered);
}

void show_about(GtkWindow* parent, const AppConfig& config) {
  GtkWidget* about = gtk_about_dialog_new();
  gtk_window_set_transient_for(GTK_WINDOW(about), parent);
  gtk_about_dialog_set_program_name(GTK_ABOUT_DIALOG(about), config.product_name.c_str());
  gtk_about_dialog_set_version(GTK_ABOUT_DIALOG(about), config.version.text().c_str());
  // Given no logo, the dialog shows the default window icon, or GTK's missing-image placeholder
  // where none is set: the program's own picture is always there, installed or not.
  GdkPixbuf* logo = pixbuf_from_rgba(config.about_logo, kAboutLogoSize);
  gtk_about_dialog_set_logo(GTK_ABOUT_DIALOG(about), logo);
  g_object_unref(logo);
  g_signal_connect(about, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(about);
}

void close_window(MainWindow& w) { gtk_window_close(w.window()); }
void iconify(MainWindow& w) { gtk_window_iconify(w.window()); }

constexpr MenuItem kAppItems[] = {
    {"About", [](MainWindow& w) { show_about(w.window(), w.config()); }},
    kSeparator,
    {"Hide", &iconify},
    kSeparator,
    {"Quit", [](MainWindow& w) { w.request_close(); }, {GDK_KEY_q, kCtrl}, KeyUse::take},
};

constexpr MenuItem kFileItems[] = {
    {"Import Word List\u2026", &import_word_list},
    {"Use Built-in Word List", &use_builtin_word_list},
    kSeparator,
    {"Import Text for Practice\u2026", &import_text},
    kSeparator,
    {"Export Progress\u2026", &export_progress},
    {"Class Folder\u2026", &choose_class_folder},
    kSeparator,
    {"Print\u2026", &print_page, {GDK_KEY_p, kCtrl}, KeyUse::take},
    kSeparator,
    {"Close Window", &close_window, {GDK_KEY_w, kCtrl}, KeyUse::take},
};

constexpr MenuItem kEditItems[] = {
    {"Undo", [](MainWindow& w) { edit(w, WEBKIT_EDITING_COMMAND_UNDO); }, {GDK_KEY_z, kCtrl}, KeyUse::hint},
    {"Redo", [](MainWindow& w) { edit(w, WEBKIT_EDITING_COMMAND_REDO); }, {GDK_KEY_z, kCtrlShift}, KeyUse::hint},
    kSeparator,
    {"Cut", [](MainWindow& w) { edit(w, WEBKIT_EDITING_COMMAND_CUT); }, {GDK_KEY_x, kCtrl}, KeyUse::hint},
    {"Copy", [](MainWindow& w) { edit(w, WEBKIT_EDITING_COMMAND_COPY); }, {GDK_KEY_c, kCtrl}, KeyUse::hint},
    {"Paste", [](MainWindow& w) { edit(w, WEBKIT_EDITING_COMMAND_PASTE); }, {GDK_KEY_v, kCtrl}, KeyUse::hint},
    {"Select All", [](MainWindow& w) { edit(w, WEBKIT_EDITING_COMMAND_SELECT_ALL); }, {GDK_KEY_a, kCtrl}, KeyUse::hint},
};

// Ctrl+= is Ctrl with the key that bears "+"; Ctrl+Shift+= types "+" itself.
constexpr MenuItem kViewItems[] = {
    {"Zoom In",
     [](MainWindow& w) { w.set_zoom(zoom_in(w.zoom())); },
     {GDK_KEY_equal, kCtrl},
     KeyUse::take,
     {Keys{GDK_KEY_plus, kCtrlShift}, Keys{GDK_KEY_KP_Add, kCtrl}}},
    {"Zoom Out",
     [](MainWindow& w) { w.set_zoom(zoom_out(w.zoom())); },
     {GDK_KEY_minus, kCtrl},
     KeyUse::take,
     {Keys{GDK_KEY_KP_Subtract, kCtrl}}},
    {"Actual Size",
     [](MainWindow& w) { w.set_zoom(kActualSize); },
     {GDK_KEY_0, kCtrl},
     KeyUse::take,
     {Keys{GDK_KEY_KP_0, kCtrl}}},
    kSeparator,
    {"Toggle Full Screen", [](MainWindow& w) { w.toggle_fullscreen(); }, {GDK_KEY_F11}, KeyUse::take},
};

constexpr MenuItem kWindowItems[] = {
    {"Minimize", &iconify},
    {"Zoom",
     [](MainWindow& w) {
       if (gtk_window_is_maximized(w.window()))
         gtk_window_unmaximize(w.window());
       else
         gtk_window_maximize(w.window());
     }},
    kSeparator,
    {"Close Window", &close_window},
};

// Another help page is another row, and a row in the page's own table (app/frame/helpCommands.ts).
constexpr MenuItem kHelpItems[] = {
    {"Velmora Keyboard Chart", [](MainWindow& w) { help(w, "keyboard-chart"); }},
    {"Word List Format\u2026", [](MainWindow& w) { help(w, "word-list"); }},
    {"Class Progress", [](MainWindow& w) { help(w, "class"); }},
    {"Progress File Format", [](MainWindow& w) { help(w, "progress-file"); }},
    {"Licences and Notices", [](MainWindow& w) { help(w, "notices"); }},
};

constexpr Menu kMenus[] = {
    {nullptr, kAppItems}, {"File", kFileItems},     {"Edit", kEditItems},
    {"View", kViewItems}, {"Window", kWindowItems}, {"Help", kHelpItems},
};

GtkWidget* add_item(GtkWidget* menu, const MenuItem& row, MainWindow& window, GtkAccelGroup* accel) {
  if (row.label == nullptr) {
    GtkWidget* separator = gtk_separator_menu_item_new();
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), separator);
    return separator;
  }
  GtkWidget* item = gtk_menu_item_new_with_label(row.label);
  // The rows are constants, so the pointer outlives the item.
  g_object_set_data(G_OBJECT(item), "velmora-menu-item", const_cast<MenuItem*>(&row));
  g_signal_connect(item, "activate", G_CALLBACK(+[](GtkMenuItem* it, gpointer self) {
                     guarded([&] {
                       const auto* chosen =
                           static_cast<const MenuItem*>(g_object_get_data(G_OBJECT(it), "velmora-menu-item"));
                       chosen->action(*static_cast<MainWindow*>(self));
                       return 0;
                     });
                   }),
                   &window);
  if (row.use == KeyUse::take)
    gtk_widget_add_accelerator(item, "activate", accel, row.keys.key, row.keys.mods, GTK_ACCEL_VISIBLE);
  else if (row.use == KeyUse::hint)
    gtk_accel_label_set_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(item))), row.keys.key, row.keys.mods);
  for (const Keys& keys : row.also) {
    if (keys.key != 0)
      gtk_widget_add_accelerator(item, "activate", accel, keys.key, keys.mods, static_cast<GtkAccelFlags>(0));
  }
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  return item;
}

}  // namespace

GtkWidget* build_menu_bar(MainWindow& window, GtkAccelGroup* accel) {
  GtkWidget* bar = gtk_menu_bar_new();
  for (const Menu& entry : kMenus) {
    const char* title = entry.title ? entry.title : window.config().product_name.c_str();
    GtkWidget* top = gtk_menu_item_new_with_label(title);  // no mnemonics: Alt+letter stays with the page
    GtkWidget* menu = gtk_menu_new();
    gtk_menu_set_accel_group(GTK_MENU(menu), accel);
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
    for (const MenuItem& row : entry.items) add_item(menu, row, window, accel);
  }
  return bar;
}

}  // namespace velmora
