// Guitar's own pictures and sounds as the game registers them: each picture paints at the size its
// texture says, with something on it; each answer sound is short, heard, and not clipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "minigames/guitar/guitar_art.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/assets.h"
#include "platform/image/image.h"

namespace {

TEST(GuitarArt, PicturesPaintAtTheSizeTheirTexturesSay) {
  engine::Assets assets;
  Guitar::RegisterGuitarArt(assets);
  for (const char* name : {"guitar_fretboard", "guitar_string", "guitar_hand"}) {
    SCOPED_TRACE(name);
    std::shared_ptr<engine::Texture> texture = assets.FindTexture(name);
    // The checks on pointers are ASSERTs because the lines below dereference them; the size checks
    // are EXPECTs, so one wrong picture reports all its mismatches.
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(assets.FindSprite(name), nullptr);
    std::shared_ptr<const engine::Image> pixels = texture->Pixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width, texture->width);
    EXPECT_EQ(pixels->height, texture->height);
    // The alpha scan below steps four bytes per pixel, so any other channel count has to end the
    // test here.
    ASSERT_EQ(pixels->channels, 4);
    int opaque = 0;
    // Alpha is every fourth byte, starting at index 3. Only values above 200 count, so soft edges
    // do not pass for painted area.
    for (size_t i = 3; i < pixels->pixels.size(); i += 4) opaque += pixels->pixels[i] > 200 ? 1 : 0;
    // More than a twentieth of the picture must be solid: a 100 by 100 picture needs at least 501
    // such pixels.
    EXPECT_GT(opaque, pixels->width * pixels->height / 20);
    EXPECT_EQ(pixels->pixels[3], 0) << "the top-left corner is clear";
  }
}

TEST(GuitarArt, AnswerSoundsAreShortHeardAndUnclipped) {
  engine::Assets assets;
  Guitar::RegisterGuitarArt(assets);
  for (const char* name : {"guitar_right", "guitar_wrong"}) {
    SCOPED_TRACE(name);
    std::shared_ptr<engine::SoundClip> clip = assets.FindSound(name);
    ASSERT_NE(clip, nullptr);
    std::shared_ptr<const engine::AudioClip> pcm = clip->Pcm();
    ASSERT_NE(pcm, nullptr);
    EXPECT_GT(pcm->Length(), 0.3f);
    EXPECT_LT(pcm->Length(), 1.0f);
    int peak = 0;
    // The sample is widened to int before abs, so -32768 gives 32768, which does not fit in 16
    // bits.
    for (int16_t s : pcm->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000);
    EXPECT_LT(peak, 32000);
  }
}

}  // namespace
