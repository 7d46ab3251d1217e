# Shared build settings and helpers for every target of the project.

add_library(soak_options INTERFACE)
target_include_directories(soak_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(soak_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
  -Wno-sign-conversion -Werror=return-type)

# g++ 12 reports false overlaps in std::string concatenation when optimising
# (a known fault of that compiler), which would drown real warnings.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(soak_options INTERFACE -Wno-restrict)
endif()

if(SOAK_SANITIZE)
  # Undefined behaviour stops the program, so that it fails its test instead of
  # printing a line that nobody reads.
  target_compile_options(soak_options INTERFACE -fsanitize=address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(soak_options INTERFACE -fsanitize=address,undefined
    -fno-sanitize-recover=undefined)
endif()

# A test program compiled as a few large translation units builds about three
# times faster than file by file: the headers, and the inline code they bring,
# are compiled once per batch rather than once per file. scripts/test.sh turns it
# on for the debug build; its release build, without it, still shows a test file
# that misses an include. In a batch, names in one file's anonymous namespace are
# seen by the next file, so two test files of one program must not define the
# same helper.
option(SOAK_UNITY_TESTS "Compile each test program in batches of its source files" OFF)
set(SOAK_UNITY_BATCH 8 CACHE STRING "Test source files per batch when SOAK_UNITY_TESTS is on")

# `benchmarks` builds every benchmark program (scripts/bench.sh runs them).
add_custom_target(benchmarks)

if(EMSCRIPTEN)
  # Header-only Debian libraries reach emscripten through a folder of links only,
  # so that the host's system headers never leak into the wasm build.
  set(SOAK_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
  file(MAKE_DIRECTORY ${SOAK_WEB_INCLUDE})
  foreach(dir glm nlohmann stb)
    if(EXISTS /usr/include/${dir} AND NOT IS_SYMLINK ${SOAK_WEB_INCLUDE}/${dir})
      file(CREATE_LINK /usr/include/${dir} ${SOAK_WEB_INCLUDE}/${dir} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(soak_options SYSTEM INTERFACE ${SOAK_WEB_INCLUDE})
  # Emscripten's C++ library has coroutines only in their experimental form,
  # which its compiler flags as deprecated on every co_await.
  target_compile_options(soak_options INTERFACE -Wno-deprecated-experimental-coroutine)
  # find_package(glm) and find_package(nlohmann_json) resolve to that folder.
  list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/web)
  # Everything, GoogleTest included, throws and catches as it does natively, with
  # the wasm's own exception instructions: emscripten's emulated exceptions call
  # out to JavaScript around every call that may throw, which made the wasm about
  # a quarter larger and every frame slower.
  # Bulk memory: copies and fills are one wasm instruction each instead of a loop (every
  # frame copies the scenery's kept vertices); every browser since 2021 runs it.
  add_compile_options(-fwasm-exceptions -mbulk-memory)
  add_link_options(-fwasm-exceptions -mbulk-memory -sALLOW_MEMORY_GROWTH=1)
  # Optimised for size: the wasm is what a player waits for on a phone, and the
  # game's frame work is small.
  set(CMAKE_CXX_FLAGS_RELEASE "${SOAK_WEB_OPT} -DNDEBUG")
  if(SOAK_WEB_LTO)
    add_compile_options(-flto)
    add_link_options(-flto)
  endif()
  # The optimiser of release links runs on node and needs Debian's acorn module,
  # however the build is started.
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()

# Precompiled headers: the standard headers, the math types and the reflection
# header (with the object model it brings) are parsed once per build instead of
# once per source file; test programs add GoogleTest. Every library shares one
# precompiled header and every test program another, each built by a small
# library of its own. scripts/test.sh turns it on for the debug build; as with
# batches, its release build, without it, still shows a source file that misses an include.
option(SOAK_PCH "Precompile the headers that nearly every source includes" OFF)
set(SOAK_PCH_HEADERS <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional>
  <stdexcept> <string> <string_view> <vector> ${PROJECT_SOURCE_DIR}/src/platform/core/MathTypes.h
  ${PROJECT_SOURCE_DIR}/src/platform/core/Reflection.h ${PROJECT_SOURCE_DIR}/src/platform/core/World.h)
if(SOAK_PCH)
  file(WRITE ${CMAKE_BINARY_DIR}/soak_pch.cpp "// Builds a precompiled header.\n")
  add_library(soak_pch_lib STATIC ${CMAKE_BINARY_DIR}/soak_pch.cpp)
  target_link_libraries(soak_pch_lib PRIVATE soak_options)
  target_precompile_headers(soak_pch_lib PRIVATE ${SOAK_PCH_HEADERS})
  # Libraries made without soak_module get it once every folder is read.
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL soak_pch_libraries)
endif()

function(soak_pch_libraries)
  foreach(name soak_game soak_app soak_cards soak_tools soak_desktop soak_web_input)
    if(TARGET ${name})
      get_target_property(type ${name} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        target_precompile_headers(${name} REUSE_FROM soak_pch_lib)
      endif()
    endif()
  endforeach()
endfunction()

# soak_module(NAME [DEPS ...]): a static library from every source in the
# current folder, linked to the shared options and to its dependencies.
function(soak_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC soak_options ${M_DEPS})
    if(SOAK_PCH)
      target_precompile_headers(${name} REUSE_FROM soak_pch_lib)
    endif()
  else()
    # Headers only (or sources not written yet): nothing to compile.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE soak_options ${M_DEPS})
  endif()
endfunction()

# soak_test(NAME DEPS ...): one GoogleTest program from every source in the
# current folder, registered with ctest test by test (natively) or as one
# program run by node (web). Both run from the source folder, so that tests
# can read the project's files by relative paths.
function(soak_test name)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A test folder whose sources are not written yet must not break the build.
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_DEPS} soak_test_main)
  if(SOAK_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${SOAK_UNITY_BATCH})
  endif()
  if(SOAK_PCH)
    target_precompile_headers(${name} REUSE_FROM soak_pch_test)
  endif()
  if(EMSCRIPTEN)
    # Tests read files through node's own file system and return gtest's exit code.
    # Their code is compiled optimised like the game's; the link skips the slow
    # whole-program passes over the wasm and the script, which only shrink them.
    target_link_options(${name} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -O1)
    # Emscripten's loader would try fetch() for the wasm file under node.
    add_test(NAME ${name} COMMAND node --no-experimental-fetch ${CMAKE_CURRENT_BINARY_DIR}/${name}.js
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# soak_bench(NAME DEPS ...): one Google Benchmark program from the current folder.
function(soak_bench name)
  cmake_parse_arguments(B "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${name}: no benchmark sources yet")
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark_main)
  add_dependencies(benchmarks ${name})
endfunction()
