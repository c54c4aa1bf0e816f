#pragma once
// Shared pieces of the scene tests: the Qt application on a platform with
// OpenGL, an offscreen context, small molecules and pixel checks.

#include <QColor>
#include <QImage>
#include <memory>
#include <string>

#include "molecule/model/model.h"
#include "molecule/scene/molecule_scene.h"
#include "molecule/scene/offscreen_gl.h"
#include "molecule/scene/scene_renderer.h"

namespace molecule::testing {

// The application every test shares (xcb while a display is set).
void ensure_application();

// An offscreen context of the view's size, current; fails the test when
// there is no OpenGL (no X display).
struct GlView {
  explicit GlView(int width = 600, int height = 400);
  std::unique_ptr<OffscreenGl> gl;
  SceneRenderer renderer;
  bool ok() const { return gl && gl->ok(); }
};

// A model holding one methane (carbon at x, y, 0) or one benzene (centre at x, y).
std::unique_ptr<Model> methane_model(float x = 0, float y = 0);
std::unique_ptr<Model> benzene_model(float x = 0, float y = 0);
// Two carbons 13.4 apart on the x axis, bonded with `order` (1 to 3), each
// carrying hydrogens in its other slots.
std::unique_ptr<Model> two_carbon_model(int order);
// A library structure: a cubic lattice of `side`^3 atoms, bonds between
// lattice neighbours (at most `max_bonds`), spacing 20.
ShowStruct lattice_structure(int side, int max_bonds, const std::string& name = "lattice");
// A model holding one such lattice, its library element count set.
std::unique_ptr<Model> lattice_model(int side, int max_bonds);

// Renders the scene once into the view and reads it back.
QImage render(MoleculeScene& s, GlView& view);

// Colour distance: the largest component difference.
int colour_distance(QColor a, QColor b);

std::string output_path(const std::string& file_name);

}  // namespace molecule::testing
