#pragma once
// Every callback from GLib (signals, the scheme handler, timers, async results) runs its body
// through guarded(): nothing may unwind into GLib.

namespace velmora {

// Runs a callback body; anything it throws becomes `fallback`.
template <typename F>
auto guarded(F&& body, decltype(body()) fallback = {}) noexcept -> decltype(body()) {
  try {
    return body();
  } catch (...) {
    return fallback;
  }
}

}  // namespace velmora
