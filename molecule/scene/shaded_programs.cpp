/*
 * Builds and binds GLSL programs that draw each sphere as a screen-aligned square, whose fragments
 * work out their own point on the sphere, normal, depth and lit colour. The general program copies
 * the fixed-function lighting equation and takes its switches as uniforms from a ShadingState read
 * out of the context. A faster variant runs when lighting with colour material, an infinite viewer
 * and only directional non-spot lights are on; its sums are worked out on the CPU at each bind.
 * Variants compile on demand and are cached by light count, whole shininess and normalising;
 * bind_spheres picks one and release unbinds it.
 */
#include "molecule/scene/shaded_programs.h"

#include <GL/gl.h>

#include <QOpenGLShaderProgram>
#include <QVector3D>
#include <QVector4D>
#include <algorithm>
#include <cmath>
#include <vector>

namespace molecule {

namespace {

// OpenGL's lighting equation for the front material (emission, the global
// ambient, and per light ambient, diffuse and specular with attenuation),
// the ambient and diffuse colour following the drawing colour while colour
// material is on. `n` is the eye normal as the fixed pipeline would use it.
constexpr const char* kLighting = R"(
uniform bool lighting;
uniform bool colour_material;
uniform bool local_viewer;
uniform bool light_on[8];
vec4 lit(vec3 n, vec3 eye, vec4 colour) {
  if (!lighting) return colour;
  vec4 ambient = colour_material ? colour : gl_FrontMaterial.ambient;
  vec4 diffuse = colour_material ? colour : gl_FrontMaterial.diffuse;
  vec3 sum = gl_FrontMaterial.emission.rgb + ambient.rgb * gl_LightModel.ambient.rgb;
  vec3 viewer = local_viewer ? normalize(-eye) : vec3(0.0, 0.0, 1.0);
  for (int i = 0; i < 8; ++i) {
    if (!light_on[i]) continue;
    vec4 position = gl_LightSource[i].position;
    vec3 to_light = position.xyz;
    float attenuation = 1.0;
    if (position.w != 0.0) {
      to_light = position.xyz / position.w - eye;
      float d = length(to_light);
      attenuation = 1.0 / (gl_LightSource[i].constantAttenuation + gl_LightSource[i].linearAttenuation * d +
                           gl_LightSource[i].quadraticAttenuation * d * d);
    }
    vec3 l = normalize(to_light);
    float facing = dot(n, l);
    vec3 term = ambient.rgb * gl_LightSource[i].ambient.rgb;
    if (facing > 0.0) {
      term += facing * diffuse.rgb * gl_LightSource[i].diffuse.rgb;
      float shine = max(dot(n, normalize(l + viewer)), 0.0);
      float power = gl_FrontMaterial.shininess;
      float highlight = power == 0.0 ? 1.0 : (shine > 0.0 ? pow(shine, power) : 0.0);
      term += highlight * gl_FrontMaterial.specular.rgb * gl_LightSource[i].specular.rgb;
    }
    sum += attenuation * term;
  }
  return vec4(clamp(sum, 0.0, 1.0), diffuse.a);
}
)";

constexpr const char* kSphereVertex = R"(#version 120
uniform float scale;
uniform vec4 viewport;
varying vec2 centre_pixel;  // from the viewport's centre
varying vec2 pixel_radius;
varying vec3 eye_centre;
varying float eye_radius;
varying float centre_depth;
varying vec3 depth_per_normal;
void main() {
  vec4 centre = gl_ModelViewMatrix * gl_Vertex;
  eye_centre = centre.xyz / centre.w;
  eye_radius = gl_MultiTexCoord0.z * scale;
  gl_FrontColor = gl_Color;
  // The fragments find their place on the sphere from their own window
  // position and the centre's, both counted from the viewport's centre and
  // the latter the same at every corner: two spheres mirroring each other
  // across the view's middle then give the pixels on the mirror plane
  // exactly the same depth, and the first drawn keeps them all
  // (interpolated across the square, the depths differed by rounding, and a
  // row of pixels along the view's middle speckled with both).
  vec4 centre_clip = gl_ProjectionMatrix * vec4(eye_centre, 1.0);
  centre_pixel = centre_clip.xy / centre_clip.w * 0.5 * viewport.zw;
  pixel_radius = 0.5 * eye_radius * vec2(gl_ProjectionMatrix[0][0], gl_ProjectionMatrix[1][1]) * viewport.zw;
  vec4 square = gl_ProjectionMatrix * vec4(eye_centre + vec3(gl_MultiTexCoord0.xy * eye_radius, 0.0), 1.0);
  // The square is pressed inside the clipping planes, so that a sphere whose
  // centre lies beyond one still shows the part of it within; the fragments
  // write their own depth.
  square.z = clamp(square.z, -square.w, square.w);
  gl_Position = square;
  // The orthographic projection maps eye depth linearly, so a surface
  // point's depth is the centre's plus a fixed multiple of its normal.
  vec4 z_row = vec4(gl_ProjectionMatrix[0][2], gl_ProjectionMatrix[1][2], gl_ProjectionMatrix[2][2],
                    gl_ProjectionMatrix[3][2]);
  centre_depth = 0.5 * dot(z_row, vec4(eye_centre, 1.0)) + 0.5;
  depth_per_normal = 0.5 * eye_radius * z_row.xyz;
}
)";

