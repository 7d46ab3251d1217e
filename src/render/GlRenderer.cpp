#include "render/GlRenderer.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "render/FontAtlasData.h"

namespace soak {

static_assert(sizeof(WorldVertex) == 36, "the world vertex layout is fixed by the shader");
static_assert(sizeof(SolidVertex) == 20, "the opaque vertex layout is fixed by the shader");
static_assert(sizeof(UiVertex) == 28, "the canvas vertex layout is fixed by the shader");

namespace {

// Attribute slots, fixed before linking.
enum : GLuint { kPos = 0, kUv = 1, kColor = 2, kExtra = 3 };

const char* kPrecision =
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
    "precision highp float;\n"
    "#else\n"
    "precision mediump float;\n"
    "#endif\n";

const char* kWorldVertex = R"(
attribute vec3 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
attribute vec3 aExtra;
uniform mat4 uViewProjection;
uniform vec2 uShake;
uniform vec3 uCamera;
varying vec2 vUv;
varying vec4 vColor;
varying vec2 vEdge;
varying float vAbove;
varying vec3 vView;
void main() {
  gl_Position = uViewProjection * vec4(aPos, 1.0);
  gl_Position.xy += uShake * gl_Position.w;
  vUv = aUv;
  vColor = aColor;
  vEdge = aExtra.yz;
  // Both are linear in the position, so they interpolate to their per-fragment values.
  vAbove = aExtra.x - aPos.y;
  vView = aPos - uCamera;
}
)";

// Opaque surfaces are plain colours on the atlas's solid block: no texture, no blending.
const char* kOpaqueVertex = R"(
attribute vec3 aPos;
attribute vec4 aColor;
attribute float aExtra;
uniform mat4 uViewProjection;
uniform vec2 uShake;
uniform vec3 uCamera;
varying vec3 vColor;
varying float vAbove;
varying vec3 vView;
void main() {
  gl_Position = uViewProjection * vec4(aPos, 1.0);
  gl_Position.xy += uShake * gl_Position.w;
  vColor = aColor.rgb;
  vAbove = aExtra - aPos.y;
  vView = aPos - uCamera;
}
)";

// A haze towards the horizon, in the sky's colour: the distance itself is not linear across
// a triangle (the sea is one quad around the camera), so it stays per fragment.
const char* kFog = R"(
uniform vec3 uFog;
vec3 fogged(vec3 rgb, vec3 view) {
  float f = clamp((length(view) - 80.0) / 260.0, 0.0, 1.0);
  return mix(rgb, uFog, f * f * (3.0 - 2.0 * f));
}
)";

// Shapes and letters are distance fields: 0.5 is the edge. The outline is a band
// of the given width outside the edge.
const char* kShade = R"(
uniform sampler2D uAtlas;
uniform vec4 uOutline;
vec4 shade(vec2 uv, vec4 color, float softness, float outline) {
  float d = texture2D(uAtlas, uv).r;
  float s = max(softness, 0.001);
  float fill = smoothstep(0.5 - s, 0.5 + s, d);
  vec3 rgb = color.rgb;
  float a = color.a * fill;
  if (outline > 0.0) {
    float edge = smoothstep(0.5 - outline - s, 0.5 - outline + s, d);
    rgb = mix(uOutline.rgb, color.rgb, fill);
    a = color.a * max(fill, edge * uOutline.a);
  }
  return vec4(rgb, a);
}
)";

const char* kWorldFragment = R"(
varying vec2 vUv;
varying vec4 vColor;
varying vec2 vEdge;
varying float vAbove;
varying vec3 vView;
void main() {
  if (vAbove < 0.0) discard;
  vec4 c = shade(vUv, vColor, vEdge.x, vEdge.y);
  if (c.a < 0.004) discard;
  gl_FragColor = vec4(fogged(c.rgb, vView), c.a);
}
)";

