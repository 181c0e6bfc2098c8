# What the mingw-w64 cross-builds share; included by the toolchain file of
# each architecture after it has set GNX_MINGW_PREFIX and
# CMAKE_SYSTEM_PROCESSOR. The -posix compilers: only they have std::mutex and
# std::thread in GCC 12.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${GNX_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GNX_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${GNX_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${GNX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