// Each fragment turns its offset from the centre, in pixel radii, into a point on the front
// hemisphere. Corner (0.6, 0) gives across 0.36 and normal (0.6, 0, 0.8), and anything beyond the
// circle is discarded. Depth moves linearly with the normal, so the written depth matches a true
// sphere's.
constexpr const char* kSphereFragment = R"(
uniform bool normalize_normals;
uniform float scale;
varying float centre_depth;
varying vec3 depth_per_normal;
uniform vec4 viewport;
varying vec2 centre_pixel;
varying vec2 pixel_radius;
varying vec3 eye_centre;
varying float eye_radius;
void main() {
  vec2 corner = (gl_FragCoord.xy - (viewport.xy + 0.5 * viewport.zw) - centre_pixel) / pixel_radius;
  float across = dot(corner, corner);
  if (across > 1.0) discard;
  vec3 n = vec3(corner, sqrt(1.0 - across));
  vec3 eye = eye_centre + n * eye_radius;
  gl_FragDepth = centre_depth + dot(depth_per_normal, n);
#ifdef NORMALISED
  gl_FragColor = lit(n, eye, gl_Color);
#else
  // Without normalising, the fixed pipeline's normals shrink with the scale.
  gl_FragColor = lit(normalize_normals ? n : n / scale, eye, gl_Color);
#endif
}
)";

// The same equation for the common case, with what does not change across
// the frame worked out beforehand: lighting and colour material on, an
// infinite viewer and only directional lights (their count fixed in the
// program, LIGHT_COUNT). The software renderer runs this far faster per pixel.
constexpr const char* kDirectionalLighting = R"(
uniform vec3 ambient_sum;
uniform vec3 emission;
uniform float shininess;
uniform vec3 light_direction[LIGHTS];
uniform vec3 half_direction[LIGHTS];
uniform vec3 light_diffuse[LIGHTS];
uniform vec3 specular_product[LIGHTS];
vec4 lit(vec3 n, vec3 eye, vec4 colour) {
  vec3 sum = emission + colour.rgb * ambient_sum;
  for (int i = 0; i < LIGHT_COUNT; ++i) {
    float facing = dot(n, light_direction[i]);
    if (facing > 0.0) {
      float shine = max(dot(n, half_direction[i]), 0.0);
#ifdef WHOLE_SHININESS
      float highlight = highlight_power(shine);
#else
      float highlight = shininess == 0.0 ? 1.0 : (shine > 0.0 ? pow(shine, shininess) : 0.0);
#endif
      sum += facing * colour.rgb * light_diffuse[i] + highlight * specular_product[i];
    }
  }
  return vec4(clamp(sum, 0.0, 1.0), colour.a);
}
)";

// Materials take whole-number shininess (50 for the atoms): the highlight
// is then a few multiplications, where the software renderer's pow costs
// a logarithm and an exponential per pixel.
int whole_shininess(float shininess) {
  // NaN fails both comparisons and returns 0, as do values outside 1 to 128 and fractions such as
  // 50.5. A result of 0 makes the caller keep the pow path.
  if (!(shininess >= 1 && shininess <= 128) || shininess != std::floor(shininess)) return 0;
  return static_cast<int>(shininess);
}

// GLSL for x to the power n (n >= 1) by repeated squaring.
QByteArray highlight_power_glsl(int n) {
  QByteArray text = "#define WHOLE_SHININESS\nfloat highlight_power(float x) {\n  float result = 1.0;\n";
  // Trace for 50 (binary 110010): x is squared each round and multiplied into result at bits 2, 16
  // and 32, giving x^2 · x^16 · x^32 = x^50. The loop stops before squaring past the highest bit,
  // and n = 1 gives a single multiply.
  for (int bit = 1;; bit <<= 1) {
    if ((n & bit) != 0) text += "  result *= x;\n";
    if ((bit << 1) > n) break;
    text += "  x *= x;\n";
  }
  return text + "  return result;\n}\n";
}

