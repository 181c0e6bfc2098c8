# Cross-builds for 32-bit Windows with mingw-w64 (Debian: g++-mingw-w64-i686,
# mingw-w64-tools).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(GNX_MINGW_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
