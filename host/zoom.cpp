#include "zoom.h"

#include <array>
#include <cmath>

namespace velmora {
namespace {

constexpr std::array kSteps{0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0};
// Levels this close are one step: a level read back from text is not exactly the step.
constexpr double kSame = 1e-3;

}  // namespace

double zoom_in(double level) {
  for (double step : kSteps)
    if (step > level + kSame) return step;
  return kSteps.back();
}

double zoom_out(double level) {
  double below = kSteps.front();
  for (double step : kSteps)
    if (step < level - kSame) below = step;
  return below;
}

std::optional<double> stored_zoom(std::optional<double> stored) {
  if (!stored || !std::isfinite(*stored)) return std::nullopt;
  if (*stored < kSteps.front() - kSame || *stored > kSteps.back() + kSame) return std::nullopt;
  return *stored;
}

}  // namespace velmora