std::unique_ptr<QOpenGLShaderProgram> compile(const char* vertex, const char* fragment,
                                              const QByteArray& lighting = kLighting) {
  auto program = std::make_unique<QOpenGLShaderProgram>();
  // The fragment text is the version line, then the lighting code that defines lit (with any
  // defines for the variant), then the sphere shader that calls it. The vertex shader carries its
  // own version line.
  const QByteArray fragment_text = QByteArray("#version 120\n") + lighting + fragment;
  if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, vertex) ||
      !program->addShaderFromSourceCode(QOpenGLShader::Fragment, fragment_text) || !program->link()) {
    // Any compile or link failure yields null rather than a half-built program.
    return nullptr;
  }
  return program;
}

}  // namespace

// Reads from the current context every switch the programs mirror as uniforms: lighting, colour
// material, normalising, local viewer, shade model and the first eight lights.
ShadingState ShadingState::of_context() {
  ShadingState state;
  state.lighting = glIsEnabled(GL_LIGHTING) == GL_TRUE;
  state.colour_material = glIsEnabled(GL_COLOR_MATERIAL) == GL_TRUE;
  state.normalize = glIsEnabled(GL_NORMALIZE) == GL_TRUE;
  GLint local = 0;
  glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &local);
  state.local_viewer = local != 0;
  GLint shade = GL_SMOOTH;
  glGetIntegerv(GL_SHADE_MODEL, &shade);
  state.smooth = shade == GL_SMOOTH;
  for (int i = 0; i < 8; ++i) state.lights_on[static_cast<std::size_t>(i)] = glIsEnabled(GL_LIGHT0 + i) == GL_TRUE;
  return state;
}

// Only the general program compiles up front; directional variants wait until a frame asks for
// them. A failed compile leaves spheres_ null.
ShadedPrograms::ShadedPrograms() {
  spheres_ = compile(kSphereVertex, kSphereFragment);
}

ShadedPrograms::~ShadedPrograms() = default;

const char* lighting_glsl() { return kLighting; }

void set_lighting_uniforms(QOpenGLShaderProgram& program, const ShadingState& state) {
  // GLSL bool uniforms are set through integer values.
  program.setUniformValue("lighting", static_cast<GLint>(state.lighting));
  program.setUniformValue("colour_material", static_cast<GLint>(state.colour_material));
  program.setUniformValue("local_viewer", static_cast<GLint>(state.local_viewer));
  program.setUniformValue("normalize_normals", static_cast<GLint>(state.normalize));
  const int location = program.uniformLocation("light_on");
  // The light_on array is set only when the program uses it, and all eight entries go at once.
  if (location >= 0) program.setUniformValueArray(location, state.lights_on.data(), 8);
}

