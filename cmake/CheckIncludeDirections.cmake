# Fails when a source includes what the direction of the dependencies
# forbids: every `#include "..."` line of the folders below SOURCE_DIR is
# checked against the rules, and each include that breaks one is printed as
#   include direction: FILE:LINE includes "PATH" (RULE)
# The layers, lowest first: value; hart; device; the component (host, common,
# then server, variables, commands, structure, menus, methods); refhost; net;
# link and serve; session; views; frontends/ui; frontends/cli. com/ stands on
# the component alone, bench/ on everything but the command line. tests/ may
# include anything.
# Run as a script: cmake -DSOURCE_DIR=<dir> -P CheckIncludeDirections.cmake

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckIncludeDirections: SOURCE_DIR is not set")
endif()

# One rule a row: the folders it covers, then ONLY (an include must lie in one
# of these folders) or NOT (an include must lie in none of them). A folder is
# a path below SOURCE_DIR; an include lies in it when it starts with it.
set(component "host common server variables commands structure menus methods")
set(host_side "session link net serve refhost ${component} device hart value")
set(GNX_INCLUDE_RULES
    "value|ONLY|value"
    "hart|ONLY|hart value"
    "device|ONLY|device hart value"
    "host|ONLY|host value"
    "common|ONLY|common host value"
    "server variables commands structure menus methods|ONLY|${component} value"
    "menus|NOT|variables"
    "refhost|ONLY|refhost ${component} hart value"
    "net|ONLY|net hart value"
    "link|ONLY|link net device hart value"
    "serve|ONLY|serve net device hart value"
    "session|ONLY|${host_side}"
    "views|ONLY|views ${host_side}"
    "frontends/ui|ONLY|frontends/ui views ${host_side}"
    "frontends/cli|ONLY|frontends/cli frontends/ui views ${host_side}"
    "com|ONLY|com ${component} value"
    "bench|ONLY|bench frontends/ui views ${host_side}")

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
        # A name without a folder is beside the source or generated into the
        # build (the COM server's headers from its IDL).
        if(NOT path MATCHES "/")
          continue()
        endif()
        set(hit -1)
        foreach(target IN LISTS targets)
          string(FIND "${path}" "${target}/" at)
          if(at EQUAL 0)
            set(hit 0)
          endif()
        endforeach()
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
