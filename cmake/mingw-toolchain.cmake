# What both mingw-w64 cross builds share; the toolchain file of each width sets
# ORLO_MINGW_PREFIX and CMAKE_SYSTEM_PROCESSOR, then includes this.
set(CMAKE_SYSTEM_NAME Windows)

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
