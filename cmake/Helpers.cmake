# Adds a subdirectory only when it has its own CMakeLists.txt, so layers can
# land one at a time.
function(corvane_add_optional_subdirectory dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# Adds every direct subfolder that has a CMakeLists.txt, in name order, so a
# new component never has to edit a shared list.
function(corvane_add_all_subdirectories)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# The sanitizer defaults (leak suppressions for system libraries) and the
# test programs' own Windows folder go into a hundred programs; each is
# compiled once and its object linked into every one of them.
if(CORVANE_SANITIZE)
  add_library(corvane_sanitizer_defaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cpp)
endif()
add_library(corvane_test_windows_folder OBJECT ${CMAKE_CURRENT_LIST_DIR}/test_windows_folder.cpp)

# Links the sanitizer defaults into an executable of a sanitized build.
function(corvane_sanitizer_defaults target)
  if(CORVANE_SANITIZE)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:corvane_sanitizer_defaults>)
  endif()
endfunction()

# One GoogleTest executable per test folder: every *.cpp in it.
#   corvane_add_test_folder(NAME <name> LIBS <libs...> [QT_OFFSCREEN] [GL]
#                           [BATCH <gtest filter> SHARDS <n>])
# Every test runs in a process of its own, except those BATCH names: they are
# many and short, so starting a process for each would cost more than the
# tests; they run in SHARDS processes that split them between them, and a
# failure still names its test in the output.
# QT_OFFSCREEN runs the tests on Qt's offscreen platform; GL tests need a real
# X display (CI runs ctest under xvfb-run). Tests that drive real windows (GL
# folders and every `*_window_tests` executable) get a timeout of their own,
# so one stuck window fails its test instead of holding up the whole run, and
# run each test process on an X display of its own: windows of two test
# programs on one display take each other's focus, keyboard, pointer and
# clipboard, and cover each other in screen captures.
set(CORVANE_WINDOW_TEST_TIMEOUT 120)
# Further compile options for the test programs' own sources only: CI's
# one-shot build compiles them with a lighter optimisation (-O1), which
# spends less on the large functions the test macros expand to. What the
# tests check, the libraries, is built the same way everywhere.
set(CORVANE_TEST_COMPILE_OPTIONS "" CACHE STRING "Further compile options for the sources of the test programs")
function(corvane_add_test_folder)
  cmake_parse_arguments(T "QT_OFFSCREEN;GL" "NAME;BATCH;SHARDS" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${T_NAME} ${sources} $<TARGET_OBJECTS:corvane_test_windows_folder>)
  corvane_sanitizer_defaults(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${T_NAME} PRIVATE ${CORVANE_TEST_COMPILE_OPTIONS})
  target_compile_definitions(${T_NAME} PRIVATE
    CORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CORVANE_DATA_DIR="${CORVANE_DATA_DIR}"
    CORVANE_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")
  set(properties)
  if(T_QT_OFFSCREEN)
    list(APPEND properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  if(T_GL OR T_NAME MATCHES "_window_tests$")
    list(APPEND properties TIMEOUT ${CORVANE_WINDOW_TEST_TIMEOUT})
    if(NOT T_QT_OFFSCREEN)
      # Each test process gets an X display of its own (see the script).
      set_target_properties(${T_NAME} PROPERTIES
        CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/run_on_own_display.sh)
    endif()
  endif()
  set(discovery WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)
  if(T_BATCH)
    list(APPEND discovery TEST_FILTER "-${T_BATCH}")
    corvane_add_test_shards(${T_NAME} "${T_BATCH}" ${T_SHARDS} "${properties}")
  endif()
  if(properties)
    list(APPEND discovery PROPERTIES ${properties})
  endif()
  gtest_discover_tests(${T_NAME} ${discovery})
endfunction()

# The tests of `target` that `filter` selects, as `shards` ctest tests that
# split them by GoogleTest's own sharding.
function(corvane_add_test_shards target filter shards properties)
  string(REPLACE ".*" "" label "${filter}")
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(name "${label}, part ${number} of ${shards}")
    add_test(NAME "${name}" COMMAND ${target} --gtest_filter=${filter}
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    if(properties)
      set_tests_properties("${name}" PROPERTIES ${properties})
    endif()
    set_property(TEST "${name}" APPEND PROPERTY ENVIRONMENT
                 GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${index})
  endforeach()
endfunction()

# A Google Benchmark program from the given sources.
function(corvane_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  corvane_sanitizer_defaults(${name})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE
    CORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CORVANE_DATA_DIR="${CORVANE_DATA_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# A libFuzzer target (clang only); CI runs each for a few seconds as a test.
#   corvane_add_fuzzer(<name> SOURCES <files...> LIBS <libs...>
#                      [DEFINITIONS <definitions...>] [SEEDS <folders...>] [SECONDS <n>]
#                      [INPUT_TIMEOUT <seconds>])
# SEEDS are further folders of inputs to start from (files the build makes);
# INPUT_TIMEOUT (default 10) is how long one input may take.
# Everything the target needs goes through the arguments: with another
# compiler no target exists to attach properties to.
function(corvane_add_fuzzer name)
  cmake_parse_arguments(F "" "SECONDS;INPUT_TIMEOUT" "SOURCES;LIBS;DEFINITIONS;SEEDS" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  if(NOT F_SECONDS)
    set(F_SECONDS 15)
  endif()
  if(NOT F_INPUT_TIMEOUT)
    set(F_INPUT_TIMEOUT 10)
  endif()
  add_executable(${name} ${F_SOURCES})
  corvane_sanitizer_defaults(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_compile_definitions(${name} PRIVATE
    CORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CORVANE_DATA_DIR="${CORVANE_DATA_DIR}"
    ${F_DEFINITIONS})
  set(corpus ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
  file(MAKE_DIRECTORY ${corpus})
  set(dirs ${corpus})
  if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
    list(APPEND dirs ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  endif()
  list(APPEND dirs ${F_SEEDS})
  add_test(NAME fuzz.${name}
    COMMAND ${name} -max_total_time=${F_SECONDS} -rss_limit_mb=4096 -timeout=${F_INPUT_TIMEOUT} ${dirs})
  set_tests_properties(fuzz.${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    TIMEOUT 300)
endfunction()
