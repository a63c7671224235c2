#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/explosion.h"
#include "platform/physics/shape_builder.h"

namespace engine {
namespace {

constexpr const char* kArea = "physics";
constexpr float kDefaultStep = 1.0f / 50.0f;
constexpr float kLongestStep = 1.0f;
// A ray "to infinity" stops here: well past any stage, short enough for Bullet's float maths.
constexpr float kLongestRay = 10000.0f;
// Bullet's sleep thresholds (0.8 m/s) would freeze a slowly rolling ball; these only catch real
// rest.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;
// Resting contacts hover around zero distance; this slack lets a body laid exactly on the floor
// count as touching it.
constexpr float kTouchDistance = 1e-3f;

bool Finite(float v) {
  return std::isfinite(v);
}
bool Finite(Vec3 v) {
  return Finite(v.x) && Finite(v.y) && Finite(v.z);
}
bool Finite(Quat q) {
  return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w);
}

void Fail(const std::string& message) {
  Log::Error(kArea, message);
}

// Bullet damps by (1 - d)^dt per step; this d makes that equal to 1 / (1 + drag * dt), the usual
// game-engine drag, at the step length actually used.
float BulletDamping(float drag, float dt) {
  if (drag <= 0) return 0;
  return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
}

// Touching pairs take the average of their materials (Bullet multiplies by default, which would
// keep a bouncy ball dead on a floor with no bounce of its own). Every world sets the same
// function.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// A static body that has been posed since its creation carries this in its user index 2: it moves
// (a figure on a board the player spins) and meets static bodies the way a kinematic one does.
constexpr int kMovedStatic = 1;

bool Moves(const btCollisionObject* o) {
  return o->isKinematicObject() || o->getUserIndex2() == kMovedStatic;
}

// Which pairs Bullet should track at all (see "Which pairs meet" in the header).
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                               btBroadphaseProxy* proxy1) const override {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject()) return true;
    if (!Moves(a) && !Moves(b)) return false;
    return !a->hasContactResponse() || !b->hasContactResponse();
  }
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, bool hitTriggers)
      : ClosestRayResultCallback(from, to), hitTriggers(hitTriggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return hitTriggers || object->hasContactResponse();
  }
  bool hitTriggers;
};

// Bullet's world with the work of a step cut to what can have changed. Static and kinematic bodies
// move only when posed (Teleport, MoveKinematic), which updates their bounds there and then, and a
// sleeping body does not move, so only awake dynamic bodies need their bounds again each step;
// and a world without a dynamic body has nothing to solve and no islands to sort.
class SteppedWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // Bullet keeps the contacts it predicts for a fast body until the next step, even when one of
  // their bodies leaves the world in between: those go with the body, so that nothing reads it
  // once it is freed.
  void removeRigidBody(btRigidBody* body) override {
    for (int i = m_predictiveManifolds.size() - 1; i >= 0; --i) {
      btPersistentManifold* m = m_predictiveManifolds[i];
      if (m->getBody0() != body && m->getBody1() != body) continue;
      m_dispatcher1->releaseManifold(m);
      m_predictiveManifolds.removeAtIndex(i);
    }
    btDiscreteDynamicsWorld::removeRigidBody(body);
  }

  void updateAabbs() override {
    BT_PROFILE("updateAabbs");
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* o = m_collisionObjects[i];
      if (!o->isStaticOrKinematicObject() && o->isActive()) updateSingleAabb(o);
    }
  }

 protected:
  void calculateSimulationIslands() override {
    if (AnyDynamic()) btDiscreteDynamicsWorld::calculateSimulationIslands();
  }
  void solveConstraints(btContactSolverInfo& info) override {
    if (AnyDynamic()) btDiscreteDynamicsWorld::solveConstraints(info);
  }

 private:
  bool AnyDynamic() const {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
      if (!m_nonStaticRigidBodies[i]->isStaticOrKinematicObject()) return true;
    return false;
  }
};

}  // namespace

struct PhysicsWorld::Impl {
  struct Slot {
    uint32_t generation = 1;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
    BodyType type = BodyType::kDynamic;
    bool enabled = true;
    bool moved = false;  // static only: posed since its creation
    uint64_t userData = 0;
    float mass = 0;
    float linearDrag = 0, angularDrag = 0;

