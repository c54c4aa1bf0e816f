#pragma once
// GlArray: one vertex or index array kept in a buffer object of the current
// context, so that a frame draws it where it lies instead of the driver
// copying it out of our memory on every draw (the software renderer copies
// the whole range a draw touches). Without buffer objects it falls back to
// drawing from the caller's memory.

#include <QOpenGLBuffer>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace molecule {

class GlArray {
 public:
  explicit GlArray(QOpenGLBuffer::Type type) : buffer_(type) {}

  // Copies the elements into the buffer (context current). An empty array
  // leaves nothing to draw.
  template <class T>
  void upload(const std::vector<T>& elements) {
    upload_bytes(elements.data(), elements.size() * sizeof(T));
  }
  // Binds the array and gives the address its byte 0 has for the gl*Pointer
  // and glDrawElements calls: an offset into the buffer, or `memory` (the
  // array's first element in our memory) when there is no buffer.
  std::uintptr_t bind(const void* memory);
  // Unbinds what bind() bound.
  void release();
  // The buffer belonged to a context no longer drawn in (or is deleted with
  // the context current): the next upload makes a new one.
  void forget();

 private:
  void upload_bytes(const void* data, std::size_t bytes);

  QOpenGLBuffer buffer_;
  bool filled_ = false;
};

// The address of `offset` bytes after `base`, as the gl*Pointer calls take it.
inline const void* gl_address(std::uintptr_t base, std::size_t offset) {
  return reinterpret_cast<const void*>(base + offset);
}

}  // namespace molecule
