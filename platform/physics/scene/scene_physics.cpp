/*
 * Mirrors simulated colliders into physics bodies and carries poses both ways. Sync decides which
 * colliders of an object take part, Want gives them a slot, and Reconcile compares the slot's
 * remembered values with the components and the transform, then adjusts the body or has Rebuild
 * make another. Step reconciles first, advances the world, writes dynamic poses back, and records
 * 3D and interface contacts in one shared ledger before Deliver calls handlers. The slot id ties
 * this together: it is the body's user data and the ledger's name for the collider, and it
 * outlives a rebuilt body.
 */
#include "platform/physics/scene/scene_physics.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/physics/scene/colliders.h"
#include "platform/physics/scene/colliders_2d.h"
#include "platform/physics/scene/pose_chain.h"
#include "platform/physics/scene/rigidbody.h"

namespace engine {
namespace {

constexpr const char* kArea = "physics";
constexpr auto kWorldSpace = ContactLedger::Space::kWorld;

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Compares one shape with another that must hold the same alternative, as std::get throws
// otherwise; SameShape checks the index first. The comparison is exact, so even a tiny change of
// size counts as a new shape.
struct SameShapeVisitor {
  const Shape& other;
  bool operator()(const BoxShape& s) const {
    return std::get<BoxShape>(other).halfExtents == s.halfExtents;
  }
  bool operator()(const SphereShape& s) const {
    return std::get<SphereShape>(other).radius == s.radius;
  }
  bool operator()(const CapsuleShape& s) const {
    const auto& o = std::get<CapsuleShape>(other);
    return o.radius == s.radius && o.height == s.height;
  }
  bool operator()(const CylinderShape& s) const {
    const auto& o = std::get<CylinderShape>(other);
    return o.radius == s.radius && o.height == s.height;
  }
  bool operator()(const PlaneShape& s) const {
    const auto& o = std::get<PlaneShape>(other);
    return o.normal == s.normal && o.offset == s.offset;
  }
};

bool SameShape(const Shape& a, const Shape& b) {
  return a.index() == b.index() && std::visit(SameShapeVisitor{b}, a);
}

// Returns the first simulated Rigidbody in component order; disabled ones are passed over.
Rigidbody* LiveRigidbody(const GameObject& object) {
  for (const auto& c : object.components())
    if (auto* rb = c->As<Rigidbody>(); rb && rb->simulated()) return rb;
  return nullptr;
}

// The walk starts at the parent, so the object's own Rigidbody does not count here.
bool UnderRigidbody(const GameObject& object) {
  for (const GameObject* p = object.parent(); p; p = p->parent())
    if (LiveRigidbody(*p)) return true;
  return false;
}

// The flag belongs to the component, so after its first report a different problem on it is not
// logged either.
void WarnOnce(bool& warned, const std::string& message) {
  if (warned) return;
  warned = true;
  Log::Error(kArea, message);
}

}  // namespace

struct ScenePhysics::Entry : ColliderRef<Collider> {
  bool used = false;
  uint32_t generation = 1;
  Rigidbody* rigidbody = nullptr;  // drives the body when set and live
  std::weak_ptr<const void> rigidbodyAlive;

  BodyId body;
  BodyType type = BodyType::kStatic;
  Shape shape;
  bool refused = false;  // the world refused this shape; not asked again until it changes
  bool trigger = false;
  Vec3 position;  // the body pose last given to the world (static and kinematic)
  Quat rotation;
  Vec3 localPosition;  // the transform right after the simulation last wrote it (dynamic)
  Quat localRotation;
  // Values last given to the world, after SettingsOf has replaced unusable ones.
  float mass = 1, drag = 0, angularDrag = 0;