    bool Live() const { return body != nullptr; }
    bool Dynamic() const { return type == BodyType::kDynamic; }
  };

  Impl() {
    // Several contact points per step against floors instead of one, so a small prop lands flat
    // instead of rocking on a corner and sinking in.
    config.setPlaneConvexMultipointIterations(4, 4);
    config.setConvexConvexMultipointIterations();
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0, btScalar(-9.81), 0));
  }
  ~Impl() {
    // The world must not outlive bodies it still lists, nor list bodies already freed.
    for (Slot& s : slots) {
      if (s.Live() && s.enabled) world.removeRigidBody(s.body.get());
    }
  }

  // Looks up a live body; logs and returns null for a dead or foreign handle.
  Slot* Find(BodyId id, const char* what) {
    if (id.index < slots.size() && slots[id.index].Live() &&
        slots[id.index].generation == id.generation) {
      return &slots[id.index];
    }
    Fail(std::string(what) + ": no such body (removed, or from another world)");
    return nullptr;
  }
  const Slot* Find(BodyId id, const char* what) const {
    return const_cast<Impl*>(this)->Find(id, what);
  }
  BodyId IdOf(const btCollisionObject* object) const {
    const auto index = static_cast<uint32_t>(object->getUserIndex());
    return {index, slots[index].generation};
  }

  void AddToWorld(Slot& s) {
    // All bodies share one group; PairFilter decides who meets whom.
    world.addRigidBody(s.body.get(), btBroadphaseProxy::DefaultFilter,
                       btBroadphaseProxy::AllFilter);
    if (s.type == BodyType::kKinematic) {
      // Bullet only reads the pose of awake kinematic bodies. Moves made while disabled are a jump,
      // not a swing that should hit things.
      s.body->forceActivationState(DISABLE_DEACTIVATION);
      s.body->setInterpolationWorldTransform(s.body->getWorldTransform());
    } else if (s.moved) {
      // Bullet puts static bodies to sleep and never tests two sleeping bodies against each other.
      s.body->forceActivationState(DISABLE_DEACTIVATION);
    } else if (s.Dynamic()) {
      s.body->activate(true);
    }
  }

  // Anything resting on `body` must notice when it moves or goes, instead of sleeping in mid-air.
  void WakeTouching(const btCollisionObject* body) {
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const btCollisionObject* other = nullptr;
      if (m->getBody0() == body) other = m->getBody1();
      if (m->getBody1() == body) other = m->getBody0();
      if (other && !other->isStaticOrKinematicObject()) {
        const_cast<btCollisionObject*>(other)->activate(true);
      }
    }
  }

  void ApplyDamping(Slot& s) const {
    s.body->setDamping(BulletDamping(s.linearDrag, dampingStep),
                       BulletDamping(s.angularDrag, dampingStep));
  }

  void Teleport(Slot& s, const btTransform& pose) {
    s.body->setWorldTransform(pose);
    s.body->setInterpolationWorldTransform(pose);
    const bool firstMove = s.type == BodyType::kStatic && !s.moved;
    if (firstMove) {
      s.moved = true;
      s.body->setUserIndex2(kMovedStatic);
    }
    if (!s.enabled) return;
    if (firstMove) {
      s.body->forceActivationState(DISABLE_DEACTIVATION);
      // Pairs with other static bodies were filtered out while it stood still; sort them again.
      world.refreshBroadphaseProxy(s.body.get());
    }
    if (s.Dynamic()) {
      s.body->activate(true);
    } else {
      WakeTouching(s.body.get());
    }
    world.updateSingleAabb(s.body.get());
  }

  void CollectEvents() {
    events.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int points = m->getNumContacts();
      if (points == 0) continue;
      int deepest = 0;
      bool pushed = false;
      for (int p = 0; p < points; ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        if (pt.getDistance() < m->getContactPoint(deepest).getDistance()) deepest = p;
        pushed |= pt.getAppliedImpulse() > 0;
      }
      const btManifoldPoint& pt = m->getContactPoint(deepest);
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      // Touching: overlapping, or close enough that the solver pushed them apart (a fast ball
      // caught by a contact that was still a hair apart bounces without ever overlapping). A
      // trigger pair is never solved, so any impulse left on it is from before the switch.
      const bool solid = o0->hasContactResponse() && o1->hasContactResponse();
      const bool touching = pt.getDistance() <= kTouchDistance || (solid && pushed);
      const BodyId id0 = IdOf(o0), id1 = IdOf(o1);
      tracker.Add({id0, slots[id0.index].userData, !o0->hasContactResponse()},
                  {id1, slots[id1.index].userData, !o1->hasContactResponse()}, touching,
                  static_cast<float>(pt.getDistance()), FromBt(pt.getPositionWorldOnB()),
                  FromBt(pt.m_normalWorldOnB));
    }
    tracker.Finish(events);
  }

  // Bullet's default pools hold 4096 contact manifolds and collision algorithms (several
  // megabytes made at start-up); a stage has a few dozen bodies, and past the pool Bullet
  // allocates more as needed.
  static btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }

  // Declared in construction order: each piece is handed the ones above it.
  btDefaultCollisionConfiguration config{SmallPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  SteppedWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;

  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  std::size_t liveCount = 0;
  ContactTracker tracker;
  std::vector<ContactEvent> events;
  ContactListener listener;
  float dampingStep = kDefaultStep;  // the step length the bodies' damping was worked out for
  bool stepping = false;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// ---- World ----

void PhysicsWorld::SetGravity(Vec3 gravity) {
  if (!Finite(gravity)) return Fail("SetGravity: gravity must be finite");
  impl_->world.setGravity(ToBt(gravity));
  // Bullet skips sleeping bodies here; they would wake up under the old gravity.
  for (Impl::Slot& s : impl_->slots) {
    if (!s.Live() || !s.Dynamic()) continue;
    s.body->setGravity(ToBt(gravity));
    if (s.enabled) s.body->activate(true);
  }
}

Vec3 PhysicsWorld::Gravity() const {
  return FromBt(impl_->world.getGravity());
}

void PhysicsWorld::Step(float fixedDt) {
  Impl& w = *impl_;
  if (w.stepping) return Fail("Step: called again from inside a contact listener");
  if (!Finite(fixedDt) || fixedDt <= 0 || fixedDt > kLongestStep) {
    return Fail("Step: the step length must be in (0, 1] seconds, got " + std::to_string(fixedDt));
  }
  if (fixedDt != w.dampingStep) {
    w.dampingStep = fixedDt;
    for (Impl::Slot& s : w.slots) {
      if (s.Live() && s.Dynamic()) w.ApplyDamping(s);
    }
  }
  struct SteppingGuard {
    bool& flag;
    explicit SteppingGuard(bool& f) : flag(f) { flag = true; }
    ~SteppingGuard() { flag = false; }
  } guard(w.stepping);
  // maxSubSteps 0: exactly one internal step of fixedDt, no interpolation.
  w.world.stepSimulation(fixedDt, 0, fixedDt);
  w.CollectEvents();
  if (w.listener) {
    // A copy, so a listener that replaces itself is not destroyed while it runs.
    const ContactListener listener = w.listener;
    for (std::size_t i = 0; i < w.events.size(); ++i) listener(w.events[i]);
  }
}

const std::vector<ContactEvent>& PhysicsWorld::Events() const {
  return impl_->events;
}

void PhysicsWorld::SetContactListener(ContactListener listener) {
  impl_->listener = std::move(listener);
}

// ---- Bodies ----

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
  Impl& w = *impl_;
  const std::string shapeProblem = CheckShape(desc.shape);
  if (!shapeProblem.empty()) {
    Fail("CreateBody: " + shapeProblem);
    return {};
  }
  const bool dynamic = desc.type == BodyType::kDynamic;
  if (std::holds_alternative<PlaneShape>(desc.shape) && desc.type != BodyType::kStatic) {
    Fail("CreateBody: an infinite plane can only be static");
    return {};
  }
  if (dynamic && !(Finite(desc.mass) && desc.mass > 0)) {
    Fail("CreateBody: a dynamic body needs a mass > 0, got " + std::to_string(desc.mass));
    return {};
  }
  if (!Finite(desc.position) || !Finite(desc.rotation)) {
    Fail("CreateBody: position and rotation must be finite");
    return {};
  }
  if (!(Finite(desc.linearDrag) && desc.linearDrag >= 0 && Finite(desc.angularDrag) &&
        desc.angularDrag >= 0)) {
    Fail("CreateBody: drag must be finite and >= 0");
    return {};
  }
  if (!(Finite(desc.friction) && desc.friction >= 0 && Finite(desc.restitution) &&
        desc.restitution >= 0)) {
    Fail("CreateBody: friction and restitution must be finite and >= 0");
    return {};
  }

  uint32_t index;
  if (!w.freeSlots.empty()) {
    index = w.freeSlots.back();
    w.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(w.slots.size());
    w.slots.emplace_back();
  }
  Impl::Slot& s = w.slots[index];
  s.type = desc.type;
  s.enabled = desc.enabled;
  s.moved = false;  // a reused slot must not pass on its last tenant's moves
  s.userData = desc.userData;
  s.mass = dynamic ? desc.mass : 0.0f;
  s.linearDrag = desc.linearDrag;
  s.angularDrag = desc.angularDrag;
  s.shape = BuildShape(desc.shape);

  btVector3 inertia(0, 0, 0);
  if (dynamic) s.shape->calculateLocalInertia(s.mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(s.mass, nullptr, s.shape.get(), inertia);
  info.m_startWorldTransform = ToBt(desc.position, desc.rotation);
  info.m_friction = desc.friction;
  info.m_restitution = desc.restitution;
  info.m_linearSleepingThreshold = kSleepLinear;
  info.m_angularSleepingThreshold = kSleepAngular;
  s.body = std::make_unique<btRigidBody>(info);
  s.body->setUserIndex(static_cast<int>(index));
  int flags = s.body->getCollisionFlags();
  if (desc.type == BodyType::kKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (desc.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  s.body->setCollisionFlags(flags);
  if (dynamic) {
    w.ApplyDamping(s);
    if (desc.continuousCollision) {
      const float half = ShapeHalfThickness(desc.shape);
      s.body->setCcdMotionThreshold(half * 0.25f);
      s.body->setCcdSweptSphereRadius(half * 0.8f);
    }
  }
  if (s.enabled) w.AddToWorld(s);
  ++w.liveCount;
  return {index, s.generation};
}

void PhysicsWorld::RemoveBody(BodyId id) {
  Impl& w = *impl_;
  Impl::Slot* s = w.Find(id, "RemoveBody");
  if (!s) return;
  if (s->enabled) {
    w.WakeTouching(s->body.get());
    w.world.removeRigidBody(s->body.get());
  }
  s->body.reset();
  s->shape.reset();
  if (++s->generation == 0) s->generation = 1;
  w.freeSlots.push_back(id.index);
  --w.liveCount;
}

bool PhysicsWorld::Contains(BodyId id) const {
  const auto& slots = impl_->slots;
  return id.index < slots.size() && slots[id.index].Live() &&
         slots[id.index].generation == id.generation;
}

std::size_t PhysicsWorld::BodyCount() const {
  return impl_->liveCount;
}

BodyType PhysicsWorld::Type(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id, "Type");
  return s ? s->type : BodyType::kStatic;
}

// ---- Pose ----

Vec3 PhysicsWorld::Position(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id, "Position");
  return s ? FromBt(s->body->getWorldTransform().getOrigin()) : Vec3{};
}

Quat PhysicsWorld::Rotation(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id, "Rotation");
  return s ? FromBt(s->body->getWorldTransform().getRotation()) : Quat{};
}

