#include "molecule/scene/gl_array.h"

#include <GL/gl.h>

#include <QOpenGLContext>
#include <algorithm>
#include <limits>

namespace molecule {

void GlArray::upload_bytes(const void* data, std::size_t bytes) {
  filled_ = false;
  if (bytes == 0 || bytes > static_cast<std::size_t>(std::numeric_limits<int>::max())) return;
  if (!buffer_.isCreated() && !buffer_.create()) return;
  if (!buffer_.bind()) return;
  buffer_.setUsagePattern(QOpenGLBuffer::StaticDraw);
  buffer_.allocate(data, static_cast<int>(bytes));
  buffer_.release();
  filled_ = true;
}

std::uintptr_t GlArray::bind(const void* memory) {
  if (filled_ && buffer_.bind()) return 0;
  // No other array of this type may stay bound, or `memory` would be read
  // as an offset into it.
  QOpenGLBuffer::release(buffer_.type());
  return reinterpret_cast<std::uintptr_t>(memory);
}

void GlArray::release() { QOpenGLBuffer::release(buffer_.type()); }

void draw_runs(unsigned mode, const std::vector<int>& firsts, const std::vector<int>& counts) {
  using MultiDrawArrays = void (*)(GLenum, const GLint*, const GLsizei*, GLsizei);
  const std::size_t runs = std::min(firsts.size(), counts.size());
  if (runs == 0) return;
  QOpenGLContext* context = QOpenGLContext::currentContext();
  const auto multi_draw = context != nullptr
                              ? reinterpret_cast<MultiDrawArrays>(context->getProcAddress("glMultiDrawArrays"))
                              : nullptr;
  if (multi_draw != nullptr && runs <= static_cast<std::size_t>(std::numeric_limits<GLsizei>::max())) {
    multi_draw(mode, firsts.data(), counts.data(), static_cast<GLsizei>(runs));
    return;
  }
  for (std::size_t i = 0; i < runs; ++i) glDrawArrays(mode, firsts[i], counts[i]);
}

void GlArray::forget() {
  buffer_.destroy();
  filled_ = false;
}

}  // namespace molecule
