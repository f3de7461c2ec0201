# RGBA pictures come back with their alpha, grey ones as RGB; a selection
# changes the result; a run without a terminal prints no progress.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

orlo3d_ok(sample "${WORK}/rgba.png" --channels 4)
orlo3d_ok(sample "${WORK}/grey.png" --channels 1)
orlo3d_ok(sample "${WORK}/grey-alpha.png" --channels 2)
orlo3d_ok(sample "${WORK}/mask.png" --channels 1)

set(kinds "rgba.png|6" "grey.png|2" "grey-alpha.png|6")
foreach(kind IN LISTS kinds)
  string(REPLACE "|" ";" kind "${kind}")
  list(GET kind 0 input)
  list(GET kind 1 expected_type)
  orlo3d_ok(render "${WORK}/${input}" "${WORK}/out-${input}" --preset "Jalousie" --registry "${REGISTRY}")
  png_colour_type("${WORK}/out-${input}" type)
  if(NOT type EQUAL expected_type)
    message(FATAL_ERROR "${input}: PNG colour type ${type}, expected ${expected_type}")
  endif()
endforeach()

render("${WORK}/whole.png" --preset "Jalousie")
render("${WORK}/masked.png" --preset "Jalousie" --mask "${WORK}/mask.png")
expect_different("${WORK}/whole.png" "${WORK}/masked.png")
orlo3d_ok(render "${WORK}/rgba.png" "${WORK}/rgba-masked.png" --preset "Jalousie" --mask "${WORK}/mask.png"
          --registry "${REGISTRY}")
expect_different("${WORK}/out-rgba.png" "${WORK}/rgba-masked.png")

# The smallest picture the plug-in accepts.
orlo3d_ok(sample "${WORK}/smallest.png" --width 25 --height 25)
orlo3d_ok(render "${WORK}/smallest.png" "${WORK}/smallest-out.png" --preset "Jalousie" --registry "${REGISTRY}")
