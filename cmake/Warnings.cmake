add_compile_options(-Wall -Wextra)
# A dropped Result or Status is a failure nobody hears of: an error, not a
# warning (both compilers file [[nodiscard]] under unused-result).
add_compile_options(-Werror=unused-result)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GoogleTest's assertions after a bare `if` are single statements; GCC
  # still takes their inner if/else for a dangling else.
  add_compile_options(-Wno-dangling-else)
  # No fused multiply-add anywhere, as the picture code asks of clang.
  add_compile_options(-ffp-contract=off)
  # GCC 12 sees overlapping copies of exabytes in std::string's own code
  # when a short literal is assigned, inserted or prepended with + (GCC bugs
  # 105329 and 105651): every report is that, none is ours. Later GCCs
  # keep the warning.
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-restrict)
  endif()
endif()
