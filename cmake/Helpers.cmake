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
#                           [BATCH <gtest filter> SHARDS <n>]
#                           [OWN_PROCESS <gtest filter>] [BATCH_SHARDS <n>])
# Every test runs in a process of its own, except those BATCH names: they are
# many and short, so starting a process for each would cost more than the
# tests; they run in SHARDS processes that split them between them, and a
# failure still names its test in the output. A test that skips inside such
# a process fails it: one test's skip cannot be reported on its own there.
# With CORVANE_TEST_BATCHES (CI's one-shot runs, where a sanitized process
# start costs more than most tests) the rest of the program's tests run
# together too, in BATCH_SHARDS processes (default 1), except those
# OWN_PROCESS names. In folders that drive real windows every test keeps its
# own process unless OWN_PROCESS says which need it; the others then share
# a process, and so an X display of its own, with each other.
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
option(CORVANE_TEST_BATCHES "Run each test program's tests in a few processes instead of one process per test" OFF)
function(corvane_add_test_folder)
  cmake_parse_arguments(T "QT_OFFSCREEN;GL" "NAME;BATCH;SHARDS;OWN_PROCESS;BATCH_SHARDS" "LIBS" ${ARGN})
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
  set(shard_properties)
  if(T_QT_OFFSCREEN)
    list(APPEND properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    list(APPEND shard_properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  set(windows OFF)
  if(T_GL OR T_NAME MATCHES "_window_tests$")
    set(windows ON)
    # (Not for a process of many tests: the run's own timeout holds it.)
    list(APPEND properties TIMEOUT ${CORVANE_WINDOW_TEST_TIMEOUT})
    if(NOT T_QT_OFFSCREEN)
      # Each test process gets an X display of its own (see the script).
      set_target_properties(${T_NAME} PROPERTIES
        CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/run_on_own_display.sh)
    endif()
  endif()
  if(T_BATCH)
    corvane_add_test_shards(${T_NAME} "${T_BATCH}" ${T_SHARDS} "${T_BATCH}" "${shard_properties}")
  endif()
  # The tests that run one to a process: all but BATCH's, or in batches
  # those OWN_PROCESS names (every test of a window folder by default).
  set(own "*")
  if(CORVANE_TEST_BATCHES)
    if(DEFINED T_OWN_PROCESS)
      set(own "${T_OWN_PROCESS}")
    elseif(NOT windows)
      set(own "")
    endif()
    if(NOT own STREQUAL "*")
      if(NOT T_BATCH_SHARDS)
        set(T_BATCH_SHARDS 1)
      endif()
      string(JOIN ":" apart ${own} ${T_BATCH})
      set(rest "*")
      if(apart)
        set(rest "*-${apart}")
      endif()
      corvane_add_test_shards(${T_NAME} "${rest}" ${T_BATCH_SHARDS} ${T_NAME} "${shard_properties}")
    endif()
  endif()
  if(NOT own)
    return()
  endif()
  set(discovery WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)
  if(T_BATCH)
    list(APPEND discovery TEST_FILTER "${own}-${T_BATCH}")
  elseif(NOT own STREQUAL "*")
    list(APPEND discovery TEST_FILTER "${own}")
  endif()
  if(properties)
    list(APPEND discovery PROPERTIES ${properties})
  endif()
  gtest_discover_tests(${T_NAME} ${discovery})
endfunction()

# The tests of `target` that `filter` selects, as `shards` ctest tests named
# after `label` that split them by GoogleTest's own sharding.
function(corvane_add_test_shards target filter shards label properties)
  string(REPLACE ".*" "" label "${label}")
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(name "${label}")
    if(shards GREATER 1)
      set(name "${label}, part ${number} of ${shards}")
    endif()
    add_test(NAME "${name}" COMMAND ${target} --gtest_filter=${filter}
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    # A test that skips here would pass unseen among the others.
    set_tests_properties("${name}" PROPERTIES FAIL_REGULAR_EXPRESSION "\\[  SKIPPED \\]" ${properties})
    set_property(TEST "${name}" APPEND PROPERTY ENVIRONMENT
                 GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${index})
  endforeach()
endfunction()

# A Google Benchmark program from the given sources.
#   corvane_add_benchmark(<name> SOURCES <files...> LIBS <libs...> [DATA <targets...>])
# DATA are the targets that generate what it reads from the data folder:
# they are built with it, so a benchmark never finds its input missing (it
# would stop with an error, and CI fails on that).
function(corvane_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS;DATA" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  foreach(data ${B_DATA})
    if(TARGET ${data})
      add_dependencies(${name} ${data})
    endif()
  endforeach()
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
