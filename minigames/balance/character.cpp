#include "minigames/balance/character.h"

#include "minigames/balance/game_manager.h"
#include "platform/anim/animator.h"
#include "platform/animate/animate.h"
#include "platform/components/renderers.h"
#include "platform/core/engine.h"
#include "scenes/scene_control.h"
#include "shop/character_control.h"

namespace Balance {

void Character::Start() {
  GameManager = Balance::GameManager::instance;
  const auto& children = gameObject()->children();
  if (!children.empty())
    SkinnedMeshRenderer = children.front()->GetComponent<engine::SkinnedMeshRenderer>();
  // The equipped skin; without one the performer keeps the look of the scene.
  if (SkinnedMeshRenderer && CharacterControl::instance)
    if (std::shared_ptr<engine::Texture> skin = CharacterControl::instance->GetTexture())
      SkinnedMeshRenderer->material.mainTexture = std::move(skin);
}

void Character::Move(float value) {
  if (!Balance::GameManager::isGameStart) return;
  if (animator) animator->SetFloat("Blend", value);
  if (glassParent) glassParent->ChangeRot(value * movePower, value >= 0);
}

void Character::Walk() {
  if (animator) animator->Play("walk");
  engine::GameObject* self = gameObject();
  engine::animate::Move(self, pos, 7.0f)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .OnComplete([this, self] {
        if (animator) animator->SetTrigger("Move");
        // Turn to face the audience.
        engine::animate::LocalRotate(self, {0, 180, 0}, 0.5f);
      });
}

void Character::Win() {
  if (!animator) return;
  if (GameManager && GameManager->finalLevel) {
    animator->Play("win1");
    return;
  }
  animator->Play("win" + std::to_string(gameObject()->engine().random().Range(1, 4)));
}

void Character::CreateTrophy() {
  if (!GameManager || !GameManager->finalLevel) return;
  SceneControl* sc = SceneControl::instance;
  if (sc && sc->trophy) gameObject()->engine().Instantiate(*sc->trophy, gameObject());
}

void Character::Lose() {
  if (animator) animator->Play("lose");
}

void Character::Reflect(engine::TypeBuilder<Character>& t) {
  t.Field("animator", &Character::animator)
      .State("GameManager", &Character::GameManager)
      .Field("glassParent", &Character::glassParent)
      .State("SkinnedMeshRenderer", &Character::SkinnedMeshRenderer)
      .Field("movePower", &Character::movePower)
      .Field("pos", &Character::pos)
      .Method("Move", &Character::Move)
      .Method("Walk", &Character::Walk)
      .Method("Win", &Character::Win)
      .Method("CreateTrophy", &Character::CreateTrophy)
      .Method("Lose", &Character::Lose);
}

}  // namespace Balance