  // The object's world scale, the collider's centre in the world and the world rotation, worked
  // out from `posed` and `center`: while both stay, the object has not moved.
  PoseChain posed;
  Vec3 center;
  Vec3 worldScale;
  Vec3 worldCenter;
  Quat worldRotation;
  // A dynamic body's pose as last written to its transform, and the transforms right after: while
  // the body and all of them stay, writing again would change nothing.
  PoseChain written;
  Vec3 writtenPosition;
  Quat writtenRotation;
  Vec3 writtenCenter;
};

namespace {

struct Settings {
  float mass = 1, drag = 0, angularDrag = 0;
};

// Returns values the world can use and leaves the Rigidbody's own fields as they are. Testing for
// finite numbers catches NaN and infinity as well as wrong signs: mass -2 with a NaN drag yields
// mass 1 and drag 0, and both problems share one log line joined by "; ".
Settings SettingsOf(Rigidbody& rb, bool& warned) {
  Settings s{rb.mass, rb.drag, rb.angularDrag};
  std::string problem;
  if (!(std::isfinite(s.mass) && s.mass > 0)) {
    problem = "mass " + std::to_string(rb.mass) + " is not > 0, using 1";
    s.mass = 1;
  }
  if (!(std::isfinite(s.drag) && s.drag >= 0)) {
    problem += (problem.empty() ? "" : "; ") + std::string("drag must be >= 0, using 0");
    s.drag = 0;
  }
  if (!(std::isfinite(s.angularDrag) && s.angularDrag >= 0)) {
    problem += (problem.empty() ? "" : "; ") + std::string("angular drag must be >= 0, using 0");
    s.angularDrag = 0;
  }
  if (!problem.empty()) WarnOnce(warned, rb.gameObject()->Path() + ": Rigidbody " + problem);
  return s;
}

}  // namespace

ScenePhysics::ScenePhysics() : interface_(ledger_) {}
ScenePhysics::~ScenePhysics() = default;

// The cast gives null when another kind of physics is installed.
ScenePhysics* ScenePhysics::Of(Engine& engine) {
  return dynamic_cast<ScenePhysics*>(&engine.physics());
}

// ---- bookkeeping ----

ScenePhysics::Entry* ScenePhysics::Find(const Collider& collider) {
  auto it = byCollider_.find(&collider);
  return it == byCollider_.end() ? nullptr : &entries_[it->second];
}
const ScenePhysics::Entry* ScenePhysics::Find(const Collider& collider) const {
  return const_cast<ScenePhysics*>(this)->Find(collider);
}

// The map is keyed by collider only, so this scans the slots. A Rigidbody that drives no collider
// gives null.
ScenePhysics::Entry* ScenePhysics::Find(const Rigidbody& rigidbody) {
  for (Entry& e : entries_)
    if (e.used && e.rigidbody == &rigidbody) return &e;
  return nullptr;
}
const ScenePhysics::Entry* ScenePhysics::Find(const Rigidbody& rigidbody) const {
  return const_cast<ScenePhysics*>(this)->Find(rigidbody);
}

ScenePhysics::Entry* ScenePhysics::FromUserData(uint64_t userData) {
  return entries_.Find(userData);
}

void ScenePhysics::Sync(GameObject& object, bool descendants) {
  // A destroyed object counts as having no Rigidbody, and its colliders are unwanted below, so
  // their slots are removed.
  Rigidbody* rb = object.destroyed() ? nullptr : LiveRigidbody(object);
  // An object with its own live Rigidbody is simulated even below another one; only objects
  // without one are held back by a parent's.
  const bool underBody = !rb && UnderRigidbody(object);
  bool driverTaken = false;
  // Index loop: the object's component list is not touched here, but be safe against growth.
  for (size_t i = 0; i < object.components().size(); ++i) {
    auto* collider = object.components()[i]->As<Collider>();
    if (!collider) continue;
    bool want = collider->simulated() && !object.destroyed();
    if (want && underBody) {
      WarnOnce(collider->warned_, object.Path() +
                                      ": a collider below a Rigidbody is not simulated "
                                      "(give the object its own Rigidbody)");
      want = false;
    }
    // Only a collider that is wanted can take the driver's place. With a disabled box before two
    // enabled spheres, the first sphere gets the body and the second is refused with a log line.
    if (want && rb) {
      if (driverTaken) {
        WarnOnce(collider->warned_,
                 object.Path() + ": only the first collider of a Rigidbody's object is simulated");
        want = false;
      } else {
        driverTaken = true;
      }
    }
    if (want) {
      Want(*collider, rb);
    } else if (auto it = byCollider_.find(collider); it != byCollider_.end()) {
      // Exits are owed while the object lives on; a destroyed object's contacts end without them.
      Remove(it->second, !object.destroyed());
    }
  }
  if (descendants)
    for (size_t i = 0; i < object.children().size(); ++i) Sync(*object.children()[i], true);
}

void ScenePhysics::Adopt(Engine& engine) {
  // Sync runs without descendants because the engine's own walk brings the objects in. A collider
  // that already has a slot keeps it, as Want and Join both look in their maps first.
  engine.ForEachObject([this](GameObject& o) {
    Sync(o);
    for (const auto& c : o.components())
      if (auto* c2 = c->As<Collider2D>(); c2 && c2->simulated() && !o.destroyed())
        interface_.Join(*c2);
  });
}

void ScenePhysics::Want(Collider& collider, Rigidbody* rigidbody) {
  uint32_t index;
  // A known collider keeps its slot and therefore its id, so contacts under that id can carry on
  // when a Rigidbody comes or goes.
  if (auto it = byCollider_.find(&collider); it != byCollider_.end()) {
    index = it->second;
  } else {
    index = entries_.Take();
    entries_[index].Hold(collider);
    byCollider_[&collider] = index;
  }
  Entry& e = entries_[index];
  e.rigidbody = rigidbody;
  e.rigidbodyAlive = rigidbody ? rigidbody->LifeToken() : std::weak_ptr<const void>();
  // Reconciling at once gives the collider its body now rather than at the next step.
  Reconcile(index);
}

void ScenePhysics::Remove(uint32_t index, bool tell) {
  Entry& e = entries_[index];
  if (!e.used) return;
  // The order matters: the ledger needs the id while the slot is still held, and the map entry is
  // found through e.collider, so the release comes last. A second call for the same slot stops at
  // the used check.
  ledger_.Drop(kWorldSpace, entries_.IdOf(index), tell);
  if (!e.body.IsNull()) world_.RemoveBody(e.body);
  byCollider_.erase(e.collider);
  entries_.Release(index);
}

void ScenePhysics::Clear() {
  for (uint32_t i = 0; i < entries_.size(); ++i) Remove(i, false);
  interface_.Clear();
  // Clearing the ledger last drops whatever it still holds after the silent removals.
  ledger_.Clear();
}

void ScenePhysics::Join(Collider2D& collider) {
  interface_.Join(collider);
}
void ScenePhysics::Leave(const Collider2D& collider) {
  interface_.Leave(collider);
}

// ---- keeping bodies and stage in step ----

bool ScenePhysics::Reconcile(uint32_t index) {
  // Runs for used slots at the start of a step and also before a Rigidbody operation, so fields
  // set just before a push already count. True means only that the slot survives: the body may
  // still be null after a refused shape or a non-finite pose, so callers test it separately.
  Entry& e = entries_[index];
  if (!e.used) return false;
  // This must come before e.collider is used, since the collider may no longer exist.
  if (e.Gone()) {
    Remove(index, false);
    return false;
  }
  if (!e.collider->simulated()) {
    Remove(index, true);
    return false;
  }
  // The token is tested before the pointer is followed. A Rigidbody that has died or been disabled
  // leaves rb null, which makes the body static below.
  Rigidbody* rb = e.rigidbody && !e.rigidbodyAlive.expired() && e.rigidbody->simulated()
                      ? e.rigidbody
                      : nullptr;
  e.rigidbody = rb;
  const Transform& t = e.object->transform();
  // The comparison is by bits, so an unchanged NaN also counts as unchanged and the world pose is
  // not worked out again on each call.
  if (!SameBits(e.center, e.collider->center) || !e.posed.Same(t)) {
    e.posed.Take(t);
    e.center = e.collider->center;
    const WorldPose world = t.World(e.center);
    e.worldScale = world.scale;
    e.worldCenter = world.position;
    e.worldRotation = world.rotation;
  }
  // The shape is asked for on each call, outside the cached pose, so a resized collider is noticed
  // even when its object stands still.
  const Shape shape = e.collider->WorldShape(e.worldScale);
  const Vec3 position = e.worldCenter;
  const Quat rotation = e.worldRotation;
  const BodyType type = !rb               ? BodyType::kStatic
                        : rb->isKinematic ? BodyType::kKinematic
                                          : BodyType::kDynamic;
  const bool posed = Finite(position) && Finite(rotation);

  // The body's type and shape are changed by making a new body; the settings further down are
  // changed in place.
  if (e.body.IsNull() || type != e.type || !SameShape(shape, e.shape)) {
    if (e.body.IsNull() && e.refused && type == e.type && SameShape(shape, e.shape)) return true;
    if (!posed) {
      WarnOnce(e.collider->warned_, e.object->Path() + ": the transform is not finite; no body");
      if (!e.body.IsNull()) world_.RemoveBody(e.body);
      // A null handle brings later calls back into this branch, so a body can be made once the
      // pose is finite again.
      e.body = {};
      return true;
    }
    Rebuild(e, type, shape, position, rotation);
    return true;
  }

  if (e.collider->isTrigger != e.trigger) {
    world_.SetTrigger(e.body, e.collider->isTrigger);
    e.trigger = e.collider->isTrigger;
  }
  // A body whose pose has become non-finite keeps the last good one; changes of mass and drag wait
  // as well.
  if (!posed) return true;
  switch (type) {
    case BodyType::kStatic:
      // Compared with the pose last given to the world, so a transform that stands still causes no
      // call.
      if (position != e.position || !(rotation == e.rotation)) {
        world_.SetPose(e.body, position, rotation);
        e.position = position;
        e.rotation = rotation;
      }
      break;
    case BodyType::kKinematic:
      if (position != e.position || !(rotation == e.rotation)) {
        // Unlike SetPose, this moves the body there through the simulation, so it can push dynamic
        // bodies on its way.
        world_.MoveKinematic(e.body, position, rotation);
        e.position = position;
        e.rotation = rotation;
      }
      break;
    // Only the object's own local pose is compared here. A parent that moves therefore does not
    // drag the body along: the body keeps its world pose, and WriteBack sets the transform to
    // match it after the step.
    case BodyType::kDynamic: {
      // Game code set the transform since the simulation last wrote it: the body jumps there.
      if (t.localPosition != e.localPosition || !(t.localRotation == e.localRotation)) {
        world_.SetPose(e.body, position, rotation);
        e.localPosition = t.localPosition;
        e.localRotation = t.localRotation;
      }
      // The corrected values are compared, not the raw fields: a mass of -2 becomes 1, matches the
      // remembered 1 and causes no further call.
      const Settings s = SettingsOf(*rb, rb->warned_);
      if (s.mass != e.mass) {
        world_.SetMass(e.body, s.mass);
        e.mass = s.mass;
      }
      if (s.drag != e.drag || s.angularDrag != e.angularDrag) {
        world_.SetDrag(e.body, s.drag, s.angularDrag);
        e.drag = s.drag;
        e.angularDrag = s.angularDrag;
      }
      break;
    }
  }
  return true;
}

void ScenePhysics::Rebuild(Entry& e, BodyType type, const Shape& shape, Vec3 position,
                           Quat rotation) {
  // Motion carries over only from one dynamic body to another, so a flying object that is rescaled
  // flies on. A body that was static or kinematic brings no velocity along.
  const bool keepMotion =
      !e.body.IsNull() && e.type == BodyType::kDynamic && type == BodyType::kDynamic;
  Vec3 linear, angular;
  if (keepMotion) {
    // Velocities must be read before the old body is removed below.
    linear = world_.LinearVelocity(e.body);
    angular = world_.AngularVelocity(e.body);
  }
  if (!e.body.IsNull()) world_.RemoveBody(e.body);

  Settings s;
  // Without a Rigidbody the defaults stand: mass 1 and no drag.
  if (e.rigidbody) s = SettingsOf(*e.rigidbody, e.rigidbody->warned_);
  BodyDesc desc;
  desc.type = type;
  desc.shape = shape;
  desc.position = position;
  desc.rotation = rotation;
  desc.mass = s.mass;
  desc.linearDrag = s.drag;
  desc.angularDrag = s.angularDrag;
  desc.trigger = e.collider->isTrigger;
  // The id belongs to the slot, not the body, so contact events of the new body name the same
  // collider as before.
  desc.userData = entries_.IdOf(entries_.IndexOf(e));
  e.body = world_.CreateBody(desc);
  e.type = type;
  e.shape = shape;
  // Remembering the refusal with the type and shape stops Reconcile from asking, and logging,
  // again each step.
  e.refused = e.body.IsNull();
  if (e.refused)
    Log::Error(kArea,
               e.object->Path() + ": " + e.collider->type().name + " has no usable shape; no body");
  e.trigger = desc.trigger;
  // These record what the new body was made with. If they kept older values, the next Reconcile
  // would take the difference for a change and set the pose or settings again.
  e.position = position;
  e.rotation = rotation;
  e.localPosition = e.object->transform().localPosition;
  e.localRotation = e.object->transform().localRotation;
  e.mass = s.mass;
  e.drag = s.drag;
  e.angularDrag = s.angularDrag;
  if (keepMotion && !e.body.IsNull()) {
    world_.SetLinearVelocity(e.body, linear);
    world_.SetAngularVelocity(e.body, angular);
  }
}

void ScenePhysics::WriteBack(Entry& e) {
  // The body sits at the collider's centre, not at the object's origin, so the scaled and rotated
  // centre is taken off before writing. With centre (0, 1, 0), scale 2 and no rotation, a body at
  // height 5 puts the object at height 3.
  const Vec3 p = world_.Position(e.body);
  const Quat q = world_.Rotation(e.body);
  Transform& t = e.object->transform();
  // A body at rest under parents that stayed put: the transform already holds what would be
  // written.
  if (SameBits(p, e.writtenPosition) && SameBits(q, e.writtenRotation) &&
      SameBits(e.writtenCenter, e.collider->center) && e.written.Same(t))
    return;
  t.SetRotation(q);
  t.SetPosition(p - q * e.collider->center.Scale(t.lossyScale()));
  // The local pose is read back after the setters; Reconcile compares against it to tell this
  // write from one made by game code.
  e.localPosition = t.localPosition;
  e.localRotation = t.localRotation;
  e.writtenPosition = p;
  e.writtenRotation = q;
  e.writtenCenter = e.collider->center;
  // Taken after both setters, so the chain holds the new pose; taken earlier, it would differ at
  // the next step and force another write.
  e.written.Take(t);
}

void ScenePhysics::Step(float fixedDt) {
  // Walked by index because Reconcile may release the slot it is given.
  for (uint32_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].used) Reconcile(i);

