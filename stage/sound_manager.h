// The stage's sound board: crowd claps, boos and whistles on one player, the buzzer on its own so it
// never cuts off the crowd.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/class_instance.h"
#include "platform/core/component.h"

namespace engine {
class AudioSource;
}

// The board lives in the start-up scene and survives scene loads; other code may ask for it before
// its first frame, so it is published when it is created.
class SoundManager : public engine::Component, public engine::ClassInstance<SoundManager> {
 public:
  engine::AudioSource* audioSource = nullptr;
  engine::AudioSource* audioSourceBuzzer = nullptr;
  std::vector<std::shared_ptr<engine::SoundClip>> boo;
  std::vector<std::shared_ptr<engine::SoundClip>> clap;
  std::vector<std::shared_ptr<engine::SoundClip>> whistle;
  std::shared_ptr<engine::SoundClip> buzzer;

  void PlayBoo();
  void PlayClap();
  void PlayWhistle();
  void PlayBuzzer();
  void StopMusic();

  static void Reflect(engine::TypeBuilder<SoundManager>& t);

 private:
  void PlayOneOf(const std::vector<std::shared_ptr<engine::SoundClip>>& clips);
};
