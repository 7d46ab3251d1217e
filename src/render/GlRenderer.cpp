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

// Fragment shaders in ES 2.0 have no default float precision, so this has to come before the first
// float in the joined source.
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

// Maps pixels to clip space: on an 800-wide screen x = 200 becomes 200 / 800 * 2 - 1 = -0.5. y
// grows upward from 0 at the bottom edge.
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
  return s;
}

// Compiling and linking are only asked for here: a driver (a browser's GPU process) may do them
// while the game loads, and only the first look at a result waits for them (finishProgram).
GLuint startProgram(const std::vector<const char*>& vertex,
                    const std::vector<const char*>& fragment) {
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
  // Flagged only: attached shaders live on with the program, their logs readable.
  glDeleteShader(vs);
  glDeleteShader(fs);
  return p;
}

/// Throws std::runtime_error with the driver's message unless the program linked: a shader's
/// own log when one did not compile.
void finishProgram(GLuint p) {
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (ok) return;
  char log[1024] = {};
  GLuint shaders[2] = {0, 0};
  GLsizei count = 0;
  glGetAttachedShaders(p, 2, &count, shaders);
  for (GLsizei i = 0; i < count; ++i) {
    GLint compiled = 0;
    glGetShaderiv(shaders[i], GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
      glGetShaderInfoLog(shaders[i], sizeof log, nullptr, log);
      glDeleteProgram(p);
      throw std::runtime_error(std::string("shader did not compile: ") + log);
    }
  }
  glGetProgramInfoLog(p, sizeof log, nullptr, log);
  glDeleteProgram(p);
  throw std::runtime_error(std::string("shaders did not link: ") + log);
}

// With a buffer bound, GL reads the pointer argument as a byte offset into it.
const void* offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

// Each batch specifies the buffers anew: measured in the browser as cheap as keeping a pair
// per batch and writing into it, with fewer calls, and a driver may hand the new data fresh
// memory rather than wait for the last frame's draws.
template <class V>
void upload(const Geometry<V>& g) {
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(V)),
               g.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint16_t)), g.indices.data(),
               GL_STREAM_DRAW);
}

}  // namespace

GlRenderer::GlRenderer() {
  worldProgram_ = startProgram({kWorldVertex}, {kPrecision, kShade, kFog, kWorldFragment});
  opaqueProgram_ = startProgram({kOpaqueVertex}, {kPrecision, kFog, kOpaqueFragment});
  uiProgram_ = startProgram({kUiVertex}, {kPrecision, kShade, kUiFragment});
  // The atlas is the only texture, on unit 0 for good.
  GLuint tex = 0;
  glGenTextures(1, &tex);
  atlas_ = tex;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, atlas::kWidth, atlas::kHeight, 0, GL_LUMINANCE,
               GL_UNSIGNED_BYTE, atlas::kPixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // One pair of buffers, bound for good, takes each batch in turn.
  GLuint buffers[2] = {0, 0};
  glGenBuffers(2, buffers);
  vertexBuffer_ = buffers[0];
  indexBuffer_ = buffers[1];
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  // What no frame changes, and a known start for what frames do change.
  glDepthFunc(GL_LESS);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  for (GLuint a : {kPos, kUv, kColor, kExtra}) glDisableVertexAttribArray(a);
}

