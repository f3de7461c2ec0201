# Cross build of the 64-bit Windows module, for the 64-bit hosts most users run
# today, with the distribution's mingw-w64. Same sources, same resources but the
# PiPL's code property.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(ORLO_MINGW_PREFIX x86_64-w64-mingw32)

# GoogleTest and Google Benchmark need std::mutex, which only the posix thread
# model of this mingw-w64 has; linked statically, it adds no DLL to the module.
set(ORLO_MINGW_THREADS "posix" CACHE STRING "mingw-w64 thread model: win32 or posix")
set(CMAKE_C_COMPILER ${ORLO_MINGW_PREFIX}-gcc-${ORLO_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${ORLO_MINGW_PREFIX}-g++-${ORLO_MINGW_THREADS})
set(CMAKE_RC_COMPILER ${ORLO_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ORLO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests and tools of this build run under 64-bit Wine, in a prefix of the build's own.
set(CMAKE_CROSSCOMPILING_EMULATOR env ORLO_WINE=/usr/lib/wine/wine64 ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
