/*
 * Turns short text into notes and raw synth buffers into finished clips. AddMelody reads melody
 * text, asks NotePitch for the pitches and appends notes to the song, handing back the beat where
 * a next phrase can start; ChordTones leans on the same pitch parser, and Hit appends a single
 * note directly. AddBurst and AddChirp skip the song and mix sound straight into a buffer.
 * FinishOneShot and FinishLoop take a buffer by value, level it and convert it to a clip.
 */
#include "art/audio/sound_kit.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <algorithm>

#include "platform/core/charconv.h"
#include "platform/core/log.h"

namespace art {

std::shared_ptr<engine::AudioClip> FinishOneShot(std::string name, synth::Buffer buffer,
                                                 float level, float fadeIn, float fadeOut) {
  synth::RemoveDc(buffer);
  // Levelling follows the DC removal, since a constant offset would count towards the measured
  // loudness, and precedes the fades, so the quiet ramps do not sway it.
  synth::MatchLoudness(buffer, level, kCeiling);
  synth::FadeEdges(buffer, fadeIn, fadeOut);
  return synth::ToClip(std::move(name), buffer);
}

std::shared_ptr<engine::AudioClip> FinishLoop(std::string name, synth::Buffer buffer, float level) {
  // No fade here: it would be heard as a dip at each repeat.
  synth::MatchLoudness(buffer, level, kCeiling, /*loop=*/true);
  return synth::ToClip(std::move(name), buffer);
}

int NotePitch(std::string_view name) {
  // Counted from C, where the octave number changes, so A and B are the highest notes of their
  // octave.
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return -1;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return -1;
  int pitch = kSemitone[letter - 'A'];
  size_t i = 1;
  // Just the second character can be an accidental, so "bb3" reads as B flat. C flat goes to -1
  // and lands in the octave below: "Cb4" is 60 - 1 = 59.
  if (name[i] == '#') {
    ++pitch;
    ++i;
  } else if (name[i] == 'b') {
    --pitch;
    ++i;
  }
  int octave = 0;
  const auto [end, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
  // The number must use up the rest of the name, so "C4x" and a bare "C#" fail. The lowest valid
  // result is 11 ("Cb0"), which leaves -1 free to mean failure.
  if (ec != std::errc() || end != name.data() + name.size() || octave < 0 || octave > 9) return -1;
  return 12 * (octave + 1) + pitch;
}

double AddMelody(synth::Song& song, synth::Instrument instrument, double startBeat,
                 std::string_view text, float velocity) {
  double beat = startBeat;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size()) break;
    const size_t end = std::min(text.find(' ', pos), text.size());
    std::string_view token = text.substr(pos, end - pos);
    // Step past the token before checking it, so that a rejected one is not read again. A rejected
    // token leaves the beat alone, so later notes start earlier by its length.
    pos = end;

    auto bad = [&] {
      engine::Log::Error("sounds", "bad melody token '" + std::string(token) + "'");
    };
    synth::Vowel vowel = synth::Vowel::kA;
    // Suffixes come off from the right: vowel, accent, length. The accent must therefore stand
    // before the slash: "E5:1!/o" works, "E5:1/o!" is rejected.
    const size_t slash = token.find('/');
    if (slash != std::string_view::npos) {
      const std::string_view v = token.substr(slash + 1);
      static constexpr std::string_view kVowels = "aeiou";
      const size_t k = v.size() == 1 ? kVowels.find(v[0]) : std::string_view::npos;
      if (k == std::string_view::npos) {
        bad();
        continue;
      }
      // The position in kVowels becomes the enum value, so the two must keep the same order.
      vowel = static_cast<synth::Vowel>(k);
      token = token.substr(0, slash);
    }
    bool accent = false;
    if (!token.empty() && token.back() == '!') {
      accent = true;
      token.remove_suffix(1);
    }
    const size_t colon = token.find(':');
    if (colon == std::string_view::npos) {
      bad();
      continue;
    }
    double beats = 0;
    const std::string_view length = token.substr(colon + 1);
    const auto [lend, lec] = engine::FromChars(length.data(), length.data() + length.size(), beats);
    if (lec != std::errc() || lend != length.data() + length.size() || beats <= 0) {
      bad();
      continue;
    }
    const std::string_view noteName = token.substr(0, colon);
    // R is not a note letter, so rests are sorted out before NotePitch could reject them.
    if (noteName != "R") {
      const int pitch = NotePitch(noteName);
      if (pitch < 0) {
        bad();
        continue;
      }
      synth::Note note;
      note.beat = beat;
      // Slightly detached, as a player would: the next note's attack is heard cleanly.
      note.beats = beats * 0.92;
      note.pitch = pitch;
      note.velocity = std::min(1.0f, accent ? velocity + 0.15f : velocity);
      note.instrument = instrument;
      note.vowel = vowel;
      song.notes.push_back(note);
    }
    // The full length counts here, not the shortened one: "E5:0.5 R:1" from beat 0 sounds for 0.46
    // beats and returns 1.5.
    beat += beats;
  }
  return beat;
}