const char* kOpaqueFragment = R"(
varying vec3 vColor;
varying float vAbove;
varying vec3 vView;
void main() {
  if (vAbove < 0.0) discard;  // above a building's fill plane
  gl_FragColor = vec4(fogged(vColor, vView), 1.0);
}
)";

const char* kUiVertex = R"(
attribute vec2 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
attribute vec2 aExtra;
uniform vec2 uScreen;
uniform vec2 uShake;
varying vec2 vUv;
varying vec4 vColor;
varying vec2 vExtra;
void main() {
  gl_Position = vec4((aPos + uShake) / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
  vExtra = aExtra;
}
)";

const char* kUiFragment = R"(
varying vec2 vUv;
varying vec4 vColor;
varying vec2 vExtra;
void main() {
  vec4 c = shade(vUv, vColor, vExtra.x, vExtra.y);
  if (c.a < 0.004) discard;
  gl_FragColor = c;
}
)";

GLuint compile(GLenum type, const std::vector<const char*>& parts) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error(std::string("shader did not compile: ") + log);
  }
  return s;
}

GLuint link(const std::vector<const char*>& vertex, const std::vector<const char*>& fragment) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertex);
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glBindAttribLocation(p, kPos, "aPos");
  glBindAttribLocation(p, kUv, "aUv");
  glBindAttribLocation(p, kColor, "aColor");
  glBindAttribLocation(p, kExtra, "aExtra");
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    glDeleteProgram(p);
    throw std::runtime_error(std::string("shaders did not link: ") + log);
  }
  return p;
}

const void* offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

template <class V>
void upload(const Geometry<V>& g, GLuint vbo, GLuint ibo) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(V)),
               g.vertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint16_t)), g.indices.data(),
               GL_STREAM_DRAW);
}

}  // namespace

GlRenderer::GlRenderer() {
  worldProgram_ = link({kWorldVertex}, {kPrecision, kShade, kFog, kWorldFragment});
  opaqueProgram_ = link({kOpaqueVertex}, {kPrecision, kFog, kOpaqueFragment});
  uiProgram_ = link({kUiVertex}, {kPrecision, kShade, kUiFragment});
  for (auto [program, u] :
       {std::pair{worldProgram_, &world_}, std::pair{opaqueProgram_, &opaque_}}) {
    u->viewProjection = glGetUniformLocation(program, "uViewProjection");
    u->shake = glGetUniformLocation(program, "uShake");
    u->camera = glGetUniformLocation(program, "uCamera");
    u->fog = glGetUniformLocation(program, "uFog");
  }
  ui_.screen = glGetUniformLocation(uiProgram_, "uScreen");
  ui_.shake = glGetUniformLocation(uiProgram_, "uShake");
  GLuint tex = 0;
  glGenTextures(1, &tex);
  atlas_ = tex;
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, atlas::kWidth, atlas::kHeight, 0, GL_LUMINANCE,
               GL_UNSIGNED_BYTE, atlas::kPixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  GLuint buffers[2] = {0, 0};
  glGenBuffers(2, buffers);
  vertexBuffer_ = buffers[0];
  indexBuffer_ = buffers[1];
  for (GLuint p : {static_cast<GLuint>(worldProgram_), static_cast<GLuint>(uiProgram_)}) {
    glUseProgram(p);
    glUniform1i(glGetUniformLocation(p, "uAtlas"), 0);
    glUniform4f(glGetUniformLocation(p, "uOutline"), 0.07f, 0.1f, 0.24f, 0.9f);
  }
}

GlRenderer::~GlRenderer() {
  GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
  glDeleteBuffers(2, buffers);
  GLuint tex = atlas_;
  glDeleteTextures(1, &tex);
  glDeleteProgram(worldProgram_);
  glDeleteProgram(opaqueProgram_);
  glDeleteProgram(uiProgram_);
}

