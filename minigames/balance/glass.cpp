/*
 * Takes a glass from its place on the tray to its shattering. SetDrop detaches it, gives it a body
 * and pushes it; the floor contact or a timer then leads to SetBroke, which plays the sound,
 * spawns the tinted effect, hides the mesh and, while the performance runs, reports a mistake.
 * SetBroke can also be called directly, for a glass still on the tray.
 */
#include "minigames/balance/glass.h"

#include "minigames/balance/game_manager.h"
#include "platform/components/audio_source.h"
#include "platform/components/renderers.h"
#include "platform/core/engine.h"
#include "platform/physics/scene/colliders.h"
#include "platform/physics/scene/rigidbody.h"

namespace Balance {
namespace {

// The shatter effect takes the glass's colour: every particle effect of the copy starts in it.
void Tint(engine::Json& object, engine::Color color) {
  // Walks the prefab's JSON: anything that is not an object is skipped, and the recursion reaches
  // children at every depth.
  if (!object.is_object()) return;
  if (object.contains("components") && object["components"].is_array())
    for (engine::Json& c : object["components"])
      if (c.is_object() && c.value("type", std::string()) == "ParticleSystem")
        c["fields"]["startColor"] = engine::Codec<engine::Color>::Save(color);
  if (object.contains("children") && object["children"].is_array())
    for (engine::Json& child : object["children"]) Tint(child, color);
}

}  // namespace

void Glass::Start() {
  GameManager = Balance::GameManager::instance;
}

void Glass::SetColor(engine::Color color) {
  color_ = color;
  if (auto* r = gameObject()->GetComponent<engine::MeshRenderer>()) r->material.color = color;
}

void Glass::SetDrop() {
  gameObject()->SetParent(nullptr, true);
  // The body is added once and kept; its presence is what thrown() reports.
  if (!rb) {
    rb = gameObject()->AddComponent<engine::Rigidbody>();
    if (rb) rb->mass = mass;
  }
  // Popped from its own position: it jumps straight up off the tray.
  if (rb) rb->AddExplosionForce(150.0f, transform().position(), 20.0f);
  // In case it never lands.
  Invoke("SetBroke", 4.0f);
}

void Glass::OnCollisionEnter(engine::GameObject& other) {
  if (other.tag != kFloorTag || isBroke) return;
  CancelInvoke("SetBroke");
  // Setting this early does not stop SetBroke, which checks shattered_ instead.
  isBroke = true;
  SetBroke();
}

void Glass::SetBroke() {
  if (shattered_) return;
  shattered_ = true;
  isBroke = true;
  BrokeGlassSound();
  engine::Engine& e = gameObject()->engine();
  if (particleBroke) {
    // The prefab is held by shared pointer, so the colour goes into a copy and not into the one
    // other glasses may use.
    engine::Prefab tinted = *particleBroke;
    Tint(tinted.object.Edit(), color_);
    e.Instantiate(tinted, transform().position(), transform().rotation());
  }
  if (auto* r = gameObject()->GetComponent<engine::MeshRenderer>()) r->SetEnabled(false);
  // Glasses broken after the performance has ended stop here: they are heard and hidden but report
  // no mistake, and their collider stays as it was.
  if (!Balance::GameManager::isGameStart) return;
  if (GameManager) GameManager->Fail();
  // The pieces fall through the floor for a while.
  if (auto* c = gameObject()->GetComponent<engine::BoxCollider>()) c->SetTrigger(true);
  Invoke("Trigger", 2.0f);
}

void Glass::BrokeGlassSound() {
  if (audioSource) audioSource->Play();
}

void Glass::Trigger() {
  if (auto* c = gameObject()->GetComponent<engine::BoxCollider>()) c->SetTrigger(false);
}

void Glass::Reflect(engine::TypeBuilder<Glass>& t) {
  t.Field("particleBroke", &Glass::particleBroke)
      .Field("audioSource", &Glass::audioSource)
      .Field("mass", &Glass::mass)
      .State("GameManager", &Glass::GameManager)
      .State("isBroke", &Glass::isBroke)
      .State("rb", &Glass::rb)
      .State("color", &Glass::color_)
      .Method("SetColor", &Glass::SetColor)
      .Method("SetDrop", &Glass::SetDrop)
      .Method("SetBroke", &Glass::SetBroke)
      .Method("BrokeGlassSound", &Glass::BrokeGlassSound)
      .Method("Trigger", &Glass::Trigger);
}

}  // namespace Balance
