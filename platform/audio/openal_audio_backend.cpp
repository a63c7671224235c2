/*
 * Plays clips on an OpenAL device by pairing each voice with one source and sharing one uploaded
 * buffer among the voices of a clip. Play() takes a source from a pool, attaches the clip's buffer
 * and starts it; the device then plays on its own, and Update() polls the source states to find
 * voices that have finished. Sources go back to the pool when a voice ends and are deleted in the
 * destructor, while buffers are deleted once their clip is gone. CreateAudioBackend() picks this
 * backend, or the null one if no device opens.
 */
#include "platform/audio/openal_audio_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <unordered_map>

#include "platform/audio/null_audio_backend.h"
#include "platform/core/log.h"

namespace engine {

struct OpenALAudioBackend::Impl {
  struct Voice {
    VoiceId id = kNoVoice;
    ALuint source = 0;
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
  };
  // Holds the clip weakly so the cache does not keep it alive. The same weak pointer shows whether
  // the address used as map key still belongs to that clip.
  struct CachedBuffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  int maxVoices = kDefaultVoices;
  std::vector<Voice> voices;  // oldest first
  std::vector<ALuint> freeSources;
  // Counts the sources generated so far, idle ones included, and is what maxVoices limits.
  int sourceCount = 0;
  std::unordered_map<const AudioClip*, CachedBuffer> buffers;
  VoiceId nextId = 1;
  bool paused = false;
  bool sourcesExhausted = false;  // the device gave fewer sources than maxVoices

  Voice* Find(VoiceId id) {
    for (Voice& v : voices) {
      if (v.id == id) return &v;
    }
    return nullptr;
  }

  // Returns the clip's buffer, uploading it on first use, or 0 if OpenAL refuses. A failed upload
  // is not cached, so the next Play() tries again.
  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers.find(clip.get());
    if (it != buffers.end()) {
      if (it->second.clip.lock() == clip) return it->second.buffer;
      // A dead clip's address was reused; no source can still hold its buffer.
      alDeleteBuffers(1, &it->second.buffer);
      buffers.erase(it);
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)), clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      return 0;
    }
    buffers[clip.get()] = {clip, buffer};
    return buffer;
  }

  // A voice owns a reference to its clip, so an expired clip has no voice and its buffer is
  // attached to no source.
  void PruneBuffers() {
    for (auto it = buffers.begin(); it != buffers.end();) {
      if (it->second.clip.expired()) {
        alDeleteBuffers(1, &it->second.buffer);
        it = buffers.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Reuses an idle source first and generates new ones only on demand, up to maxVoices. Returns 0
  // when there is none to give, which makes Play() evict a voice.
  ALuint TakeSource() {
    if (!freeSources.empty()) {
      const ALuint s = freeSources.back();
      freeSources.pop_back();
      return s;
    }
    if (sourceCount >= maxVoices || sourcesExhausted) return 0;
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) {
      // Remembered, so later calls with an empty pool go straight to eviction instead of asking
      // the device again.
      sourcesExhausted = true;
      return 0;
    }
    ++sourceCount;
    return s;
  }

  // Detaches the buffer because OpenAL will not delete one that a source still uses. The voice
  // stays in the list; the caller must remove it, or the source could end up belonging to two
  // voices.
  void Release(const Voice& v) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    freeSources.push_back(v.source);
  }
};

