/*
 * Renders a posed figure into an RGBA image with a small software rasteriser. PoseMesh skins the
 * vertices on the CPU, then PaintFigure fits the result to the picture and fills its triangles
 * into depth and colour buffers three times larger per side. A last pass averages each 3x3 block
 * into one pixel, with the depth buffer telling which samples were hit. Without a skin the same
 * path runs, but shading is skipped and the covered pixels come out white.
 */
#include "shop/figure_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "art/rig/clips.h"
#include "art/rig/performer_rig.h"
#include "platform/render/mat4.h"

namespace shop_art {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kSuper = 3;  // samples per pixel along each side

struct Posed {
  std::vector<Vec3> positions, normals;
};

// Blends up to four bone transforms per vertex by weight, then turns the result about the vertical
// axis. The output arrays keep the mesh's vertex order, so its indices and uvs still apply.
Posed PoseMesh(const engine::gfx::MeshData& mesh, const art::Rig& rig, const FigureShot& shot) {
  const engine::AnimationClip* clip = art::FindPoseClip(shot.clip);
  std::vector<engine::Mat4> palette;
  // The share is clamped and scaled by the clip length: length 2 with share 0.25 samples time 0.5.
  // An unknown clip passes null and time 0.
  art::PosePalette(rig, clip, clip ? clip->length * std::clamp(shot.clipShare, 0.0f, 1.0f) : 0.0f,
                   palette);
  const engine::Quat turn = engine::Quat::AngleAxis(shot.turn, {0, 1, 0});
  Posed out;
  out.positions.resize(mesh.positions.size());
  out.normals.resize(mesh.positions.size());
  for (size_t v = 0; v < mesh.positions.size(); ++v) {
    Vec3 p{0, 0, 0}, n{0, 0, 0};
    const Vec3 n0 = v < mesh.normals.size() ? mesh.normals[v] : Vec3{0, 0, 1};
    float total = 0;
    if (mesh.skinned()) {
      for (int k = 0; k < 4; ++k) {
        const float w = mesh.bone_weights[v][static_cast<size_t>(k)];
        const size_t b = mesh.bone_indices[v][static_cast<size_t>(k)];
        // Bones outside the palette are skipped and their weight is left out of the total.
        if (w <= 0 || b >= palette.size()) continue;
        p = p + palette[b].TransformPoint(mesh.positions[v]) * w;
        n = n + palette[b].TransformVector(n0) * w;
        total += w;
      }
    }
    // With no usable weight the vertex keeps its unposed place, which also avoids dividing by zero
    // below.
    if (total <= 0) {
      p = mesh.positions[v];
      n = n0;
      total = 1;
    }
    // Dividing by the total makes up for weights that do not sum to 1, such as 0.5 and 0.3.
    // Normals can stay unscaled because PaintFigure normalises them after interpolation.
    out.positions[v] = turn * (p * (1.0f / total));
    out.normals[v] = turn * n;
  }
  return out;
}

// Bilinear, the skin layout's rows top first as the mesh's v runs.
std::array<float, 3> Sample(const engine::Image& skin, Vec2 uv) {
  // The half shift puts texel centres on whole numbers: at width 256, u 0.5 gives 127.5, an even
  // mix of texels 127 and 128. Clamping repeats the border texels instead of wrapping.
  const float x = std::clamp(uv.x * static_cast<float>(skin.width) - 0.5f, 0.0f, skin.width - 1.0f);
  const float y = std::clamp(uv.y * static_cast<float>(skin.height) - 0.5f, 0.0f, skin.height - 1.0f);
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  const int x1 = std::min(x0 + 1, skin.width - 1), y1 = std::min(y0 + 1, skin.height - 1);
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  std::array<float, 3> out{};
  for (int c = 0; c < 3; ++c) {
    auto at = [&](int px, int py) {
      return skin.pixels[(static_cast<size_t>(py) * skin.width + px) * skin.channels + c] / 255.0f;
    };
    const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * fx;
    const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * fx;
    out[static_cast<size_t>(c)] = top + (bottom - top) * fy;
  }
  return out;
}

}  // namespace