  // Bodies without gravity: the world pulls every body alike, so hold these up by hand.
  const Vec3 gravity = world_.Gravity();
  for (Entry& e : entries_) {
    if (!e.used || e.body.IsNull() || e.type != BodyType::kDynamic || !e.rigidbody ||
        e.rigidbody->useGravity)
      continue;
    // The force cancels the world's pull: with gravity -9.81 along y and mass 2 it is 19.62
    // upwards. It uses the mass the body really has, not the Rigidbody's field. Sleeping bodies
    // are left alone.
    if (!world_.IsSleeping(e.body)) world_.AddForce(e.body, gravity * -e.mass, ForceMode::kForce);
  }

  world_.Step(fixedDt);

  // Only dynamic bodies write to their transforms; static and kinematic ones take their pose from
  // them.
  for (Entry& e : entries_)
    if (e.used && !e.body.IsNull() && e.type == BodyType::kDynamic) WriteBack(e);

  // Both kinds of contact reach the ledger before any call is taken out, which lets the ledger
  // order exits and enters across the two.
  for (const ContactEvent& event : world_.Events()) Record(event);
  interface_.Step();

  // Handlers may add, remove or change bodies and components: the calls are taken out first.
  for (const ContactLedger::Call& call : ledger_.TakeCalls()) Deliver(call);
}