void PhysicsWorld::SetPosition(BodyId id, Vec3 position) {
  Impl::Slot* s = impl_->Find(id, "SetPosition");
  if (!s) return;
  if (!Finite(position)) return Fail("SetPosition: position must be finite");
  btTransform pose = s->body->getWorldTransform();
  pose.setOrigin(ToBt(position));
  impl_->Teleport(*s, pose);
}

void PhysicsWorld::SetRotation(BodyId id, Quat rotation) {
  Impl::Slot* s = impl_->Find(id, "SetRotation");
  if (!s) return;
  if (!Finite(rotation)) return Fail("SetRotation: rotation must be finite");
  btTransform pose = s->body->getWorldTransform();
  pose.setRotation(ToBt(rotation));
  impl_->Teleport(*s, pose);
}

void PhysicsWorld::SetPose(BodyId id, Vec3 position, Quat rotation) {
  Impl::Slot* s = impl_->Find(id, "SetPose");
  if (!s) return;
  if (!Finite(position) || !Finite(rotation)) return Fail("SetPose: pose must be finite");
  impl_->Teleport(*s, ToBt(position, rotation));
}

void PhysicsWorld::MoveKinematic(BodyId id, Vec3 position, Quat rotation) {
  Impl::Slot* s = impl_->Find(id, "MoveKinematic");
  if (!s) return;
  if (s->type != BodyType::kKinematic) return Fail("MoveKinematic: the body is not kinematic");
  if (!Finite(position) || !Finite(rotation)) return Fail("MoveKinematic: pose must be finite");
  // Only the current pose moves; Bullet turns the gap to the previous one into velocity.
  s->body->setWorldTransform(ToBt(position, rotation));
  if (s->enabled) impl_->world.updateSingleAabb(s->body.get());
}