std::unique_ptr<AudioBackend> OpenALAudioBackend::Create(std::string* whyNot,
                                                         const char* deviceName, int maxVoices) {
  auto fail = [&](std::string why) -> std::unique_ptr<AudioBackend> {
    if (whyNot) *whyNot = std::move(why);
    return nullptr;
  };
  ALCdevice* device = alcOpenDevice(deviceName);
  if (!device) {
    return fail(std::string("no audio device could be opened (") +
                (deviceName ? "device '" + std::string(deviceName) + "'" : "default device") + ")");
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return fail("the audio device opened but no OpenAL context could be created");
  }
#ifdef __EMSCRIPTEN__
  // Browsers keep the page's sound stopped until the player touches it: the first tap, click or key
  // starts it (the listeners stay for a page that suspends it again, as mobile browsers do).
  EM_ASM({
    const resume = () => {
      for (const id in AL.contexts) {
        const c = AL.contexts[id];
        if (c && c.audioCtx && c.audioCtx.state !== 'running') c.audioCtx.resume();
      }
    };
    for (const type of ['pointerdown', 'touchend', 'keydown', 'mousedown'])
      document.addEventListener(type, resume, {capture : true});
  });
#endif
  auto impl = std::make_unique<Impl>();
  impl->device = device;
  impl->context = context;
  impl->maxVoices = std::max(maxVoices, kMinVoices);
  return std::unique_ptr<AudioBackend>(new OpenALAudioBackend(std::move(impl)));
}

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The order matters: sources must let go of buffers before those are deleted, both need the
// context to be current, and the context must be destroyed before its device closes.
OpenALAudioBackend::~OpenALAudioBackend() {
  for (const Impl::Voice& v : impl_->voices) impl_->Release(v);
  impl_->voices.clear();
  if (!impl_->freeSources.empty()) {
    alDeleteSources(static_cast<ALsizei>(impl_->freeSources.size()), impl_->freeSources.data());
  }
  for (auto& [clip, cached] : impl_->buffers) alDeleteBuffers(1, &cached.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(impl_->context);
  alcCloseDevice(impl_->device);
}

VoiceId OpenALAudioBackend::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch,
                                 bool loop) {
  if (!CheckPlayable(clip.get(), name())) return kNoVoice;
  Impl& im = *impl_;
  ALuint source = im.TakeSource();
  // With no source left, the oldest one-shot is cut off; its source lands in the pool, where the
  // second TakeSource() finds it. If every voice loops, the new sound is refused.
  if (source == 0) {
    auto victim = std::find_if(im.voices.begin(), im.voices.end(),
                               [](const Impl::Voice& v) { return !v.loop; });
    if (victim == im.voices.end()) return kNoVoice;
    Record(AudioEventKind::kCutOff, victim->clip->name, victim->id);
    im.Release(*victim);
    im.voices.erase(victim);
    source = im.TakeSource();
  }
  const ALuint buffer = im.BufferFor(clip);
  if (buffer == 0) {
    // The source has no voice yet, so it must go back by hand or the pool would lose it.
    im.freeSources.push_back(source);
    Log::Error("audio", "openal: could not upload " + clip->name);
    return kNoVoice;
  }
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_GAIN, CleanVolume(volume));
  alSourcef(source, AL_PITCH, CleanPitch(pitch));
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // 2D game sound: no positional attenuation
  alSource3f(source, AL_POSITION, 0, 0, 0);
  // Puts a reused source from stopped back to its initial state. A voice started under the global
  // pause stays in that state, and if it still read as stopped, Update() would take it for
  // finished and remove it.
  alSourceRewind(source);
  // Under the global pause the voice waits at its start and begins on unpause.
  if (!im.paused) alSourcePlay(source);

  Impl::Voice v;
  v.id = im.nextId++;
  if (im.nextId == kNoVoice) im.nextId = 1;
  v.source = source;
  v.clip = std::move(clip);
  v.loop = loop;
  Record(AudioEventKind::kPlay, v.clip->name, v.id);
  im.voices.push_back(std::move(v));
  return im.voices.back().id;
}

void OpenALAudioBackend::Stop(VoiceId voice) {
  if (voice == kNoVoice) return;
  Impl& im = *impl_;
  auto it = std::find_if(im.voices.begin(), im.voices.end(),
                         [&](const Impl::Voice& v) { return v.id == voice; });
  if (it == im.voices.end()) return;
  // The device may have finished the clip since the last Update(): then nothing was cut.
  ALint state = AL_STOPPED;
  alGetSourcei(it->source, AL_SOURCE_STATE, &state);
  if (state != AL_STOPPED) {  // playing, paused, or waiting for the unpause
    Record(AudioEventKind::kCutOff, it->clip->name, voice);
  } else {
    // Update() has not seen this end yet, so it is recorded here before the stop.
    Record(AudioEventKind::kEnded, it->clip->name, voice);
    Record(AudioEventKind::kStop, it->clip->name, voice);
  }
  im.Release(*it);
  im.voices.erase(it);
}