// Ends are passed on by id alone, so they need no living entry. Begins need both entries, for the
// objects and life tokens that the later calls use.
void ScenePhysics::Record(const ContactEvent& event) {
  const bool trigger =
      event.type == ContactEventType::kTriggerEnter || event.type == ContactEventType::kTriggerExit;
  if (event.type == ContactEventType::kContactEnd || event.type == ContactEventType::kTriggerExit) {
    // A pair whose collider has already left was ended (and told) then.
    ledger_.End(kWorldSpace, trigger, event.userDataA, event.userDataB);
    return;
  }
  const Entry* a = FromUserData(event.userDataA);
  const Entry* b = FromUserData(event.userDataB);
  // No pair begins when an id no longer finds its entry, or when both colliders sit on one object.
  if (!a || !b || a->object == b->object) return;
  ledger_.Begin(kWorldSpace, trigger, {event.userDataA, a->object, a->objectAlive},
                {event.userDataB, b->object, b->objectAlive});
}

namespace {

using Side = ContactLedger::Side;

// The token comes first, as the object may be gone. Being inactive does not stop a side from
// sending; it only stops it from hearing, in Tell.
bool Sends(const Side& s) {
  return !s.alive.expired() && !s.object->destroyed();
}

// Tells every enabled component of `self` about `other`, while self stays live.
void Tell(const Side& self, const Side& other, bool enter, bool trigger) {
  // Asked again before each component, since the previous handler may have destroyed or
  // deactivated the object. The other side only has to exist still: being marked destroyed does
  // not silence the call, because Deliver has already settled that.
  auto live = [&] {
    return !self.alive.expired() && !self.object->destroyed() && !other.alive.expired() &&
           self.object->activeInHierarchy();
  };
  if (!live()) return;
  // Handlers may add or remove components, so the list is copied with life tokens. A component
  // added meanwhile is not told, and one that has died is skipped by its token without being
  // touched.
  std::vector<std::pair<Component*, std::weak_ptr<const void>>> targets;
  targets.reserve(self.object->components().size());
  for (const auto& c : self.object->components()) targets.emplace_back(c.get(), c->LifeToken());
  GameObject& o = *other.object;
  for (auto& [component, alive] : targets) {
    if (!live()) return;
    if (alive.expired() || !component->isActiveAndEnabled()) continue;
    if (enter && trigger) component->OnTriggerEnter(o);
    if (enter && !trigger) component->OnCollisionEnter(o);
    if (!enter && trigger) component->OnTriggerExit(o);
    if (!enter && !trigger) component->OnCollisionExit(o);
  }
}

}  // namespace