// ---- Velocity and pushes ----

Vec3 PhysicsWorld::LinearVelocity(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id, "LinearVelocity");
  return s && s->type != BodyType::kStatic ? FromBt(s->body->getLinearVelocity()) : Vec3{};
}

Vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id, "AngularVelocity");
  return s && s->type != BodyType::kStatic ? FromBt(s->body->getAngularVelocity()) : Vec3{};
}

void PhysicsWorld::SetLinearVelocity(BodyId id, Vec3 velocity) {
  Impl::Slot* s = impl_->Find(id, "SetLinearVelocity");
  if (!s) return;
  if (!s->Dynamic()) return Fail("SetLinearVelocity: only dynamic bodies take a velocity");
  if (!Finite(velocity)) return Fail("SetLinearVelocity: velocity must be finite");
  s->body->setLinearVelocity(ToBt(velocity));
  s->body->activate(true);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, Vec3 radiansPerSecond) {
  Impl::Slot* s = impl_->Find(id, "SetAngularVelocity");
  if (!s) return;
  if (!s->Dynamic()) return Fail("SetAngularVelocity: only dynamic bodies take a velocity");
  if (!Finite(radiansPerSecond)) return Fail("SetAngularVelocity: velocity must be finite");
  s->body->setAngularVelocity(ToBt(radiansPerSecond));
  s->body->activate(true);
}

