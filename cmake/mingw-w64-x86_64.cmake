# Cross-compiling for 64-bit Windows with MinGW-w64 (posix thread model) from Linux.
# Pass the folders of Qt and hidapi built for Windows in CMAKE_PREFIX_PATH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KORVEL_MINGW_PREFIX x86_64-w64-mingw32)

find_program(CMAKE_C_COMPILER NAMES ${KORVEL_MINGW_PREFIX}-gcc-posix ${KORVEL_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${KORVEL_MINGW_PREFIX}-g++-posix ${KORVEL_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${KORVEL_MINGW_PREFIX}-windres REQUIRED)

# The prefixes of Qt and hidapi count as roots too, so that only Windows builds are found.
set(CMAKE_FIND_ROOT_PATH /usr/${KORVEL_MINGW_PREFIX} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