void ScenePhysics::Deliver(const ContactLedger::Call& call) {
  // Whether a side sends is settled before either hears: an object that destroys itself in its own
  // handler has still touched the other one.
  const bool sendsA = Sends(call.a);
  const bool sendsB = Sends(call.b);
  // The flags cross over: a hears only if b sends, and b only if a does. If a destroys itself in
  // its handler, sendsA is already true and b is still told.
  if (sendsB) Tell(call.a, call.b, call.enter, call.key.trigger);
  if (sendsA) Tell(call.b, call.a, call.enter, call.key.trigger);
}

// ---- rigidbody operations ----

BodyId ScenePhysics::BodyOf(const Collider& collider) const {
  // A plain lookup without Reconcile, so the answer is the body as it last stood.
  const Entry* e = Find(collider);
  return e ? e->body : BodyId{};
}

BodyId ScenePhysics::BodyOf(const Rigidbody& rigidbody) const {
  const Entry* e = Find(rigidbody);
  return e ? e->body : BodyId{};
}

void ScenePhysics::AddForce(const Rigidbody& rigidbody, Vec3 force) {
  Entry* e = Find(rigidbody);
  // Reconcile may release the slot, so its result is tested before e is used again. It may also
  // replace the body or change its type, which is why both are checked afterwards.
  if (!e || !Reconcile(entries_.IndexOf(*e))) return;
  if (!e->body.IsNull() && e->type == BodyType::kDynamic)
    world_.AddForce(e->body, force, ForceMode::kForce);
}

