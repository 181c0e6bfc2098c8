# Fails when a source includes what the direction of the dependencies forbids
# (tools -> refhost, device -> hart; refhost -> component): every
# `#include "..."` line of the folders below SOURCE_DIR is checked against the
# rules, and each include that breaks one is printed as
#   include direction: FILE:LINE includes "PATH" (RULE)
# Run as a script: cmake -DSOURCE_DIR=<dir> -P CheckIncludeDirections.cmake

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckIncludeDirections: SOURCE_DIR is not set")
endif()

# One rule a row: the folders it covers, then ONLY (an include must lie in one
# of these folders) or NOT (an include must lie in none of them).
set(GNX_INCLUDE_RULES
    "hart|ONLY|hart"
    "device|ONLY|device hart"
    "server common host variables commands structure menus methods|NOT|refhost device hart tools"
    "menus|NOT|variables"
    "common|ONLY|common host"
    "host|ONLY|host")

set(violations 0)
foreach(rule IN LISTS GNX_INCLUDE_RULES)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folders)
  list(GET parts 1 mode)
  list(GET parts 2 targets)
  string(REPLACE " " ";" folders "${folders}")
  string(REPLACE " " ";" targets "${targets}")
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE sources LIST_DIRECTORIES false
         "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.hpp"
         "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.cc")
    foreach(source IN LISTS sources)
      # One list element a line: what would split or join list elements
      # (semicolons, brackets) is blanked first; include paths keep none.
      file(READ "${source}" content)
      string(REGEX REPLACE "[][;]" " " content "${content}")
      string(REPLACE "\n" ";" lines "${content}")
      set(number 0)
      foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
          continue()
        endif()
        set(path "${CMAKE_MATCH_1}")
        string(REGEX MATCH "^[^/]*/" top "${path}")
        string(REGEX REPLACE "/$" "" top "${top}")
        list(FIND targets "${top}" hit)
        if(mode STREQUAL "ONLY")
          set(broken FALSE)
          if(hit EQUAL -1)
            set(broken TRUE)
          endif()
          set(says "${folder}/ includes only ${targets}/")
        else()
          set(broken FALSE)
          if(NOT hit EQUAL -1)
            set(broken TRUE)
          endif()
          set(says "${folder}/ never includes ${targets}/")
        endif()
        if(broken)
          file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
          string(REPLACE ";" "/, " says "${says}")
          message("include direction: ${shown}:${number} includes \"${path}\" (${says})")
          math(EXPR violations "${violations} + 1")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) against the direction of the dependencies")
endif()
message("include directions hold")
