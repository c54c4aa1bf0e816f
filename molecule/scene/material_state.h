#pragma once
// The material that the material operations of the scene objects load.
//
// OpenGL keeps one current material, and the objects load theirs while the
// builders make them, not while they are drawn: every object and text is
// drawn with the material of the last load of the last build, its ambient and
// diffuse colour following its drawing colour. The scene keeps that last load
// here and hands it to OpenGL before each frame, so building needs no context.

#include "molecule/scene/scene_types.h"

namespace molecule {

enum class MaterialFace : std::uint8_t { front, front_and_back };

struct MaterialState {
  bool loaded = false;  // no material operation has run yet
  MaterialFace face = MaterialFace::front_and_back;
  Rgba ambient{0.2f, 0.2f, 0.2f, 1};
  Rgba diffuse{0.8f, 0.8f, 0.8f, 1};
  Rgba specular{0, 0, 0, 1};
  Rgba emission{0, 0, 0, 1};
  float shininess = 0;

  // One material operation: the face and colours given, marked loaded.
  void load(MaterialFace to_face, const Rgba& to_ambient, const Rgba& to_diffuse, const Rgba& to_specular,
            float to_shininess, const Rgba& to_emission) {
    loaded = true;
    face = to_face;
    ambient = to_ambient;
    diffuse = to_diffuse;
    specular = to_specular;
    shininess = to_shininess;
    emission = to_emission;
  }

  friend bool operator==(const MaterialState&, const MaterialState&) = default;
};

}  // namespace molecule
