// The OpenAL backend. This machine has no sound card: the default device cannot be opened, which is
// the path tested first. ctest runs this file once more on OpenAL's own silent output driver
// (ALSOFT_DRIVERS=null), where the real-device tests below run instead of skipping.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/audio/openal_audio_backend.h"
#include "platform/core/log.h"
#include "tests/audio/audio_test_util.h"

namespace engine {
namespace {

using audio_test::MakeClip;

TEST(OpenALCreate, MissingDeviceGivesNullAndAReason) {
  std::string why;
  auto backend = OpenALAudioBackend::Create(&why, "encore-no-such-device");
  EXPECT_EQ(backend, nullptr);
  EXPECT_NE(why.find("no audio device"), std::string::npos) << why;
  EXPECT_NE(why.find("encore-no-such-device"), std::string::npos) << why;
  EXPECT_EQ(OpenALAudioBackend::Create(nullptr, "encore-no-such-device"),
            nullptr);  // no reason wanted
}

TEST(OpenALCreate, DefaultDeviceWorksOrSaysWhy) {
  std::string why;
  auto backend = OpenALAudioBackend::Create(&why);
  if (backend) {
    EXPECT_EQ(backend->name(), "openal");
    EXPECT_GE(backend->MaxVoices(), AudioBackend::kMinVoices);
  } else {
    EXPECT_FALSE(why.empty());
  }
}

TEST(OpenALCreate, GameFallsBackToTheNullBackendWithOneLogLine) {
  const bool haveDevice = OpenALAudioBackend::Create(nullptr) != nullptr;
  Log::SetEchoToStderr(false);
  Log::TakeRecent();
  auto backend = CreateAudioBackend();
  const auto lines = Log::TakeRecent();
  Log::SetEchoToStderr(true);
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(backend->name(), haveDevice ? "openal" : "null");
  // The game's verdict comes last, once; before it only what the sound libraries printed.
  ASSERT_FALSE(lines.empty());
  const std::string verdict = haveDevice ? "[audio] sound output: OpenAL"
                                         : "[audio] no sound output, playing silently: ";
  EXPECT_EQ(lines.back().rfind(verdict, 0), 0u) << lines.back();
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    EXPECT_EQ(lines[i].find("sound output"), std::string::npos) << lines[i];
  if (!haveDevice) {
    EXPECT_NE(lines.back().find("no audio device"), std::string::npos) << lines.back();
  }
}

// Tests that need a device: skipped on a machine without one unless OpenAL's silent driver is used.
class OpenALPlayback : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    backend_ = OpenALAudioBackend::Create(&why);
    if (!backend_) GTEST_SKIP() << "no OpenAL device here: " << why;
  }
  // Real time passes on a device: pump Update() until the voice ends (or `limit` seconds).
  bool WaitUntilStopped(VoiceId voice, double limit = 3.0) {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
           limit) {
      backend_->Update(0.01);
      if (!backend_->IsPlaying(voice)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  std::unique_ptr<AudioBackend> backend_;
};

TEST_F(OpenALPlayback, OneShotEndsByItselfAndACutOffIsRecorded) {
  const auto shortClip = MakeClip("tap", 0.05);
  const auto longClip = MakeClip("clap", 5.0);
  const VoiceId clap = backend_->Play(longClip);
  ASSERT_NE(clap, kNoVoice);
  backend_->Update(0.01);
  EXPECT_TRUE(backend_->IsPlaying(clap));
  backend_->Stop(clap);
  EXPECT_FALSE(backend_->IsPlaying(clap));

  const VoiceId tap = backend_->Play(shortClip, 0.5f, 2.0f);
  ASSERT_NE(tap, kNoVoice);
  EXPECT_TRUE(WaitUntilStopped(tap));

  const auto events = backend_->TakeEvents();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, AudioEventKind::kPlay);
  EXPECT_EQ(events[1].kind, AudioEventKind::kCutOff);
  EXPECT_EQ(events[1].clip, "clap");
  EXPECT_EQ(events[2].kind, AudioEventKind::kPlay);
  EXPECT_EQ(events[3].kind, AudioEventKind::kEnded);
  EXPECT_EQ(events[3].clip, "tap");
}

TEST_F(OpenALPlayback, PausedVoicesWaitAndResume) {
  const VoiceId voice = backend_->Play(MakeClip("tap", 0.1));
  const VoiceId queued = [&] {
    backend_->SetPaused(true);
    return backend_->Play(MakeClip("late", 0.1));
  }();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  backend_->Update(0.3);
  EXPECT_TRUE(backend_->paused());
  EXPECT_TRUE(backend_->IsPlaying(voice));   // frozen, not finished
  EXPECT_TRUE(backend_->IsPlaying(queued));  // waiting for the unpause
  backend_->SetPaused(false);
  EXPECT_TRUE(WaitUntilStopped(voice));
  EXPECT_TRUE(WaitUntilStopped(queued));
}

TEST_F(OpenALPlayback, ManyVoicesShareOneCachedBufferPerClip) {
  auto clip = MakeClip("crowd", 2.0);
  std::vector<VoiceId> voices;
  for (int i = 0; i < AudioBackend::kMinVoices + 8; ++i)
    voices.push_back(backend_->Play(clip, 0.1f));
  for (VoiceId v : voices) EXPECT_TRUE(backend_->IsPlaying(v));
  auto* openal = static_cast<OpenALAudioBackend*>(backend_.get());
  EXPECT_EQ(openal->CachedBuffers(), 1);
  backend_->StopAll();
  clip.reset();
  backend_->Update(0.01);
  EXPECT_EQ(openal->CachedBuffers(), 0);  // the clip is gone, so is its buffer
}

}  // namespace
}  // namespace engine
