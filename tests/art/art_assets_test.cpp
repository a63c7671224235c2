// The game's pictures, skins and meshes: every name the scenes use is there and builds, the
// pictures come out the size they claim and the same every time, tint-friendly ones stay pale,
// meshes are valid and wound outwards, skinned ones stay inside the rig and the skin layout.
#include "art/art_assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <string>
#include <thread>

#include "art/locations.h"
#include "art/meshes/meshes.h"
#include "art/rig/performer_rig.h"
#include "art/textures/pictures.h"
#include "platform/image/image.h"

namespace {

using engine::Vec3;

// The tests look each name up both as a sprite and as a texture, so a picture added here has to be
// registered under the same name in both tables.
const char* const kSpriteNames[] = {
    "white",      "panel",        "circle",          "heart",        "cross",
    "star",       "like",         "follower",        "bar_back",     "bar_fill",
    "plane",      "button",       "profile_default", "flag_default", "heart_empty",
    "cross_red",  "arrow_up",     "arrow_down",      "arrow_left",   "arrow_right",
    "hit_circle", "button_green", "button_pink",     "button_blue",  "panel_round",
    "lock",       "level_open",   "level_locked",    "level_done",   "shop_icon",
    "pose_icon",  "sound_on",     "sound_off",       "light_cone",   "sparkle",
    "confetti",   "shard",        "blood",           "flag_1",       "flag_2",
    "flag_3",     "flag_4",       "flag_5",          "flag_6",       "flag_7",
    "map_1",      "map_2",        "map_3",           "map_4",        "map_5",
    "map_6",      "map_7"};

// The list holds aliases as well as originals: "backdrop" shares its data with "stage_backdrop",
// so loops over it check that mesh twice.
const char* const kMeshNames[] = {"performer",
                                  "jury_member",
                                  "jury_desk",
                                  "stage_floor",
                                  "stage_backdrop",
                                  "stage_light",
                                  "tray",
                                  "glass",
                                  "ball",
                                  "guitar",
                                  "piano",
                                  "piano_stool",
                                  "chair",
                                  "microphone",
                                  "punching_bag",
                                  "fan",
                                  "fan_propeller",
                                  "knife_board",
                                  "knife_board_figure",
                                  "knife",
                                  "trophy",
                                  "backdrop",
                                  "star_deco"};

// gtest makes a new fixture object for each test, so every test registers the art into its own
// empty table. The laziness test depends on this: a picture painted by another test would
// otherwise already be there.
class RegisteredArt : public ::testing::Test {
 protected:
  void SetUp() override { art::RegisterArt(assets_); }
  engine::Assets assets_;
};

TEST_F(RegisteredArt, EveryNamedSpriteIsThereWithItsTexture) {
  for (const char* name : kSpriteNames) {
    SCOPED_TRACE(name);
    const auto sprite = assets_.FindSprite(name);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture, nullptr);
    // This compares pointers: the sprite must hold the very texture found by name, not a second
    // one with equal content.
    EXPECT_EQ(assets_.FindTexture(name), sprite->texture);
    const int w = sprite->texture->width, h = sprite->texture->height;
    EXPECT_GE(w, 16);
    EXPECT_LE(w, 2048);
    EXPECT_GE(h, 16);
    EXPECT_LE(h, 2048);
    // The sprite covers the whole width of its texture, so it is not a cut-out from a larger
    // sheet.
    EXPECT_EQ(sprite->rect.width, static_cast<float>(w));
    // Nine-slice borders leave a middle to stretch.
    EXPECT_LT(sprite->border[0] + sprite->border[2], static_cast<float>(w));
    // Borders 0 and 2 lie along the width, 1 and 3 along the height. The comparison is strict:
    // borders of 8 and 8 on a picture 16 high add up to 16 and fail, because no row is left to
    // stretch.
    EXPECT_LT(sprite->border[1] + sprite->border[3], static_cast<float>(h));
  }
  for (const char* name :
       {"panel", "panel_round", "button", "button_green", "bar_back", "bar_fill"}) {
    EXPECT_GT(assets_.FindSprite(name)->border[0], 0) << name << " is meant to nine-slice";
  }
  EXPECT_EQ(assets_.FindSprite("light_cone")->pivot.y, 1.0f);  // hangs from its lamp
}

