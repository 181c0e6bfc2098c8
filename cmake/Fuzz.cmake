# The libFuzzer target gnx_fuzz and its bounded ctest run fuzz_short.
#
# The project's compiler may be g++, which has no libFuzzer: the target is
# built by a custom command that calls clang++ directly. GNX_FUZZ_SOURCES lists
# the sources linked into it besides tests/fuzz/*.cpp (paths relative to the
# source directory or absolute); later parts append to it before this file is
# included. Without a clang++ that links -fsanitize=fuzzer the ctest reports
# itself skipped.

list(APPEND GNX_FUZZ_SOURCES hart/frame.cpp hart/values.cpp)

find_program(GNX_FUZZ_CLANGXX NAMES clang++ clang++-14)

set(GNX_FUZZ_FLAGS -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined
                   -fno-sanitize-recover=undefined)

set(GNX_FUZZ_AVAILABLE OFF)
if(GNX_FUZZ_CLANGXX)
  set(probe_dir ${CMAKE_BINARY_DIR}/fuzz_probe)
  file(WRITE ${probe_dir}/probe.cpp
       "#include <cstddef>\n#include <cstdint>\n"
       "extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
  execute_process(COMMAND ${GNX_FUZZ_CLANGXX} ${GNX_FUZZ_FLAGS} probe.cpp -o probe
                  WORKING_DIRECTORY ${probe_dir}
                  RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
  if(probe_result EQUAL 0)
    set(GNX_FUZZ_AVAILABLE ON)
  endif()
endif()

if(GNX_FUZZ_AVAILABLE)
  message(STATUS "Fuzz target: ${GNX_FUZZ_CLANGXX} with libFuzzer")
  file(GLOB fuzz_main_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*.cpp)
  set(fuzz_sources ${fuzz_main_sources})
  set(fuzz_depends ${fuzz_main_sources})
  foreach(source IN LISTS GNX_FUZZ_SOURCES)
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_SOURCE_DIR})
    list(APPEND fuzz_sources ${path})
    get_filename_component(dir ${path} DIRECTORY)
    list(APPEND fuzz_dirs ${dir})
  endforeach()
  # The headers beside every source, so a changed header rebuilds the target.
  list(APPEND fuzz_dirs ${CMAKE_SOURCE_DIR}/tests/fuzz)
  list(REMOVE_DUPLICATES fuzz_dirs)
  foreach(dir IN LISTS fuzz_dirs)
    file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
    list(APPEND fuzz_depends ${headers})
  endforeach()
  list(APPEND fuzz_depends ${fuzz_sources})
  list(REMOVE_DUPLICATES fuzz_depends)

  set(GNX_FUZZ_EXE ${CMAKE_BINARY_DIR}/fuzz/gnx_fuzz)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_custom_command(OUTPUT ${GNX_FUZZ_EXE}
                     COMMAND ${GNX_FUZZ_CLANGXX} ${GNX_FUZZ_FLAGS} -I${CMAKE_SOURCE_DIR}
                             ${fuzz_sources} -o ${GNX_FUZZ_EXE}
                     DEPENDS ${fuzz_depends}
                     COMMENT "Building the fuzz target gnx_fuzz with clang++"
                     VERBATIM)
  add_custom_target(gnx_fuzz ALL DEPENDS ${GNX_FUZZ_EXE})

  # Bounded and repeatable: a fixed seed over the seed corpus. New inputs go to
  # a scratch directory that each run starts empty, so the source tree is
  # never written and every run starts from the same inputs; crash inputs go
  # to fuzz_artifacts/.
  set(scratch ${CMAKE_BINARY_DIR}/fuzz_scratch)
  set(artifacts ${CMAKE_BINARY_DIR}/fuzz_artifacts/)
  add_test(NAME fuzz_short
           COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1\" \"$2\" && shift 2 && exec \"$@\""
                   fuzz_short ${scratch} ${artifacts}
                   ${GNX_FUZZ_EXE} -seed=1 -runs=200000 -max_total_time=20 -max_len=512
                   -error_exitcode=1 -timeout_exitcode=1 -artifact_prefix=${artifacts}
                   ${scratch} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(fuzz_short PROPERTIES TIMEOUT 120)
else()
  message(STATUS "Fuzz target: no clang++ with libFuzzer; fuzz_short will be skipped")
  add_test(NAME fuzz_short
           COMMAND sh -c "echo 'skipped: no clang++ that links -fsanitize=fuzzer'; exit 77")
  set_tests_properties(fuzz_short PROPERTIES SKIP_RETURN_CODE 77)
endif()
