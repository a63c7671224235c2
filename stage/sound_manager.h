// The stage's sound board: crowd claps, boos and whistles on one player, the buzzer on its own so it
// never cuts off the crowd.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/component.h"

namespace engine {
class AudioSource;
}

class SoundManager : public engine::Component {
 public:
  static SoundManager* instance;
  engine::AudioSource* audioSource = nullptr;
  engine::AudioSource* audioSourceBuzzer = nullptr;
  std::vector<std::shared_ptr<engine::SoundClip>> boo;
  std::vector<std::shared_ptr<engine::SoundClip>> clap;
  std::vector<std::shared_ptr<engine::SoundClip>> whistle;
  std::shared_ptr<engine::SoundClip> buzzer;

  void Start() override;
  void Awake() override;
  void OnDestroy() override;
  void PlayBoo();
  void PlayClap();
  void PlayWhistle();
  void PlayBuzzer();
  void StopMusic();

  static void Reflect(engine::TypeBuilder<SoundManager>& t);

 private:
  void PlayOneOf(const std::vector<std::shared_ptr<engine::SoundClip>>& clips);
};
