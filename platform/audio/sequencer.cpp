/*
 * Renders a song by playing each distinct note once into a cache, mixing the result at its beat
 * into a dry track and, scaled per instrument, into a second track that feeds one shared reverb.
 * The reverb output is then added to the dry track, and the end is either folded onto the start
 * for a loop or trimmed once it is quiet. RenderNote() does the step from musical units to Hz and
 * seconds, and NoteSeed() makes the random parts of a note repeatable.
 */
#include "platform/audio/sequencer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine::synth {
namespace {

// How much of each instrument goes to the room: drums and bass stay mostly dry and punchy.
constexpr std::array<float, kInstrumentCount> kReverbSend = {
    0.5f,   // guitar
    0.55f,  // piano
    0.08f,  // bass
    0.8f,   // pad
    0.55f,  // lead
    0.7f,   // bell
    0.5f,   // brass
    0.7f,   // voice
    0.1f,   // kick
    0.35f,  // snare
    0.2f,   // hat
    0.25f,  // open hat
    0.45f,  // clap
};

// Built from what a note sounds like, not from its beat, with the same rounding as the cache key
// in RenderSong(), so notes that share a cached buffer also share a seed.
uint64_t NoteSeed(const Note& n) {
  uint64_t s = MixSeed(static_cast<uint64_t>(n.instrument), static_cast<uint64_t>(n.pitch + 1000));
  s = MixSeed(s, static_cast<uint64_t>(std::llround(n.beats * 960)));
  s = MixSeed(s, static_cast<uint64_t>(std::llround(n.velocity * 1000)));
  s = MixSeed(s, static_cast<uint64_t>(std::llround(n.cents * 100) + 100000));
  return MixSeed(s, static_cast<uint64_t>(n.vowel));
}

}  // namespace

double BeatSeconds(const Song& song) {
  return song.bpm > 0 ? 60.0 / song.bpm : 0.5;
}

size_t SongSamples(const Song& song, int sampleRate) {
  return SecondsToSamples(song.lengthBeats * BeatSeconds(song), sampleRate);
}

Buffer RenderNote(const Note& note, double bpm, int sampleRate) {
  NoteParams params;
  params.hz = MidiToHz(static_cast<float>(note.pitch) + note.cents / 100.0f);
  // Two beats at 120 bpm hold the key for 1 s; very short or negative lengths become 0.01 s.
  params.gate = static_cast<float>(std::max(0.01, note.beats * 60.0 / (bpm > 0 ? bpm : 120.0)));
  params.velocity = std::clamp(note.velocity, 0.0f, 1.0f);
  params.seed = NoteSeed(note);
  params.sampleRate = sampleRate;
  switch (note.instrument) {
    case Instrument::kGuitar:
      return Pluck(params);
    case Instrument::kPiano:
      return Piano(params);
    case Instrument::kBass:
      return Bass(params);
    case Instrument::kPad:
      return Pad(params);
    case Instrument::kLead:
      return Lead(params);
    case Instrument::kBell:
      return Bell(params);
    case Instrument::kBrass:
      return Brass(params);
    case Instrument::kVoice:
      return Voice(params, note.vowel);
    case Instrument::kKick:
      return Kick(params.velocity, sampleRate);
    case Instrument::kSnare:
      return Snare(params.velocity, params.seed, sampleRate);
    case Instrument::kHat:
      return HiHat(params.velocity, false, params.seed, sampleRate);
    case Instrument::kOpenHat:
      return HiHat(params.velocity, true, params.seed, sampleRate);
    case Instrument::kClap:
      return HandClap(params.velocity, params.seed, sampleRate);
  }
  return {};
}

Buffer RenderSong(const Song& song, int sampleRate) {
  const double beatSeconds = BeatSeconds(song);
  const size_t length = SongSamples(song, sampleRate);
  Buffer dry(length, 0.0f), send(length, 0.0f);

  using Key = std::tuple<int, int, long long, long long, long long, int>;
  std::map<Key, Buffer> rendered;
  for (const Note& n : song.notes) {
    // Such a note has no place in the track, and llround() on a non-finite length would give no
    // usable key.
    if (n.beat < 0 || !std::isfinite(n.beat) || !std::isfinite(n.beats)) continue;
    const Key key{static_cast<int>(n.instrument), n.pitch,
                  std::llround(n.beats * 960),    std::llround(n.velocity * 1000),
                  std::llround(n.cents * 100),    static_cast<int>(n.vowel)};
    auto it = rendered.find(key);
    if (it == rendered.end()) it = rendered.emplace(key, RenderNote(n, song.bpm, sampleRate)).first;
    const size_t at = SecondsToSamples(n.beat * beatSeconds, sampleRate);
    const int index = static_cast<int>(n.instrument);
    // MixInto() grows both tracks alike when a note rings past the end of the song.
    MixInto(dry, it->second, at, song.gain[index]);
    MixInto(send, it->second, at, song.gain[index] * kReverbSend[index]);
  }

  // Space for the reverb to ring out after the last dry sample.
  const size_t tail = SecondsToSamples(2.5, sampleRate);
  dry.resize(std::max(dry.size(), send.size()) + tail, 0.0f);
  send.resize(dry.size(), 0.0f);
  Reverb room(0.72f, 0.45f, sampleRate);
  for (size_t i = 0; i < dry.size(); ++i) dry[i] += song.reverb * room.Process(send[i]);
  if (song.loop) {
    FoldLoopTail(dry, length);
  } else {
    // Trim the tail once it has faded 60 dB below the song's peak.
    const float quiet = 0.001f * Peak(dry);
    // The trim stops at the song's own length, so a silent last bar is kept.
    size_t end = dry.size();
    while (end > length && std::fabs(dry[end - 1]) < quiet) --end;
    dry.resize(end);
  }
  RemoveDc(dry);
  return dry;
}

}  // namespace engine::synth
