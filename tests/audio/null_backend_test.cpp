/*
 * Checks how the silent audio backend keeps time, voices and its event record without a sound
 * device. Tests make their own backend and move its clock by hand through Update, so results do
 * not depend on real time. Play hands out a voice id, later calls steer that voice, and the record
 * tells what happened and at which moment. Reading the record with TakeEvents also empties it, so
 * some tests call it early to drop events they do not want to count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/null_audio_backend.h"
#include "platform/core/log.h"
#include "tests/audio/audio_test_util.h"

namespace engine {
namespace {

using audio_test::MakeClip;
constexpr double kFrame = 1.0 / 60.0;

// Steps the backend at 60 fps until `voice` stops; returns the clock then (or -1 after `limit`).
double RunUntilStopped(NullAudioBackend& audio, VoiceId voice, double limit = 100) {
  // The limit is measured on the backend's own clock, which starts with the backend and not with
  // this call.
  while (audio.clock() < limit) {
    audio.Update(kFrame);
    if (!audio.IsPlaying(voice)) return audio.clock();
  }
  return -1;
}

struct EndCase {
  // Also becomes part of the test's name, so labels must be unique and use only letters, digits
  // and underscores.
  const char* label;
  double seconds;
  int rate;
  float pitch;
  // Clip length divided by the pitch really used. In the "pitch_clamped_high" case, 32 s ending
  // after 2 s means that a requested pitch of 1000 is held to 16.
  double expectedEnd;
};

class NullBackendEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(NullBackendEnd, OneShotEndsAtLengthOverPitch) {
  const EndCase& c = GetParam();
  NullAudioBackend audio;
  const VoiceId voice = audio.Play(MakeClip("c", c.seconds, c.rate), 1.0f, c.pitch);
  ASSERT_NE(voice, kNoVoice);
  const double stoppedAt = RunUntilStopped(audio, voice);
  // Noticed on the first frame boundary at or after the true end...
  EXPECT_GE(stoppedAt, c.expectedEnd - 1e-9);
  // The clock moves in whole frames, so the end may be noticed up to one frame late. The tiny
  // extra margin absorbs rounding from adding 1/60 many times.
  EXPECT_LT(stoppedAt, c.expectedEnd + kFrame + 1e-9);
  // ...but stamped with the exact moment inside that frame.
  const std::vector<AudioEvent> events = audio.TakeEvents();
  // The first event is the play itself, the second the end.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].kind, AudioEventKind::kEnded);
  EXPECT_NEAR(events[1].time, c.expectedEnd, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, NullBackendEnd,
                         ::testing::Values(EndCase{"normal", 1.0, 44100, 1.0f, 1.0},
                                           EndCase{"double_speed", 1.0, 44100, 2.0f, 0.5},
                                           EndCase{"half_speed", 1.0, 44100, 0.5f, 2.0},
                                           EndCase{"other_rate", 0.5, 22050, 1.0f, 0.5},
                                           EndCase{"pitch_clamped_high", 32.0, 44100, 1000.0f, 2.0},
                                           EndCase{"nan_pitch_is_normal", 0.5, 44100,
                                                   std::numeric_limits<float>::quiet_NaN(), 0.5}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(NullBackend, PitchChangeMidwayChangesTheRemainingTime) {
  NullAudioBackend audio;
  const VoiceId voice = audio.Play(MakeClip("c", 1.0));
  audio.Update(0.5);
  audio.SetPitch(voice, 2.0f);  // the remaining half second of clip now takes 0.25 s
  audio.Update(0.24);
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.Update(0.02);
  EXPECT_FALSE(audio.IsPlaying(voice));
  // The last update reaches 0.76 s, but the end is dated 0.75: half a second at normal speed plus
  // 0.25 s at double speed.
  EXPECT_NEAR(audio.TakeEvents().back().time, 0.75, 1e-6);
}

TEST(NullBackend, PauseFreezesVoicesAndTheyResumeWhereTheyWere) {
  NullAudioBackend audio;
  const VoiceId early = audio.Play(MakeClip("early", 1.0));
  audio.Update(0.5);
  audio.SetPaused(true);
  const VoiceId late = audio.Play(MakeClip("late", 0.2));  // started under the pause: waits
  // Ten seconds pass under the pause, far longer than either clip, so a voice that was still
  // running would have ended.
  for (int i = 0; i < 600; ++i) audio.Update(kFrame);
  EXPECT_TRUE(audio.paused());
  EXPECT_TRUE(audio.IsPlaying(early));
  EXPECT_TRUE(audio.IsPlaying(late));
  EXPECT_NEAR(audio.Inspect(early)->position, 0.5, 1e-9);
  EXPECT_EQ(audio.Inspect(late)->position, 0.0);

  audio.SetPaused(false);
  // The early voice resumes at 0.5 s and gets to 0.99 s, just short of its end. The late one is
  // only 0.2 s long and ends within this step.
  audio.Update(0.49);
  EXPECT_TRUE(audio.IsPlaying(early));
  audio.Update(0.02);
  EXPECT_FALSE(audio.IsPlaying(early));
  const std::vector<AudioEvent> events = audio.TakeEvents();
  ASSERT_EQ(events.size(), 4u);  // two plays, two ends
  EXPECT_EQ(events[2].clip, "late");
  // Unpausing happened 0.49 + 0.02 = 0.51 s before the current clock, and the late clip ends 0.2 s
  // after that. Counting back from the clock keeps the check independent of how far it moved
  // during the pause.
  EXPECT_NEAR(events[2].time, audio.clock() - 0.51 + 0.2, 1e-6);
  EXPECT_EQ(events[3].clip, "early");
  EXPECT_NEAR(events[3].time, audio.clock() - 0.01, 1e-6);
}

TEST(NullBackend, LoopNeverEndsAndWraps) {
  NullAudioBackend audio;
  const VoiceId voice = audio.Play(MakeClip("music", 0.3), 1.0f, 1.3f, true);
  // Covers 100 s, which at pitch 1.3 is 130 s of sound, or more than 430 rounds of the 0.3 s clip.
  for (int i = 0; i < 60 * 100; ++i) audio.Update(kFrame);
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_GE(audio.Inspect(voice)->position, 0.0);
  EXPECT_LT(audio.Inspect(voice)->position, 0.3);
  EXPECT_EQ(audio.TakeEvents().size(), 1u);  // only the play
}

TEST(NullBackend, SetPositionWrapsLoopsKeepsOneShotsInsideAndPlaysOnFromThere) {
  struct Case {
    bool loop;
    double to, expected;
  };
  // Loops wrap by the 1.0 s length, so 2.3 becomes 0.3 and -0.25 becomes 0.75. One-shots are
  // clamped to the clip instead: -1.0 gives 0.0 and 5.0 gives 1.0.
  const Case cases[] = {{true, 0.25, 0.25}, {true, 2.3, 0.3}, {true, -0.25, 0.75},
                        {false, 0.25, 0.25}, {false, -1.0, 0.0}, {false, 5.0, 1.0},
                        {true, std::numeric_limits<double>::quiet_NaN(), 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "loop " << c.loop << " to " << c.to);
    NullAudioBackend audio;
    const VoiceId voice = audio.Play(MakeClip("c", 1.0), 1.0f, 1.0f, c.loop);
    // Moves the voice to 0.5 first, a position no row expects, so a SetPosition that did nothing
    // would fail in each of them.
    audio.Update(0.5);
    audio.SetPosition(voice, c.to);
    EXPECT_NEAR(audio.Position(voice), c.expected, 1e-6);
    audio.Update(0.1);
    if (c.loop || c.expected + 0.1 < 1.0) EXPECT_NEAR(audio.Position(voice), c.expected + 0.1, 1e-6);
    else EXPECT_FALSE(audio.IsPlaying(voice));  // moved to its end: it is over
  }
  NullAudioBackend audio;
  audio.SetPosition(42, 1.0);  // unknown voices: nothing happens
  EXPECT_EQ(audio.Position(42), 0.0);
}

TEST(NullBackend, ManyVoicesThenStealsTheOldestOneShot) {
  NullAudioBackend audio;
  ASSERT_GE(audio.MaxVoices(), AudioBackend::kMinVoices);
  const auto clip = MakeClip("clap", 5.0);
  // Started before the others, so the loop is the oldest voice of all. Stealing must pass over it
  // and take the oldest one-shot.
  const VoiceId music = audio.Play(MakeClip("music", 5.0), 1.0f, 1.0f, true);
  std::vector<VoiceId> voices;
  // Counts from 1 because the music already holds one voice.
  for (int i = 1; i < audio.MaxVoices(); ++i) voices.push_back(audio.Play(clip));
  EXPECT_EQ(audio.ActiveVoices(), audio.MaxVoices());
  for (VoiceId v : voices) EXPECT_TRUE(audio.IsPlaying(v));
  audio.TakeEvents();

  const VoiceId extra = audio.Play(clip);
  EXPECT_TRUE(audio.IsPlaying(extra));
  EXPECT_TRUE(audio.IsPlaying(music));  // loops are never stolen
  EXPECT_FALSE(audio.IsPlaying(voices.front()));
  const std::vector<AudioEvent> events = audio.TakeEvents();
  // One Play call leaves two events, and the cut-off of the old voice comes before the new play.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, AudioEventKind::kCutOff);
  EXPECT_EQ(events[0].voice, voices.front());
}

TEST(NullBackend, FullOfLoopsRefusesANewVoice) {
  // The constructor argument sets the number of voices, and every one of them is filled with a
  // loop, so there is nothing to steal.
  NullAudioBackend audio(AudioBackend::kMinVoices);
  for (int i = 0; i < AudioBackend::kMinVoices; ++i)
    audio.Play(MakeClip("loop", 1.0), 1.0f, 1.0f, true);
  EXPECT_EQ(audio.Play(MakeClip("clap", 1.0)), kNoVoice);
}

TEST(NullBackend, RecordsPlayCutOffEndedAndLateStop) {
  NullAudioBackend audio;
  const auto clap = MakeClip("clap", 2.0);
  const auto boo = MakeClip("boo", 0.5);
  // One audience source: the clap is still going when the boo replaces it.
  const VoiceId clapVoice = audio.Play(clap);
  audio.Update(1.0);
  audio.Stop(clapVoice);
  const VoiceId booVoice = audio.Play(boo);
  // The boo starts at 1.0 and lasts 0.5 s, so it ends at 1.5, in the middle of this step. The
  // later Stop is then recorded as a plain stop at 2.0 and not as a cut-off.
  audio.Update(1.0);
  audio.Stop(booVoice);  // already over: nothing was cut
  audio.Stop(12345);     // never existed: ignored
  audio.Stop(kNoVoice);

  const std::vector<AudioEvent> events = audio.TakeEvents();
  struct Expected {
    AudioEventKind kind;
    const char* clip;
    VoiceId voice;
    double time;
  };
  const Expected expected[] = {{AudioEventKind::kPlay, "clap", clapVoice, 0.0},
                               {AudioEventKind::kCutOff, "clap", clapVoice, 1.0},
                               {AudioEventKind::kPlay, "boo", booVoice, 1.0},
                               {AudioEventKind::kEnded, "boo", booVoice, 1.5},
                               {AudioEventKind::kStop, "boo", booVoice, 2.0}};
  ASSERT_EQ(events.size(), std::size(expected));
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].kind, expected[i].kind);
    EXPECT_EQ(events[i].clip, expected[i].clip);
    EXPECT_EQ(events[i].voice, expected[i].voice);
    EXPECT_NEAR(events[i].time, expected[i].time, 1e-9);
  }
  // The first TakeEvents handed over everything, so a second one finds nothing.
  EXPECT_TRUE(audio.TakeEvents().empty());
}

TEST(NullBackend, StopAllCutsEveryVoice) {
  NullAudioBackend audio;
  audio.Play(MakeClip("a", 1.0));
  audio.Play(MakeClip("b", 1.0), 1.0f, 1.0f, true);
  audio.TakeEvents();
  audio.StopAll();
  EXPECT_EQ(audio.ActiveVoices(), 0);
  const auto events = audio.TakeEvents();
  ASSERT_EQ(events.size(), 2u);
  for (const AudioEvent& e : events) EXPECT_EQ(e.kind, AudioEventKind::kCutOff);
}

TEST(NullBackend, BadInputIsRefusedWithALogLine) {
  NullAudioBackend audio;
  Log::SetEchoToStderr(false);
  // Empties the log first, so the count below covers only the three refused plays.
  Log::TakeRecent();
  auto threeChannels = MakeClip("odd", 0.1, 44100, 3);
  auto empty = MakeClip("empty", 0.0);
  EXPECT_EQ(audio.Play(nullptr), kNoVoice);
  EXPECT_EQ(audio.Play(threeChannels), kNoVoice);
  EXPECT_EQ(audio.Play(empty), kNoVoice);
  const auto lines = Log::TakeRecent();
  Log::SetEchoToStderr(true);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[1].find("channel"), std::string::npos);
  EXPECT_NE(lines[2].find("no samples"), std::string::npos);
  EXPECT_EQ(audio.ActiveVoices(), 0);

  // Nonsense numbers fall back to something sane instead of poisoning the clock or the voice.
  const VoiceId v = audio.Play(MakeClip("ok", 1.0), std::numeric_limits<float>::quiet_NaN());
  // A NaN volume counts as full volume, while ordinary values are clamped to the range 0 to 1.
  EXPECT_EQ(audio.Inspect(v)->volume, 1.0f);
  audio.SetVolume(v, 7.0f);
  EXPECT_EQ(audio.Inspect(v)->volume, 1.0f);
  audio.SetVolume(v, -1.0f);
  EXPECT_EQ(audio.Inspect(v)->volume, 0.0f);
  // A negative or infinite step is dropped whole: neither the clock nor the voice moves.
  audio.Update(-1.0);
  audio.Update(std::numeric_limits<double>::infinity());
  EXPECT_EQ(audio.clock(), 0.0);
  EXPECT_EQ(audio.Inspect(v)->position, 0.0);
}

}  // namespace
}  // namespace engine