TEST_F(RegisteredArt, NothingIsMadeUntilFirstUse) {
  // The pixels field is read directly, because calling Pixels() is what paints a picture. Looking
  // a texture up by name must not paint it either.
  for (const char* name : kSpriteNames)
    EXPECT_EQ(assets_.FindTexture(name)->pixels, nullptr) << name;
  for (const char* name : kMeshNames) {
    // The payload is borrowed. The pointer returned by FindMesh is gone at the end of this
    // statement, so the payload lasts only as long as assets_ keeps the mesh.
    const art::MeshPayload* payload = art::MeshPayloadOf(assets_.FindMesh(name).get());
    ASSERT_NE(payload, nullptr) << name;
    EXPECT_FALSE(payload->built()) << name;
  }
}

TEST_F(RegisteredArt, SkinsAndTheirOldNamesPaintTheSamePixels) {
  // Each pair is the alias first and then the name the skin is painted under.
  const std::pair<const char*, const char*> pairs[] = {{"performer_look", "performer_skin"},
                                                       {"jury_look1", "jury_skin_1"},
                                                       {"jury_look2", "jury_skin_2"},
                                                       {"jury_look3", "jury_skin_3"}};
  // The set holds the pixel bytes themselves, so two skins painted alike collapse into one entry
  // and the final count drops from 4 to 3.
  std::set<std::vector<uint8_t>> looks;
  for (const auto& [alias, name] : pairs) {
    const auto original = assets_.FindTexture(name), other = assets_.FindTexture(alias);
    ASSERT_NE(original, nullptr) << name;
    ASSERT_NE(other, nullptr) << alias;
    const auto pixels = original->Pixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width, art::kSkinTextureSize);
    // Pointers are compared here, so an alias that painted its own identical copy would fail.
    EXPECT_EQ(other->Pixels(), pixels) << alias << " should share " << name;
    looks.insert(pixels->pixels);
  }
  EXPECT_EQ(looks.size(), 4u) << "every seat and the performer look different";
}

TEST_F(RegisteredArt, MeshAliasSharesItsMesh) {
  // Only the data has to be shared; the two names may belong to separate mesh assets.
  EXPECT_EQ(assets_.FindMesh("backdrop")->data, assets_.FindMesh("stage_backdrop")->data);
}

TEST(MeshPayload, MissingDataGivesNull) {
  // Three cases are told apart: no asset and an asset without data both give a null payload, while
  // an asset made with a null builder does have a payload, whose mesh is empty.
  EXPECT_EQ(art::MeshPayloadOf(nullptr), nullptr);
  engine::MeshAsset empty;
  EXPECT_EQ(art::MeshPayloadOf(&empty), nullptr);
  const auto made = art::MakeMeshAsset("nothing", nullptr);
  ASSERT_NE(art::MeshPayloadOf(made.get()), nullptr);
  EXPECT_TRUE(
      art::MeshPayloadOf(made.get())->mesh().positions.empty());  // no builder: an empty mesh
}

// ---- pictures ----

bool Opaque(const engine::Image& img, size_t i) {
  // The index counts pixels, not bytes, and the alpha is the fourth byte of each, so the image
  // must have four channels. An alpha of exactly 128 does not count as opaque.
  return img.pixels[i * 4 + 3] > 128;
}

TEST(Pictures, EachPaintsItsSizeWithSomethingOnIt) {
  for (const art::PictureInfo& p : art::Pictures()) {
    SCOPED_TRACE(std::string(p.name));
    const auto img = p.paint();
    ASSERT_NE(img, nullptr);
    // Validity is asserted before the loop below indexes the pixel bytes from the width and
    // height.
    ASSERT_TRUE(img->IsValid());
    EXPECT_EQ(img->width, p.width);
    EXPECT_EQ(img->height, p.height);
    EXPECT_EQ(img->channels, 4);
    size_t covered = 0;
    const size_t n = static_cast<size_t>(img->width) * img->height;
    for (size_t i = 0; i < n; ++i) covered += Opaque(*img, i);
    // One fiftieth is 2 percent of the picture: at 64 by 64 there are 4096 pixels, 4096 / 50 is
    // 81, so at least 82 must be opaque.
    EXPECT_GT(covered, n / 50) << "hardly anything painted";
  }
  EXPECT_EQ(art::PaintPicture("no_such_picture"), nullptr);
}

