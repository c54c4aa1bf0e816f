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

  friend bool operator==(const MaterialState&, const MaterialState&) = default;
};

}  // namespace molecule
