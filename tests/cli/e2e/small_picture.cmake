# A picture below 25 pixels on a side is refused by the plug-in at start; the
# host reports the refusal and writes nothing.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

orlo3d_ok(sample "${WORK}/narrow.png" --width 24 --height 1000)
orlo3d(run render "${WORK}/narrow.png" "${WORK}/narrow-out.png" --preset "Jalousie" --registry "${REGISTRY}")
if(run_RESULT EQUAL 0)
  message(FATAL_ERROR "a 24-pixel wide picture was filtered")
endif()
if(NOT run_ERR MATCHES "orlo3d: [^\n]*-128[^\n]*needs at least 25x25 pixels, the picture has 24x1000")
  message(FATAL_ERROR "expected the refusal with result -128 and the sizes, got:\n${run_ERR}")
endif()
if(EXISTS "${WORK}/narrow-out.png")
  message(FATAL_ERROR "a refused run wrote its output")
endif()
