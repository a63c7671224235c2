// contact_sheet --out FILE.png [--what sprites|meshes|poses] [--only NAME,...] [--scale N]
// Draws every picture, every mesh (lit, turned 30 degrees) or the performer and the jury in every
// pose clip (at its middle frame) on one labelled sheet, to look the game's art over at a glance.
// --only draws just the named items, larger (jury poses are "jury_<clip>"). Renders off-screen
// into a 1080x1920 canvas times --scale (default 2). Headless:
// SDL_VIDEODRIVER=offscreen.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "art/art_assets.h"
#include "art/meshes/meshes.h"
#include "art/rig/clips.h"
#include "art/rig/performer_rig.h"
#include "art/textures/pictures.h"
#include "platform/render/font.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/window.h"

namespace {

using engine::Color;
using engine::Mat4;
using engine::Quat;
using engine::Rect;
using engine::Vec3;
namespace gfx = engine::gfx;

// Layout is worked out in these reference units. main multiplies them by --scale only when it
// sizes the render target, so no drawing code has to know the scale.
constexpr float kW = engine::kReferenceWidth, kH = engine::kReferenceHeight;

// Borrows the renderer and font that main owns, so a Sheet must not outlive them.
struct Sheet {
  gfx::Renderer* renderer;
  gfx::Font* font;
  std::vector<std::string> only;  // empty: everything

