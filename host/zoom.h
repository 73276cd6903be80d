#pragma once
// The View menu's zoom: the steps between 80 % and 200 %, and a stored level read back.

#include <optional>

namespace velmora {

inline constexpr double kActualSize = 1.0;

// The next step above (or below) a level; the end steps stay where they are. A level
// between steps (from an older version or a wheel) goes to the neighbouring step.
double zoom_in(double level);
double zoom_out(double level);

// A stored level, or nothing where it is missing, not a number or out of range.
std::optional<double> stored_zoom(std::optional<double> stored);

}  // namespace velmora