TEST(Pictures, PaintTheSameEveryTime) {
  // Maps are painted on several threads; one is enough to show the rows come out the same.
  for (const art::PictureInfo& p : art::Pictures()) {
    if (p.width >= 1000 && p.name != "map_5") continue;
    // The bytes are compared exactly, so a painter that used a random seed or kept state from one
    // call to the next would fail.
    const auto a = p.paint(), b = p.paint();
    EXPECT_EQ(a->pixels, b->pixels) << p.name;
  }
}

TEST(Pictures, TintFriendlyOnesArePale) {
  // The scenes colour these with the image colour; a coloured picture would muddy the tint.
  for (const char* name :
       {"white", "panel", "circle", "cross", "bar_back", "bar_fill", "button", "arrow_up",
        "arrow_right", "hit_circle", "sparkle", "confetti", "light_cone"}) {
    const auto img = art::PaintPicture(name);
    ASSERT_NE(img, nullptr) << name;
    const size_t n = static_cast<size_t>(img->width) * img->height;
    int worst_spread = 0;
    double brightness = 0, opaque = 0;
    for (size_t i = 0; i < n; ++i) {
      // Clear and faint pixels are left out, so the colour stored under a transparent background
      // affects neither the spread nor the average.
      if (!Opaque(*img, i)) continue;
      const uint8_t* px = &img->pixels[i * 4];
      // The spread is the gap between a pixel's strongest and weakest channel, and the worst pixel
      // decides. A pixel of 230, 225, 200 has a spread of 30 and passes; 255, 200, 200 has 55 and
      // fails. Subtracting uint8_t values gives an int, which is why worst_spread is an int as
      // well.
      worst_spread =
          std::max(worst_spread, std::max({px[0], px[1], px[2]}) - std::min({px[0], px[1], px[2]}));
      brightness += (px[0] + px[1] + px[2]) / 3.0;
      ++opaque;
    }
    EXPECT_LE(worst_spread, 40) << name << " is coloured";
    // With no opaque pixel at all this divides 0 by 0, and the resulting NaN fails the comparison,
    // so a blank picture cannot pass as pale.
    EXPECT_GE(brightness / opaque, 200) << name << " is too dark to tint";
  }
}

TEST(Pictures, EdgesAreSoftNotJagged) {
  // Anti-aliased shapes have partly covered pixels along their edges.
  for (const char* name : {"circle", "heart", "star", "level_open", "flag_3"}) {
    const auto img = art::PaintPicture(name);
    const size_t n = static_cast<size_t>(img->width) * img->height;
    size_t partial = 0;
    for (size_t i = 0; i < n; ++i)
      partial += img->pixels[i * 4 + 3] > 10 && img->pixels[i * 4 + 3] < 245;
    // The bar follows the width because the length of an outline grows with the picture's side,
    // not with its area. A hard-edged shape has alphas near 0 or 255 only and would count almost
    // nothing.
    EXPECT_GT(partial, static_cast<size_t>(img->width)) << name;
  }
}

// ---- meshes ----

struct Triangles {
  // The total leaves out degenerate triangles, so outward is measured only against triangles that
  // have a direction.
  size_t total = 0, outward = 0;
};

// Counts triangles whose winding agrees with their vertices' normals.
Triangles Winding(const engine::gfx::MeshData& m) {
  Triangles t;
  // Writing the bound as i + 2 < size, rather than subtracting from the unsigned size, keeps an
  // empty index list from wrapping round, and it ignores an incomplete last triangle.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    // The cross product of two edges points to the side from which the corners run
    // counter-clockwise. For corners (0,0,0), (1,0,0), (0,1,0) it is (0,0,1); swapping the last
    // two turns it to (0,0,-1).
    const Vec3 face = (m.positions[b] - m.positions[a]).Cross(m.positions[c] - m.positions[a]);
    if (face.Length() < 1e-9f) continue;  // degenerate (a pole, a fold)
    ++t.total;
    // The sum needs no normalizing, since only the sign of the dot product is used.
    const Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    t.outward += face.Dot(n) > 0;
  }
  return t;
}

