# The tests of a GoogleTest program as ctest tests, one per test suite
# (named <prefix>/<Suite>, the prefix the program's layer; run as
# `<program> --gtest_filter=<Suite>.*`):
# each suite in one process rather than each test, which spares the start of
# a large (and, with the sanitizers, slow to start) program hundreds of
# times. The suites are listed from the program after each build, as
# GoogleTest's own discovery does, by cmake/TestSuitesList.cmake. A suite
# whose tests passed but one was skipped exits with 77 (tests/support/test_main.cpp):
# ctest reports it as skipped.
# gnx_test_suites(TARGET PREFIX)
function(gnx_test_suites target prefix)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}>
                             -DPREFIX=${prefix} -DOUT=${list_file}
                             -DWORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}
                             -P ${CMAKE_SOURCE_DIR}/cmake/TestSuitesList.cmake
                     BYPRODUCTS ${list_file} VERBATIM)
  file(WRITE ${include_file}
       "if(EXISTS [[${list_file}]])\n"
       "  include([[${list_file}]])\n"
       "else()\n"
       "  add_test([[${target}_NOT_BUILT]] [[${target}_NOT_BUILT]])\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