void GlRenderer::draw(const DrawList& list) {
  drawCalls_ = 0;
  glViewport(0, 0, list.width, list.height);
  glClearColor(list.clear.r, list.clear.g, list.clear.b, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  if (list.hasCamera) drawWorld(list);
  drawUi(list);
  for (GLuint a : {kPos, kUv, kColor, kExtra}) glDisableVertexAttribArray(a);
}

void GlRenderer::drawWorld(const DrawList& list) {
  const float w = static_cast<float>(list.width > 0 ? list.width : 1);
  const float h = static_cast<float>(list.height > 0 ? list.height : 1);
  auto use = [&](std::uint32_t program, const Uniforms& u) {
    glUseProgram(program);
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &list.viewProjection[0][0]);
    glUniform2f(u.shake, list.shake.x * 2 / w, list.shake.y * 2 / h);
    glUniform3f(u.camera, list.cameraPosition.x, list.cameraPosition.y, list.cameraPosition.z);
    glUniform3f(u.fog, list.clear.r, list.clear.g, list.clear.b);
  };
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  for (GLuint a : {kPos, kColor, kExtra}) glEnableVertexAttribArray(a);
  // Each chunk's attributes, from the vertex layout of its batch.
  auto pass = [&](const auto& g, auto attributes) {
    using V = typename std::decay_t<decltype(g.vertices)>::value_type;
    if (g.empty()) return;
    upload(g, vertexBuffer_, indexBuffer_);
    for (const DrawChunk& c : g.chunks) {
      if (c.indexCount == 0) continue;
      attributes(c.firstVertex * sizeof(V), static_cast<GLsizei>(sizeof(V)));
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_SHORT,
                     offset(c.firstIndex * sizeof(std::uint16_t)));
      ++drawCalls_;
    }
  };
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  if (!list.opaque.empty()) {
    use(opaqueProgram_, opaque_);
    pass(list.opaque, [](std::size_t base, GLsizei stride) {
      glVertexAttribPointer(kPos, 3, GL_FLOAT, GL_FALSE, stride, offset(base));
      glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(base + 12));
      glVertexAttribPointer(kExtra, 1, GL_FLOAT, GL_FALSE, stride, offset(base + 16));
    });
  }
  if (!list.transparent.empty()) {
    use(worldProgram_, world_);
    glEnableVertexAttribArray(kUv);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    pass(list.transparent, [](std::size_t base, GLsizei stride) {
      glVertexAttribPointer(kPos, 3, GL_FLOAT, GL_FALSE, stride, offset(base));
      glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, offset(base + 12));
      glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(base + 20));
      glVertexAttribPointer(kExtra, 3, GL_FLOAT, GL_FALSE, stride, offset(base + 24));
    });
    glDepthMask(GL_TRUE);
  }
}

void GlRenderer::drawUi(const DrawList& list) {
  if (list.ui.empty()) return;
  glUseProgram(uiProgram_);
  glUniform2f(ui_.screen, static_cast<float>(list.width > 0 ? list.width : 1),
              static_cast<float>(list.height > 0 ? list.height : 1));
  glUniform2f(ui_.shake, list.shake.x, list.shake.y);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (GLuint a : {kPos, kUv, kColor, kExtra}) glEnableVertexAttribArray(a);
  upload(list.ui, vertexBuffer_, indexBuffer_);
  const GLsizei stride = sizeof(UiVertex);
  for (const DrawChunk& c : list.ui.chunks) {
    if (c.indexCount == 0) continue;
    const std::size_t base = c.firstVertex * sizeof(UiVertex);
    glVertexAttribPointer(kPos, 2, GL_FLOAT, GL_FALSE, stride, offset(base));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, offset(base + 8));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(base + 16));
    glVertexAttribPointer(kExtra, 2, GL_FLOAT, GL_FALSE, stride, offset(base + 20));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_SHORT,
                   offset(c.firstIndex * sizeof(std::uint16_t)));
    ++drawCalls_;
  }
  glDisable(GL_BLEND);
}

}  // namespace soak