TEST(Meshes, EveryNamedMeshBuildsAndValidates) {
  // A table of its own means mesh() below builds each mesh from its recipe here.
  engine::Assets assets;
  art::RegisterArt(assets);
  for (const char* name : kMeshNames) {
    SCOPED_TRACE(name);
    const art::MeshPayload* payload = art::MeshPayloadOf(assets.FindMesh(name).get());
    ASSERT_NE(payload, nullptr);
    const engine::gfx::MeshData& m = payload->mesh();
    std::string error;
    EXPECT_TRUE(m.Validate(&error)) << error;
    // With indices in threes, more than 30 means at least 11 triangles.
    EXPECT_GT(m.indices.size(), 30u);
    // Winding looks normals up with the position indices, so there must be one normal for each
    // position.
    EXPECT_EQ(m.normals.size(), m.positions.size());
    EXPECT_EQ(m.colors.size(), m.positions.size());
    for (const Vec3& p : m.positions) {
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
    const Triangles w = Winding(m);
    // Two percent may face inwards, and the integer division rounds the bar down: of 150 triangles
    // 147 must agree, of 40 it is 39.
    EXPECT_GE(w.outward, w.total * 98 / 100)
        << w.total - w.outward << " of " << w.total << " face inwards";
    // Two booleans are compared, so a rig without bone weights fails just as weights without a rig
    // do.
    EXPECT_EQ(payload->rig() != nullptr, m.skinned()) << "a rig exactly for the skinned meshes";
  }
}

TEST(Meshes, BuildTheSameEveryTime) {
  for (const art::MeshInfo& info : art::Meshes()) {
    const auto a = info.build(), b = info.build();
    // Floats are compared exactly, with no tolerance: the same recipe must give the same bits on
    // both runs.
    EXPECT_EQ(a.positions, b.positions) << info.name;
    EXPECT_EQ(a.indices, b.indices) << info.name;
  }
}

// The parameter is the name of a skinned mesh; each test below runs once for each name given to
// the suite.
class Figure : public ::testing::TestWithParam<const char*> {};

TEST_P(Figure, SkinsToTheRigWithinTheBoneLimit) {
  const art::MeshInfo* info = art::FindMeshInfo(GetParam());
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->rig, nullptr);
  const auto rig = info->rig();
  // The rig may not have more bones than the skinning limit kMaxBones.
  ASSERT_LE(rig->bones.size(), static_cast<size_t>(engine::gfx::kMaxBones));
  const engine::gfx::MeshData m = info->build();
  ASSERT_TRUE(m.skinned());
  std::set<int> used;
  for (size_t v = 0; v < m.positions.size(); ++v) {
    float sum = 0;
    // A vertex has four bone slots. Only slots with a weight above zero need a valid bone index,
    // so an unused slot may hold any number.
    for (int k = 0; k < 4; ++k) {
      const float w = m.bone_weights[v][k];
      ASSERT_GE(w, 0.0f);
      sum += w;
      if (w > 0) {
        ASSERT_LT(m.bone_indices[v][k], rig->bones.size());
        used.insert(m.bone_indices[v][k]);
      }
    }
    // Weights blend the bone transforms, so a sum away from 1 would scale the vertex towards or
    // away from the origin as the figure moves.
    ASSERT_NEAR(sum, 1.0f, 1e-3f) << "vertex " << v;
  }
  // The indices collected are all below the bone count, so equal sizes mean that no bone is
  // missing from the set. A bone added to the rig without vertices to move fails here.
  EXPECT_EQ(used.size(), rig->bones.size()) << "every bone moves some of the body";
}

TEST_P(Figure, TextureCoordinatesStayInsideOneSkinRegion) {
  const engine::gfx::MeshData m = art::FindMeshInfo(GetParam())->build();
  const float size = art::kSkinTextureSize;
  for (size_t v = 0; v < m.uvs.size(); ++v) {
    // Texture coordinates run from 0 to 1; scaling them gives pixels, the unit the skin regions
    // are measured in.
    const float x = m.uvs[v].x * size, y = m.uvs[v].y * size;
    bool inside = false;
    for (const art::SkinRect& r : art::SkinLayout()) {
      // The half-pixel margin is for filtered sampling, which blends neighbouring pixels: nearer
      // to the border, the colour of the next region would bleed in. For a region from 0 to 100, x
      // must lie between 0.5 and 99.5.
      inside = inside || (x > r.x + 0.5f && x < r.x + r.width - 0.5f && y > r.y + 0.5f &&
                          y < r.y + r.height - 0.5f);
    }
    ASSERT_TRUE(inside) << "vertex " << v << " samples (" << x << ", " << y << ") between regions";
  }
}

