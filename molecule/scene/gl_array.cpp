#include "molecule/scene/gl_array.h"

#include <GL/gl.h>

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

void GlArray::forget() {
  buffer_.destroy();
  filled_ = false;
}

}  // namespace molecule
