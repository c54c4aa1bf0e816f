#pragma once
// The software OpenGL renderer allocates and frees large working buffers on
// every draw. With the C library's default thresholds each of them is mapped
// from and returned to the system afresh, so every frame of a large scene
// paid for thousands of page faults (about half the frame for ball-and-stick
// library structures). Programs that draw the scene call this once at start.

namespace molecule {

// Keeps freed memory in the process for the next frame instead of giving it
// back to the system at once (no effect where the C library has no such
// settings).
void keep_freed_memory_for_frames();

}  // namespace molecule