// A new skinned figure gets the bone and skin region checks only once its name is added here.
INSTANTIATE_TEST_SUITE_P(Bodies, Figure, ::testing::Values("performer", "jury_member"));

TEST(SkinLayout, RegionsTileTheTextureWithoutOverlap) {
  const auto layout = art::SkinLayout();
  int area = 0;
  for (size_t i = 0; i < layout.size(); ++i) {
    const art::SkinRect& a = layout[i];
    EXPECT_GE(a.x, 0);
    EXPECT_GE(a.y, 0);
    EXPECT_LE(a.x + a.width, art::kSkinTextureSize);
    EXPECT_LE(a.y + a.height, art::kSkinTextureSize);
    area += a.width * a.height;
    // Starting at i + 1 visits each pair once and never compares a region with itself.
    for (size_t j = i + 1; j < layout.size(); ++j) {
      const art::SkinRect& b = layout[j];
      // Two regions are apart when one ends at or before the start of the other along either axis.
      // Sharing an edge is allowed: a region ending at 100 and one starting at 100 do not overlap.
      const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                         b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
    }
  }
  // All regions lie inside the texture and none overlap, so a sum equal to the full area proves
  // there are no gaps.
  EXPECT_EQ(area, art::kSkinTextureSize * art::kSkinTextureSize);
}

TEST(SkinLayout, AnOutfitPaintsOnlyTheShirt) {
  art::SkinStyle plain = art::PerformerSkinStyle();
  // The two styles differ in nothing but the outfit, so any changed pixel comes from it.
  art::SkinStyle dressed = plain;
  // Red on the left half and blue on the right also shows that the picture is not mirrored.
  dressed.outfit = [](float u, float) {
    return u < 0.5f ? art::paint::Rgba{1, 0, 0, 1} : art::paint::Rgba{0, 0, 1, 1};
  };
  const auto a = art::PaintSkin(plain), b = art::PaintSkin(dressed);
  const art::SkinRect& top = art::SkinRectOf(art::SkinRegion::kTop);
  for (int y = 0; y < art::kSkinTextureSize; ++y) {
    for (int x = 0; x < art::kSkinTextureSize; ++x) {
      const bool in_top =
          x >= top.x && x < top.x + top.width && y >= top.y && y < top.y + top.height;
      const uint8_t* pa = a->Row(y) + x * 4;
      const uint8_t* pb = b->Row(y) + x * 4;
      if (!in_top) {
        // Outside the shirt all four bytes must match, alpha included.
        ASSERT_TRUE(std::equal(pa, pa + 4, pb)) << x << "," << y;
      }
    }
  }
  // The outfit shows in the shirt (away from the hems the painter adds).
  const uint8_t* left = b->Row(top.y + 20) + (top.x + 10) * 4;
  // The limits leave room for shading over the pure red of the outfit.
  EXPECT_GT(left[0], 200);
  EXPECT_LT(left[2], 60);
  // A picture stands in for the outfit, and a bad one gives white rather than a crash.
  EXPECT_EQ(art::OutfitFromPicture(nullptr)(0.5f, 0.5f).r, 1.0f);
  auto red = std::make_shared<engine::Image>(4, 4, 3);
  // Stepping by three sets only the first channel of each pixel, so the picture is pure red
  // without an alpha channel.
  for (size_t i = 0; i < red->pixels.size(); i += 3) red->pixels[i] = 255;
  // Both coordinates lie outside 0 to 1 and must still land on a pixel. As every pixel is red, the
  // check holds whether they wrap or clamp.
  const auto sample = art::OutfitFromPicture(red)(1.5f, -2.0f);
  EXPECT_EQ(sample.r, 1.0f);
  EXPECT_EQ(sample.g, 0.0f);
}

TEST(Rig, JuryCrossingPoseKeepsTheArmInItsSocket) {
  const auto rig = art::JuryRig();
  const int arm = rig->Find("RightUpperArm");
  ASSERT_GE(arm, 0);
  // The bone's offset and kJuryCrossArmPosition record the same point, so moving the shoulder in
  // the rig means moving the constant too.
  const Vec3 d = rig->bones[static_cast<size_t>(arm)].offset - art::kJuryCrossArmPosition;
  EXPECT_LT(d.Length(), 1e-4f);
  EXPECT_EQ(art::PerformerRig()->bones.size(), static_cast<size_t>(art::kPerformerBoneCount));
  EXPECT_EQ(rig->poseSet, art::PoseSet::kJury);
  // An unknown bone gives -1, which is why the arm's index is checked above before it is used as a
  // subscript.
  EXPECT_EQ(rig->Find("NoSuchBone"), -1);
}