void ScenePhysics::AddExplosionForce(const Rigidbody& rigidbody, float force, Vec3 position,
                                     float radius) {
  Entry* e = Find(rigidbody);
  if (!e || !Reconcile(entries_.IndexOf(*e))) return;
  // The 0.0f means no upward modifier.
  if (!e->body.IsNull() && e->type == BodyType::kDynamic)
    world_.AddExplosionForce(e->body, force, position, radius, 0.0f, ForceMode::kForce);
}

Vec3 ScenePhysics::Velocity(const Rigidbody& rigidbody) const {
  const Entry* e = Find(rigidbody);
  // Reads do not reconcile: a field changed since the last step or operation has no effect on the
  // value yet. Kinematic bodies are read as well.
  return e && !e->body.IsNull() ? world_.LinearVelocity(e->body) : Vec3{};
}

void ScenePhysics::SetVelocity(const Rigidbody& rigidbody, Vec3 velocity) {
  Entry* e = Find(rigidbody);
  // Reconciling first means a Rigidbody just switched from kinematic to dynamic has its dynamic
  // body before the velocity is set.
  if (!e || !Reconcile(entries_.IndexOf(*e))) return;
  if (!e->body.IsNull() && e->type == BodyType::kDynamic)
    world_.SetLinearVelocity(e->body, velocity);
}

