# The libFuzzer targets and their bounded ctest runs.
#
# They are built in the sanitizer build when its compiler is clang++: that
# build compiles every library once with the sanitizers and libFuzzer's
# coverage instrumentation (-fsanitize=fuzzer-no-link, set by the top-level
# CMakeLists.txt), and each target links its entry sources against those
# libraries with libFuzzer's main. Elsewhere every fuzz ctest reports itself
# skipped with the reason.

set(GNX_FUZZ_AVAILABLE OFF)
if(GNX_FUZZ_INSTRUMENTED)
  set(GNX_FUZZ_AVAILABLE ON)
  message(STATUS "Fuzz targets: built with ${CMAKE_CXX_COMPILER} and libFuzzer")
else()
  message(STATUS "Fuzz targets: this build has no libFuzzer (they are built by the sanitize "
                 "preset with clang++); the fuzz_short tests will be skipped")
endif()

# What the host-side targets share: the reset host, the fault wire, the
# session oracle.
if(GNX_FUZZ_AVAILABLE)
  add_library(gnx_fuzz_host STATIC tests/fuzz/host/fuzz_host.cpp tests/fuzz/host/fault_wire.cpp
                                   tests/fuzz/host/session_oracle.cpp)
  target_link_libraries(gnx_fuzz_host PUBLIC gnx_session)
  target_compile_options(gnx_fuzz_host PRIVATE ${GNX_WARNINGS} ${GNX_FUZZ_FLAGS})
endif()

# A fuzz target: NAME, its ENTRY sources (LLVMFuzzerTestOneInput and what
# only it uses), the LIBS it tests, its seed CORPUS directory, a DICT file,
# the bounds of the suite's run (RUNS, SECONDS, MAX_LEN) and, for a target
# whose oracle finds faults not yet fixed, PENDING with the reason: its run
# then reports itself skipped with that reason when it fails, and passes when
# it passes.
function(gnx_fuzz_target)
  cmake_parse_arguments(F "" "NAME;CORPUS;DICT;RUNS;SECONDS;MAX_LEN;PENDING" "ENTRY;LIBS" ${ARGN})
  set(test_name fuzz_short_${F_NAME})
  if(F_NAME STREQUAL "gnx_fuzz")
    set(test_name fuzz_short)
  endif()
  if(NOT GNX_FUZZ_AVAILABLE)
    add_test(NAME ${test_name}
             COMMAND sh -c "echo 'skipped: built only by the sanitize preset with clang++'; exit 77")
    set_tests_properties(${test_name} PROPERTIES SKIP_RETURN_CODE 77)
    return()
  endif()
  add_executable(${F_NAME} ${F_ENTRY})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  target_compile_options(${F_NAME} PRIVATE ${GNX_WARNINGS} ${GNX_FUZZ_FLAGS})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz
                                             UNITY_BUILD OFF)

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
                   "${pending}" $<TARGET_FILE:${F_NAME}> ${options} ${scratch}
                   ${CMAKE_SOURCE_DIR}/${F_CORPUS}
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  # Room for the seed corpus, whose inputs run to the end before the clock is read.
  math(EXPR timeout "${F_SECONDS} * 4 + 120")
  set_tests_properties(${test_name} PROPERTIES TIMEOUT ${timeout} SKIP_RETURN_CODE 77)
endfunction()

# Frames and value codings, and the transmitter's command handler.
gnx_fuzz_target(NAME gnx_fuzz CORPUS tests/fuzz/corpus RUNS 200000 SECONDS 20 MAX_LEN 512
                ENTRY tests/fuzz/fuzz_main.cpp tests/fuzz/wire_fuzz_body.cpp
                      tests/fuzz/device_fuzz_body.cpp
                LIBS gnx_device)

# The transmitter's frame handler, with mostly well-formed, addressed frames.
gnx_fuzz_target(NAME gnx_fuzz_frames CORPUS tests/fuzz/seeds/frames DICT tests/fuzz/frames.dict
                RUNS 200000 SECONDS 15 MAX_LEN 300 ENTRY tests/fuzz/frames_fuzz.cpp
                LIBS gnx_device)

# The host side: the component's routing by name, replies into variables,
# method runs with their send reactions, whole sessions with faults.
gnx_fuzz_target(NAME gnx_fuzz_names CORPUS tests/fuzz/seeds/names RUNS 50000 SECONDS 10
                MAX_LEN 64 ENTRY tests/fuzz/host/names_fuzz.cpp LIBS gnx_fuzz_host)
gnx_fuzz_target(NAME gnx_fuzz_replies CORPUS tests/fuzz/seeds/replies RUNS 50000 SECONDS 10
                MAX_LEN 512 ENTRY tests/fuzz/host/replies_fuzz.cpp LIBS gnx_fuzz_host)
gnx_fuzz_target(NAME gnx_fuzz_methods CORPUS tests/fuzz/seeds/methods RUNS 20000 SECONDS 15
                MAX_LEN 256 ENTRY tests/fuzz/host/methods_fuzz.cpp LIBS gnx_fuzz_host)
gnx_fuzz_target(NAME gnx_fuzz_sessions CORPUS tests/fuzz/seeds/sessions RUNS 5000 SECONDS 25
                MAX_LEN 512 ENTRY tests/fuzz/host/sessions_fuzz.cpp LIBS gnx_fuzz_host)

# The HART-IP server's decoding and dispatch: streams and datagrams.
gnx_fuzz_target(NAME gnx_fuzz_hart_ip CORPUS tests/fuzz/seeds/hart_ip RUNS 100000 SECONDS 15
                MAX_LEN 600 ENTRY tests/fuzz/hart_ip_fuzz.cpp LIBS gnx_serve)

# The readers of ddhost's files: data sets and device-state files, as any
# bytes.
gnx_fuzz_target(NAME gnx_fuzz_data_set CORPUS tests/fuzz/seeds/data_set DICT tests/fuzz/json.dict
                RUNS 20000 SECONDS 15 MAX_LEN 16384 ENTRY tests/fuzz/data_set_fuzz.cpp
                LIBS gnx_fuzz_host)
gnx_fuzz_target(NAME gnx_fuzz_device_state CORPUS tests/fuzz/seeds/device_state
                DICT tests/fuzz/json.dict RUNS 20000 SECONDS 15 MAX_LEN 32768
                ENTRY tests/fuzz/device_state_fuzz.cpp LIBS gnx_fuzz_host)
