/*
 * Checks the image codecs in both directions: pictures encoded here must come back exactly or
 * nearly so, and files forged or damaged here must give known pixels or an error. Decoders are
 * called directly as well as through DecodeImage, which picks one from the bytes. PNG layouts the
 * encoder is not asked for are put together by hand, chunk by chunk, with zlib supplying the
 * compression and checksums. The damage tests draw on one small file per format, paired with its
 * own decoder. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/image/image_codec.h"
#include "tests/image/test_images.h"

namespace engine {
namespace {

using testing::MakeGradient;
using testing::MakeNoise;
using Bytes = std::vector<uint8_t>;

double MeanAbsError(const Image& a, const Image& b) {
  double sum = 0;
  // The bytes are promoted to int before subtracting, so 3 - 5 gives -2 and then 2, with no wrap
  // to 254. The loop runs over a's length, so b must hold at least as many bytes, and a must not
  // be empty or the mean divides by zero.
  for (size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(a.pixels[i] - b.pixels[i]);
  return sum / static_cast<double>(a.pixels.size());
}

Bytes PpmFile(const Image& image) {
  const std::string header = PpmHeader(image.width, image.height);
  Bytes bytes(header.begin(), header.end());
  // PPM stores its rows from the top down and has no alpha, so the rows are asked for unflipped
  // and a four-channel image loses its fourth byte.
  const Bytes raw = EncodeRawRgb(image, false);
  bytes.insert(bytes.end(), raw.begin(), raw.end());
  return bytes;
}

// --- Round trips -------------------------------------------------------------------------------

TEST(JpegTest, PhotoSizedGradientSurvivesQuality75) {
  for (int channels : {3, 4}) {
    SCOPED_TRACE(channels);
    const Image photo = MakeGradient(1080, 1920, channels);
    std::string error;
    const Bytes jpeg = EncodeJpeg(photo, 75, &error);
    ASSERT_FALSE(jpeg.empty()) << error;
    // With three channels the pixels take 1080 * 1920 * 3 = 6220800 bytes, so the JPEG must stay
    // under 622080.
    EXPECT_LT(jpeg.size(), photo.pixels.size() / 10);  // it did compress

    const DecodeResult decoded = DecodeImage(jpeg);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    const Image& back = *decoded.image;
    ASSERT_EQ(back.width, 1080);
    ASSERT_EQ(back.height, 1920);
    ASSERT_EQ(back.channels, 3);  // alpha is dropped
    // Comparing against the RGB copy keeps both pixel arrays the same length when the source has
    // four channels.
    const Image expected = photo.ToRGB();
    EXPECT_LT(MeanAbsError(back, expected), 2.0);
    // A low mean could hide a small patch that is badly wrong, so the share of mismatched pixels
    // is bounded too.
    EXPECT_LT(CompareImages(back, expected, 8).mismatchedFraction, 0.01);
  }
}

TEST(JpegTest, QualityChangesSizeAndFidelity) {
  const Image photo = MakeNoise(64, 64, 3);
  const Bytes low = EncodeJpeg(photo, 10);
  const Bytes high = EncodeJpeg(photo, 95);
  ASSERT_FALSE(low.empty());
  ASSERT_FALSE(high.empty());
  EXPECT_LT(low.size(), high.size());
  EXPECT_LT(MeanAbsError(*DecodeJpeg(high).image, photo),
            MeanAbsError(*DecodeJpeg(low).image, photo));
  EXPECT_FALSE(EncodeJpeg(photo, 500).empty());  // out-of-range quality is clamped
}

TEST(PngTest, RoundTripIsExact) {
  struct Case {
    int w, h, channels;
  };
  for (const Case c : {Case{1, 1, 3}, Case{1, 1, 4}, Case{7, 3, 3}, Case{7, 3, 4},
                       Case{321, 200, 3}, Case{321, 200, 4}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "x" +
                 std::to_string(c.channels));
    // Widths 1, 7 and 321 make three-channel rows of 3, 21 and 963 bytes, none a multiple of four,
    // so row padding slipping into the pixels would show up as a mismatch.
    const Image original = MakeNoise(c.w, c.h, c.channels, static_cast<uint32_t>(c.w * c.channels));
    std::string error;
    const Bytes png = EncodePng(original, &error);
    ASSERT_FALSE(png.empty()) << error;
    const DecodeResult decoded = DecodeImage(png);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.image->width, c.w);
    EXPECT_EQ(decoded.image->height, c.h);
    EXPECT_EQ(decoded.image->channels, c.channels);
    EXPECT_EQ(decoded.image->pixels, original.pixels);
  }
}

TEST(EncodeTest, InvalidImagesAreRefusedWithAMessage) {
  // The dimensions call for 4 * 4 * 3 = 48 bytes but only 10 are held, so an encoder going by
  // width and height alone would read past the end.
  Image inconsistent(4, 4, 3);
  inconsistent.pixels.resize(10);
  // Three separate reasons to refuse: no picture at all, a channel count the encoders do not take,
  // and a buffer that disagrees with its dimensions.
  for (const Image& bad : {Image(), Image(4, 4, 2), inconsistent}) {
    std::string jpegError, pngError;
    EXPECT_TRUE(EncodeJpeg(bad, 75, &jpegError).empty());
    EXPECT_TRUE(EncodePng(bad, &pngError).empty());
    EXPECT_TRUE(EncodeRawRgb(bad, false).empty());
    EXPECT_NE(jpegError.find("JPEG"), std::string::npos) << jpegError;
    EXPECT_NE(pngError.find("PNG"), std::string::npos) << pngError;
  }
}

// --- Raw RGB and PPM ---------------------------------------------------------------------------

TEST(RawTest, PpmHeaderFormat) {
  EXPECT_EQ(PpmHeader(1080, 1920), "P6\n1080 1920\n255\n");
  EXPECT_EQ(PpmHeader(1, 2), "P6\n1 2\n255\n");
}

TEST(RawTest, ByteOrderIsRgbAndRowsFollowTheFlag) {
  Image image(2, 2, 4);
  image.pixels = {1, 2, 3, 90, 4,  5,  6,  91,   // top row
                  7, 8, 9, 92, 10, 11, 12, 93};  // bottom row
  // The alpha values 90 to 93 must vanish. The flag reverses the order of the rows only: with true
  // the bottom row comes first, yet its pixels still run 7, 8, 9 and then 10, 11, 12.
  EXPECT_EQ(EncodeRawRgb(image, false), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(EncodeRawRgb(image, true), (Bytes{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(EncodeRawRgb(image.ToRGB(), true), EncodeRawRgb(image, true));
}

TEST(RawTest, PpmRoundTripThroughDecodeImage) {
  const Image original = MakeNoise(5, 3, 3);
  const DecodeResult decoded = DecodeImage(PpmFile(original));
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(decoded.image->pixels, original.pixels);
  EXPECT_EQ(decoded.image->width, 5);

  // Comments in the header, as other tools write them.
  const std::string header = "P6\n# made by hand\n1 1\n255\n";
  Bytes commented(header.begin(), header.end());
  commented.insert(commented.end(), {9, 8, 7});
  const DecodeResult c = DecodePpm(commented);
  ASSERT_TRUE(c.ok()) << c.error;
  EXPECT_EQ(c.image->pixels, (Bytes{9, 8, 7}));
}

TEST(RawTest, BadPpmHeadersAreErrors) {
  for (const char* text :
       {"P6", "P6\n2 2\n", "P6\n2 2\n65535\n", "P6\n0 2\n255\n", "P6\n-1 2\n255\n",
        "P6\n99999 99999\n255\n", "P6\n2x2\n255\n", "P6\n1 1\n255\n\x01\x02"}) {
    SCOPED_TRACE(text);
    // Building from a C string stops at the first zero byte, so a case added to this list cannot
    // contain one. The last case declares one pixel, which needs three bytes, and supplies two.
    const std::string s(text);
    const DecodeResult r = DecodePpm(Bytes(s.begin(), s.end()));
    EXPECT_FALSE(r.ok());
    // rfind with position 0 can match only at the start, which makes this a "begins with" check.
    EXPECT_EQ(r.error.rfind("PPM: ", 0), 0u) << r.error;
  }
}

// --- PNG layouts other tools write -------------------------------------------------------------

void AppendBE32(Bytes& out, uint32_t v) {
  // PNG integers are big-endian: 258 is appended as 0, 0, 1, 2.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void AppendChunk(Bytes& png, const char* type, const Bytes& data) {
  AppendBE32(png, static_cast<uint32_t>(data.size()));
  // Taken after the length is written, because a PNG chunk's checksum covers the type and the data
  // but not the length. The length in turn counts the data alone.
  const size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  AppendBE32(png, static_cast<uint32_t>(
                      crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

// A chunk ForgePng places between IHDR and IDAT, in the order given. The type must have four
// characters, since AppendChunk copies exactly that many.
struct ExtraChunk {
  const char* type;
  Bytes data;
};

// A minimal, valid file: IHDR, the extra chunks, one IDAT holding the filtered scanlines, IEND.
Bytes ForgePng(uint32_t w, uint32_t h, uint8_t depth, uint8_t colorType, const Bytes& scanlines,
               const std::vector<ExtraChunk>& extra = {}) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  AppendBE32(ihdr, w);
  AppendBE32(ihdr, h);
  // The three zeros are the compression method, the filter method and no interlacing.
  ihdr.insert(ihdr.end(), {depth, colorType, 0, 0, 0});
  AppendChunk(png, "IHDR", ihdr);
  for (const ExtraChunk& c : extra) AppendChunk(png, c.type, c.data);
  // compressBound gives the worst case, so the buffer is large enough for any input. compress then
  // overwrites size with the length really used, and the buffer is trimmed to it; otherwise stray
  // zeros would follow the stream in IDAT.
  uLongf size = compressBound(static_cast<uLong>(scanlines.size()));
  Bytes idat(size);
  compress(idat.data(), &size, scanlines.data(), static_cast<uLong>(scanlines.size()));
  idat.resize(size);
  AppendChunk(png, "IDAT", idat);
  AppendChunk(png, "IEND", {});
  return png;
}

TEST(PngTest, OtherLayoutsDecodeToRgbOrRgba) {
  struct Case {
    const char* name;
    Bytes file;
    int channels;
    Bytes pixels;
  };
  // Each scanline starts with a filter byte, 0 for none. In the 1-bit case the top three bits 1,
  // 0, 1 become white, black, white and the other five are padding. The palette case picks entry 1
  // and then entry 0; tRNS covers only entry 0, so entry 1 stays opaque. In the 16-bit case both
  // bytes of a sample are equal, so dropping the low byte and rescaling give the same result.
  const Case cases[] = {
      {"grey 8-bit", ForgePng(2, 1, 8, 0, {0, 10, 200}), 3, {10, 10, 10, 200, 200, 200}},
      {"grey 1-bit",
       ForgePng(3, 1, 1, 0, {0, 0b10100000}),
       3,
       {255, 255, 255, 0, 0, 0, 255, 255, 255}},
      {"grey+alpha", ForgePng(1, 1, 8, 4, {0, 77, 99}), 4, {77, 77, 77, 99}},
      {"palette with transparency",
       ForgePng(2, 1, 8, 3, {0, 1, 0}, {{"PLTE", {1, 2, 3, 4, 5, 6}}, {"tRNS", {128}}}),
       4,
       {4, 5, 6, 255, 1, 2, 3, 128}},
      {"RGB with a transparent colour",
       ForgePng(2, 1, 8, 2, {0, 9, 9, 9, 1, 2, 3}, {{"tRNS", {0, 1, 0, 2, 0, 3}}}),
       4,
       {9, 9, 9, 255, 1, 2, 3, 0}},
      {"RGB 16-bit",
       ForgePng(1, 1, 16, 2, {0, 0x12, 0x12, 0xAB, 0xAB, 0xFF, 0xFF}),
       3,
       {0x12, 0xAB, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodeResult r = DecodePng(c.file);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.image->channels, c.channels);
    EXPECT_EQ(r.image->pixels, c.pixels);
  }
}

// --- Bad files ---------------------------------------------------------------------------------

// Forged headers must be refused before the decoder allocates memory for them.
TEST(DecodeTest, HugeDimensionsAreRefused) {
  Bytes jpeg = EncodeJpeg(MakeGradient(16, 16, 3), 75);
  const uint8_t sofMarker[] = {0xFF, 0xC0};
  const auto sof =
      std::search(jpeg.begin(), jpeg.end(), std::begin(sofMarker), std::end(sofMarker));
  // The search looks for a baseline frame header, so the encoder has to write one; a progressive
  // file uses another marker and would stop the test here.
  ASSERT_NE(sof, jpeg.end());
  // After the two marker bytes come a two-byte length and one byte of precision, so the height
  // sits at offsets 5 and 6 and the width at 7 and 8. 0xEA60 is 60000.
  sof[5] = sof[7] = 0xEA;  // 60000 x 60000
  sof[6] = sof[8] = 0x60;
  struct Case {
    const char* name;
    Bytes file;
    const char* message;
  };
  // The two PNG sizes expect different messages, so two separate limits are covered. No scanlines
  // are supplied because the header alone has to be enough for a refusal.
  const Case cases[] = {
      {"JPEG 60000x60000", jpeg, "JPEG: image too large (60000x60000)"},
      {"PNG 100000x100000", ForgePng(100000, 100000, 8, 2, {}), "exceeds user limit"},
      {"PNG 16000x16000", ForgePng(16000, 16000, 8, 2, {}), "PNG: image too large (16000x16000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodeResult r = DecodeImage(c.file);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
  }
}

// Ties a valid file to the decoder for its format, called without detection. The name doubles as
// the prefix expected on that decoder's errors.
struct Format {
  const char* name;
  Bytes file;
  DecodeResult (*decode)(std::span<const uint8_t>);
};

// Small files so the sweeps below can try every cut and every damaged byte.
std::vector<Format> SmallFiles() {
  // The raw pixels come to 24 * 16 * 3 = 1152 bytes. The sweeps decode once or twice per byte of
  // each file, so a larger picture slows them quickly. Keep the order below:
  // MessagesSayWhatIsWrong takes the JPEG by index 0 and the PNG by index 1.
  const Image image = MakeNoise(24, 16, 3);
  return {{"JPEG", EncodeJpeg(image, 75), DecodeJpeg},
          {"PNG", EncodePng(image), DecodePng},
          {"PPM", PpmFile(image), DecodePpm}};
}

Bytes Prefix(const Bytes& b, size_t n) {
  // n must not exceed the size of b, or the end iterator lies outside the buffer.
  return Bytes(b.begin(), b.begin() + static_cast<long>(n));
}

// Works on its own copy, so the caller's file stays intact for the next kind of damage. The copy
// does not grow: at plus the length of the new bytes must fit within b.
Bytes Overwrite(Bytes b, size_t at, const Bytes& with) {
  std::copy(with.begin(), with.end(), b.begin() + static_cast<long>(at));
  return b;
}

Bytes Random(size_t n, uint32_t seed) {
  // The seed is fixed and the standard defines this generator's output, so a failure repeats with
  // the same bytes.
  std::mt19937 rng(seed);
  Bytes b(n);
  for (uint8_t& v : b) v = static_cast<uint8_t>(rng());
  return b;
}

// Halfway into the compressed pixels: past the JPEG start-of-scan marker, if there is one.
size_t InPixels(const Bytes& b) {
  const uint8_t sos[] = {0xFF, 0xDA};
  const auto it = std::search(b.begin(), b.end(), std::begin(sos), std::end(sos));
  const size_t start = it == b.end() ? 0 : static_cast<size_t>(it - b.begin());
  // With the marker at 600 in a 1000-byte file this gives 800. Without a marker, start is 0 and
  // the result is the middle of the file.
  return (start + b.size()) / 2;
}

// Damage a photo file can suffer: a crash mid-copy, a bad sector, a file that is not a picture.
TEST(DecodeTest, DamagedFilesGiveAnErrorForEveryFormat) {
  struct Damage {
    const char* name;
    std::function<Bytes(const Bytes&)> apply;
    bool visibleInPpm;  // PPM has no checksum: changed pixels are still a valid picture
  };
  // The scribble covers bytes 2 to 39, so the files must be at least 40 bytes long; the first two
  // bytes of the magic survive. In "random after the magic" the random bytes are the base and the
  // first three bytes of the real file are laid over them.
  const Damage damages[] = {
      {"empty", [](const Bytes&) { return Bytes{}; }, true},
      {"one byte", [](const Bytes& b) { return Prefix(b, 1); }, true},
      {"first 8 bytes", [](const Bytes& b) { return Prefix(b, 8); }, true},
      {"cut in half", [](const Bytes& b) { return Prefix(b, b.size() / 2); }, true},
      {"last byte missing", [](const Bytes& b) { return Prefix(b, b.size() - 1); }, true},
      {"header scribbled", [](const Bytes& b) { return Overwrite(b, 2, Bytes(38, 0x55)); }, true},
      {"end marker in the pixels",
       [](const Bytes& b) {
         // In a JPEG these two bytes announce the end of the image while pixels are still due. In
         // a PNG they are simply changed data for the checksums to catch.
         return Overwrite(b, InPixels(b), {0xFF, 0xD9});
       },
       false},
      {"all zeros", [](const Bytes& b) { return Bytes(b.size(), 0); }, true},
      {"random after the magic",
       [](const Bytes& b) { return Overwrite(Random(b.size(), 7), 0, Prefix(b, 3)); }, true},
      {"random bytes", [](const Bytes& b) { return Random(b.size(), 8); }, true},
  };
  for (const Format& format : SmallFiles()) {
    // The undamaged file has to decode first, or the failures below would prove nothing about the
    // damage.
    ASSERT_TRUE(format.decode(format.file).ok()) << format.name;
    const std::string prefix = std::string(format.name) + ": ";
    for (const Damage& damage : damages) {
      if (std::string(format.name) == "PPM" && !damage.visibleInPpm) continue;
      SCOPED_TRACE(std::string(format.name) + ", " + damage.name);
      const Bytes bad = damage.apply(format.file);
      // Called directly, the decoder must put its own format's name on the error even when the
      // magic is gone. DecodeImage may not recognise the format at all, so below it only has to
      // fail with some message.
      const DecodeResult direct = format.decode(bad);
      EXPECT_FALSE(direct.ok());
      EXPECT_EQ(direct.error.rfind(prefix, 0), 0u) << direct.error;
      // The prefix alone is not enough; a reason must follow it.
      EXPECT_GT(direct.error.size(), prefix.size());
      const DecodeResult detected = DecodeImage(bad);
      EXPECT_FALSE(detected.ok());
      EXPECT_FALSE(detected.error.empty());
    }
  }
}

TEST(DecodeTest, MessagesSayWhatIsWrong) {
  const std::vector<Format> files = SmallFiles();
  EXPECT_EQ(DecodeImage({}).error, "image file is empty");
  EXPECT_NE(DecodeImage(Bytes{'G', 'I', 'F', '8'}).error.find("unrecognised"), std::string::npos);
  // Each decoder is handed the other format's file here and below. The phrases are matched as
  // substrings, so a change of wording in the underlying libraries can fail this test.
  EXPECT_NE(DecodeJpeg(files[1].file).error.find("Not a JPEG file"), std::string::npos);
  EXPECT_NE(DecodeJpeg(Prefix(files[0].file, files[0].file.size() - 1)).error.find("Premature end"),
            std::string::npos);
  EXPECT_NE(DecodePng(files[0].file).error.find("not a PNG"), std::string::npos);
  EXPECT_NE(DecodePng(Prefix(files[1].file, 100)).error.find("truncated"), std::string::npos);
}

// A photo cut short at any byte must be refused, never shown half grey.
TEST(DecodeTest, EveryTruncationIsAnError) {
  for (const Format& format : SmallFiles()) {
    SCOPED_TRACE(format.name);
    // The sweep runs from the empty file to the one missing just its last byte. A PNG cut there
    // has all its pixels and lacks only the end of its final checksum, and must still be refused.
    for (size_t n = 0; n < format.file.size(); ++n) {
      const Bytes cut = Prefix(format.file, n);
      EXPECT_FALSE(format.decode(cut).ok()) << "decoded with only " << n << " bytes";
      EXPECT_FALSE(DecodeImage(cut).ok()) << n;
    }
  }
}

// Damage to any single byte may or may not be detectable, but must never crash or hand back an
// inconsistent image (run under the sanitizers to catch bad reads).
TEST(DecodeTest, AnyDamagedByteIsSurvived) {
  for (const Format& format : SmallFiles()) {
    SCOPED_TRACE(format.name);
    for (size_t at = 0; at < format.file.size(); ++at) {
      // A fresh copy for each position, so exactly one byte differs from the valid file.
      Bytes bad = format.file;
      // XOR with a nonzero value is certain to change the byte: 0x00 becomes 0xA5 and 0xFF becomes
      // 0x5A.
      bad[at] ^= 0xA5;
      const DecodeResult r = DecodeImage(bad);
      // Either outcome passes, but it must be complete: a consistent image or a reason for the
      // failure.
      if (r.ok()) {
        EXPECT_TRUE(r.image->IsValid()) << at;
      } else {
        EXPECT_FALSE(r.error.empty()) << at;
      }
    }
  }
}

}  // namespace
}  // namespace engine