void PhysicsWorld::AddForce(BodyId id, Vec3 force, ForceMode mode) {
  Impl::Slot* s = impl_->Find(id, "AddForce");
  if (!s) return;
  if (!Finite(force)) return Fail("AddForce: force must be finite");
  if (!s->Dynamic() || !s->enabled) return;
  if (mode == ForceMode::kImpulse) {
    s->body->applyCentralImpulse(ToBt(force));
  } else {
    s->body->applyCentralForce(ToBt(force));
  }
  s->body->activate(true);
}

void PhysicsWorld::AddExplosionForce(BodyId id, float strength, Vec3 centre, float radius,
                                     float upwardsModifier, ForceMode mode) {
  Impl::Slot* s = impl_->Find(id, "AddExplosionForce");
  if (!s) return;
  if (!Finite(strength) || !Finite(centre) || !Finite(upwardsModifier)) {
    return Fail("AddExplosionForce: strength, centre and upwards modifier must be finite");
  }
  if (!(Finite(radius) && radius > 0)) {
    return Fail("AddExplosionForce: radius must be > 0, got " + std::to_string(radius));
  }
  if (!s->Dynamic() || !s->enabled) return;
  const Vec3 centreOfMass = FromBt(s->body->getCenterOfMassPosition());
  const Vec3 push = ExplosionPush(centreOfMass, strength, centre, radius, upwardsModifier);
  if (push == Vec3{}) return;
  AddForce(id, push, mode);
}

// ---- Flags and user data ----

bool PhysicsWorld::IsTrigger(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id, "IsTrigger");
  return s && !s->body->hasContactResponse();
}

