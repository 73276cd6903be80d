#pragma once
// The desktop shell: one window with a web view, the application menu, the page
// scheme and the event loop. One backend file per platform implements it.

#include <memory>

#include "app_config.h"
#include "result.h"

namespace velmora {

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens the main window and runs the event loop until the window closes or Quit is chosen.
  virtual Result<Unit> run(const AppConfig& config) = 0;
};

std::unique_ptr<Shell> make_shell();

}  // namespace velmora
