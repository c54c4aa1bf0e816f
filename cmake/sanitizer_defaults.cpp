// Default sanitizer settings compiled into every program, test, benchmark and
// fuzzer of a sanitized build, so they apply however the program is started.

extern "C" {

// Leaks inside system libraries that keep caches for the whole process.
const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n"
         "leak:libglib\n"
         "leak:libdbus\n"
         "leak:libGLX_mesa\n"
         "leak:libEGL_mesa\n"
         "leak:swrast_dri\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:libxcb\n"
         "leak:libX11\n";
}

}
