#pragma once
// A picture held in a bitmap slot of the bench (allbitmap). The renderer
// stores its own bitmaps behind this interface; the model, the physics and
// tests only need the size (an object's extent on the bench is the size of
// its composed picture, slot 220+i, times the zoom).

#include <memory>

namespace lab {

class LabPicture {
 public:
  virtual ~LabPicture() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // An independent copy (the copy buffer and paste duplicate pictures).
  virtual std::unique_ptr<LabPicture> clone() const = 0;
};

// A picture that only has a size: for tests and for code without pictures.
class SizedPicture final : public LabPicture {
 public:
  SizedPicture(int width, int height) : width_(width), height_(height) {}
  int width() const override { return width_; }
  int height() const override { return height_; }
  std::unique_ptr<LabPicture> clone() const override { return std::make_unique<SizedPicture>(*this); }

 private:
  int width_;
  int height_;
};

}  // namespace lab