  // Compares whole names, not parts of them. DrawPoses puts "jury_" in front of a jury clip before
  // asking, so a performer clip of the same name stays a separate choice.
  bool Wanted(std::string_view name) const {
    return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
  }
};

// With wrapping off and shrinking on, a long name stays on one line inside its cell instead of
// running into the next one.
void Label(Sheet& s, const std::string& text, Rect r, float size = 24) {
  gfx::TextStyle style;
  style.size = size;
  style.align = gfx::HAlign::kCenter;
  style.valign = gfx::VAlign::kMiddle;
  style.color = {1, 1, 1, 1};
  style.outline_width = 4;
  style.outline_color = {0.29f, 0.17f, 0.42f, 1};
  style.wrap = false;
  style.shrink_to_fit = true;
  s.renderer->DrawText(*s.font, text, r, style);
}

void Title(Sheet& s, const std::string& text) {
  gfx::TextStyle style;
  style.size = 64;
  style.align = gfx::HAlign::kCenter;
  style.valign = gfx::VAlign::kMiddle;
  style.outline_width = 9;
  style.outline_color = {0.45f, 0.2f, 0.65f, 1};
  style.shadow_offset = {0, 6};
  style.shadow_color = {0.25f, 0.08f, 0.35f, 0.4f};
  s.renderer->DrawText(*s.font, text, {0, 18, kW, 90}, style);
}

// Gives null both for a missing image, silently, and for a failed upload, after printing the
// reason. DrawSprites stops the sheet on null.
std::unique_ptr<gfx::Texture> Upload(const std::shared_ptr<engine::Image>& img, bool mipmaps) {
  if (!img) return nullptr;
  gfx::TextureOptions options;
  options.mipmaps = mipmaps;
  std::string error;
  auto t = gfx::Texture::FromImage(*img, options, &error);
  if (!t) std::fprintf(stderr, "contact_sheet: texture: %s\n", error.c_str());
  return t;
}

// ---- sprites ----

bool DrawSprites(Sheet& s) {
  // A quad carries only a raw texture pointer, so the owners are held here until EndFrame has run.
  std::vector<std::unique_ptr<gfx::Texture>> keep;
  const auto start = std::chrono::steady_clock::now();
  // Pictures at least 1000 wide go to the strip of maps only on the full sheet. With --only they
  // join the grid like the rest and maps stays empty.
  std::vector<const art::PictureInfo*> small, maps;
  for (const art::PictureInfo& p : art::Pictures()) {
    if (!s.Wanted(p.name)) continue;
    (p.width >= 1000 && s.only.empty() ? maps : small).push_back(&p);
  }
  // A chosen few are shown large.
  const int cols =
      s.only.empty() ? 6 : std::max(1, static_cast<int>(std::ceil(std::sqrt(small.size()))));
  // Five chosen pictures give ceil(sqrt 5) = 3 columns 360 wide and ceil(5 / 3) = 2 rows of (1920
  // - 110) / 2 = 905. The full sheet keeps fixed cells of 180 by 170.
  const float top = 110, cell_w = kW / cols;
  const float cell_h =
      s.only.empty() ? 170 : (kH - top) / std::ceil(static_cast<float>(small.size()) / cols);
  // Checker backdrop: mid tones, so white (tintable) pictures and coloured ones both show.
  for (int row = 0; row * cell_h < kH; ++row) {
    // The checker fills the canvas below the title however few pictures there are; the pictures,
    // and later the strip of maps, are painted over it.
    for (int col = 0; col < cols; ++col) {
      gfx::UIQuad q;
      q.rect = {col * cell_w, top + row * cell_h, cell_w, cell_h};
      q.color = (row + col) % 2 ? Color{0.62f, 0.56f, 0.78f, 1} : Color{0.7f, 0.64f, 0.84f, 1};
      s.renderer->DrawUIQuad(q);
    }
  }
  int i = 0;
  for (const art::PictureInfo* p : small) {
    auto img = p->paint();
    auto tex = Upload(img, true);
    if (!tex) return false;
    const int col = i % cols, row = i / cols;
    const Rect cell{col * cell_w, top + row * cell_h, cell_w, cell_h};
    // A border in either of the first two entries marks a picture to be stretched by slices; the
    // others keep their proportions.
    const bool sliced = p->border[0] > 0 || p->border[1] > 0;
    gfx::UIQuad q;
    q.texture = tex.get();
    const float box_w = cell_w - 30, box_h = cell_h - 46;
    if (sliced) {
      // Stretched wider than the picture, to show the slicing holds.
      q.rect = {cell.x + 12, cell.y + 10, box_w + 6, box_h};
      // The quad wants the second and fourth border entries the other way round from the picture
      // table, hence the order 0, 3, 2, 1.
      q.slice = {p->border[0], p->border[3], p->border[2], p->border[1]};
      // Shrinks the borders along with a picture taller than its box, but does not enlarge them
      // for a short one. In a box 124 high, a picture 248 high gets 0.5 * 0.9 = 0.45.
      q.slice_scale = std::min(1.0f, box_h / static_cast<float>(p->height)) * 0.9f;
    } else {
      // One factor for both sides keeps the proportions, and the tighter side decides. In the full
      // sheet's box of 150 by 124, a 512 by 512 picture is drawn 124 by 124. Small pictures are
      // enlarged the same way.
      const float k = std::min(box_w / p->width, box_h / p->height);
      const float w = p->width * k, h = p->height * k;
      q.rect = {cell.x + (cell_w - w) * 0.5f, cell.y + 8 + (box_h - h) * 0.5f, w, h};
    }
    s.renderer->DrawUIQuad(q);
    Label(s, std::string(p->name), {cell.x + 4, cell.y + cell_h - 36, cell_w - 8, 30});
    // Moving the pointer leaves the texture itself where it is, so the address already given to
    // the quad stays good.
    keep.push_back(std::move(tex));
    ++i;
  }
  // The maps along the bottom.
  if (maps.empty()) {
    Title(s, "Encore pictures");
    s.renderer->EndFrame();
    return true;
  }
  // Maps are drawn in a 1080:1920 portrait shape, 330 high and about 186 wide. The gap is chosen
  // so that n maps and n + 1 gaps fill the width: five maps leave about 25 between them.
  const float map_h = 330, map_w = map_h * 1080 / 1920,
              gap = (kW - map_w * maps.size()) / (maps.size() + 1);
  const float map_y = kH - map_h - 50;
  // The strip starts 20 above the maps, at 1520, and runs to the bottom edge. It must be drawn
  // before them, as it would otherwise cover them.
  gfx::UIQuad back;
  back.rect = {0, map_y - 20, kW, kH - map_y + 20};
  back.color = {0.29f, 0.17f, 0.42f, 1};
  s.renderer->DrawUIQuad(back);
  for (size_t m = 0; m < maps.size(); ++m) {
    auto tex = Upload(maps[m]->paint(), true);
    if (!tex) return false;
    gfx::UIQuad q;
    q.texture = tex.get();
    q.rect = {gap + m * (map_w + gap), map_y, map_w, map_h};
    s.renderer->DrawUIQuad(q);
    Label(s, std::string(maps[m]->name), {q.rect.x, map_y + map_h + 6, map_w, 30});
    keep.push_back(std::move(tex));
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("contact_sheet: painted %zu pictures in %.0f ms\n", small.size() + maps.size(), ms);
  Title(s, "Encore pictures");
  s.renderer->EndFrame();
  return true;
}

// ---- meshes and poses: an orthographic grid of little stages ----

struct Grid {
  // Both must be at least 1 before the size methods are used, since these divide by them. The
  // drawing functions build the grid with rows at 0 and fill it in once cols is known.
  int cols, rows;
  float top = 120;  // reference pixels reserved for the title
  // World units: one cell is one unit wide.
  float world_w() const { return static_cast<float>(cols); }
  // The same cell in reference pixels: four columns make it 270 wide. Cells need not be square, as
  // the height comes from the rows.
  float cell_px() const { return kW / cols; }
  float cell_h_px() const { return (kH - top) / rows; }
};

void OrthoCamera(gfx::Renderer& r, const Grid& g) {
  // x 0..cols, y from 0 (bottom) up; the title strip on top.
  const float units_per_px = g.world_w() / kW;
  // One world unit covers equally many pixels both ways, so nothing is distorted. World y is 0 at
  // the top edge of the canvas and falls to -h at the bottom; five columns give h = 1920 * 5 /
  // 1080, about 8.89.
  const float h = kH * units_per_px;
  // From z = 50 with a far plane at 100, the view reaches back to z = -50. That leaves room for
  // the cards at z = -40 behind the models, which stand around z = 0.
  r.SetCamera(Mat4::LookAt({0, 0, 50}, {0, 0, 0}, {0, 1, 0}),
              Mat4::Orthographic(0, g.world_w(), -h, 0, 0.1f, 100));
}

// Cell centre in world units (row 0 at the top).
Vec3 CellCentre(const Grid& g, int col, int row) {
  const float units_per_px = g.world_w() / kW;
  // With 5 columns and 4 rows a cell is 450 pixels high, so row 0 is centred at 120 + 225 = 345
  // pixels, which is y = -1.6 in world units. The sign flips because pixels count downwards and
  // world y upwards.
  const float cy_px = g.top + (row + 0.5f) * g.cell_h_px();
  return {col + 0.5f, -cy_px * units_per_px, 0};
}

// The pixel counterpart of CellCentre, used to place labels. Both rest on the same top and cell
// height, so a change to one has to be made in the other.
Rect CellRect(const Grid& g, int col, int row) {
  return {col * g.cell_px(), g.top + row * g.cell_h_px(), g.cell_px(), g.cell_h_px()};
}

void Backdrop(Sheet& s, const Grid& g) {
  // Soft pastel cards behind each cell, drawn as world quads at the back.
  for (int row = 0; row < g.rows; ++row) {
    for (int col = 0; col < g.cols; ++col) {
      gfx::SpriteDraw card;
      card.color = (row + col) % 2 ? Color{1.0f, 0.9f, 0.95f, 1} : Color{0.92f, 0.9f, 1.0f, 1};
      const Vec3 c = CellCentre(g, col, row);
      const float units_per_px = g.world_w() / kW;
      // At 0.98 of the cell each card leaves a thin gap to its neighbours.
      s.renderer->DrawSprite(card, Mat4::TRS(c + Vec3{0, 0, -40}, {},
                                             {0.98f, g.cell_h_px() * units_per_px * 0.98f, 1}));
    }
  }
}

// Starts inside out, with lo far above hi, so the first point added sets both corners.
struct Bounds {
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  void Add(Vec3 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
};

bool DrawMeshes(Sheet& s) {
  std::vector<const art::MeshInfo*> infos;
  for (const art::MeshInfo& m : art::Meshes()) {
    if (s.Wanted(m.name)) infos.push_back(&m);
  }
  // Leaving here also keeps the column count below from becoming 0, which the row count divides
  // by.
  if (infos.empty()) return false;
  const int cols =
      std::min<int>(5, static_cast<int>(std::ceil(std::sqrt(infos.size() * 0.6f))) + 1);
  // Never more columns than meshes, so a single chosen mesh gets the whole sheet. Twenty meshes
  // give ceil(sqrt 12) + 1 = 5 columns, and the division rounded up gives 4 rows.
  Grid g{std::min<int>(cols, static_cast<int>(infos.size())), 0};
  g.rows = static_cast<int>((infos.size() + g.cols - 1) / g.cols);
  OrthoCamera(*s.renderer, g);
  Backdrop(s, g);
  // Holds the meshes until EndFrame, as with the textures in DrawSprites.
  std::vector<std::unique_ptr<gfx::Mesh>> keep_mesh;
  std::vector<std::unique_ptr<gfx::Texture>> keep_tex;
  auto performer_skin = Upload(art::PaintSkin(art::PerformerSkinStyle()), true);
  auto jury_skin = Upload(art::PaintSkin(art::JurySkinStyle(0)), true);
  const float units_per_px = g.world_w() / kW;
  const float cell_h = g.cell_h_px() * units_per_px;
  // Labels are collected and drawn after the last mesh, so the text is not mixed in between the
  // models.
  std::vector<std::pair<std::string, Rect>> labels;
  int i = 0;
  for (const art::MeshInfo* info_ptr : infos) {
    const art::MeshInfo& info = *info_ptr;
    const gfx::MeshData data = info.build();
    std::string error;
    auto mesh = gfx::Mesh::Create(data, &error);
    if (!mesh) {
      std::fprintf(stderr, "contact_sheet: mesh %s: %s\n", std::string(info.name).c_str(),
                   error.c_str());
      return false;
    }
    const int col = i % g.cols, row = i / g.cols;
    // The right-hand turn acts first: the mesh is swung 30 degrees about its upright axis, then
    // tipped by 18. Swapping the two would tilt the axis it is swung about.
    const Quat view = Quat::Euler({18, 0, 0}) * Quat::Euler({0, -30, 0});
    Bounds b;
    // Measures the mesh as already turned, because the fit must suit the outline that is seen, not
    // the mesh's own box.
    for (Vec3 p : data.positions) b.Add(view * p);
    const Vec3 size = b.hi - b.lo;
    // Fits the mesh into 82% of the cell's width, which is 1 unit, and 72% of its height. In a
    // cell 2.08 high, a mesh 2 wide and 1 high gets min(0.41, 1.5) = 0.41. The small floor avoids
    // dividing by zero for a flat mesh.
    const float k =
        std::min(0.82f / std::max(size.x, 1e-3f), (cell_h * 0.72f) / std::max(size.y, 1e-3f));
    const Vec3 mid = (b.lo + b.hi) * 0.5f;
    // Raised by 6% of the cell's height to leave room for the label beneath.
    const Vec3 c = CellCentre(g, col, row) + Vec3{0, cell_h * 0.06f, 0};
    // Reads from right to left: turn, centre on the origin, scale, move to the cell. mid was
    // measured after the turn, so the centring has to follow the rotation.
    const Mat4 model = Mat4::Translation(c) * Mat4::Scaling({k, k, k}) * Mat4::Translation(-mid) *
                       Mat4::Rotation(view);
    gfx::Material mat;
    if (info.name == "performer") mat.texture = performer_skin.get();
    if (info.name == "jury_member") mat.texture = jury_skin.get();
    if (info.name == "glass") mat.color = {1.0f, 0.6f, 0.8f, 1};
    // Stays empty for a mesh without a rig; a rigged one gets the palette of its rig with no clip
    // applied.
    std::vector<Mat4> palette;
    if (info.rig) art::PosePalette(*info.rig(), nullptr, 0, palette);
    s.renderer->DrawMesh(*mesh, mat, model, palette);
    char text[96];
    std::snprintf(text, sizeof text, "%s  (%zu v)", std::string(info.name).c_str(),
                  data.positions.size());
    const Rect cell = CellRect(g, col, row);
    labels.push_back({text, {cell.x + 4, cell.y + cell.height - 40, cell.width - 8, 34}});
    keep_mesh.push_back(std::move(mesh));
    ++i;
  }
  for (auto& [text, r] : labels) Label(s, text, r);
  Title(s, "Encore meshes");
  s.renderer->EndFrame();
  return true;
}

bool DrawPoses(Sheet& s) {
  // The set is kept beside the clip name because FindPoseClip needs both, and it also decides the
  // rig, mesh and skin.
  struct Item {
    std::string_view clip;
    art::PoseSet set;
  };
  std::vector<Item> items;
  for (std::string_view n : art::PoseClipNames(art::PoseSet::kPerformer)) {
    if (s.Wanted(n)) items.push_back({n, art::PoseSet::kPerformer});
  }
  for (std::string_view n : art::PoseClipNames(art::PoseSet::kJury)) {
    if (s.Wanted("jury_" + std::string(n))) items.push_back({n, art::PoseSet::kJury});
  }
  if (items.empty()) return false;
  // At most 8 columns. Forty poses give ceil(sqrt 22.4) = 5 columns and 8 rows.
  Grid g{std::min<int>(8, static_cast<int>(std::ceil(std::sqrt(items.size() * 0.56f)))), 0};
  g.rows = static_cast<int>((items.size() + g.cols - 1) / g.cols);
  OrthoCamera(*s.renderer, g);
  Backdrop(s, g);
  std::string error;
  auto performer = gfx::Mesh::Create(art::BuildPerformerMesh(), &error);
  auto jury = gfx::Mesh::Create(art::BuildJuryMesh(), &error);
  auto chair = gfx::Mesh::Create(art::meshes::Chair(), &error);
  auto stool = gfx::Mesh::Create(art::meshes::PianoStool(), &error);
  // The props some clips are made around, placed as the clips' notes say.
  auto guitar = gfx::Mesh::Create(art::meshes::Guitar(), &error);
  auto tray = gfx::Mesh::Create(art::meshes::Tray(), &error);
  auto glass = gfx::Mesh::Create(art::meshes::Glass(), &error);
  auto mic = gfx::Mesh::Create(art::meshes::Microphone(), &error);
  // One check covers the whole set: a mesh that cannot be made stops the sheet even if no chosen
  // clip needs it.
  if (!performer || !jury || !chair || !stool || !guitar || !tray || !glass || !mic) {
    std::fprintf(stderr, "contact_sheet: %s\n", error.c_str());
    return false;
  }
  auto performer_skin = Upload(art::PaintSkin(art::PerformerSkinStyle()), true);
  std::vector<std::unique_ptr<gfx::Texture>> jury_skins;
  for (int k = 0; k < 3; ++k)
    jury_skins.push_back(Upload(art::PaintSkin(art::JurySkinStyle(k)), true));
  const float units_per_px = g.world_w() / kW;
  // With 5 columns and 8 rows a cell is 1.04 units high, which makes the scale below 0.45. It is
  // shared by all the figures, so their sizes can be compared, unlike in DrawMeshes, where each
  // mesh is fitted on its own.
  const float cell_h = g.cell_h_px() * units_per_px;
  // As tall as the cell allows, arms may spill a little sideways.
  const float k = std::min(1.3f, cell_h * 0.8f / 1.85f);
  std::vector<std::pair<std::string, Rect>> labels;
  // jury_seen counts only jury figures, so their three skins take turns however many performers
  // came before.
  int i = 0, jury_seen = 0;
  for (const Item& item : items) {
    const engine::AnimationClip* clip = art::FindPoseClip(item.clip, item.set);
    const bool is_jury = item.set == art::PoseSet::kJury;
    const art::Rig& rig = is_jury ? *art::JuryRig() : *art::PerformerRig();
    std::vector<Mat4> palette;
    // A clip that is not found is passed on as null with time 0, as DrawMeshes does for its rigged
    // meshes.
    art::PosePalette(rig, clip, clip ? clip->length * 0.5f : 0, palette);
    const int col = i % g.cols, row = i / g.cols;
    const Vec3 feet = CellCentre(g, col, row) + Vec3{0, -cell_h * 0.36f, 0};
    const Quat turn = Quat::Euler({10, 0, 0}) * Quat::Euler({0, -25, 0});
    // Placed by the model's origin and not by its bounds, so a pose that crouches or jumps shows
    // against the same floor height as the others.
    const Mat4 model = Mat4::Translation(feet) * Mat4::Scaling({k, k, k}) * Mat4::Rotation(turn);
    gfx::Material mat;
    mat.texture = is_jury ? jury_skins[jury_seen++ % 3].get() : performer_skin.get();
    if (is_jury) s.renderer->DrawMesh(*chair, gfx::Material{}, model);
    if (item.clip == "piano") {
      s.renderer->DrawMesh(*stool, gfx::Material{}, model);
    }
    // Props are multiplied on to the right of model, so their offsets are in the figure's own
    // space and follow its turn and scale.
    if (item.clip == "guitar") {
      s.renderer->DrawMesh(
          *guitar, gfx::Material{},
          model * Mat4::TRS({-0.04f, 1.0f, 0.2f}, Quat::Euler({0, 0, 22}), Vec3::One()));
    }
    if (item.clip == "sing") {
      s.renderer->DrawMesh(*mic, gfx::Material{}, model * Mat4::Translation({-0.05f, 0, 0.32f}));
    }
    if (item.clip == "balance") {
      const Mat4 at = model * Mat4::Translation({0, 1.22f, 0.34f});
      s.renderer->DrawMesh(*tray, gfx::Material{}, at);
      const Color colours[3] = {{1, 0.5f, 0.7f, 1}, {0.5f, 0.8f, 1, 1}, {1, 0.85f, 0.4f, 1}};
      // This g hides the Grid inside the loop; CellRect below gets the grid again. The glasses
      // stand at x = -0.18, 0 and 0.18 relative to the tray.
      for (int g = 0; g < 3; ++g) {
        gfx::Material m;
        m.color = colours[g];
        s.renderer->DrawMesh(*glass, m, at * Mat4::Translation({-0.18f + 0.18f * g, 0, 0}));
      }
    }
    s.renderer->DrawMesh(is_jury ? *jury : *performer, mat, model, palette);
    const Rect cell = CellRect(g, col, row);
    // The label has a space after "jury" where --only expects an underscore.
    labels.push_back({std::string(is_jury ? "jury " : "") + std::string(item.clip),
                      {cell.x + 2, cell.y + cell.height - 34, cell.width - 4, 30}});
    ++i;
  }
  for (auto& [text, r] : labels) Label(s, text, r, 22);
  Title(s, "Encore poses");
  s.renderer->EndFrame();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, what = "sprites";
  std::vector<std::string> only;
  int scale = 2;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given last, without its value, fails the i + 1 test and ends up in the
    // unknown-argument branch.
    if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--what" && i + 1 < argc) {
      what = argv[++i];
    } else if (a == "--only" && i + 1 < argc) {
      std::string list = argv[++i];
      // Empty names are dropped: "a,,b" gives a and b. When no comma is left, e becomes the list's
      // length, so the next b lies past it and the loop ends.
      for (size_t b = 0, e; b <= list.size(); b = e + 1) {
        e = list.find(',', b);
        if (e == std::string::npos) e = list.size();
        if (e > b) only.push_back(list.substr(b, e - b));
      }
    } else if (a == "--scale" && i + 1 < argc) {
      // atoi gives 0 for text that is not a number, which the range check below turns down.
      scale = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "contact_sheet: unknown argument '%s'\n", a.c_str());
      // Clearing out makes the check after the loop print the usage and exit with 2.
      out.clear();
      break;
    }
  }
  if (out.empty() || (what != "sprites" && what != "meshes" && what != "poses") || scale < 1 ||
      scale > 4) {
    std::fprintf(stderr,
                 "usage: contact_sheet --out FILE.png [--what sprites|meshes|poses] [--only "
                 "NAME,...] [--scale 1..4]\n");
    return 2;
  }
  engine::WindowConfig config;
  config.title = "Encore contact sheet";
  config.hidden = true;
  std::string error;
  // Made before the renderer, font and target. Locals are destroyed in reverse order, so the
  // window also goes last.
  auto window = engine::Window::Create(config, &error);
  if (!window) {
    std::fprintf(stderr, "contact_sheet: %s\n", error.c_str());
    return 1;
  }
  auto renderer = gfx::Renderer::Create(&error);
  auto font = renderer ? gfx::Font::LoadDefault(&error) : nullptr;
  auto target = renderer ? gfx::RenderTarget::Create(engine::kReferenceWidth * scale,
                                                     engine::kReferenceHeight * scale,
                                                     window->msaa_samples(), &error)
                         : nullptr;
  if (!renderer || !font || !target) {
    std::fprintf(stderr, "contact_sheet: %s\n", error.c_str());
    return 1;
  }
  renderer->SetScreenSize(window->drawable_width(), window->drawable_height());
  Sheet sheet{renderer.get(), font.get(), only};
  // The frame opened here is closed by the drawing function when it succeeds. After a false result
  // it stays open and nothing is saved.
  renderer->BeginFrame(target.get(), {0.96f, 0.9f, 0.98f, 1});
  bool ok = false;
  if (what == "sprites")
    ok = DrawSprites(sheet);
  else if (what == "meshes")
    ok = DrawMeshes(sheet);
  else
    ok = DrawPoses(sheet);
  // False can also mean that a picture or mesh failed; the reason was then printed before this
  // line.
  if (!ok) {
    std::fprintf(stderr, "contact_sheet: nothing drawn (is every --only name known?)\n");
    return 1;
  }
  // Has to come after the drawing function's EndFrame, when the sheet in the target is complete.
  if (!gfx::SaveScreenshot(*target, out, &error)) {
    std::fprintf(stderr, "contact_sheet: %s\n", error.c_str());
    return 1;
  }
  std::printf("contact_sheet: wrote %s (%d draw calls, %d triangles)\n", out.c_str(),
              renderer->stats().draw_calls, renderer->stats().triangles);
  return 0;
}