void GlRenderer::finishStart() {
  if (started_) return;
  for (std::uint32_t* program : {&worldProgram_, &opaqueProgram_, &uiProgram_}) {
    try {
      finishProgram(*program);
    } catch (...) {
      *program = 0;  // deleted by finishProgram
      throw;
    }
  }
  for (auto [program, u] :
       {std::pair{worldProgram_, &world_}, std::pair{opaqueProgram_, &opaque_}}) {
    u->viewProjection.location = glGetUniformLocation(program, "uViewProjection");
    u->shake.location = glGetUniformLocation(program, "uShake");
    u->camera.location = glGetUniformLocation(program, "uCamera");
    u->fog.location = glGetUniformLocation(program, "uFog");
  }
  ui_.screen.location = glGetUniformLocation(uiProgram_, "uScreen");
  ui_.shake.location = glGetUniformLocation(uiProgram_, "uShake");
  for (GLuint p : {static_cast<GLuint>(worldProgram_), static_cast<GLuint>(uiProgram_)}) {
    glUseProgram(p);
    glUniform1i(glGetUniformLocation(p, "uAtlas"), 0);
    glUniform4f(glGetUniformLocation(p, "uOutline"), 0.07f, 0.1f, 0.24f, 0.9f);
  }
  program_ = uiProgram_;
  started_ = true;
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

void GlRenderer::useProgram(std::uint32_t program) {
  if (program_ == program) return;
  glUseProgram(program);
  program_ = program;
}

namespace {

void setCapability(GLenum cap, bool on, bool& kept) {
  if (kept == on) return;
  if (on) {
    glEnable(cap);
  } else {
    glDisable(cap);
  }
  kept = on;
}

}  // namespace

void GlRenderer::setBlend(bool on) {
  setCapability(GL_BLEND, on, blend_);
}

void GlRenderer::setDepthTest(bool on) {
  setCapability(GL_DEPTH_TEST, on, depthTest_);
}

void GlRenderer::setDepthWrite(bool on) {
  if (depthWrite_ == on) return;
  glDepthMask(on ? GL_TRUE : GL_FALSE);
  depthWrite_ = on;
}

// An array left enabled for a program that does not read it costs nothing, and each one
// points into a live buffer before it is first enabled: enabling is for good.
void GlRenderer::enableArrays(unsigned mask) {
  for (GLuint a : {kPos, kUv, kColor, kExtra}) {
    const unsigned bit = 1u << a;
    if ((mask & bit) && !(arrays_ & bit)) glEnableVertexAttribArray(a);
  }
  arrays_ |= mask;
}

void GlRenderer::point(unsigned slot, int size, std::uint32_t type, bool normalized, int stride,
                       std::size_t at) {
  const Pointer p{size, type, normalized, stride, at};
  if (pointers_[slot] == p) return;
  glVertexAttribPointer(slot, size, type, normalized ? GL_TRUE : GL_FALSE, stride, offset(at));
  pointers_[slot] = p;
}

void GlRenderer::draw(const DrawList& list) {
  finishStart();
  drawCalls_ = 0;
  if (list.width != viewportWidth_ || list.height != viewportHeight_) {
    glViewport(0, 0, list.width, list.height);
    viewportWidth_ = list.width;
    viewportHeight_ = list.height;
  }
  const Color clear{list.clear.r, list.clear.g, list.clear.b, 1.0f};
  if (!clearKnown_ || clear != clear_) {
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    clear_ = clear;
    clearKnown_ = true;
  }
  setDepthWrite(true);  // a clear writes depth only through the mask
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (list.hasCamera) drawWorld(list);
  drawUi(list);
}

void GlRenderer::drawWorld(const DrawList& list) {
  const float w = static_cast<float>(list.width > 0 ? list.width : 1);
  const float h = static_cast<float>(list.height > 0 ? list.height : 1);
  auto use = [&](std::uint32_t program, Uniforms& u) {
    useProgram(program);
    if (u.viewProjection.differs(list.viewProjection))
      glUniformMatrix4fv(u.viewProjection.location, 1, GL_FALSE, &list.viewProjection[0][0]);
    if (const Vec2 shake{list.shake.x * 2 / w, list.shake.y * 2 / h}; u.shake.differs(shake))
      glUniform2f(u.shake.location, shake.x, shake.y);
    if (u.camera.differs(list.cameraPosition))
      glUniform3f(u.camera.location, list.cameraPosition.x, list.cameraPosition.y,
                  list.cameraPosition.z);
    if (const Vec3 fog{list.clear.r, list.clear.g, list.clear.b}; u.fog.differs(fog))
      glUniform3f(u.fog.location, fog.x, fog.y, fog.z);
  };
  // Each chunk's attributes, from the vertex layout of its batch.
  auto pass = [&](const auto& g, auto attributes) {
    using V = typename std::decay_t<decltype(g.vertices)>::value_type;
    upload(g);
    for (const DrawChunk& c : g.chunks) {
      if (c.indexCount == 0) continue;
      attributes(c.firstVertex * sizeof(V), static_cast<GLsizei>(sizeof(V)));
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_SHORT,
                     offset(c.firstIndex * sizeof(std::uint16_t)));
      ++drawCalls_;
    }
  };
  setDepthTest(true);
  if (!list.opaque.empty()) {
    use(opaqueProgram_, opaque_);
    setBlend(false);
    setDepthWrite(true);
    pass(list.opaque, [&](std::size_t base, GLsizei stride) {
      point(kPos, 3, GL_FLOAT, false, stride, base);
      point(kColor, 4, GL_UNSIGNED_BYTE, true, stride, base + 12);
      point(kExtra, 1, GL_FLOAT, false, stride, base + 16);
      enableArrays(1u << kPos | 1u << kColor | 1u << kExtra);
    });
  }
  if (!list.transparent.empty()) {
    use(worldProgram_, world_);
    setBlend(true);
    setDepthWrite(false);
    pass(list.transparent, [&](std::size_t base, GLsizei stride) {
      point(kPos, 3, GL_FLOAT, false, stride, base);
      point(kUv, 2, GL_FLOAT, false, stride, base + 12);
      point(kColor, 4, GL_UNSIGNED_BYTE, true, stride, base + 20);
      point(kExtra, 3, GL_FLOAT, false, stride, base + 24);
      enableArrays(1u << kPos | 1u << kUv | 1u << kColor | 1u << kExtra);
    });
  }
}

void GlRenderer::drawUi(const DrawList& list) {
  if (list.ui.empty()) return;
  useProgram(uiProgram_);
  const Vec2 screen{static_cast<float>(list.width > 0 ? list.width : 1),
                    static_cast<float>(list.height > 0 ? list.height : 1)};
  if (ui_.screen.differs(screen)) glUniform2f(ui_.screen.location, screen.x, screen.y);
  if (ui_.shake.differs(list.shake)) glUniform2f(ui_.shake.location, list.shake.x, list.shake.y);
  setDepthTest(false);  // with no depth test nothing writes depth either
  setBlend(true);
  upload(list.ui);
  const GLsizei stride = sizeof(UiVertex);
  for (const DrawChunk& c : list.ui.chunks) {
    if (c.indexCount == 0) continue;
    const std::size_t base = c.firstVertex * sizeof(UiVertex);
    point(kPos, 2, GL_FLOAT, false, stride, base);
    point(kUv, 2, GL_FLOAT, false, stride, base + 8);
    point(kColor, 4, GL_UNSIGNED_BYTE, true, stride, base + 16);
    point(kExtra, 2, GL_FLOAT, false, stride, base + 20);
    enableArrays(1u << kPos | 1u << kUv | 1u << kColor | 1u << kExtra);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_SHORT,
                   offset(c.firstIndex * sizeof(std::uint16_t)));
    ++drawCalls_;
  }
}

}  // namespace soak