void PhysicsWorld::SetTrigger(BodyId id, bool trigger) {
  Impl& w = *impl_;
  Impl::Slot* s = w.Find(id, "SetTrigger");
  if (!s || trigger == !s->body->hasContactResponse()) return;
  int flags = s->body->getCollisionFlags();
  flags = trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                  : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  s->body->setCollisionFlags(flags);
  if (!s->enabled) return;
  if (trigger) w.WakeTouching(s->body.get());
  if (s->Dynamic()) {
    s->body->activate(true);
  } else {
    // Pairs between non-dynamic bodies depend on the flag; let the broadphase sort them again.
    w.world.refreshBroadphaseProxy(s->body.get());
  }
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id, "IsEnabled");
  return s && s->enabled;
}

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
  Impl& w = *impl_;
  Impl::Slot* s = w.Find(id, "SetEnabled");
  if (!s || s->enabled == enabled) return;
  s->enabled = enabled;
  if (enabled) {
    w.AddToWorld(*s);
  } else {
    w.WakeTouching(s->body.get());
    w.world.removeRigidBody(s->body.get());
  }
}

uint64_t PhysicsWorld::UserData(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id, "UserData");
  return s ? s->userData : 0;
}

void PhysicsWorld::SetUserData(BodyId id, uint64_t userData) {
  if (Impl::Slot* s = impl_->Find(id, "SetUserData")) s->userData = userData;
}

// ---- Mass and material ----

float PhysicsWorld::Mass(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id, "Mass");
  return s ? s->mass : 0.0f;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
  Impl::Slot* s = impl_->Find(id, "SetMass");
  if (!s) return;
  if (!s->Dynamic()) return Fail("SetMass: only dynamic bodies have a mass");
  if (!(Finite(mass) && mass > 0)) return Fail("SetMass: mass must be > 0");
  s->mass = mass;
  btVector3 inertia(0, 0, 0);
  s->shape->calculateLocalInertia(mass, inertia);
  s->body->setMassProps(mass, inertia);
  s->body->updateInertiaTensor();
  s->body->setGravity(impl_->world.getGravity());  // Bullet stores gravity as a force
  if (s->enabled) s->body->activate(true);
}

void PhysicsWorld::SetDrag(BodyId id, float linearDrag, float angularDrag) {
  Impl::Slot* s = impl_->Find(id, "SetDrag");
  if (!s) return;
  if (!(Finite(linearDrag) && linearDrag >= 0 && Finite(angularDrag) && angularDrag >= 0)) {
    return Fail("SetDrag: drag must be finite and >= 0");
  }
  s->linearDrag = linearDrag;
  s->angularDrag = angularDrag;
  if (s->Dynamic()) impl_->ApplyDamping(*s);
}

void PhysicsWorld::SetFriction(BodyId id, float friction) {
  Impl::Slot* s = impl_->Find(id, "SetFriction");
  if (!s) return;
  if (!(Finite(friction) && friction >= 0)) return Fail("SetFriction: friction must be >= 0");
  s->body->setFriction(friction);
}

void PhysicsWorld::SetRestitution(BodyId id, float restitution) {
  Impl::Slot* s = impl_->Find(id, "SetRestitution");
  if (!s) return;
  if (!(Finite(restitution) && restitution >= 0)) {
    return Fail("SetRestitution: restitution must be >= 0");
  }
  s->body->setRestitution(restitution);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id, "IsSleeping");
  return s && s->Dynamic() && s->enabled && s->body->getActivationState() == ISLAND_SLEEPING;
}

// ---- Queries ----

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                bool hitTriggers) const {
  if (!Finite(origin) || !Finite(direction) || direction.Length() < 1e-6f) {
    Fail("Raycast: origin must be finite and direction non-zero");
    return std::nullopt;
  }
  if (std::isnan(maxDistance) || maxDistance <= 0) {
    Fail("Raycast: max distance must be > 0");
    return std::nullopt;
  }
  const float length = std::fmin(maxDistance, kLongestRay);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + direction.Normalized() * length);
  RayCallback result(from, to, hitTriggers);
  impl_->world.rayTest(from, to, result);
  if (!result.hasHit()) return std::nullopt;
  RaycastHit hit;
  hit.body = impl_->IdOf(result.m_collisionObject);
  hit.userData = impl_->slots[hit.body.index].userData;
  hit.point = FromBt(result.m_hitPointWorld);
  hit.normal = FromBt(result.m_hitNormalWorld.normalized());
  hit.distance = static_cast<float>(result.m_closestHitFraction) * length;
  return hit;
}

}  // namespace engine
