/*
 * Plays the act by dragging the board as a finger would. Step notices a new marker, waits out the
 * reaction time, then asks WantedTurn once how far to turn and keeps the result as a goal angle.
 * The steps after that drag the finger until the spinner's measured angle is close to the goal.
 * WantedTurn compares markers with the figure in the spinner's own plane, where FigureOf has
 * reduced the colliders to discs.
 */
#include "minigames/knife/knife_bot.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "minigames/knife/game_manager.h"
#include "minigames/knife/knife_prefab.h"
#include "minigames/knife/mouse_control.h"
#include "minigames/knife/target.h"
#include "platform/core/engine.h"
#include "platform/physics/scene/colliders.h"

namespace Knife {

namespace {

constexpr float kPressY = 1000;                    // where the thumb rests: mid-screen
constexpr float kLeftMost = 90, kRightMost = 990;  // it lifts before it leaves the screen
constexpr float kStepDegrees = 3;

// Brings an angle into the range above -180 up to 180, so that a remaining turn goes the short way
// round: 350 becomes -10, and -180 becomes 180.
float Wrap(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180) degrees -= 360;
  if (degrees <= -180) degrees += 360;
  return degrees;
}

float TurnOf(const engine::GameObject& spinner) {
  return spinner.transform().localEulerAngles().z;
}

// p turned by `degrees` about +Z.
engine::Vec2 Turned(engine::Vec2 p, float degrees) {
  const float a = degrees * engine::kDegToRad, c = std::cos(a), s = std::sin(a);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Visits the starting object whether active or not, then its active children; an inactive child
// leaves out its whole subtree.
void Walk(const engine::GameObject& o,
          const std::function<void(const engine::GameObject&)>& visit) {
  visit(o);
  for (const auto& child : o.children())
    if (child->activeSelf()) Walk(*child, visit);
}

}  // namespace

KnifeBot::KnifeBot(engine::Engine&, stage::BotStyle style) : GameBot(style) {}

std::vector<KnifeBot::Disc> KnifeBot::FigureOf(const engine::GameObject& spinner) const {
  std::vector<Disc> out;
  const engine::Transform& frame = spinner.transform();
  // Radii are divided by this scale to match the centres, which are in spinner units; the floor
  // keeps it from being zero.
  const float unit = std::max(frame.lossyScale().x, 1e-4f);
  auto local = [&](engine::Vec3 world) {
    const engine::Vec3 p = frame.InverseTransformPoint(world);
    return engine::Vec2{p.x, p.y};
  };
  Walk(spinner, [&](const engine::GameObject& o) {
    if (o.tag != KnifePrefab::kFigureTag) return;
    const engine::Transform& t = o.transform();
    const float scale = t.lossyScale().x / unit;
    if (auto* sphere = o.GetComponent<engine::SphereCollider>()) {
      out.push_back({local(t.TransformPoint(sphere->center)), sphere->radius * scale});
    } else if (auto* capsule = o.GetComponent<engine::CapsuleCollider>()) {
      // Discs along the capsule's axis.
      const float reach = std::max(capsule->height * 0.5f - capsule->radius, 0.0f);
      // Five discs run from one cap centre to the other along local Y. With height 2 and radius
      // 0.5 the reach is 0.5, giving centres at -0.5, -0.25, 0, 0.25 and 0.5. A capsule no taller
      // than it is wide has reach 0 and all five coincide.
      for (int k = 0; k <= 4; ++k) {
        const engine::Vec3 along =
            capsule->center + engine::Vec3{0, -reach + 2 * reach * k / 4.0f, 0};
        out.push_back({local(t.TransformPoint(along)), capsule->radius * scale});
      }
    }
  });
  return out;
}

float KnifeBot::WantedTurn(const Target&, const engine::GameObject& spinner,
                           const std::vector<const Aim*>& markers) const {
  if (markers.empty()) return 0;
  const std::vector<Disc> figure = FigureOf(spinner);
  if (figure.empty()) return 0;
  const engine::Transform& frame = spinner.transform();
  std::vector<engine::Vec2> points;
  for (const Aim* m : markers) {
    const engine::Vec3 p = frame.InverseTransformPoint(m->transform().position());
    points.push_back({p.x, p.y});
  }
  // How far a point is outside the figure (< 0: on it).
  auto slack = [&](engine::Vec2 q) {
    float best = 1e9f;
    for (const Disc& d : figure) best = std::min(best, (q - d.centre).Length() - d.radius);
    return best;
  };
  const bool win = style_ == stage::BotStyle::kWin;
  float bestTurn = 0, bestScore = -1e9f;
  // Tries 0, 3, -3, 6, -6 and so on up to 180, so the first turn that passes when playing to win
  // is also the smallest.
  for (int i = 0; i <= static_cast<int>(180 / kStepDegrees); ++i) {
    for (float sign : {1.0f, -1.0f}) {
      const float turn = sign * kStepDegrees * static_cast<float>(i);
      // Turning the board by `turn` carries the figure past the markers, which stay put.
      float score;
      if (win) {
        score = 1e9f;
        // The marker nearest to the figure, or deepest in it, sets the score, so one bad marker
        // spoils a turn.
        for (engine::Vec2 p : points) score = std::min(score, slack(Turned(p, -turn)));
        if (score >= kClearance) return turn;  // the smallest turn that clears them all
      } else {
        // Depth inside the figure counts here, with no early return: every angle is compared and
        // the deepest wins.
        score = -slack(Turned(points.back(), -turn));
      }
      // The small margin lets the earlier, smaller turn keep a tie. If no turn clears all markers,
      // the one with the most room is returned.
      if (score > bestScore + 1e-4f) {
        bestScore = score;
        bestTurn = turn;
      }
      if (i == 0) break;
    }
  }
  return bestTurn;
}

void KnifeBot::Step(engine::Engine& game) {
  finger_.Step(game);
  const Target* board = Target::instance;
  const MouseControl* spin = MouseControl::instance;
  if (!Attached() || !GameManager::isGameStart || !board || !spin || !spin->target) {
    if (finger_.down()) finger_.Release();
    return;
  }
  const engine::GameObject& spinner = *spin->target;
  const double now = game.time();
  if (const Aim* newest = board->currentAim()) {
    // Markers are told apart by life token, not by address, which a later marker could reuse.
    if (seen_.expired() || seen_.lock() != newest->LifeToken().lock()) {
      seen_ = newest->LifeToken();
      reactAt_ = now + kReaction;
    }
  }
  if (reactAt_ >= 0 && now >= reactAt_) {
    // Below zero means no decision is pending, so each new marker leads to one decision.
    reactAt_ = -1;
    std::vector<const Aim*> markers;
    if (board->garbage)
      for (const auto& child : board->garbage->children())
        if (const Aim* m = child->GetComponent<Aim>(); m && !child->destroyed())
          markers.push_back(m);
    // Playing to lose, only the newest counts: it is moved onto the figure.
    if (style_ == stage::BotStyle::kLose && board->currentAim()) markers = {board->currentAim()};
    const float turn = WantedTurn(*board, spinner, markers);
    if (std::fabs(turn) > kSettled) {
      goal_ = TurnOf(spinner) + turn;
      turning_ = true;
    }
  }
  if (!turning_) return;
  // The goal may lie beyond a full circle; wrapping the difference copes with that. From 350 with
  // a turn of 30 the goal is 380, and when the spinner reads 10 the remainder 370 becomes 10.
  const float remaining = Wrap(goal_ - TurnOf(spinner));
  // A zero speed must stop here too, because it is the divisor below.
  if (std::fabs(remaining) < kSettled || spin->horizontalSpeed == 0) {
    turning_ = false;
    finger_.Release();
    return;
  }
  // "Mouse X" is a tenth of the pixels moved; the board turns horizontalSpeed degrees per unit.
  // Half the way a frame: the board follows the finger a frame late, so the whole way overshoots.
  const float pixels = 0.5f * remaining * 10 / spin->horizontalSpeed;
  // At most 40 pixels a step: 90 degrees left at speed 3 asks for 150 and is cut to 40.
  const float most = kFingerSpeed / 60;
  const float step = std::clamp(pixels, -most, most);
  // Presses near the edge it will move away from, for the longest run: going right it starts at
  // 150 and has 840 pixels, or 21 full steps.
  if (finger_.idle()) {
    fingerX_ = step > 0 ? kLeftMost + 60 : kRightMost - 60;
    finger_.Hold({fingerX_, kPressY});
    return;
  }
  // While the finger is neither idle nor down, fingerX_ must not run ahead of it.
  if (!finger_.down()) return;
  const float next = fingerX_ + step;
  if (next < kLeftMost || next > kRightMost) {
    finger_.Release();  // and press again on the other side
    return;
  }
  fingerX_ = next;
  finger_.DragTo({fingerX_, kPressY});
}

void KnifeBot::Release(engine::Engine& game) {
  finger_.Cancel(game);
}

}  // namespace Knife
