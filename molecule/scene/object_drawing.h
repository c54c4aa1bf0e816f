#pragma once
// Drawing the scene's plain objects, texts and lights with OpenGL: every
// function needs the scene's context current.

#include "molecule/scene/bitmap_texts.h"
#include "molecule/scene/light.h"
#include "molecule/scene/ogl_object.h"
#include "molecule/scene/outline_texts.h"

namespace molecule {

class GlResources;

// An object under the scene's scale and turn it carries (picking draws so).
void draw_object(const TOGLObject& object, GlResources& gl);
// An object in its colour (or highlight) under the current matrix.
void draw_object_body(const TOGLObject& object, GlResources& gl);
void draw_object_shape(const TOGLObject& object, GlResources& gl);

// A flat text through the bitmap glyph lists at list base 1000 (the lists
// of the newest flat text's font must be built).
void draw_bitmap_text(const TBTexts& text);
void draw_bitmap_text_body(const TBTexts& text);

void draw_outline_text(const TOTexts& text, GlResources& gl);
void draw_outline_text_body(const TOTexts& text, GlResources& gl);

// Sends the light's loaded values and its on state to OpenGL (modelview at identity).
void load_light_into_gl(const TLight& light);

}  // namespace molecule
