# The libFuzzer targets and their bounded ctest runs.
#
# The project's compiler may be g++, which has no libFuzzer: the targets are
# built by custom commands that call clang++ directly. GNX_FUZZ_SOURCES lists
# the sources of the code under test (paths relative to the source directory
# or absolute); later parts set it before this file is included. Each source
# becomes one object (rebuilt when it or a header it includes changes), the
# objects one archive, and every target links its entry sources against it.
# Without a clang++ that links -fsanitize=fuzzer every fuzz ctest reports
# itself skipped.

find_program(GNX_FUZZ_CLANGXX NAMES clang++ clang++-14)
find_program(GNX_FUZZ_AR NAMES llvm-ar llvm-ar-14 ar)

set(GNX_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined)
set(GNX_FUZZ_FLAGS -std=c++20 -O1 -g ${GNX_FUZZ_SANITIZERS})

set(GNX_FUZZ_AVAILABLE OFF)
if(GNX_FUZZ_CLANGXX AND GNX_FUZZ_AR)
  set(probe_dir ${CMAKE_BINARY_DIR}/fuzz_probe)
  file(WRITE ${probe_dir}/probe.cpp
       "#include <cstddef>\n#include <cstdint>\n"
       "extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
  execute_process(COMMAND ${GNX_FUZZ_CLANGXX} ${GNX_FUZZ_FLAGS} -fsanitize=fuzzer probe.cpp
                          -o probe
                  WORKING_DIRECTORY ${probe_dir}
                  RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
  if(probe_result EQUAL 0)
    set(GNX_FUZZ_AVAILABLE ON)
  endif()
endif()

# Compiles `source` with the fuzz flags; the object's path goes to `out_var`.
function(gnx_fuzz_object source out_var)
  get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_SOURCE_DIR})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${path})
  string(REGEX REPLACE "[^A-Za-z0-9_]" "_" stem ${rel})
  set(object ${CMAKE_BINARY_DIR}/fuzz/obj/${stem}.o)
  add_custom_command(OUTPUT ${object}
                     COMMAND ${GNX_FUZZ_CLANGXX} ${GNX_FUZZ_FLAGS} -fsanitize=fuzzer-no-link
                             -I${CMAKE_SOURCE_DIR} -MD -MF ${object}.d -c ${path} -o ${object}
                     DEPENDS ${path}
                     DEPFILE ${object}.d
                     COMMENT "Fuzz build: ${rel}"
                     VERBATIM)
  set(${out_var} ${object} PARENT_SCOPE)
endfunction()