void OpenALAudioBackend::StopAll() {
  for (const Impl::Voice& v : impl_->voices) {
    Record(AudioEventKind::kCutOff, v.clip->name, v.id);
    impl_->Release(v);
  }
  impl_->voices.clear();
}

void OpenALAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (Impl::Voice* v = impl_->Find(voice)) alSourcef(v->source, AL_GAIN, CleanVolume(volume));
}

void OpenALAudioBackend::SetPitch(VoiceId voice, float pitch) {
  if (Impl::Voice* v = impl_->Find(voice)) alSourcef(v->source, AL_PITCH, CleanPitch(pitch));
}

double OpenALAudioBackend::Position(VoiceId voice) const {
  const Impl::Voice* v = impl_->Find(voice);
  if (!v) return 0.0;
  ALfloat seconds = 0;
  alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenALAudioBackend::SetPosition(VoiceId voice, double seconds) {
  Impl::Voice* v = impl_->Find(voice);
  if (!v) return;
  const double t = CleanPosition(seconds, v->clip->Length(), v->loop);
  alSourcef(v->source, AL_SEC_OFFSET, static_cast<ALfloat>(t));
}

// True for as long as the voice is listed, which includes the pause and the time between its end
// and the next Update().
bool OpenALAudioBackend::IsPlaying(VoiceId voice) const {
  return voice != kNoVoice && impl_->Find(voice) != nullptr;
}

int OpenALAudioBackend::ActiveVoices() const {
  return static_cast<int>(impl_->voices.size());
}
int OpenALAudioBackend::MaxVoices() const {
  return impl_->maxVoices;
}
bool OpenALAudioBackend::paused() const {
  return impl_->paused;
}
int OpenALAudioBackend::CachedBuffers() const {
  return static_cast<int>(impl_->buffers.size());
}

void OpenALAudioBackend::SetPaused(bool paused) {
  Impl& im = *impl_;
  if (paused == im.paused) return;
  im.paused = paused;
  for (const Impl::Voice& v : im.voices) {
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(v.source);
    // Stopped sources are left alone on unpause, since playing one would start a finished clip
    // again from the top.
    if (!paused && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(v.source);
  }
}

// Here dt moves only the clock; when a clip ends is up to the device, so the end is noticed at the
// first update after it.
void OpenALAudioBackend::Update(double dt) {
  AdvanceClock(dt);
  Impl& im = *impl_;
  for (auto it = im.voices.begin(); it != im.voices.end();) {
    ALint state = AL_STOPPED;
    alGetSourcei(it->source, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) {
      Record(AudioEventKind::kEnded, it->clip->name, it->id);
      im.Release(*it);
      it = im.voices.erase(it);
    } else {
      ++it;
    }
  }
  // Comes after the loop, so a clip whose last owner was a voice removed there loses its buffer in
  // the same call.
  im.PruneBuffers();
}

std::unique_ptr<AudioBackend> CreateAudioBackend() {
  std::string why;
  std::unique_ptr<AudioBackend> backend;
  // On a machine without a sound card the sound libraries print a page of their search; the
  // game says in one line that it plays silently, and keeps their words in the log file.
  Log::CatchStderr("audio", [&] { backend = OpenALAudioBackend::Create(&why); });
  if (backend) {
    Log::Info("audio", "sound output: OpenAL");
    return backend;
  }
  Log::Warning("audio", "no sound output, playing silently: " + why);
  return std::make_unique<NullAudioBackend>();
}

}  // namespace engine
