// Stage physics: bodies that follow their components and transforms, and contacts that reach the
// components of both objects.
#include "platform/core/reflect.h"
#include "platform/physics/scene/scene_physics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/animate/animate.h"
#include "platform/core/engine.h"
#include "platform/physics/scene/colliders.h"
#include "platform/physics/scene/rigidbody.h"

namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::GameObject;
using engine::Quat;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vec3;

constexpr float kStep = 1.0f / 50.0f;

// Writes down every contact its object reports; can destroy its own object on the first one, as a
// glass does when it shatters.
class ContactRecorder : public engine::Component {
 public:
  struct Contact {
    std::string otherTag;
    bool trigger;
  };
  std::vector<Contact> contacts;
  bool destroyOnContact = false;

  void OnCollisionEnter(GameObject& other) override { Record(other, false); }
  void OnTriggerEnter(GameObject& other) override { Record(other, true); }
  int Count(const std::string& tag, bool trigger) const {
    int n = 0;
    for (const Contact& c : contacts) n += c.otherTag == tag && c.trigger == trigger;
    return n;
  }
  static void Reflect(engine::TypeBuilder<ContactRecorder>&) {}

 private:
  void Record(GameObject& other, bool trigger) {
    contacts.push_back({other.tag, trigger});
    if (destroyOnContact) gameObject()->engine().Destroy(gameObject());
  }
};

// Destroys its object in the first physics step it sees (between two steps of one frame).
class DestroyInFixedUpdate : public engine::Component {
 public:
  void FixedUpdate(float) override { gameObject()->engine().Destroy(gameObject()); }
  static void Reflect(engine::TypeBuilder<DestroyInFixedUpdate>&) {}
};

// Writes down, in every physics step before the bodies catch up, where its object's collider is:
// what the step must give a static or kinematic body.
class PoseProbe : public engine::Component {
 public:
  Vec3 position;
  Quat rotation;
  void FixedUpdate(float) override {
    const engine::Transform& t = transform();
    position = t.TransformPoint(gameObject()->GetComponent<engine::Collider>()->center);
    rotation = t.rotation();
  }
  static void Reflect(engine::TypeBuilder<PoseProbe>&) {}
};

class ScenePhysicsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::RegisterPhysicsSceneTypes();
    auto& r = engine::TypeRegistry::Get();
    if (!r.Find("ContactRecorder")) r.Add<ContactRecorder>("ContactRecorder");
    if (!r.Find("DestroyInFixedUpdate")) r.Add<DestroyInFixedUpdate>("DestroyInFixedUpdate");
    if (!r.Find("PoseProbe")) r.Add<PoseProbe>("PoseProbe");
  }
  void SetUp() override { physics = &engine::InstallScenePhysics(game); }

  void Run(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) game.Tick(1.0 / 60);
  }

  GameObject* Object(const std::string& name, const std::string& tag, Vec3 position,
                     GameObject* parent = nullptr) {
    GameObject* o = game.CreateObject(name, parent);
    o->tag = tag;
    o->transform().localPosition = position;
    return o;
  }
  // A static slab whose top face is at `top`.
  GameObject* Floor(const std::string& name, float top) {
    GameObject* o = Object(name, name, {0, top - 0.1f, 0});
    o->AddComponent<BoxCollider>()->size = {20, 0.2f, 20};
    o->AddComponent<ContactRecorder>();
    return o;
  }
  GameObject* FallingBox(Vec3 position, Vec3 size = {1, 1, 1}) {
    GameObject* o = Object("Box", "glass", position);
    o->AddComponent<BoxCollider>()->size = size;
    o->AddComponent<Rigidbody>();
    o->AddComponent<ContactRecorder>();
    return o;
  }
  Vec3 BodyPosition(const engine::Collider& c) const {
    return physics->world().Position(physics->BodyOf(c));
  }

  engine::Engine game{engine::EngineOptions{}};
  engine::ScenePhysics* physics = nullptr;
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(ScenePhysicsTest, ShapesLandOnTheFloorWithOneContactOnEachSide) {
  // The world scale scales the shape, and `center` shifts it off the transform.
  struct Case {
    const char* what;
    Vec3 scale;
    Vec3 center;
    int shape;  // 0 box 1x1x1, 1 sphere r 0.5, 2 capsule r 0.25 h 1.5
    float restingY;
  } cases[] = {
      {"unit box", {1, 1, 1}, {0, 0, 0}, 0, 0.5f},
      {"box stretched up", {1, 3, 1}, {0, 0, 0}, 0, 1.5f},
      {"box with raised centre", {1, 1, 1}, {0, 0.5f, 0}, 0, 0.0f},
      {"sphere scaled by its largest axis", {2, 1, 1}, {0, 0, 0}, 1, 1.0f},
      {"capsule, tipping over onto its side", {1, 1, 1}, {0, 0, 0}, 2, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* floor = Floor("soil", 0);
    GameObject* body = Object("Body", "glass", {0, 3, 0});
    body->transform().localScale = c.scale;
    engine::Collider* collider = nullptr;
    if (c.shape == 0) collider = body->AddComponent<BoxCollider>();
    if (c.shape == 1) collider = body->AddComponent<SphereCollider>();
    if (c.shape == 2) {
      auto* capsule = body->AddComponent<CapsuleCollider>();
      capsule->radius = 0.25f;
      capsule->height = 1.5f;
      collider = capsule;
    }
    collider->center = c.center;
    body->AddComponent<Rigidbody>();
    auto* bodyLog = body->AddComponent<ContactRecorder>();
    auto* floorLog = floor->GetComponent<ContactRecorder>();

    Run(3);
    EXPECT_NEAR(body->transform().position().y, c.restingY, 0.03f);
    EXPECT_EQ(bodyLog->contacts.size(), 1u);
    EXPECT_EQ(bodyLog->Count("soil", false), 1) << "the body reads the floor's tag";
    EXPECT_EQ(floorLog->contacts.size(), 1u);
    EXPECT_EQ(floorLog->Count("glass", false), 1) << "the floor hears of it too";

    game.Destroy(floor);
    game.Destroy(body);
    game.Tick(1.0 / 60);
    EXPECT_EQ(physics->BodyCount(), 0u) << "destroyed objects take their bodies with them";
  }
}

TEST_F(ScenePhysicsTest, RigidbodyAddedAtRunTimeStartsWhereTheObjectIs) {
  // A tray turned a quarter about z and scaled, with a glass held off its centre.
  for (bool detachFirst : {false, true}) {
    SCOPED_TRACE(detachFirst ? "detached from the tray first" : "still on the tray");
    GameObject* tray = Object("Tray", "", {1, 2, 3});
    tray->transform().localRotation = Quat::AngleAxis(90, {0, 0, 1});
    tray->transform().localScale = {2, 2, 2};
    GameObject* glass = Object("Glass", "glass", {0.5f, 0, 0}, tray);
    auto* box = glass->AddComponent<BoxCollider>();
    box->size = {0.1f, 0.2f, 0.1f};
    Run(0.1f);  // the glass rides the tray as a static body
    const Vec3 world = glass->transform().position();
    ExpectNear(world, {1, 3, 3}, 1e-4f, "the glass's world place");
    ExpectNear(BodyPosition(*box), world, 1e-4f, "static body at the glass");
    EXPECT_EQ(physics->world().Type(physics->BodyOf(*box)), engine::BodyType::kStatic);

    if (detachFirst) glass->SetParent(nullptr);
    auto* rb = glass->AddComponent<Rigidbody>();
    ASSERT_FALSE(physics->BodyOf(*rb).IsNull()) << "the body is there at once";
    EXPECT_EQ(physics->world().Type(physics->BodyOf(*rb)), engine::BodyType::kDynamic);
    ExpectNear(BodyPosition(*box), world, 1e-4f, "dynamic body starts at the glass");

    game.Tick(kStep);
    // One step of free fall from rest: the glass has barely moved, and the transform follows.
    ExpectNear(glass->transform().position(), world, 0.01f, "after one step");
    EXPECT_LT(glass->transform().position().y, world.y);
    game.Destroy(tray);
    if (detachFirst) game.Destroy(glass);
    game.Tick(kStep);
  }
}

TEST_F(ScenePhysicsTest, ExplosionPushIsOneStepOfForce) {
  // The game's glass throw: strength 150, radius 20. From its own position the glass goes straight
  // up; from the side it goes away from the centre, weaker with distance.
  struct Case {
    const char* what;
    Vec3 centreOffset;
    Vec3 expected;  // velocity after one step, gravity included
  } cases[] = {
      {"at the body itself", {0, 0, 0}, {0, 150 * kStep - 9.81f * kStep, 0}},
      {"10 to the left", {-10, 0, 0}, {150 * 0.5f * kStep, -9.81f * kStep, 0}},
      {"at the radius", {0, -20, 0}, {0, -9.81f * kStep, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* glass = FallingBox({0, 5, 0}, {0.1f, 0.2f, 0.1f});
    auto* rb = glass->GetComponent<Rigidbody>();
    rb->AddExplosionForce(150, glass->transform().position() + c.centreOffset, 20);
    game.Tick(kStep);
    const Vec3 v = rb->velocity();
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    ExpectNear(v, c.expected, 1e-3f, "velocity");
    RecordProperty(std::string("velocity ") + c.what,
                   std::to_string(v.x) + " " + std::to_string(v.y));
    game.Destroy(glass);
    game.Tick(kStep);
  }
}

TEST_F(ScenePhysicsTest, SwitchingTriggerLetsThroughThenCatches) {
  // By the operation (applies at once) and by a plain field write (applies at the next step).
  for (bool byField : {false, true}) {
    SCOPED_TRACE(byField ? "field" : "SetTrigger");
    GameObject* upper = Floor("upper", 0);
    GameObject* lower = Floor("lower", -5);
    GameObject* box = FallingBox({0, 2, 0});
    auto* collider = box->GetComponent<BoxCollider>();
    collider->SetTrigger(true);
    auto* log = box->GetComponent<ContactRecorder>();
    for (int i = 0; i < 300 && box->transform().position().y > -1.5f; ++i) game.Tick(1.0 / 60);
    ASSERT_LT(box->transform().position().y, -1.5f) << "a trigger falls through the upper floor";
    EXPECT_EQ(log->Count("upper", true), 1);
    EXPECT_EQ(log->Count("upper", false), 0);
    EXPECT_EQ(upper->GetComponent<ContactRecorder>()->Count("glass", true), 1);

    if (byField)
      collider->isTrigger = false;
    else
      collider->SetTrigger(false);
    Run(3);
    EXPECT_NEAR(box->transform().position().y, -4.5f, 0.03f)
        << "solid again, it lands on the lower floor";
    EXPECT_EQ(log->Count("lower", false), 1);
    EXPECT_EQ(log->Count("lower", true), 0);
    EXPECT_EQ(lower->GetComponent<ContactRecorder>()->Count("glass", false), 1);
    for (GameObject* o : {upper, lower, box}) game.Destroy(o);
    game.Tick(kStep);
  }
}

TEST_F(ScenePhysicsTest, BodiesGoWithTheirObjectsAndComponents) {
  GameObject* floor = Floor("soil", 0);
  auto* floorLog = floor->GetComponent<ContactRecorder>();

  // Destroyed mid-fall from a frame's update: gone at the end of the frame, nothing lands.
  GameObject* a = FallingBox({0, 3, 0});
  Run(0.3f);
  game.Destroy(a);
  game.Tick(1.0 / 60);
  EXPECT_EQ(physics->BodyCount(), 1u);

  // Destroyed between two physics steps of one frame: the next step already runs without it.
  GameObject* b = FallingBox({0, 0.52f, 0});
  b->AddComponent<DestroyInFixedUpdate>();
  game.Tick(1.0 / 120);  // starts its components
  game.Tick(0.1);        // five steps: it would land in the third
  EXPECT_EQ(physics->BodyCount(), 1u);
  EXPECT_TRUE(floorLog->contacts.empty());

  // Destroys itself in its own contact handler: the floor still hears of the landing.
  GameObject* c = FallingBox({0, 1, 0});
  c->GetComponent<ContactRecorder>()->destroyOnContact = true;
  Run(1);
  EXPECT_EQ(floorLog->contacts.size(), 1u);
  EXPECT_EQ(physics->BodyCount(), 1u);

  // A removed collider, a disabled one, an inactive object: no body; back on, a body where it is.
  GameObject* d = FallingBox({0, 4, 0});
  auto* collider = d->GetComponent<BoxCollider>();
  collider->SetEnabled(false);
  EXPECT_TRUE(physics->BodyOf(*collider).IsNull());
  d->transform().localPosition = {2, 6, 0};
  collider->SetEnabled(true);
  ExpectNear(BodyPosition(*collider), {2, 6, 0}, 1e-5f, "re-enabled where the object is now");
  d->SetActive(false);
  EXPECT_EQ(physics->BodyCount(), 1u);
  Run(0.5f);
  EXPECT_EQ(d->transform().position().y, 6.0f) << "an inactive object does not fall";
  d->SetActive(true);
  EXPECT_EQ(physics->BodyCount(), 2u);
  game.Destroy(collider);
  EXPECT_EQ(physics->BodyCount(), 1u);
  Run(0.5f);
  EXPECT_EQ(floorLog->contacts.size(), 1u);
}

TEST_F(ScenePhysicsTest, StaticAndKinematicBodiesFollowTheirTransforms) {
  GameObject* board = Object("Board", "target", {0, 0, 0});
  auto* boardBox = board->AddComponent<BoxCollider>();
  GameObject* knife = Object("Knife", "knife", {5, 0, 0});
  auto* knifeBox = knife->AddComponent<BoxCollider>();
  knifeBox->size = {0.1f, 0.1f, 0.5f};
  knifeBox->isTrigger = true;
  knife->AddComponent<Rigidbody>()->isKinematic = true;
  auto* knifeLog = knife->AddComponent<ContactRecorder>();

  board->transform().SetLocalEulerAngles({0, 0, 30});
  board->transform().localPosition = {0, 1, 0};
  game.Tick(kStep);
  EXPECT_EQ(physics->world().Type(physics->BodyOf(*knifeBox)), engine::BodyType::kKinematic);
  ExpectNear(BodyPosition(*boardBox), {0, 1, 0}, 1e-5f, "static body moved with its transform");
  const Quat r = physics->world().Rotation(physics->BodyOf(*boardBox));
  EXPECT_NEAR(std::fabs(r.z), std::sin(15 * engine::kDegToRad), 1e-4f);

  // The knife is carried by code into the board: a kinematic trigger meets a static body.
  for (int i = 0; i < 50 && knifeLog->contacts.empty(); ++i) {
    knife->transform().localPosition.x -= 0.2f;
    knife->transform().localPosition.y = 1;
    game.Tick(kStep);
  }
  EXPECT_EQ(knifeLog->Count("target", true), 1);
  EXPECT_EQ(knife->transform().position().x, BodyPosition(*knifeBox).x)
      << "the body went where it was carried";
}

// A body and its transform agree after a step: a static or kinematic body is where the transform
// put the collider when the step began, and a dynamic body's transform shows where the body is.
void ExpectInStep(const engine::ScenePhysics& physics, const engine::Collider& c,
                  const std::string& what) {
  const engine::BodyId body = physics.BodyOf(c);
  ASSERT_FALSE(body.IsNull()) << what;
  const engine::Transform& t = c.gameObject()->transform();
  const auto* probe = c.gameObject()->GetComponent<PoseProbe>();
  const bool dynamic = physics.world().Type(body) == engine::BodyType::kDynamic;
  ExpectNear(physics.world().Position(body), dynamic ? t.TransformPoint(c.center) : probe->position,
             1e-5f, what);
  const Quat a = physics.world().Rotation(body), b = dynamic ? t.rotation() : probe->rotation;
  EXPECT_NEAR(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1, 1e-5f) << what;
}

TEST_F(ScenePhysicsTest, BodiesLeftAloneWhileStillFollowEveryMoveAfterwards) {
  // Each body first stands (or lies asleep) long enough to be left alone, then is moved one way.
  // Every step after, the body and the transform must agree, and the object must have moved as
  // the move says (a dynamic body under a moving parent stays where it is in the world).
  struct Setup {
    engine::Engine* game;
    GameObject* parent;
    GameObject* object;
    engine::Collider* collider;
    GameObject* extra = nullptr;  // made by the move
  };
  struct Case {
    const char* what;
    int kind;  // 0 static collider, 1 kinematic, 2 dynamic resting on the floor
    void (*move)(Setup&);
    bool objectMovesInWorld;
  } cases[] = {
      {"static, moved by its transform", 0,
       [](Setup& s) { s.object->transform().localPosition.x += 1; }, true},
      {"static, moved by a tween", 0,
       [](Setup& s) {
         engine::animate::LocalMove(s.object, {2, 1, 0}, 0.2f);
       },
       true},
      {"static, turned by its grandparent", 0,
       [](Setup& s) {
         s.parent->parent()->transform().SetLocalEulerAngles({0, 0, 20});
       },
       true},
      {"static, centre moved", 0,
       [](Setup& s) {
         s.collider->center = {0, 0.5f, 0};
       },
       false},
      {"kinematic, carried by its parent", 1,
       [](Setup& s) { s.parent->transform().localPosition.y += 0.5f; }, true},
      {"kinematic, turned by a tween", 1,
       [](Setup& s) {
         engine::animate::Rotate(s.object, {0, 45, 0}, 0.2f);
       },
       false},
      {"dynamic asleep, set by game code", 2,
       [](Setup& s) { s.object->transform().localPosition.y += 2; }, true},
      {"dynamic asleep, its parent moved", 2,
       [](Setup& s) { s.parent->transform().localPosition.x += 3; }, false},
      {"dynamic asleep, woken by a box that hits it", 2,
       [](Setup& s) {
         s.extra = s.game->CreateObject("Ball");
         s.extra->transform().localPosition = s.object->transform().position() + Vec3{-2, 0.1f, 0};
         s.extra->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
         auto* rb = s.extra->AddComponent<Rigidbody>();
         rb->useGravity = false;
         rb->SetVelocity({8, 0, 0});
       },
       true},
      {"dynamic asleep, pushed by a force", 2,
       [](Setup& s) {
         s.object->GetComponent<Rigidbody>()->SetVelocity({0, 3, 0});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* floor = Floor("soil", 0);
    GameObject* root = Object("Root", "", {0, 0, 0});
    Setup s{&game, nullptr, nullptr, nullptr};
    s.parent = Object("Parent", "", {0.5f, 0, 0}, root);
    s.object = Object("Body", "glass", {0, c.kind == 2 ? 0.5f : 1.0f, 0}, s.parent);
    s.collider = s.object->AddComponent<BoxCollider>();
    s.object->AddComponent<PoseProbe>();
    if (c.kind > 0) s.object->AddComponent<Rigidbody>()->isKinematic = c.kind == 1;
    Run(4.5f);  // long enough for a body on the floor to fall asleep
    if (c.kind == 2) {
      EXPECT_TRUE(physics->world().IsSleeping(physics->BodyOf(*s.collider))) << "set-up";
    }
    ExpectInStep(*physics, *s.collider, "at rest");
    const Vec3 before = s.object->transform().position();

    c.move(s);
    for (int i = 0; i < 15; ++i) {
      game.Tick(kStep);
      ExpectInStep(*physics, *s.collider, "step " + std::to_string(i));
    }
    const float moved = (s.object->transform().position() - before).Length();
    if (c.objectMovesInWorld) {
      EXPECT_GT(moved, 0.05f);
    } else {
      EXPECT_LT(moved, 1e-4f);
    }
    game.Destroy(root);
    game.Destroy(floor);
    if (s.extra) game.Destroy(s.extra);
    game.Tick(kStep);
    EXPECT_EQ(physics->BodyCount(), 0u);
  }
}

TEST_F(ScenePhysicsTest, ABoardMovedAfterStandingStillIsMetAndHitWhereItIsNow) {
  // A figure on a board stands still for a while, then the board swings it onto a knife resting
  // in the air (a kinematic trigger): the knife hears it at once, and a ray finds the figure at its
  // new place, not the old one.
  GameObject* board = Object("Board", "", {0, 0, 0});
  GameObject* figure = Object("Figure", "target", {2, 0, 0}, board);
  figure->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  GameObject* knife = Object("Knife", "knife", {0, 2, 0});
  auto* blade = knife->AddComponent<BoxCollider>();
  blade->size = {0.1f, 0.1f, 0.3f};
  blade->isTrigger = true;
  knife->AddComponent<Rigidbody>()->isKinematic = true;
  auto* knifeLog = knife->AddComponent<ContactRecorder>();
  Run(0.1f);
  board->transform().SetLocalEulerAngles({0, 0, 1});  // once moved, the figure counts as moving
  Run(1);
  ASSERT_TRUE(knifeLog->contacts.empty());
  auto hit = physics->world().Raycast({2, 5, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit.has_value()) << "the figure stands near x = 2";

  board->transform().SetLocalEulerAngles({0, 0, 90});  // the figure swings up to (0, 2, 0)
  game.Tick(kStep);
  EXPECT_EQ(knifeLog->Count("target", true), 1);
  EXPECT_FALSE(physics->world().Raycast({2, 5, 0}, {0, -1, 0}, 10).has_value())
      << "nothing is left where the figure was";
  hit = physics->world().Raycast({0, 5, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->point.y, 2.25f, 1e-3f) << "the figure's top, now at the knife";
}

TEST_F(ScenePhysicsTest, RigidbodyFieldsTakeEffect) {
  GameObject* floater = FallingBox({0, 5, 0});
  auto* rb = floater->GetComponent<Rigidbody>();
  rb->useGravity = false;
  GameObject* heavy = FallingBox({3, 5, 0});
  heavy->GetComponent<Rigidbody>()->mass = 4;
  Run(1);
  EXPECT_NEAR(floater->transform().position().y, 5, 1e-3f) << "no gravity, no fall";

  // Forces act over one step and divide by the mass.
  rb->AddForce({10, 0, 0});
  heavy->GetComponent<Rigidbody>()->AddForce({10, 0, 0});
  game.Tick(kStep);
  EXPECT_NEAR(rb->velocity().x, 10 * kStep, 1e-4f);
  EXPECT_NEAR(heavy->GetComponent<Rigidbody>()->velocity().x, 10 * kStep / 4, 1e-4f);

  rb->SetVelocity({0, 0, 2});
  EXPECT_NEAR(rb->velocity().z, 2, 1e-6f);

  // Bad values are reported and replaced, never crash the step.
  rb->mass = -3;
  rb->drag = std::nanf("");
  game.Tick(kStep);
  EXPECT_TRUE(std::isfinite(floater->transform().position().z));

  // A disabled rigidbody leaves a static collider behind.
  rb->SetEnabled(false);
  auto* box = floater->GetComponent<BoxCollider>();
  EXPECT_EQ(physics->world().Type(physics->BodyOf(*box)), engine::BodyType::kStatic);
  EXPECT_EQ(rb->velocity(), Vec3{});
}

TEST_F(ScenePhysicsTest, SceneLoadKeepsOnlyPersistentBodies) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("encore_physics_scene_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto write = [&](const char* file, const char* json) {
    std::ofstream(dir / file) << json;
    return dir / file;
  };
  const auto a = write("a.json", R"({"name": "A", "objects": [
      {"name": "Keeper", "persistent": true, "position": [0, 5, 0],
       "components": [{"type": "SphereCollider", "fields": {"radius": 0.25}}, {"type": "Rigidbody", "fields": {"mass": 2}}]},
      {"name": "Floor", "tag": "soil", "position": [0, -0.1, 0],
       "components": [{"type": "BoxCollider", "fields": {"size": [10, 0.2, 10], "isTrigger": false}}]}]})");
  const auto b = write("b.json", R"({"name": "B", "objects": []})");
  game.SetSceneList({{"A", a}, {"B", b}});
  std::string error;
  ASSERT_TRUE(game.LoadSceneNow(0, &error)) << error;
  EXPECT_EQ(physics->BodyCount(), 2u);
  ASSERT_TRUE(game.LoadSceneNow(1, &error)) << error;
  EXPECT_EQ(physics->BodyCount(), 1u) << "the floor went with its scene";
  GameObject* keeper = game.Find("/Keeper");
  ASSERT_NE(keeper, nullptr);
  Run(0.5f);
  EXPECT_LT(keeper->transform().position().y, 4.0f) << "the persistent body keeps falling";
  std::filesystem::remove_all(dir);
}

TEST_F(ScenePhysicsTest, UnusableShapesAreRefusedWithoutACrash) {
  GameObject* o = Object("Flat", "", {0, 1, 0});
  auto* box = o->AddComponent<BoxCollider>();
  box->size = {1, 0, 1};
  o->AddComponent<Rigidbody>();
  Run(0.2f);
  EXPECT_TRUE(physics->BodyOf(*box).IsNull());
  box->size = {1, 1, 1};
  game.Tick(kStep);
  EXPECT_FALSE(physics->BodyOf(*box).IsNull()) << "a usable size brings the body back";
  o->transform().localScale = {0, 1, 1};
  game.Tick(kStep);
  EXPECT_TRUE(physics->BodyOf(*box).IsNull()) << "zero scale flattens it away";
}

}  // namespace
