// The CPU's lighting of a flat text's raster position against OpenGL's own
// lighting of a point drawn with the same normal, colour, lights and
// material.

#include "molecule/scene/context_lighting.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "scene_test_support.h"

namespace molecule {
namespace {

using Vec4 = std::array<float, 4>;

// One lighting setup. A light_position with w = 0 is a light at infinity and w = 1 is a light at
// that point; the normals need not have unit length because load enables GL_NORMALIZE.
struct Lighting {
  const char* what;
  Vec4 light_position;
  float linear_attenuation;
  bool local_viewer;
  bool colour_material;
  Vec4 emission;
  float shininess;
  std::array<float, 3> normal;
};

// Sets a 40 by 40 viewport, an orthographic box of ±10 and an identity modelview, so the light
// position is taken in eye coordinates exactly as given. The light and material colours are fixed;
// each setup chooses the position, attenuation, viewer, emission, shininess and whether glColor
// drives ambient and diffuse.
void load(const Lighting& c) {
  glViewport(0, 0, 40, 40);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-10, 10, -10, 10, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  const Vec4 light_ambient{0.2f, 0.2f, 0.3f, 1}, diffuse{0.8f, 0.7f, 0.9f, 1}, specular{0.9f, 0.9f, 0.6f, 1};
  glLightfv(GL_LIGHT0, GL_POSITION, c.light_position.data());
  glLightfv(GL_LIGHT0, GL_AMBIENT, light_ambient.data());
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse.data());
  glLightfv(GL_LIGHT0, GL_SPECULAR, specular.data());
  glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, c.linear_attenuation);
  const Vec4 model_ambient{0.3f, 0.3f, 0.3f, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, model_ambient.data());
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, c.local_viewer ? 1 : 0);
  glEnable(GL_NORMALIZE);
  const Vec4 ambient{0.4f, 0.1f, 0.2f, 1}, mat_diffuse{0.5f, 0.6f, 0.1f, 1}, mat_specular{0.3f, 0.3f, 0.3f, 1};
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient.data());
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, mat_diffuse.data());
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, mat_specular.data());
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, c.emission.data());
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, c.shininess);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  if (c.colour_material) {
    glEnable(GL_COLOR_MATERIAL);
  } else {
    glDisable(GL_COLOR_MATERIAL);
  }
}

// A 40-pixel point fills the whole 40 by 40 view, so pixel (20, 20) holds OpenGL's lit colour.
// That colour must lie within colour distance 1 of ContextLighting's result for the same colour,
// normal and position under each setup.
TEST(ContextLighting, LightsARasterPositionAsOpenGLLightsAPoint) {
  testing::GlView view(40, 40);
  ASSERT_TRUE(view.ok());
  const Lighting setups[] = {
      {"a light far away, colour material", {1, 1, 1, 0}, 0, false, true, {0, 0, 0, 1}, 50, {0, 0, 1}},
      {"the structures' line material: an emission", {1, 1, 1, 0}, 0, false, true, {0.5f, 0.5f, 0.5f, 1}, 8,
       {0, 0, 1}},
      {"a light at a point, weakening", {4, -2, 6, 1}, 0.1f, false, true, {0, 0, 0, 1}, 20, {0.3f, 0.2f, 1}},
      {"a local viewer", {1, 2, 3, 0}, 0, true, true, {0, 0, 0, 1}, 10, {0.2f, -0.4f, 1}},
      {"the material's own colours", {1, 1, 1, 0}, 0, false, false, {0.1f, 0, 0, 1}, 30, {-0.1f, 0.3f, 1}},
      {"facing away from the light", {-1, 0, -1, 0}, 0, false, true, {0, 0, 0, 1}, 50, {0, 0, 1}},
      {"a shininess of 0", {1, 1, 1, 0}, 0, false, true, {0, 0, 0, 1}, 0, {0, 0, 1}},
  };
  const std::array<float, 3> colour{0.2f, 0.9f, 0.6f};
  const std::array<float, 3> at{1, -1, 2};
  for (const Lighting& c : setups) {
    load(c);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glPointSize(40);
    glBegin(GL_POINTS);
    glColor3f(colour[0], colour[1], colour[2]);
    glNormal3f(c.normal[0], c.normal[1], c.normal[2]);
    glVertex3f(at[0], at[1], at[2]);
    glEnd();
    const QImage drawn = view.gl->read_pixels();
    // ContextLighting is made after load, so it meets the same GL state as the drawn point; lit
    // takes no light or material of its own.
    const std::array<float, 3> lit = ContextLighting().lit(colour, c.normal, at);
    const QColor expected = QColor::fromRgbF(lit[0], lit[1], lit[2]);
    EXPECT_LE(testing::colour_distance(drawn.pixelColor(20, 20), expected), 1)
        << c.what << ": " << drawn.pixelColor(20, 20).name().toStdString() << " against "
        << expected.name().toStdString();
  }
  glDisable(GL_LIGHTING);
  // With lighting off, lit returns the colour unchanged.
  EXPECT_EQ(ContextLighting().lit(colour, {0, 0, 1}, at), colour) << "the lighting off";
}

}  // namespace
}  // namespace molecule
