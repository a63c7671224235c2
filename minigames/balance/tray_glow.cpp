/*
 * Each frame turns the tray's stored tilt into a rim colour. Update divides the tilt by rotMin and
 * blends white to amber below 1, or amber to pulsing red from there on.
 */
#include "minigames/balance/tray_glow.h"

#include <algorithm>
#include <cmath>

#include "minigames/balance/glass_parent.h"
#include "platform/components/renderers.h"
#include "platform/core/reflect.h"

namespace Balance {
namespace {
constexpr engine::Color kCalm{1, 1, 1, 1};
constexpr engine::Color kWarm{1, 0.72f, 0.25f, 1};
constexpr engine::Color kDanger{1, 0.22f, 0.22f, 1};

engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Eases from 0 to 1 between a and b and stays flat outside them; a must differ from b.
float Smooth(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
}  // namespace

void TrayGlow::Update(float dt) {
  // Without a positive rotMin the division below has no meaning, so the rim keeps its colour.
  if (!tray || !rim || !(tray->rotMin > 0)) return;
  // The tray stopped with the performance: nothing more is at stake.
  if (!tray->enabled()) {
    rim->material.color = kCalm;
    return;
  }
  clock_ += dt;
  const float share = std::fabs(tray->rot) / tray->rotMin;
  if (share < 1) {
    // A tilt of 8 with rotMin 10 is a share of 0.8, about 0.74 of the way to amber.
    rim->material.color = Mix(kCalm, kWarm, Smooth(0.5f, 0.95f, share));
  } else {
    // Past the limit: the next impulse takes a glass.
    const float beat = 0.5f + 0.5f * std::sin(clock_ * 14.0f);
    rim->material.color = Mix(kWarm, kDanger, 0.55f + 0.45f * beat);
  }
}

void TrayGlow::Reflect(engine::TypeBuilder<TrayGlow>& t) {
  t.Field("tray", &TrayGlow::tray).Field("rim", &TrayGlow::rim);
}

}  // namespace Balance