# A fuzz target: NAME, its ENTRY sources (LLVMFuzzerTestOneInput and what
# only it uses), its seed CORPUS directory, a DICT file, the bounds of the
# suite's run (RUNS, SECONDS, MAX_LEN) and, for a target whose oracle finds
# faults not yet fixed, PENDING with the reason: its run then reports itself
# skipped with that reason when it fails, and passes when it passes.
function(gnx_fuzz_target)
  cmake_parse_arguments(F "" "NAME;CORPUS;DICT;RUNS;SECONDS;MAX_LEN;PENDING" "ENTRY" ${ARGN})
  set(test_name fuzz_short_${F_NAME})
  if(F_NAME STREQUAL "gnx_fuzz")
    set(test_name fuzz_short)
  endif()
  if(NOT GNX_FUZZ_AVAILABLE)
    add_test(NAME ${test_name}
             COMMAND sh -c "echo 'skipped: no clang++ that links -fsanitize=fuzzer'; exit 77")
    set_tests_properties(${test_name} PROPERTIES SKIP_RETURN_CODE 77)
    return()
  endif()
  set(objects)
  foreach(source IN LISTS F_ENTRY)
    gnx_fuzz_object(${source} object)
    list(APPEND objects ${object})
  endforeach()
  set(exe ${CMAKE_BINARY_DIR}/fuzz/${F_NAME})
  add_custom_command(OUTPUT ${exe}
                     COMMAND ${GNX_FUZZ_CLANGXX} ${GNX_FUZZ_FLAGS} -fsanitize=fuzzer ${objects}
                             ${GNX_FUZZ_LIBRARY} -o ${exe}
                     DEPENDS ${objects} ${GNX_FUZZ_LIBRARY}
                     COMMENT "Linking the fuzz target ${F_NAME}"
                     VERBATIM)
  add_custom_target(${F_NAME} ALL DEPENDS ${exe})

  # Bounded and repeatable: a fixed seed over the seed corpus. New inputs go
  # to a scratch directory that each run starts empty, so the source tree is
  # never written and every run starts from the same inputs; crash inputs go
  # to fuzz_artifacts/<target>-.
  set(scratch ${CMAKE_BINARY_DIR}/fuzz_scratch/${F_NAME})
  set(artifacts ${CMAKE_BINARY_DIR}/fuzz_artifacts/)
  set(options -seed=1 -runs=${F_RUNS} -max_total_time=${F_SECONDS} -max_len=${F_MAX_LEN}
              -error_exitcode=1 -timeout_exitcode=1 -artifact_prefix=${artifacts}${F_NAME}-)
  if(F_DICT)
    list(APPEND options -dict=${CMAKE_SOURCE_DIR}/${F_DICT})
  endif()
  set(pending "")
  if(F_PENDING)
    set(pending "${F_PENDING}")
  endif()
  add_test(NAME ${test_name}
           COMMAND sh ${CMAKE_SOURCE_DIR}/tests/fuzz/run_short.sh ${scratch} ${artifacts}
                   "${pending}" ${exe} ${options} ${scratch} ${CMAKE_SOURCE_DIR}/${F_CORPUS}
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  # Room for the seed corpus, whose inputs run to the end before the clock is read.
  math(EXPR timeout "${F_SECONDS} * 4 + 120")
  set_tests_properties(${test_name} PROPERTIES TIMEOUT ${timeout} SKIP_RETURN_CODE 77)
endfunction()

# What the host-side targets share: the reset host, the fault wire, the
# session oracle.
list(APPEND GNX_FUZZ_SOURCES tests/fuzz/host/fuzz_host.cpp tests/fuzz/host/fault_wire.cpp
     tests/fuzz/host/session_oracle.cpp)

if(GNX_FUZZ_AVAILABLE)
  message(STATUS "Fuzz targets: ${GNX_FUZZ_CLANGXX} with libFuzzer")
  set(fuzz_objects)
  foreach(source IN LISTS GNX_FUZZ_SOURCES)
    gnx_fuzz_object(${source} object)
    list(APPEND fuzz_objects ${object})
  endforeach()
  set(GNX_FUZZ_LIBRARY ${CMAKE_BINARY_DIR}/fuzz/libgnx_fuzz.a)
  add_custom_command(OUTPUT ${GNX_FUZZ_LIBRARY}
                     COMMAND ${CMAKE_COMMAND} -E rm -f ${GNX_FUZZ_LIBRARY}
                     COMMAND ${GNX_FUZZ_AR} qcs ${GNX_FUZZ_LIBRARY} ${fuzz_objects}
                     DEPENDS ${fuzz_objects}
                     COMMENT "Archiving the code under fuzzing"
                     VERBATIM)
else()
  message(STATUS "Fuzz targets: no clang++ with libFuzzer; the fuzz_short tests will be skipped")
endif()

# Frames and value codings, and the transmitter's command handler.
gnx_fuzz_target(NAME gnx_fuzz CORPUS tests/fuzz/corpus RUNS 200000 SECONDS 20 MAX_LEN 512
                ENTRY tests/fuzz/fuzz_main.cpp tests/fuzz/wire_fuzz_body.cpp
                      tests/fuzz/device_fuzz_body.cpp)

# The transmitter's frame handler, with mostly well-formed, addressed frames.
gnx_fuzz_target(NAME gnx_fuzz_frames CORPUS tests/fuzz/seeds/frames DICT tests/fuzz/frames.dict
                RUNS 200000 SECONDS 15 MAX_LEN 300 ENTRY tests/fuzz/frames_fuzz.cpp)

# The host side: the component's routing by name, replies into variables,
# method runs with their send reactions, whole sessions with faults.
gnx_fuzz_target(NAME gnx_fuzz_names CORPUS tests/fuzz/seeds/names RUNS 50000 SECONDS 10
                MAX_LEN 64 ENTRY tests/fuzz/host/names_fuzz.cpp)
gnx_fuzz_target(NAME gnx_fuzz_replies CORPUS tests/fuzz/seeds/replies RUNS 50000 SECONDS 10
                MAX_LEN 512 ENTRY tests/fuzz/host/replies_fuzz.cpp)
gnx_fuzz_target(NAME gnx_fuzz_methods CORPUS tests/fuzz/seeds/methods RUNS 20000 SECONDS 15
                MAX_LEN 256 ENTRY tests/fuzz/host/methods_fuzz.cpp)
gnx_fuzz_target(NAME gnx_fuzz_sessions CORPUS tests/fuzz/seeds/sessions RUNS 5000 SECONDS 25
                MAX_LEN 512 ENTRY tests/fuzz/host/sessions_fuzz.cpp)

# The HART-IP server's decoding and dispatch: streams and datagrams.
gnx_fuzz_target(NAME gnx_fuzz_hart_ip CORPUS tests/fuzz/seeds/hart_ip RUNS 100000 SECONDS 15
                MAX_LEN 600 ENTRY tests/fuzz/hart_ip_fuzz.cpp tools/hart_ip_dispatch.cpp)

# The readers of ddhost's files: data sets and device-state files, as any
# bytes.
gnx_fuzz_target(NAME gnx_fuzz_data_set CORPUS tests/fuzz/seeds/data_set DICT tests/fuzz/json.dict
                RUNS 20000 SECONDS 15 MAX_LEN 16384 ENTRY tests/fuzz/data_set_fuzz.cpp)
gnx_fuzz_target(NAME gnx_fuzz_device_state CORPUS tests/fuzz/seeds/device_state
                DICT tests/fuzz/json.dict RUNS 20000 SECONDS 15 MAX_LEN 32768
                ENTRY tests/fuzz/device_state_fuzz.cpp)