// ---- locations ----

TEST(Locations, SevenStopsEachWithItsPicturesAndThreeJudges) {
  const auto stops = art::Locations();
  ASSERT_EQ(stops.size(), 7u);
  // Sets drop duplicates, so the sizes checked at the end prove that no two stops share a name,
  // flag or map.
  std::set<std::string_view> names, flags, maps, judges;
  for (const art::Location& l : stops) {
    SCOPED_TRACE(std::string(l.name));
    names.insert(l.name);
    flags.insert(l.flagSprite);
    maps.insert(l.mapSprite);
    EXPECT_NE(art::FindPicture(l.flagSprite), nullptr);
    EXPECT_NE(art::FindPicture(l.mapSprite), nullptr);
    for (std::string_view j : l.juryNames) {
      EXPECT_FALSE(j.empty());
      judges.insert(j);
    }
  }
  EXPECT_EQ(names.size(), 7u);
  EXPECT_EQ(flags.size(), 7u);
  EXPECT_EQ(maps.size(), 7u);
  // Seven stops with three judges each make 21, so a judge may not appear at two stops.
  EXPECT_EQ(judges.size(), 21u);
}

TEST(Locations, LevelSpotsClimbTheMap) {
  const auto spots = art::LevelSpots();
  ASSERT_EQ(spots.size(), 9u);
  for (size_t i = 0; i < spots.size(); ++i) {
    EXPECT_GT(spots[i].x, 100);
    EXPECT_LT(spots[i].x, 980);
    EXPECT_GT(spots[i].y, 300);
    EXPECT_LT(spots[i].y, 1800);
    if (i > 0) {
      // The y coordinate grows downwards, so a higher level needs a strictly smaller y than the
      // one before it.
      EXPECT_LT(spots[i].y, spots[i - 1].y) << "level " << i + 1 << " lies above level " << i;
    }
  }
}

// A mini-game's own pictures and sounds: a picture is painted only when first drawn; a sound is
// made once for the whole process, however many games register and play it, even from several
// threads at once.
std::atomic<int> recipeRuns{0};
// The counter is atomic because the recipe may be called from either of the sound threads in the
// test below.
std::shared_ptr<const engine::AudioClip> CountedRecipe() {
  ++recipeRuns;
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "counted";
  return clip;
}

TEST(MiniGameArt, PicturesArePaintedOnFirstUseAndSoundsMadeOncePerProcess) {
  int painted = 0;
  engine::Assets assets;
  // The recipe captures the counter by reference; the counter is declared before the table and so
  // outlives it.
  art::AddPicture(assets, "own_badge", 64, 32, [&] {
    ++painted;
    return std::make_shared<const engine::Image>(64, 32, 4);
  }, {0.5f, 0});
  auto sprite = assets.FindSprite("own_badge");
  auto texture = assets.FindTexture("own_badge");
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(sprite->texture, texture);
  EXPECT_EQ(sprite->pivot.y, 0.0f);
  EXPECT_EQ(texture->width, 64);
  // Finding the sprite and texture and reading the width painted nothing, since the size comes
  // from the registration.
  EXPECT_EQ(painted, 0);
  ASSERT_NE(texture->Pixels(), nullptr);
  // The second call must return the kept image, so the count stays at 1.
  texture->Pixels();
  EXPECT_EQ(painted, 1);

  // Two games (two asset tables), each sound played from two threads.
  engine::Assets first, second;
  art::AddSound(first, "own_sound", &CountedRecipe);
  art::AddSound(second, "own_sound", &CountedRecipe);
  std::shared_ptr<const engine::AudioClip> a, b;
  // Each thread writes its own variable, and both are joined before either is read, so the test
  // needs no lock.
  std::thread one([&] { a = first.FindSound("own_sound")->Pcm(); });
  std::thread two([&] { b = second.FindSound("own_sound")->Pcm(); });
  one.join();
  two.join();
  ASSERT_NE(a, nullptr);
  // Equal pointers show that both tables hand out one clip, not two equal ones.
  EXPECT_EQ(a, b);
  EXPECT_EQ(recipeRuns.load(), 1);
}

}  // namespace
