# Cross-builds for 32-bit Windows with mingw-w64 (Debian: g++-mingw-w64-i686,
# mingw-w64-tools). The -posix compilers: only they have std::mutex and
# std::thread in GCC 12.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(GNX_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${GNX_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GNX_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${GNX_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${GNX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