std::shared_ptr<engine::Image> PaintFigure(const FigureShot& shot) {
  const int W = std::max(shot.width, 1), H = std::max(shot.height, 1);
  auto picture = std::make_shared<engine::Image>(W, H, 4);
  // Built on the first call and shared by later ones; posing writes to separate arrays, so it
  // stays unchanged.
  static const engine::gfx::MeshData mesh = art::BuildPerformerMesh();
  const std::shared_ptr<const art::Rig> rig = art::PerformerRig();
  // Must come before front() below, which needs at least one vertex.
  if (mesh.positions.empty() || !rig) return picture;
  const Posed posed = PoseMesh(mesh, *rig, shot);

  // Fit the figure into the picture, keeping its proportions, centred.
  Vec3 lo = posed.positions.front(), hi = lo;
  for (const Vec3& p : posed.positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  const int SW = W * kSuper, SH = H * kSuper;
  const float room = 1.0f - 2.0f * shot.margin;
  // The tighter side decides. At 256x320 and margin 0.06 the room is 675.84 by 844.8 samples, so a
  // figure 1 wide and 2 high gets scale 422.4. The 1e-3 floor keeps a flat extent from dividing by
  // zero.
  const float scale = std::min(SW * room / std::max(hi.x - lo.x, 1e-3f), SH * room / std::max(hi.y - lo.y, 1e-3f));
  const Vec2 centre{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
  // Seen from in front: the figure faces +Z, the viewer looks down -Z with +X on the right.
  auto project = [&](Vec3 p) {
    // Picture rows run downwards, so y is flipped. Depth stays unscaled, as it is only compared.
    return Vec3{SW * 0.5f + (p.x - centre.x) * scale, SH * 0.5f - (p.y - centre.y) * scale, p.z};
  };

  // Larger z is nearer, so the very low start value loses to the figure and later marks samples
  // nothing covered.
  std::vector<float> depth(static_cast<size_t>(SW) * SH, -1e9f);
  std::vector<std::array<float, 3>> colour(static_cast<size_t>(SW) * SH, {0, 0, 0});
  const Vec3 light = Vec3{-0.35f, 0.55f, 0.75f}.Normalized();
  const size_t count = mesh.indices.empty() ? mesh.positions.size() : mesh.indices.size();
  auto index = [&](size_t i) { return mesh.indices.empty() ? i : static_cast<size_t>(mesh.indices[i]); };
  for (size_t t = 0; t + 2 < count; t += 3) {
    const size_t ia = index(t), ib = index(t + 1), ic = index(t + 2);
    const Vec3 a = project(posed.positions[ia]), b = project(posed.positions[ib]), c = project(posed.positions[ic]);
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) < 1e-6f) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(SW - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(SH - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        // Dividing by the signed area makes inside weights positive for either winding, so
        // triangles facing away are drawn too and depth alone decides what shows.
        const float wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
        const float wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
        const float wc = 1.0f - wa - wb;
        if (wa < 0 || wb < 0 || wc < 0) continue;
        const float z = wa * a.z + wb * b.z + wc * c.z;
        const size_t at = static_cast<size_t>(y) * SW + x;
        if (z <= depth[at]) continue;
        depth[at] = z;
        // A silhouette needs only the coverage that the depth write has just recorded.
        if (!shot.skin) continue;
        Vec2 uv{0, 0};
        if (!mesh.uvs.empty())
          uv = mesh.uvs[ia] * wa + mesh.uvs[ib] * wb + mesh.uvs[ic] * wc;
        Vec3 n = (posed.normals[ia] * wa + posed.normals[ib] * wb + posed.normals[ic] * wc).Normalized();
        // Soft light from the front and above, never darker than a stage's fill light.
        const float lit = 0.62f + 0.38f * std::max(0.0f, n.x * light.x + n.y * light.y + n.z * light.z);
        std::array<float, 3> texel = Sample(*shot.skin, uv);
        for (float& v : texel) v *= lit;
        colour[at] = texel;
      }
    }
  }

  // Down to the picture: coverage is the alpha, the colour the average of the covered samples.
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      int covered = 0;
      float sum[3] = {0, 0, 0};
      for (int sy = 0; sy < kSuper; ++sy) {
        for (int sx = 0; sx < kSuper; ++sx) {
          const size_t at = static_cast<size_t>(y * kSuper + sy) * SW + (x * kSuper + sx);
          if (depth[at] <= -1e8f) continue;
          ++covered;
          for (int c = 0; c < 3; ++c) sum[c] += colour[at][static_cast<size_t>(c)];
        }
      }
      uint8_t* px = picture->Row(y) + static_cast<size_t>(x) * 4;
      if (covered == 0) continue;
      // Dividing by the covered samples, not all nine, keeps edge colours from darkening; alpha
      // alone carries the partial coverage.
      for (int c = 0; c < 3; ++c)
        px[c] = shot.skin ? static_cast<uint8_t>(std::lround(std::clamp(sum[c] / covered, 0.0f, 1.0f) * 255))
                          : 255;
      // Five of nine samples covered give 141.67, stored as 142.
      px[3] = static_cast<uint8_t>(std::lround(255.0f * covered / (kSuper * kSuper)));
    }
  }
  return picture;
}

}  // namespace shop_art
