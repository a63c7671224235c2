#include "platform/core/transform.h"

#include <vector>

#include "platform/core/game_object.h"

namespace engine {

namespace {

// The transforms from one object up to its root, the object first. Stage objects hang a few
// levels deep, so the walk keeps them on the stack unless the chain is unusually long.
class Chain {
 public:
  explicit Chain(const Transform* from) {
    for (const Transform* t = from; t; t = Up(t)) {
      if (size_ < kInline) {
        inline_[size_] = t;
      } else {
        if (size_ == kInline) spill_.assign(inline_, inline_ + kInline);
        spill_.push_back(t);
      }
      ++size_;
    }
  }
  std::size_t size() const { return size_; }
  // 0: the object itself; size() - 1: its root.
  const Transform& operator[](std::size_t i) const { return *(size_ > kInline ? spill_[i] : inline_[i]); }

  static const Transform* Up(const Transform* t) {
    const GameObject* p = t->gameObject()->parent();
    return p ? &p->transform() : nullptr;
  }

 private:
  static constexpr std::size_t kInline = 16;
  const Transform* inline_[kInline];
  std::vector<const Transform*> spill_;
  std::size_t size_ = 0;
};

// The world rotation of chain[from], composed from the root down exactly as each level has
// always composed its parent's with its own: (parent * local).Normalized(), the root's as it is.
Quat RotationOf(const Chain& chain, std::size_t from) {
  std::size_t i = chain.size() - 1;
  Quat r = chain[i].localRotation;
  while (i-- > from) r = (r * chain[i].localRotation).Normalized();
  return r;
}

Vec3 ScaleOf(const Chain& chain, std::size_t from) {
  std::size_t i = chain.size() - 1;
  Vec3 s = chain[i].localScale;
  while (i-- > from) s = s.Scale(chain[i].localScale);
  return s;
}

// A point in `from`'s space, carried up through every level to the world (null: already there).
Vec3 PointOf(const Transform* from, Vec3 v) {
  for (const Transform* t = from; t; t = Chain::Up(t)) v = t->localRotation * v.Scale(t->localScale) + t->localPosition;
  return v;
}

// A world point carried down from the root into chain[from]'s space.
Vec3 InversePointOf(const Chain& chain, std::size_t from, Vec3 world) {
  auto safe = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
  Vec3 v = world;
  for (std::size_t i = chain.size(); i-- > from;) {
    const Transform& t = chain[i];
    const Vec3 u = t.localRotation.Inverse() * (v - t.localPosition);
    v = {u.x * safe(t.localScale.x), u.y * safe(t.localScale.y), u.z * safe(t.localScale.z)};
  }
  return v;
}

}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
  return PointOf(Chain::Up(this), localPosition);
}

void Transform::SetPosition(Vec3 world) {
  const Chain chain(this);
  localPosition = InversePointOf(chain, 1, world);
}

Quat Transform::rotation() const {
  return RotationOf(Chain(this), 0);
}

void Transform::SetRotation(Quat world) {
  const Chain chain(this);
  localRotation = chain.size() > 1 ? (RotationOf(chain, 1).Inverse() * world).Normalized() : world;
}

Vec3 Transform::lossyScale() const {
  return ScaleOf(Chain(this), 0);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return PointOf(this, local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return InversePointOf(Chain(this), 0, world);
}

WorldPose Transform::World(Vec3 local) const {
  const Chain chain(this);
  return {PointOf(this, local), RotationOf(chain, 0), ScaleOf(chain, 0)};
}

}  // namespace engine