Vec3 ScenePhysics::AngularVelocity(const Rigidbody& rigidbody) const {
  const Entry* e = Find(rigidbody);
  return e && !e->body.IsNull() ? world_.AngularVelocity(e->body) : Vec3{};
}

void ScenePhysics::SetAngularVelocity(const Rigidbody& rigidbody, Vec3 radiansPerSecond) {
  Entry* e = Find(rigidbody);
  if (!e || !Reconcile(entries_.IndexOf(*e))) return;
  if (!e->body.IsNull() && e->type == BodyType::kDynamic)
    world_.SetAngularVelocity(e->body, radiansPerSecond);
}

void ScenePhysics::Refresh(const Collider& collider) {
  // A collider without a slot is ignored; taking one in is Sync's work.
  if (Entry* e = Find(collider)) Reconcile(entries_.IndexOf(*e));
}

// ---- set-up ----

ScenePhysics& InstallScenePhysics(Engine& engine) {
  auto physics = std::make_unique<ScenePhysics>();
  // The reference is taken before ownership moves to the engine. Adopt runs after that, so the new
  // physics is already in place while bodies are made.
  ScenePhysics& raw = *physics;
  engine.SetPhysics(std::move(physics));
  raw.Adopt(engine);
  return raw;
}

void RegisterPhysicsSceneTypes() {
  auto& r = TypeRegistry::Get();
  // One name stands for the whole group, since the types are added together; a second call changes
  // nothing.
  if (r.Find("Rigidbody")) return;
  r.Add<Rigidbody>("Rigidbody");
  r.Add<BoxCollider>("BoxCollider");
  r.Add<SphereCollider>("SphereCollider");
  r.Add<CapsuleCollider>("CapsuleCollider");
  r.Add<BoxCollider2D>("BoxCollider2D");
  r.Add<CircleCollider2D>("CircleCollider2D");
}

}  // namespace engine
