/*
 * Maps mesh names to the functions that build them, their rigs and a note on where each origin
 * sits. The rows live in one constant table, which Meshes exposes whole and FindMeshInfo searches
 * by exact name. Nothing is built here: a caller takes a row and calls its build pointer, and its
 * rig pointer when that isn't null.
 */
#include "art/meshes/meshes.h"

#include "art/rig/performer_rig.h"

namespace art {
namespace {

namespace m = meshes;

// The origin texts repeat numbers that the builders hard-code, so moving geometry means editing
// both: the jury_desk seats at x = -1.4, 0, 1.4 are the values JuryDesk loops over for its plates.
const MeshInfo kMeshes[] = {
    {"performer", "between the feet; faces +Z; skinned (PerformerRig), take a skin texture",
     BuildPerformerMesh, PerformerRig},
    {"jury_member",
     "between the feet; faces +Z; skinned (JuryRig), take a jury skin; sits with the jury clips",
     BuildJuryMesh, JuryRig},
    {"jury_desk", "floor under the middle; seats at x = -1.4, 0, 1.4, z = -0.72", m::JuryDesk,
     nullptr},
    {"stage_floor", "middle of the stage top (y = 0); radius 5", m::StageFloor, nullptr},
    {"stage_backdrop", "floor level, middle of the back wall; 14 x 8, faces +Z", m::StageBackdrop,
     nullptr},
    {"stage_light", "the mounting point; hangs below and shines down", m::StageLight, nullptr},
    {"tray",
     "middle of the top surface; in the \"balance\" clip at (0, 1.22, 0.34) of the performer",
     m::Tray, nullptr},
    {"glass", "middle of the foot; 0.24 tall", m::Glass, nullptr},
    {"ball", "centre; radius 0.25", m::Ball, nullptr},
    {"guitar",
     "middle of the body; neck along +X, strings face +Z; in the \"guitar\" clip at (-0.04, 1.0, "
     "0.2) "
     "of the performer turned (0, 0, 22)",
     m::Guitar, nullptr},
    {"piano", "floor under the middle; keys face +Z at 0.8 high; the stool at z = 0.72", m::Piano,
     nullptr},
    {"piano_stool", "floor under the seat; seat top at 0.45", m::PianoStool, nullptr},
    {"chair", "floor under the seat; seat top at 0.45, back towards -Z", m::Chair, nullptr},
    {"microphone", "floor under the stand; microphone at 1.42 pointing -Z, at a singer 0.32 behind",
     m::Microphone, nullptr},
    {"punching_bag", "the hook it hangs from; bag centre 0.95 below", m::PunchingBag, nullptr},
    {"fan", "floor under the middle; blows up (+Y); propeller at (0, 0.2, 0)", m::Fan, nullptr},
    {"fan_propeller", "the hub; blades in XZ, spin about Y", m::FanPropeller, nullptr},
    {"knife_board", "board centre; face looks +Z, spins about Z; radius 1.2", m::KnifeBoard,
     nullptr},
    {"knife_board_figure", "the board's centre (parent to the board unmoved)", m::KnifeBoardFigure,
     nullptr},
    {"knife", "the guard; tip at +Y 0.3", m::Knife, nullptr},
    {"trophy", "bottom of the base; 0.55 tall", m::Trophy, nullptr},
    {"star_deco", "centre; a puffy star 1 across facing +Z", m::StarDeco, nullptr},
};

// FindMeshInfo doesn't look here: "backdrop" gives null there until the caller has swapped it for
// "stage_backdrop".
constexpr MeshAlias kAliases[] = {{"backdrop", "stage_backdrop"}};

}  // namespace

std::span<const MeshInfo> Meshes() {
  return kMeshes;
}
std::span<const MeshAlias> MeshAliases() {
  return kAliases;
}

const MeshInfo* FindMeshInfo(std::string_view name) {
  // By reference, so that the address returned is the table row's, good for the whole run, and not
  // that of a loop copy.
  for (const MeshInfo& m : kMeshes) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

}  // namespace art
