#pragma once
// The window's menu bar, built from one table of menus and items (menu.cpp).

#include <gtk/gtk.h>

namespace velmora {

class MainWindow;

// The menu bar, its keys added to `accel`.
GtkWidget* build_menu_bar(MainWindow& window, GtkAccelGroup* accel);

}  // namespace velmora
