# The sample generator makes the committed sample picture, bit for bit.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

expect_same_pixels("${WORK}/sample.png" "${DATA}/sample.png")
orlo3d(cmp compare "${WORK}/sample.png" "${DATA}/sample.png")
if(NOT cmp_OUT MATCHES "^0 of 76800 pixels differ")
  message(FATAL_ERROR "compare printed: ${cmp_OUT}")
endif()

orlo3d_ok(sample "${WORK}/other.png" --width 320 --height 240 --channels 4)
# The RGBA sample differs only in its alpha, which falls to about 64 in the corners.
orlo3d(cmp compare "${WORK}/sample.png" "${WORK}/other.png" --tolerance 100)
if(NOT cmp_RESULT EQUAL 1)
  message(FATAL_ERROR "an alpha near 64 against 255 passed a tolerance of 100: ${cmp_OUT}")
endif()
orlo3d(cmp compare "${WORK}/sample.png" "${WORK}/other.png" --tolerance 200)
if(NOT cmp_RESULT EQUAL 0)
  message(FATAL_ERROR "every difference is within 200: ${cmp_OUT}")
endif()
