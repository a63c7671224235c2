// GLSL ES 3.00 sources of the renderer (the #version line is added when they are built).
#pragma once

namespace engine::gfx::shaders {

// With SKINNED defined, position and normal first go through a blend of four bone matrices. The
// weights must add up to 1, because their sum becomes the position's w and would otherwise distort
// the projected point, and the indices must stay below 32. The normal uses the blended matrix
// directly, with no inverse transpose, which fits rotations and uniform scale. It may leave here
// at any length, since the fragment shader normalizes it.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
#ifdef SKINNED
layout(location = 4) in uvec4 a_bones;
layout(location = 5) in vec4 a_weights;
uniform mat4 u_bones[32];
#endif
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_proj;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
  vec4 p = vec4(a_position, 1.0);
  vec3 n = a_normal;
#ifdef SKINNED
  mat4 skin = u_bones[int(a_bones.x)] * a_weights.x + u_bones[int(a_bones.y)] * a_weights.y +
              u_bones[int(a_bones.z)] * a_weights.z + u_bones[int(a_bones.w)] * a_weights.w;
  p = skin * p;
  n = mat3(skin) * n;
#endif
  vec4 world = u_model * p;
  v_world = world.xyz;
  v_normal = u_normal_matrix * n;
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_view_proj * world;
}
)";

// Back faces flip the normal, so both sides of an open surface are lit. At wrap 0.6 a surface
// edge-on to the light gets w = 0.6 / 1.6 = 0.375, which the smooth curve turns into a diffuse of
// about 0.32 instead of 0. The highlight is scaled by diffuse, so it vanishes where the light does
// not reach. Rim power and shininess must be above 0, as pow(0, 0) is undefined in GLSL. The
// emissive colour is added to unlit surfaces too.
inline constexpr const char* kMeshFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec4 u_emissive;
uniform float u_lit;
uniform float u_rim_scale;
uniform vec3 u_camera_pos;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_sky;
uniform vec3 u_ground;
uniform vec3 u_rim_color;
uniform vec4 u_params;  // wrap, rim strength, rim power, specular
uniform float u_shininess;
out vec4 o_color;
void main() {
  vec4 base = texture(u_texture, v_uv) * u_color * v_color;
  vec3 rgb = base.rgb;
  if (u_lit > 0.5) {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = normalize(u_light_dir);
    vec3 v = normalize(u_camera_pos - v_world);
    // Wrapped lambert with a smooth shoulder: the soft, toy-like falloff.
    float w = clamp((dot(n, l) + u_params.x) / (1.0 + u_params.x), 0.0, 1.0);
    float diffuse = w * w * (3.0 - 2.0 * w);
    vec3 ambient = mix(u_ground, u_sky, n.y * 0.5 + 0.5);
    float facing = clamp(dot(n, v), 0.0, 1.0);
    float rim = pow(1.0 - facing, u_params.z) * u_params.y * u_rim_scale;
    float highlight = pow(max(dot(n, normalize(l + v)), 0.0), u_shininess) * u_params.w * diffuse;
    rgb = base.rgb * (ambient + u_light_color * diffuse) + u_rim_color * rim + vec3(highlight);
  }
  rgb += u_emissive.rgb * u_emissive.a;
  o_color = vec4(rgb, base.a);
}
)";

// There is no model matrix: positions arrive already in world space, so quads with different
// placements can share one draw call.
inline constexpr const char* kWorldVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_proj;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_view_proj * vec4(a_position, 1.0);
}
)";

// Unlit: the texel is only multiplied by the vertex colour, so a white texture gives that plain
// colour.
inline constexpr const char* kWorldFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  o_color = texture(u_texture, v_uv) * v_color;
}
)";

// Maps reference pixels to clip space and negates y, because UI y runs down and GL's runs up. On
// 1080x1920, (270, 480) becomes (-0.5, 0.5), left of and above the centre.
inline constexpr const char* kUIVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_outline;
layout(location = 4) in vec4 a_params;
uniform vec2 u_reference_size;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_outline;
out vec4 v_params;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_outline = a_outline;
  v_params = a_params;
  vec2 clip = a_position / u_reference_size * 2.0 - 1.0;
  gl_Position = vec4(clip.x, -clip.y, 0.0, 1.0);
}
)";

inline constexpr const char* kUIFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec4 v_outline;
in vec4 v_params;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  vec4 t = texture(u_texture, v_uv);
  if (v_params.x < 0.5) {
    o_color = t * v_color;
    return;
  }
  // Distance-field glyph: 0.5 is the letter's edge, v_params.y the outline's outer edge.
  float d = t.r;
  float aa = max(fwidth(d) * 0.7, 0.002) + v_params.z;
  float fill = smoothstep(0.5 - aa, 0.5 + aa, d);
  float outer = smoothstep(v_params.y - aa, v_params.y + aa, d);
  vec4 c = mix(v_outline, v_color, fill);
  o_color = vec4(c.rgb, c.a * outer);
}
)";

}  // namespace engine::gfx::shaders