std::vector<int> ChordTones(std::string_view symbol) {
  if (symbol.empty()) return {};
  size_t rootLength = 1;
  if (symbol.size() > 1 && (symbol[1] == '#' || symbol[1] == 'b')) rootLength = 2;
  // Adding the octave lets NotePitch check the root: "Am" gives 69, then 72 and 76. Higher tones
  // are not folded back and may pass into octave 5.
  const int root = NotePitch(std::string(symbol.substr(0, rootLength)) + "4");
  if (root < 0) return {};
  const std::string_view quality = symbol.substr(rootLength);
  if (quality.empty()) return {root, root + 4, root + 7};
  if (quality == "m") return {root, root + 3, root + 7};
  if (quality == "7") return {root, root + 4, root + 7, root + 10};
  if (quality == "maj7") return {root, root + 4, root + 7, root + 11};
  if (quality == "m7") return {root, root + 3, root + 7, root + 10};
  if (quality == "sus4") return {root, root + 5, root + 7};
  return {};
}

void Hit(synth::Song& song, synth::Instrument instrument, double beat, float velocity, double beats,
         int pitch) {
  synth::Note note;
  note.beat = beat;
  note.beats = beats;
  note.pitch = pitch;
  note.velocity = velocity;
  note.instrument = instrument;
  song.notes.push_back(note);
}

// A noise burst through a band, with an exponential decay: clicks, knocks, crunches.
void AddBurst(synth::Buffer& out, float at, float seconds, float decay, float hz, float q, float level,
              uint64_t seed) {
  const size_t n = synth::SecondsToSamples(seconds);
  synth::Buffer b(n);
  synth::Rng rng(seed);
  synth::BandPass band(hz, q);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / synth::kSampleRate;
    // The 0.4 ms ramp softens the start. After `decay` seconds the envelope is down to about 37%,
    // so `seconds` has to span several decays for the tail to die away before it is cut.
    b[i] = band.Process(rng.Bipolar()) * std::min(1.0f, t / 0.0004f) * std::exp(-t / decay);
  }
  synth::MixInto(out, b, synth::SecondsToSamples(at), level);
}

// A sine whose pitch glides (exponentially) while it decays: thumps, pops, bubbles.
void AddChirp(synth::Buffer& out, float at, float fromHz, float toHz, float glide, float decay,
              float level) {
  // After seven time constants the envelope is below a thousandth, so the cut is not heard: a
  // decay of 0.05 s gives 0.35 s of sound.
  const size_t n = synth::SecondsToSamples(decay * 7.0f);
  synth::Buffer b(n);
  synth::Glide pitch(fromHz, toHz, glide);
  float phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / synth::kSampleRate;
    // Phase is counted in cycles and summed sample by sample, which keeps the wave unbroken while
    // the pitch moves.
    phase += pitch.Next() / synth::kSampleRate;
    b[i] = synth::FastSin(phase) * std::min(1.0f, t / 0.0008f) * std::exp(-t / decay);
  }
  synth::MixInto(out, b, synth::SecondsToSamples(at), level);
}

}  // namespace art
