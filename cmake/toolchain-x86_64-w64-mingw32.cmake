# Cross build of the 64-bit Windows module, for the 64-bit hosts most users run
# today, with the distribution's mingw-w64. Same sources, same resources but the
# PiPL's code property.
set(ORLO_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)

# Tests and tools of this build run under 64-bit Wine (Debian keeps its loader
# out of PATH), in a prefix of the build's own.
set(CMAKE_CROSSCOMPILING_EMULATOR env ORLO_WINE=/usr/lib/wine/wine64 ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
