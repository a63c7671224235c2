// The pose clips: what the performer does on stage and how the jury sits, claps and idles.
#include "art/rig/clips.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "art/rig/pose_builder.h"

namespace art {
namespace {

using namespace poses;
using engine::AnimationClip;

constexpr float kTau = 2 * engine::kPi;

// ---- shared stances ----

// Standing at ease, breathing with the phase.
Pose Stand(float p, float breath = 1) {
  Pose s;
  const float b = Wave(p) * breath;
  s.Turn(kChest, {-1.5f * b, 0, 0}).Turn(kHead, {1.0f * b, 0, 0});
  for (int side = 0; side < 2; ++side) {
    s.Limb(kLeftUpperArm, side, {2 * b, 0, 4}).Limb(kLeftLowerArm, side, {-8, 0, 0});
  }
  s.hips = {0, 0.004f * b, 0};
  return s;
}

// Knees soft, ready to move.
Pose Ready(float dip) {
  Pose s;
  s.hips = {0, -dip, 0};
  for (int side = 0; side < 2; ++side) {
    s.Foot(side, SidePoint({0.1f, 0.1f, 0.02f}, side), {0, 0, 1});
  }
  return s;
}

// Hands on the hips, elbows out.
void HandsOnHips(Pose& s, int side) {
  s.Hand(side, SidePoint({0.17f, 0.93f, -0.03f}, side), SidePoint({1, 0.1f, -0.6f}, side));
  s.Limb(kLeftHand, side, {0, 0, -15});
}

// Seated on a chair whose top is 0.45 high; feet on the floor. Everything above the hips sits
// 0.37 lower than standing (the shoulders at about 0.89), which the jury's reach targets allow for.
Pose Sit(float p, float breath = 1) {
  Pose s;
  const float b = Wave(p) * breath;
  s.hips = {0, -0.37f, -0.02f};
  s.Turn(kSpine, {6 + 1.5f * b, 0, 0})
      .Turn(kChest, {-2 - 1.5f * b, 0, 0})
      .Turn(kHead, {-2 + b, 0, 0});
  for (int side = 0; side < 2; ++side) {
    s.Limb(kLeftUpperLeg, side, {-88, 0, 4});
    s.Foot(side, SidePoint({0.13f, 0.1f, 0.33f}, side), {0, 0.2f, 1});
  }
  return s;
}

// Hands resting on the desk top in front.
void HandsOnDesk(Pose& s, float shift = 0) {
  for (int side = 0; side < 2; ++side) {
    s.Hand(side, SidePoint({0.17f + shift, 0.86f, 0.36f}, side), SidePoint({1, -1, -0.4f}, side));
    s.Limb(kLeftHand, side, {-20, 0, 0});
  }
}

// A clap: 0 = hands apart, 1 = together, at (height, reach) in front.
void Clap(Pose& s, float together, float height, float reach, float spread = 0.2f) {
  // Wrists a hand's width apart so the palms, not the forearms, meet.
  const float x = 0.085f + spread * (1 - together);
  for (int side = 0; side < 2; ++side) {
    s.Hand(side, SidePoint({x, height, reach + 0.05f}, side), SidePoint({0.35f, -1, -0.1f}, side));
    s.Limb(kLeftHand, side, {-10, 0, 0});
  }
}

// ---- performer ----

Pose Walk(float p) {
  Pose s;
  const float w = kTau * p;
  for (int side = 0; side < 2; ++side) {
    const float sgn = side == kLeft ? 1.0f : -1.0f;
    const float swing = 28 * std::sin(w) * sgn;  // forward when positive
    const float knee = 6 + 42 * std::max(0.0f, std::cos(w) * sgn) + 8 * std::max(0.0f, -swing / 28);
    s.Limb(kLeftUpperLeg, side, {-swing, 0, 2});
    s.Limb(kLeftLowerLeg, side, {knee, 0, 0});
    s.Limb(kLeftFoot, side, {(swing - knee) * 0.45f, 0, 0});
    s.Limb(kLeftUpperArm, side, {swing * 0.8f, 0, 6})
        .Limb(kLeftLowerArm, side, {-18 - 8 * std::max(0.0f, swing / 28), 0, 0});
  }
  s.hips = {0, -0.025f * std::fabs(std::sin(w)) + 0.01f, 0};
  s.Turn(kHips, {0, 6 * std::sin(w), 0})
      .Turn(kSpine, {4, 0, 0})
      .Turn(kChest, {0, -11 * std::sin(w), 0});
  s.Turn(kHead, {-2, 5 * std::sin(w), 0});
  return s;
}

Pose Idle1(float p) {
  Pose s = Stand(p);
  s.Add(kHead, {0, 0, 3 * Wave(p, 1, 0.25f)}).Add(kHips, {0, 0, 1.5f * Wave(p, 1, 0.5f)});
  s.hips = s.hips + Vec3{0.008f * Wave(p, 1, 0.5f), 0, 0};
  return s;
}

Pose Idle2(float p) {
  Pose s = Stand(p);
  HandsOnHips(s, kLeft);
  HandsOnHips(s, kRight);
  s.Add(kHead, {4 * Wave(p, 2), 0, 4 * Wave(p, 1)}).Add(kChest, {-4, 0, 0});
  s.hips = s.hips + Vec3{0, -0.006f * Pulse(p, 2), 0};
  return s;
}

Pose Idle3(float p) {
  Pose s = Stand(p);
  // Looking round the hall with the weight on one leg then the other.
  const float look = 28 * Wave(p);
  s.Add(kHead, {-2, look, 0}).Add(kChest, {0, look * 0.25f, 0});
  const float shift = Wave(p, 1, 0.25f);
  s.hips = s.hips + Vec3{0.025f * shift, -0.01f * std::fabs(shift), 0};
  s.Add(kHips, {0, 0, -3 * shift});
  for (int side = 0; side < 2; ++side) {
    const float bend = std::max(0.0f, side == kLeft ? -shift : shift);
    s.Limb(kLeftLowerLeg, side, {14 * bend, 0, 0}).Limb(kLeftUpperLeg, side, {-6 * bend, 0, 0});
  }
  return s;
}

Pose PerfectClap(int variant, float p) {
  Pose s = Stand(p, 0.5f);
  switch (variant) {
    case 1: {  // Quick claps in front of the chest, bouncing.
      Clap(s, Pulse(p, 3), 1.2f, 0.3f);
      s.hips = {0, -0.02f * Pulse(p, 3), 0};
      s.Add(kHead, {-6, 0, 0});
      break;
    }
    case 2: {  // Claps up high beside the head, leaning into it.
      const float t = Pulse(p, 3);
      s.Hand(kLeft, {0.02f + 0.14f * (1 - t), 1.62f, 0.26f}, {1, -0.6f, -0.2f});
      s.Hand(kRight, {-0.2f, 1.6f, 0.24f}, {-1, -0.6f, -0.2f});
      s.Add(kHead, {-8, -14, 6}).Add(kChest, {-4, -10, 4});
      break;
    }
    default: {  // Claps with a happy hop from side to side.
      Clap(s, Pulse(p, 4), 1.3f, 0.3f);
      const float hop = Pulse(p, 2);
      s.hips = {0.03f * Wave(p, 1), 0.05f * hop, 0};
      s.Add(kHips, {0, 0, -5 * Wave(p, 1)}).Add(kHead, {-8, 0, 6 * Wave(p, 1)});
      for (int side = 0; side < 2; ++side) s.Limb(kLeftLowerLeg, side, {10 * hop, 0, 0});
      break;
    }
  }
  return s;
}

Pose Win(int variant, float p) {
  Pose s = Stand(p, 0.3f);
  switch (variant) {
    case 1: {  // Both arms flung up in a V, bouncing on the toes.
      const float bounce = Pulse(p, 2);
      for (int side = 0; side < 2; ++side) {
        s.Hand(side, SidePoint({0.36f, 1.68f + 0.04f * bounce, 0.1f}, side),
               SidePoint({1, -0.2f, -0.4f}, side));
        s.Limb(kLeftHand, side, {0, 0, -20});
      }
      s.hips = {0, 0.03f * bounce, 0};
      s.Add(kHead, {-16, 0, 0}).Add(kChest, {-6, 0, 0});
      break;
    }
    case 2: {  // Fist pumps, the other hand on the hip.
      HandsOnHips(s, kLeft);
      const float pump = Pulse(p, 3);
      s.Hand(kRight, {-0.26f, 1.55f + 0.3f * pump, 0.12f}, {-1, -0.5f, 0});
      s.Add(kChest, {-4, -10, 4 * pump}).Add(kHead, {-8, -10, 0});
      s.hips = {0, -0.01f * pump, 0};
      break;
    }
    default: {  // A jump with arms and legs flung out, arms held up to the crowd, then a bow.
      // The bow comes late: the stage photo is taken about 1.5 s after the win and must show
      // the face, not the top of the head.
      const float jump = Bump(p, 0.04f, 0.16f, 0.3f);
      const float cheer = Plateau(p, 0.04f, 0.14f, 0.62f, 0.72f);
      const float bow = Bump(p, 0.7f, 0.86f, 1.0f);
      for (int side = 0; side < 2; ++side) {
        s.Limb(kLeftUpperArm, side, {-20 * bow, 0, 4 + 150 * cheer + 20 * bow});
        s.Limb(kLeftUpperLeg, side, {-10 * jump, 0, 18 * jump});
        s.Limb(kLeftLowerLeg, side, {25 * jump, 0, 0});
      }
      s.hips = {0, 0.22f * jump - 0.02f * bow, 0};
      s.Add(kSpine, {30 * bow, 0, 0}).Add(kChest, {15 * bow, 0, 0}).Add(kHead, {-12 * cheer, 0, 0});
      break;
    }
  }
  return s;
}

Pose Lose(float p) {
  // Shoulders drop, the head goes down, a slow shake of the head.
  const float t = Ease(std::min(p / 0.35f, 1.0f));
  Pose s = Stand(p, 0.2f);
  s.Add(kSpine, {10 * t, 0, 0}).Add(kChest, {14 * t, 0, 0});
  s.Add(kHead, {28 * t, 12 * t * Wave(p, 1.5f), 0});
  for (int side = 0; side < 2; ++side) {
    s.Limb(kLeftShoulder, side, {0, 0, -6 * t}).Limb(kLeftUpperArm, side, {-8 * t, 0, -2 * t});
    s.Limb(kLeftLowerLeg, side, {8 * t, 0, 0});
  }
  s.hips = {0, -0.02f * t, -0.02f * t};
  return s;
}

Pose Guitar(float p) {
  Pose s = Stand(p, 0.3f);
  const float strum = Wave(p, 4);
  // Fretting hand out on the neck to the left, picking hand over the body.
  s.Hand(kLeft, {0.36f, 1.16f, 0.2f}, {1, -1, -0.3f});
  s.Limb(kLeftHand, kLeft, {0, 0, 15});
  s.Hand(kRight, {-0.02f, 1.0f + 0.05f * strum, 0.23f}, {-1, -0.6f, -0.4f});
  s.Limb(kLeftHand, kRight, {0, 0, -10});
  s.Add(kHead, {14 + 5 * Pulse(p, 2), 12, 0}).Add(kChest, {4, 8, 0});
  const float tap = Pulse(p, 2);
  s.Limb(kLeftUpperLeg, kRight, {-6 * tap, 0, 0}).Limb(kLeftLowerLeg, kRight, {10 * tap, 0, 0});
  s.hips = {0, -0.008f * tap, 0};
  return s;
}

Pose Piano(float p) {
  Pose s = Sit(p, 0.3f);
  s.hips = {0, -0.39f, 0.0f};
  for (int side = 0; side < 2; ++side) {
    const float run = Wave(p, 2, side * 0.25f);
    const float press = Pulse(p, side == kLeft ? 4 : 3);
    s.Hand(side, SidePoint({0.14f + 0.07f * run, 0.84f + 0.03f * press, 0.36f}, side),
           SidePoint({1, -0.4f, -0.5f}, side));
    s.Limb(kLeftHand, side, {20, 0, 0});
  }
  s.Add(kChest, {6, 6 * Wave(p, 1), 0})
      .Add(kHead, {10 + 4 * Pulse(p, 2), -6 * Wave(p, 1), 4 * Wave(p, 1)});
  return s;
}

Pose Sing(float p) {
  Pose s = Stand(p, 0.6f);
  // The microphone in the right hand at the mouth, the left hand swinging out with the song.
  s.Hand(kRight, {-0.05f, 1.43f, 0.24f}, {-1, -1, -0.2f});
  s.Limb(kLeftHand, kRight, {0, 0, -15});
  const float reach = Pulse(p, 1);
  s.Hand(kLeft, {0.34f + 0.12f * reach, 1.15f + 0.32f * reach, 0.22f}, {1, -1, -0.4f});
  s.Limb(kLeftHand, kLeft, {-15, 0, 15 * reach});
  s.Add(kHead, {-6, 0, 5 * Wave(p, 1)}).Add(kChest, {-4, 0, 3 * Wave(p, 1)});
  s.hips = {0.01f * Wave(p, 2), -0.01f * Pulse(p, 2), 0};
  s.Add(kHips, {0, 0, -3 * Wave(p, 2)});
  return s;
}

// A fighting stance: fists up, one foot forward, knees soft.
Pose Guard(float p) {
  Pose s = Ready(0.06f);
  s.Foot(kLeft, {0.14f, 0.1f, 0.14f}, {0, 0, 1});
  s.Foot(kRight, {-0.12f, 0.1f, -0.12f}, {0, 0, 1});
  s.Turn(kSpine, {6, 10, 0}).Turn(kChest, {4, 8, 0}).Turn(kHead, {-6, -12, 0});
  for (int side = 0; side < 2; ++side) {
    s.Hand(side, SidePoint({0.11f, 1.42f + 0.01f * Wave(p, 2), 0.22f}, side),
           SidePoint({0.6f, -1, -0.2f}, side));
    s.Limb(kLeftHand, side, {-20, 0, 0});
  }
  return s;
}

Pose Boxing(int variant, float p) {
  Pose s = Guard(p);
  const float hit = Bump(p, 0.15f, 0.45f, 0.8f);
  switch (variant) {
    case 1:  // Straight right.
      s.Hand(kRight, Lerp(Vec3{-0.11f, 1.42f, 0.22f}, Vec3{-0.02f, 1.4f, 0.66f}, hit),
             {-1, -0.3f, 0});
      s.Add(kChest, {0, 22 * hit, 0}).Add(kHips, {0, 10 * hit, 0});
      break;
    case 2:  // Left hook.
      s.Hand(kLeft, Lerp(Vec3{0.11f, 1.42f, 0.22f}, Vec3{-0.04f, 1.4f, 0.58f}, hit), {1, 0.2f, 0});
      s.Add(kChest, {0, -26 * hit, 0}).Add(kHips, {0, -10 * hit, 0});
      break;
    default:  // Right uppercut from low.
      s.Hand(kRight, Lerp(Vec3{-0.11f, 1.42f, 0.22f}, Vec3{-0.04f, 1.55f, 0.5f}, hit), {-1, -1, 0});
      s.Add(kSpine, {-6 * hit, 16 * hit, 0});
      s.hips = s.hips + Vec3{0, 0.04f * hit, 0};
      break;
  }
  return s;
}

Pose Throw(float p) {
  Pose s = Stand(p, 0.2f);
  // Wind up behind the head, whip forward at 60%, follow through, settle.
  const float wind = Bump(p, 0.1f, 0.45f, 0.6f);
  const float follow = Bump(p, 0.5f, 0.68f, 1.0f);
  Vec3 hand{-0.26f, 1.2f, 0.16f};
  hand = Lerp(hand, Vec3{-0.24f, 1.62f, -0.16f}, wind);
  hand = Lerp(hand, Vec3{-0.06f, 1.32f, 0.58f}, follow);
  s.Hand(kRight, hand, {-1, 0.2f, -0.5f});
  s.Limb(kLeftHand, kRight, {-40 * follow, 0, 0});
  s.Hand(kLeft, {0.3f, 1.3f + 0.1f * wind, 0.3f}, {1, -1, 0});
  s.Add(kChest, {-8 * wind + 14 * follow, -20 * wind + 18 * follow, 0})
      .Add(kSpine, {8 * follow, 0, 0});
  s.Limb(kLeftUpperLeg, kLeft, {-14 * follow, 0, 0})
      .Limb(kLeftLowerLeg, kLeft, {14 * follow, 0, 0});
  return s;
}

Pose Dance(int variant, float p) {
  Pose s = Stand(p, 0.2f);
  const float beat = Pulse(p, 2);
  switch (variant) {
    case 1: {  // Side steps with waving arms.
      const float sway = Wave(p, 1);
      s.hips = {0.06f * sway, -0.03f * beat, 0};
      s.Add(kHips, {0, 0, -6 * sway}).Add(kChest, {0, 0, 10 * sway}).Add(kHead, {0, 0, -6 * sway});
      for (int side = 0; side < 2; ++side) {
        const float up = side == kLeft ? Pulse(p, 1) : 1 - Pulse(p, 1);
        s.Limb(kLeftUpperArm, side, {-10, 0, 40 + 110 * up})
            .Limb(kLeftLowerArm, side, {-30 * (1 - up), 0, 20 * Wave(p, 4)});
        s.Foot(side, SidePoint({0.12f, 0.1f, 0.02f}, side));
      }
      break;
    }
    case 2: {  // Disco point: up to one corner, down to the other.
      const float up = Pulse(p, 1);
      s.Hand(kRight, Lerp(Vec3{0.05f, 0.88f, 0.32f}, Vec3{-0.46f, 1.88f, 0.1f}, up),
             {-1, -0.4f, -0.3f});
      HandsOnHips(s, kLeft);
      s.hips = {-0.03f * (up - 0.5f), -0.02f * beat, 0};
      s.Add(kHips, {0, 0, 8 * (up - 0.5f)}).Add(kChest, {0, -10 * (up - 0.5f), -10 * (up - 0.5f)});
      s.Add(kHead, {-10 * up + 8, -20 * (up - 0.5f), 0});
      s.Limb(kLeftUpperLeg, kLeft, {-10 * beat, 0, 10})
          .Limb(kLeftLowerLeg, kLeft, {20 * beat, 0, 0});
      break;
    }
    case 3: {  // Bouncing with punches to the sky, left and right.
      s.hips = {0, -0.05f * beat, 0};
      for (int side = 0; side < 2; ++side) {
        const float punch = side == kLeft ? Pulse(p, 1) : 1 - Pulse(p, 1);
        s.Hand(side, SidePoint({0.18f, 1.3f + 0.6f * punch, 0.2f - 0.1f * punch}, side),
               SidePoint({1, -1, -0.3f}, side));
        s.Foot(side, SidePoint({0.12f, 0.1f, 0.03f}, side));
      }
      s.Add(kHead, {-8 * beat, 0, 0});
      break;
    }
    case 4: {  // The twist: hips one way, shoulders the other, low on bent knees.
      const float tw = Wave(p, 2);
      s.hips = {0, -0.09f, 0};
      s.Add(kHips, {0, 30 * tw, 0})
          .Add(kSpine, {8, -22 * tw, 0})
          .Add(kChest, {0, -18 * tw, 0})
          .Add(kHead, {-6, 10 * tw, 0});
      for (int side = 0; side < 2; ++side) {
        s.Foot(side, SidePoint({0.11f, 0.1f, 0.04f}, side), {0, 0, 1});
        s.Limb(kLeftUpperArm, side, {-40 - 20 * tw * (side ? -1 : 1), 0, 30})
            .Limb(kLeftLowerArm, side, {-80, 0, 0});
      }
      break;
    }
    case 5: {  // The wave: arms out, a ripple running from hand to hand.
      s.hips = {0, -0.02f * beat, 0};
      for (int side = 0; side < 2; ++side) {
        const float r = Wave(p, 1, side ? 0.0f : 0.25f);
        s.Limb(kLeftUpperArm, side, {0, 0, 88 + 14 * r})
            .Limb(kLeftLowerArm, side, {0, 0, -28 * Wave(p, 1, side ? 0.15f : 0.4f)});
        s.Limb(kLeftHand, side, {0, 0, -30 * Wave(p, 1, side ? 0.3f : 0.55f)});
        s.Foot(side, SidePoint({0.11f, 0.1f, 0.02f}, side));
      }
      s.Add(kChest, {0, 0, 8 * Wave(p, 1, 0.1f)}).Add(kHead, {0, 0, -8 * Wave(p, 1, 0.1f)});
      break;
    }
    default: {  // The robot: sharp stops on every beat.
      const float step = std::floor(p * 4);
      const float a = std::fmod(step, 2.0f) < 1 ? 1.0f : -1.0f;
      for (int side = 0; side < 2; ++side) {
        const float sgn = side == kLeft ? a : -a;
        s.Limb(kLeftUpperArm, side, {-45 - 35 * sgn, 0, 20}).Limb(kLeftLowerArm, side, {-90, 0, 0});
        s.Limb(kLeftHand, side, {0, 0, -20});
      }
      s.Add(kHead, {0, 25 * a, 0}).Add(kChest, {0, -10 * a, 0});
      s.hips = {0, -0.03f * (std::fmod(step, 2.0f) < 1 ? 1.0f : 0.0f), 0};
      break;
    }
  }
  return s;
}

Pose Fall(float p) {
  // Riding the air: spread out like a starfish, legs bent back, paddling for balance.
  Pose s;
  const float w = Wave(p, 1);
  for (int side = 0; side < 2; ++side) {
    const float sgn = side == kLeft ? 1.0f : -1.0f;
    s.Limb(kLeftUpperArm, side, {-10, 0, 112 + 12 * w * sgn})
        .Limb(kLeftLowerArm, side, {-25, 0, 15 * Wave(p, 2, side * 0.5f)});
    s.Limb(kLeftUpperLeg, side, {12 + 6 * w * sgn, 0, 18})
        .Limb(kLeftLowerLeg, side, {40 - 10 * w * sgn, 0, 0});
  }
  s.Turn(kChest, {-10, 0, 4 * w}).Turn(kHead, {-18, 0, -4 * w});
  s.Turn(kHips, {0, 0, -3 * w});
  return s;
}

Pose Hit(float p) {
  // Knocked back by the bag, then steadying.
  const float k = Bump(p, 0.0f, 0.18f, 1.0f);
  Pose s = Guard(p);
  s.Add(kSpine, {-22 * k, 0, 6 * k}).Add(kChest, {-14 * k, 0, 0}).Add(kHead, {-28 * k, 0, 10 * k});
  for (int side = 0; side < 2; ++side) {
    s.Hand(side, SidePoint({0.3f + 0.12f * k, 1.42f + 0.2f * k, 0.12f - 0.1f * k}, side),
           SidePoint({1, -1, 0}, side));
  }
  s.hips = s.hips + Vec3{0, 0, -0.08f * k};
  return s;
}

Pose PhotoPose(int variant, float p) {
  Pose s = Stand(p, 0.5f);
  switch (variant) {
    case 1:  // Peace sign by the face, other hand on the hip, head tilted.
      s.Hand(kRight, {-0.2f, 1.58f, 0.2f}, {-1, -1, -0.2f});
      s.Limb(kLeftHand, kRight, {-10, 0, -15});
      HandsOnHips(s, kLeft);
      s.Add(kHead, {0, -8, -10}).Add(kHips, {0, 0, 3});
      break;
    case 2:  // The hero: fists on hips, chest out, chin up.
      HandsOnHips(s, kLeft);
      HandsOnHips(s, kRight);
      s.Add(kChest, {-10, 0, 0}).Add(kHead, {-12, 0, 0});
      for (int side = 0; side < 2; ++side) s.Limb(kLeftUpperLeg, side, {0, 0, 8});
      break;
    case 3:  // A big wave.
      s.Limb(kLeftUpperArm, kRight, {-10, 0, 150})
          .Limb(kLeftLowerArm, kRight, {0, 0, 25 * Wave(p, 3)});
      s.Limb(kLeftHand, kRight, {0, 0, 10 * Wave(p, 3, 0.2f)});
      s.Add(kHead, {-6, -10, 6}).Add(kChest, {0, 0, -4});
      break;
    case 4:  // A heart made with both arms over the head.
      for (int side = 0; side < 2; ++side) {
        s.Hand(side, SidePoint({0.03f, 1.88f, 0.1f}, side), SidePoint({1, 0.6f, 0}, side));
        s.Limb(kLeftHand, side, {0, 0, -30});
      }
      s.Add(kHead, {-4, 0, 6 * Wave(p, 1)});
      break;
    case 5:  // A star jump, caught at the top.
      for (int side = 0; side < 2; ++side) {
        s.Limb(kLeftUpperArm, side, {0, 0, 135}).Limb(kLeftLowerArm, side, {0, 0, 10});
        s.Limb(kLeftUpperLeg, side, {0, 0, 24}).Limb(kLeftFoot, side, {0, 0, -18});
      }
      s.hips = {0, 0.02f * Pulse(p, 1), 0};
      s.Add(kHead, {-12, 0, 0});
      break;
    default:  // Chin on the hands, one knee bent: sweet.
      for (int side = 0; side < 2; ++side) {
        s.Hand(side, SidePoint({0.05f, 1.42f, 0.2f}, side), SidePoint({0.4f, -1, 0}, side));
        s.Limb(kLeftHand, side, {-30, 0, 0});
      }
      s.Add(kHead, {-6, 0, -12}).Add(kChest, {6, 0, 0});
      s.Limb(kLeftUpperLeg, kLeft, {-8, 0, -8}).Limb(kLeftLowerLeg, kLeft, {30, 0, 0});
      s.Limb(kLeftFoot, kLeft, {-10, 0, 0});
      s.hips = {-0.02f, -0.015f, 0};
      break;
  }
  return s;
}

// Holding the tray out in front, leaning by `lean` (-1 hard to its left .. 1 hard to its right),
// breathing with the phase.
Pose Balance(float lean, float p) {
  Pose s = Stand(p, 0.5f);
  s.hips = {-0.04f * lean, -0.01f * std::fabs(lean), 0};
  s.Turn(kHips, {0, 0, 4 * lean}).Turn(kSpine, {4, 0, 9 * lean}).Turn(kChest, {0, 0, 7 * lean});
  s.Turn(kHead, {6, 0, -10 * lean});
  for (int side = 0; side < 2; ++side) {
    const float sgn = side == kLeft ? 1.0f : -1.0f;
    s.Hand(side, SidePoint({0.17f, 1.2f - 0.05f * lean * sgn, 0.32f}, side),
           SidePoint({1, -1, -0.2f}, side));
    s.Limb(kLeftHand, side, {-45, 0, 0});
    // Feet stay put, so the knee on the far side of the lean gives.
    s.Foot(side, SidePoint({0.1f, 0.1f, 0.01f}, side));
  }
  return s;
}

Pose JuryClapStanding(float p) {
  Pose s = Stand(p, 0.3f);
  Clap(s, Pulse(p, 2), 1.15f, 0.28f, 0.14f);
  s.Add(kHead, {4 * Pulse(p, 2), 0, 0});
  return s;
}

Pose BounceBall(float p) {
  Pose s = Ready(0.05f * (1 - Bump(p, 0.2f, 0.4f, 0.8f)));
  // Both hands swing up from the knees to above the head, meeting the ball at 40%.
  const float up = Bump(p, 0.0f, 0.4f, 1.0f);
  for (int side = 0; side < 2; ++side) {
    s.Hand(side,
           SidePoint({0.09f, Lerp(Vec3{0, 0.9f, 0}, Vec3{0, 1.9f, 0}, up).y, 0.22f + 0.08f * up},
                     side),
           SidePoint({1, -0.5f, -0.4f}, side));
    s.Limb(kLeftHand, side, {-40 * up, 0, 0});
  }
  s.Add(kHead, {-20 * up, 0, 0}).Add(kChest, {-8 * up, 0, 0});
  return s;
}

// ---- jury ----

Pose JuryIdle(int variant, float p) {
  Pose s = Sit(p);
  switch (variant) {
    case 1:  // Hands on the desk, watching closely.
      HandsOnDesk(s);
      s.Add(kHead, {4, 6 * Wave(p, 1), 0});
      break;
    case 2:  // Arms folded, a small nod.
      s.Hand(kLeft, {-0.12f, 0.8f, 0.2f}, {1, -0.6f, 0.2f});
      s.Hand(kRight, {0.12f, 0.78f, 0.22f}, {-1, -0.6f, 0.2f});
      s.Add(kChest, {-4, 0, 0}).Add(kHead, {6 * Pulse(p, 1), 0, 3});
      break;
    default:  // Chin in hand, elbow on the desk, head tilted.
      s.Hand(kRight, {-0.04f, 0.98f, 0.27f}, {0, -1, 0.6f});
      s.Limb(kLeftHand, kRight, {-40, 0, 0});
      s.Hand(kLeft, {0.16f, 0.86f, 0.36f}, {1, -1, -0.4f});
      s.Add(kChest, {8, 0, 4}).Add(kHead, {4, -6, -12 + 3 * Wave(p, 1)});
      break;
  }
  return s;
}

Pose JuryPerfectClap(int variant, float p) {
  Pose s = Sit(p, 0.3f);
  switch (variant) {
    case 1:  // Clapping hard in front of the face.
      Clap(s, Pulse(p, 4), 1.02f, 0.3f);
      s.Add(kChest, {-6, 0, 0}).Add(kHead, {-6, 0, 0});
      break;
    case 2:  // Arms up clapping overhead, bouncing in the seat.
      Clap(s, Pulse(p, 4), 1.36f, 0.12f, 0.14f);
      s.hips = s.hips + Vec3{0, 0.02f * Pulse(p, 2), 0};
      s.Add(kHead, {-14, 0, 0}).Add(kChest, {-8, 0, 0});
      break;
    default:  // Clapping and cheering with the whole body swaying.
      Clap(s, Pulse(p, 4), 0.95f, 0.3f);
      s.Add(kChest, {-4, 0, 8 * Wave(p, 1)}).Add(kHead, {-10, 0, -8 * Wave(p, 1)});
      s.Add(kSpine, {0, 0, 4 * Wave(p, 1)});
      break;
  }
  return s;
}

Pose JuryClap(int variant, float p) {
  Pose s = Sit(p, 0.3f);
  switch (variant) {
    case 1:  // Polite claps at the chest.
      Clap(s, Pulse(p, 3), 0.82f, 0.3f, 0.12f);
      break;
    case 2:  // Clapping with a nod of approval.
      Clap(s, Pulse(p, 3), 0.86f, 0.32f, 0.14f);
      s.Add(kHead, {10 * Pulse(p, 3), 0, 0});
      break;
    default:  // Claps to one side, smiling to a neighbour.
      Clap(s, Pulse(p, 3), 0.88f, 0.3f, 0.14f);
      s.Add(kChest, {0, 14, 0}).Add(kHead, {-4, 20, 6});
      break;
  }
  return s;
}

// ---- the table ----

struct Entry {
  std::string_view name;
  float length;
  bool loop;
  int keys;
  std::function<Pose(float)> shape;
};

struct Library {
  std::vector<AnimationClip> performer, jury;
  std::map<std::string, size_t, std::less<>> performer_index, jury_index;
  std::vector<std::string_view> performer_names, jury_names;
};

// Clip names compare without case, spaces or underscores: "perfect_clap1" finds "perfectClap1".
std::string Key(std::string_view name) {
  std::string key;
  for (char c : name) {
    if (c == '_' || c == ' ' || c == '-') continue;
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

void Build(const std::vector<Entry>& entries, std::vector<AnimationClip>& clips,
           std::map<std::string, size_t, std::less<>>& index,
           std::vector<std::string_view>& names) {
  for (const Entry& e : entries) {
    index[Key(e.name)] = clips.size();
    names.push_back(e.name);
    clips.push_back(MakeClip(std::string(e.name), e.length, e.loop, e.keys, e.shape));
  }
}

const Library& Lib() {
  static const Library lib = [] {
    Library l;
    std::vector<Entry> performer = {
        {"walk", 1.0f, true, 16, Walk},
        {"Idle1", 3.0f, true, 12, Idle1},
        {"Idle2", 3.0f, true, 12, Idle2},
        {"Idle3", 4.0f, true, 16, Idle3},
        {"perfectClap1", 1.5f, false, 18, [](float p) { return PerfectClap(1, p); }},
        {"perfectClap2", 1.5f, false, 18, [](float p) { return PerfectClap(2, p); }},
        {"perfectClap3", 1.6f, false, 24, [](float p) { return PerfectClap(3, p); }},
        {"win1", 2.0f, true, 16, [](float p) { return Win(1, p); }},
        {"win2", 1.8f, true, 18, [](float p) { return Win(2, p); }},
        {"win3", 3.2f, false, 32, [](float p) { return Win(3, p); }},
        {"lose", 2.5f, false, 20, Lose},
        {"guitar", 1.0f, true, 16, Guitar},
        {"piano", 2.0f, true, 24, Piano},
        {"sing", 2.0f, true, 16, Sing},
        {"boxing1", 0.7f, false, 14, [](float p) { return Boxing(1, p); }},
        {"boxing2", 0.7f, false, 14, [](float p) { return Boxing(2, p); }},
        {"boxing3", 0.8f, false, 14, [](float p) { return Boxing(3, p); }},
        {"throw", 1.2f, true, 20, Throw},
        {"dance1", 2.0f, true, 16, [](float p) { return Dance(1, p); }},
        {"dance2", 2.0f, true, 16, [](float p) { return Dance(2, p); }},
        {"dance3", 1.6f, true, 16, [](float p) { return Dance(3, p); }},
        {"dance4", 1.6f, true, 16, [](float p) { return Dance(4, p); }},
        {"dance5", 2.0f, true, 20, [](float p) { return Dance(5, p); }},
        {"dance6", 2.0f, false, 32, [](float p) { return Dance(6, p); }},
        {"fall", 1.6f, true, 12, Fall},
        {"hit", 0.6f, false, 12, Hit},
        {"pose1", 2.0f, true, 8, [](float p) { return PhotoPose(1, p); }},
        {"pose2", 2.0f, true, 8, [](float p) { return PhotoPose(2, p); }},
        {"pose3", 1.5f, true, 18, [](float p) { return PhotoPose(3, p); }},
        {"pose4", 2.0f, true, 8, [](float p) { return PhotoPose(4, p); }},
        {"pose5", 2.0f, true, 8, [](float p) { return PhotoPose(5, p); }},
        {"pose6", 2.0f, true, 8, [](float p) { return PhotoPose(6, p); }},
        {"balance", 2.0f, true, 12, [](float p) { return Balance(0.12f * Wave(p), p); }},
        {"balance_lean", 2.0f, false, 8, [](float p) { return Balance((p - 0.5f) * 2, 0.25f); }},
        {"clap", 1.0f, true, 12, JuryClapStanding},
        {"bounceBall", 0.6f, false, 12, BounceBall},
    };
    Build(performer, l.performer, l.performer_index, l.performer_names);
    // State names that play the same poses: the standing idle before a walk-in or a move.
    for (const char* alias : {"idle", "move", "entry"})
      l.performer_index[alias] = l.performer_index["idle1"];
    l.performer_index["win"] = l.performer_index["win1"];

    std::vector<Entry> jury = {
        {"sit", 3.0f, true, 12,
         [](float p) {
           Pose s = Sit(p);
           HandsOnDesk(s, 0.02f);
           return s;
         }},
        {"Idle1", 3.0f, true, 12, [](float p) { return JuryIdle(1, p); }},
        {"Idle2", 3.0f, true, 12, [](float p) { return JuryIdle(2, p); }},
        {"Idle3", 3.0f, true, 12, [](float p) { return JuryIdle(3, p); }},
        {"perfectClap1", 1.6f, false, 24, [](float p) { return JuryPerfectClap(1, p); }},
        {"perfectClap2", 1.6f, false, 24, [](float p) { return JuryPerfectClap(2, p); }},
        {"perfectClap3", 1.6f, false, 24, [](float p) { return JuryPerfectClap(3, p); }},
        {"clap1", 1.5f, false, 18, [](float p) { return JuryClap(1, p); }},
        {"clap2", 1.5f, false, 18, [](float p) { return JuryClap(2, p); }},
        {"clap3", 1.5f, false, 18, [](float p) { return JuryClap(3, p); }},
    };
    Build(jury, l.jury, l.jury_index, l.jury_names);
    return l;
  }();
  return lib;
}

}  // namespace

const engine::AnimationClip* FindPoseClip(std::string_view clipName) {
  return FindPoseClip(clipName, PoseSet::kPerformer);
}

namespace {
// The mini-games' own clips, by family and key; a map keeps each clip where it is.
std::map<std::string, engine::AnimationClip, std::less<>>& Added(PoseSet set) {
  static std::map<std::string, engine::AnimationClip, std::less<>> performer, jury;
  return set == PoseSet::kJury ? jury : performer;
}
}  // namespace

void AddPoseClip(PoseSet set, engine::AnimationClip clip) {
  const std::string key = Key(clip.name);
  Added(set).insert_or_assign(key, std::move(clip));
}

const engine::AnimationClip* FindPoseClip(std::string_view clipName, PoseSet set) {
  const Library& l = Lib();
  const auto& index = set == PoseSet::kJury ? l.jury_index : l.performer_index;
  const auto& clips = set == PoseSet::kJury ? l.jury : l.performer;
  const std::string key = Key(clipName);
  const auto& added = Added(set);
  if (const auto a = added.find(key); a != added.end()) return &a->second;
  const auto it = index.find(key);
  return it == index.end() ? nullptr : &clips[it->second];
}

int FillPoseTracks(engine::AnimatorController& controller, PoseSet set) {
  int filled = 0;
  for (engine::AnimationClip& clip : controller.clips) {
    if (!clip.bones.empty()) continue;
    const engine::AnimationClip* pose = FindPoseClip(clip.name, set);
    if (!pose) continue;
    const float stretch = clip.length > 0 ? clip.length / pose->length : 1.0f;
    clip.bones = pose->bones;
    for (engine::BoneTrack& track : clip.bones) {
      for (auto& k : track.positions) k.time *= stretch;
      for (auto& k : track.rotations) k.time *= stretch;
      for (auto& k : track.scales) k.time *= stretch;
    }
    ++filled;
  }
  return filled;
}

float LeanTime(const engine::AnimationClip& lean, float blend) {
  if (!std::isfinite(blend)) blend = 0;
  return (std::clamp(blend, -1.0f, 1.0f) + 1) * 0.5f * lean.length;
}

std::span<const std::string_view> PoseClipNames(PoseSet set) {
  const Library& l = Lib();
  return set == PoseSet::kJury ? l.jury_names : l.performer_names;
}

float PoseTime(const engine::AnimationClip& pose, float controllerTime, float controllerLength) {
  if (!std::isfinite(controllerTime)) return 0;
  float share =
      controllerLength > 0 ? controllerTime / controllerLength : controllerTime / pose.length;
  if (pose.loop) {
    share -= std::floor(share);
  } else {
    share = std::clamp(share, 0.0f, 1.0f);
  }
  return share * pose.length;
}

}  // namespace art