QOpenGLShaderProgram* ShadedPrograms::directional_spheres(const ShadingState& state) {
  // The fast variant needs lighting with colour material and an infinite viewer; otherwise the
  // caller falls back to the general program.
  if (!state.lighting || !state.colour_material || state.local_viewer) return nullptr;
  std::vector<int> lights;
  for (int i = 0; i < 8; ++i) {
    if (!state.lights_on[static_cast<std::size_t>(i)]) continue;
    GLfloat position[4] = {0, 0, 1, 0};
    glGetLightfv(GL_LIGHT0 + i, GL_POSITION, position);
    GLfloat cutoff = 180;
    glGetLightfv(GL_LIGHT0 + i, GL_SPOT_CUTOFF, &cutoff);
    // A positional light (w not 0) or a spotlight (cutoff other than 180) would need attenuation
    // or a cone that the variant lacks, so any one of them rules it out.
    if (position[3] != 0 || cutoff != 180) return nullptr;
    lights.push_back(i);
  }
  GLfloat material_shininess = 0;
  glGetMaterialfv(GL_FRONT, GL_SHININESS, &material_shininess);
  const int power = whole_shininess(material_shininess);
  // Normalising is known when the program is chosen: the software renderer
  // would otherwise divide every pixel's normal by the scale only to throw
  // the quotient away.
  auto& program = directional_spheres_[{lights.size(), power, state.normalize}];
  // Only the light count, whole shininess and normalising change the source. Two lights, shininess
  // 50 and normalising therefore share the program keyed {2, 50, true}, whatever the lights'
  // positions and colours.
  if (!program) {
    const auto count = static_cast<int>(lights.size());
    const QByteArray lighting = "#define LIGHT_COUNT " + QByteArray::number(count) + "\n#define LIGHTS " +
                                QByteArray::number(std::max(1, count)) + "\n" +
                                (state.normalize ? "#define NORMALISED\n" : "") +
                                (power > 0 ? highlight_power_glsl(power) : QByteArray()) + kDirectionalLighting;
    program = compile(kSphereVertex, kSphereFragment, lighting);
    if (!program) program = std::make_unique<QOpenGLShaderProgram>();  // marks the variant as unusable
  }
  // Because an empty unlinked program is cached on failure, a broken variant is not compiled again
  // each frame and simply returns null here.
  if (!program->isLinked() || !program->bind()) return nullptr;
  GLfloat global[4] = {0.2f, 0.2f, 0.2f, 1}, emission[4] = {0, 0, 0, 1}, specular[4] = {0, 0, 0, 1}, shininess = 0;
  glGetFloatv(GL_LIGHT_MODEL_AMBIENT, global);
  glGetMaterialfv(GL_FRONT, GL_EMISSION, emission);
  glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
  glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
  // This is the global ambient plus each enabled light's ambient. The shader multiplies it by the
  // drawing colour once, since directional lights have no attenuation.
  QVector3D ambient_sum(global[0], global[1], global[2]);
  for (std::size_t k = 0; k < lights.size(); ++k) {
    const GLenum light = GL_LIGHT0 + static_cast<GLenum>(lights[k]);
    GLfloat position[4], ambient[4], diffuse[4], light_specular[4];
    glGetLightfv(light, GL_POSITION, position);
    glGetLightfv(light, GL_AMBIENT, ambient);
    glGetLightfv(light, GL_DIFFUSE, diffuse);
    glGetLightfv(light, GL_SPECULAR, light_specular);
    ambient_sum += QVector3D(ambient[0], ambient[1], ambient[2]);
    // For an infinite viewer the half vector is the light direction plus the view axis (0, 0, 1),
    // normalised once here rather than per pixel.
    const QVector3D direction = QVector3D(position[0], position[1], position[2]).normalized();
    const QByteArray index = "[" + QByteArray::number(static_cast<int>(k)) + "]";
    program->setUniformValue(("light_direction" + index).constData(), direction);
    program->setUniformValue(("half_direction" + index).constData(), (direction + QVector3D(0, 0, 1)).normalized());
    program->setUniformValue(("light_diffuse" + index).constData(), QVector3D(diffuse[0], diffuse[1], diffuse[2]));
    // Material specular times light specular, channel by channel, is all the shader needs of
    // either.
    program->setUniformValue(("specular_product" + index).constData(),
                             QVector3D(specular[0] * light_specular[0], specular[1] * light_specular[1],
                                       specular[2] * light_specular[2]));
  }
  program->setUniformValue("ambient_sum", ambient_sum);
  program->setUniformValue("emission", QVector3D(emission[0], emission[1], emission[2]));
  program->setUniformValue("shininess", shininess);
  program->setUniformValue("normalize_normals", static_cast<GLint>(state.normalize));
  return program.get();
}

void ShadedPrograms::bind_spheres(const ShadingState& state, float scale) {
  // The fast variant is tried first; the general program gets its switches through
  // set_lighting_uniforms only when that returns null.
  QOpenGLShaderProgram* program = directional_spheres(state);
  if (program == nullptr) {
    if (!spheres_ || !spheres_->bind()) return;
    program = spheres_.get();
    set_lighting_uniforms(*program, state);
  }
  bound_ = program;
  program->setUniformValue("scale", scale);
  // The viewport uniform comes from the context, so the fragments measure from the same centre the
  // vertex shader used. Scale turns radii into eye units.
  GLint viewport[4] = {0, 0, 1, 1};
  glGetIntegerv(GL_VIEWPORT, viewport);
  program->setUniformValue("viewport", QVector4D(static_cast<float>(viewport[0]), static_cast<float>(viewport[1]),
                                                 static_cast<float>(viewport[2]), static_cast<float>(viewport[3])));
}

void ShadedPrograms::release() {
  // Unbinds whichever program bind_spheres bound last.
  if (bound_ != nullptr) bound_->release();
  bound_ = nullptr;
}

}  // namespace molecule
