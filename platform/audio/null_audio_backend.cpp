/*
 * Simulates playback without a device: every voice keeps a fractional frame position that Update()
 * moves on by elapsed time, clip rate and pitch. Voices sit in one list in the order they started.
 * One leaves it by being evicted in Play(), stopped, or run to its end in Update(), and each of
 * these records an event and copies the clip name into a short history, which Stop() searches when
 * the voice is already gone.
 */
#include "platform/audio/null_audio_backend.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Past this many entries the oldest is dropped, so a Stop() that comes 256 finishes too late
// records nothing.
constexpr size_t kFinishedMemory = 256;
}  // namespace

NullAudioBackend::NullAudioBackend(int maxVoices) : maxVoices_(std::max(maxVoices, 1)) {}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
  for (Voice& v : voices_) {
    if (v.id == voice) return &v;
  }
  return nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
  return const_cast<NullAudioBackend*>(this)->Find(voice);
}

void NullAudioBackend::Remember(VoiceId voice, const std::string& clip) {
  if (finished_.size() >= kFinishedMemory) finished_.erase(finished_.begin());
  finished_.emplace_back(voice, clip);
}

VoiceId NullAudioBackend::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch,
                               bool loop) {
  if (!CheckPlayable(clip.get(), name())) return kNoVoice;
  // The oldest one-shot gives way to the new sound; loops are not evicted, so a backend full of
  // loops refuses it.
  if (static_cast<int>(voices_.size()) >= maxVoices_) {
    auto victim =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    if (victim == voices_.end()) return kNoVoice;
    Record(AudioEventKind::kCutOff, victim->clip->name, victim->id);
    Remember(victim->id, victim->clip->name);
    voices_.erase(victim);
  }
  Voice v;
  v.id = nextId_++;
  // Skips the value that means no voice when the counter wraps round to it.
  if (nextId_ == kNoVoice) nextId_ = 1;
  v.clip = std::move(clip);
  v.volume = CleanVolume(volume);
  v.pitch = CleanPitch(pitch);
  v.loop = loop;
  Record(AudioEventKind::kPlay, v.clip->name, v.id);
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void NullAudioBackend::Stop(VoiceId voice) {
  if (voice == kNoVoice) return;
  auto it =
      std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  if (it != voices_.end()) {
    Record(AudioEventKind::kCutOff, it->clip->name, voice);
    Remember(voice, it->clip->name);
    voices_.erase(it);
    return;
  }
  for (const auto& [id, clip] : finished_) {
    if (id == voice) {
      Record(AudioEventKind::kStop, clip, voice);
      return;
    }
  }
}

void NullAudioBackend::StopAll() {
  for (const Voice& v : voices_) {
    Record(AudioEventKind::kCutOff, v.clip->name, v.id);
    Remember(v.id, v.clip->name);
  }
  voices_.clear();
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = CleanVolume(volume);
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
  if (Voice* v = Find(voice)) v->pitch = CleanPitch(pitch);
}

double NullAudioBackend::Position(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->frame / v->clip->sampleRate : 0.0;
}

void NullAudioBackend::SetPosition(VoiceId voice, double seconds) {
  Voice* v = Find(voice);
  if (!v) return;
  const double rate = v->clip->sampleRate;
  v->frame = CleanPosition(seconds, static_cast<double>(v->clip->Frames()) / rate, v->loop) * rate;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
  return voice != kNoVoice && Find(voice);
}

void NullAudioBackend::Update(double dt) {
  // Read before the clock advances, because end times are measured from the start of the step. The
  // clock is advanced before the pause is checked; only the voices stand still.
  const double start = clock();
  if (!AdvanceClock(dt) || paused_) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    const double frames = static_cast<double>(it->clip->Frames());
    const double rate = it->clip->sampleRate * static_cast<double>(it->pitch);  // frames per second
    // With 441 frames left at 44100 frames per second, the clip ends 0.01 s after the step began.
    const double before = it->frame;
    it->frame += dt * rate;
    if (it->loop) {
      // The overshoot carries into the next round: a 1000-frame loop at 990 that moves 30 frames
      // lands on 20.
      it->frame = std::fmod(it->frame, frames);
      ++it;
    } else if (it->frame >= frames) {
      // Stamp the exact moment inside this step when the clip ran out.
      Record(AudioEventKind::kEnded, it->clip->name, it->id, start + (frames - before) / rate);
      Remember(it->id, it->clip->name);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

std::optional<NullAudioBackend::VoiceState> NullAudioBackend::Inspect(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v) return std::nullopt;
  return VoiceState{v->clip->name, v->volume, v->pitch, v->loop, v->frame / v->clip->sampleRate};
}

}  // namespace engine
