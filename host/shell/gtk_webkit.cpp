// GTK 3 + WebKitGTK 4.1 backend of the shell: starts the toolkit and runs the main window
// (main_window.cpp) until it closes. The files of host/shell/ are the only ones that talk to
// GTK and WebKit; every callback from GLib catches everything (guarded.h).

#include <gtk/gtk.h>

#include <memory>

#include "compat.h"
#include "main_window.h"
#include "shell.h"

namespace velmora {
namespace {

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
