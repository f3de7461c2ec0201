# The plug-in called from one Script-Fu batch in gimp-console: each result is
# compared pixel for pixel with orlo3d's render of the same picture and
# settings, blended by the selection as GIMP blends a filter's output.
include(${CMAKE_CURRENT_LIST_DIR}/gimp_common.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../support/vips_tools.cmake)

install_plugin_into_fresh_profile()

set(SAMPLE "${WORK}/sample.png")
set(RGBA "${WORK}/rgba.png")
set(GREY "${WORK}/grey.png")
run_ok("${ORLO3D}" sample "${SAMPLE}")
run_ok("${ORLO3D}" sample "${RGBA}" --channels 4)
run_ok("${ORLO3D}" sample "${GREY}" --channels 1)
# 16-bit pictures whose samples use the levels between the bytes: enlarged in 16 bits.
set(DEEP "${WORK}/deep.png")
set(DEEP_RGBA "${WORK}/deep-rgba.png")
foreach(input sample rgba)
  run_vips(colourspace "${WORK}/${input}.png" "${WORK}/${input}-16.v" rgb16)
endforeach()
run_vips(resize "${WORK}/sample-16.v" "${DEEP}" 1.37)
run_vips(resize "${WORK}/rgba-16.v" "${DEEP_RGBA}" 1.37)

# A user preset saved by orlo3d is there for GIMP by name.
run_ok("${ORLO3D}" save-preset "Woven In Orlo3d" --preset "Pinion Union" --set horizontalSpacing=17)
run_ok("${ORLO3D}" decode --preset "Dance Floor")
string(JSON HEX GET "${step_OUT}" hex)
run_ok("${ORLO3D}" decode --preset "Serrated Ray" --write "${WORK}/serrated.bin")
set(JSON_FILE "${WORK}/serrated.json")
file(WRITE "${JSON_FILE}" "${step_OUT}")
# Script-Fu reads a string literal of at most a few hundred characters, on one
# line: the JSON goes in as a string-append of short pieces.
string(REGEX REPLACE "[\n ]+" " " json_text "${step_OUT}")
set(JSON "(string-append")
string(LENGTH "${json_text}" json_length)
foreach(at RANGE 0 ${json_length} 100)
  string(SUBSTRING "${json_text}" ${at} 100 piece)
  string(REPLACE "\\" "\\\\" piece "${piece}")
  string(REPLACE "\"" "\\\"" piece "${piece}")
  string(APPEND JSON " \"${piece}\"")
endforeach()
string(APPEND JSON ")")
# One digit changed: the checksum no longer holds.
string(SUBSTRING "${HEX}" 0 127 BAD_HEX)
string(APPEND BAD_HEX "0")
if(BAD_HEX STREQUAL HEX)
  string(SUBSTRING "${HEX}" 0 127 BAD_HEX)
  string(APPEND BAD_HEX "1")
endif()

configure_file("${CMAKE_CURRENT_LIST_DIR}/script_fu_batch.scm.in" "${WORK}/batch.scm" @ONLY)
run(gimp ${GIMP_CONSOLE} -i -b "(load \"${WORK}/batch.scm\")" -b "(gimp-quit 0)")
if(NOT gimp_ERR MATCHES "batch complete" OR gimp_ERR MATCHES "refused call succeeded")
  message(FATAL_ERROR "the Script-Fu batch did not run through\n  exit ${gimp_RESULT}\n  ${gimp_OUT}${gimp_ERR}")
endif()
# Each refusal says what is wrong in one message.
foreach(reason "unknown preset 'No Such Preset'" "the settings block" "not both"
               "Orlo 3D filters RGB layers; this layer is grey")
  string(FIND "${gimp_ERR}" "${reason}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "GIMP did not report \"${reason}\":\n${gimp_ERR}")
  endif()
endforeach()
# Floating point is told of, once; 16-bit integers go as they are, without a note.
string(REGEX MATCHALL "[^\n]*filtered at 16 bits" deep_notes "${gimp_ERR}")
if(NOT deep_notes MATCHES "^[^;]*32-bit floating-point samples were filtered at 16 bits$")
  message(FATAL_ERROR "expected one note of the floating-point image filtered at 16 bits:\n${gimp_ERR}")
endif()
foreach(untouched bad-preset bad-block both)
  expect_same_pixels("${WORK}/gimp-${untouched}.png" "${SAMPLE}")
endforeach()

# orlo3d's renders of the whole picture, from a store of their own.
set(REGISTRY --registry "${WORK}/orlo3d-registry.db")
function(reference name input)
  run_ok("${ORLO3D}" render "${input}" "${WORK}/orlo3d-${name}.png" ${REGISTRY} ${ARGN})
endfunction()
reference(jalousie "${SAMPLE}" --preset "Jalousie")
reference(rgba "${RGBA}" --preset "Behind Bars")
reference(user-preset "${SAMPLE}" --preset "Pinion Union" --set horizontalSpacing=17)
reference(json "${SAMPLE}" --json "${JSON_FILE}")
reference(hex "${SAMPLE}" --hex "${HEX}")
expect_different_pixels("${WORK}/orlo3d-jalousie.png" "${WORK}/orlo3d-hex.png")

expect_same_pixels("${WORK}/gimp-preset.png" "${WORK}/orlo3d-jalousie.png")
expect_same_pixels("${WORK}/gimp-rgba.png" "${WORK}/orlo3d-rgba.png")
expect_same_pixels("${WORK}/gimp-user-preset.png" "${WORK}/orlo3d-user-preset.png")
expect_same_pixels("${WORK}/gimp-json.png" "${WORK}/orlo3d-json.png")
expect_same_pixels("${WORK}/gimp-hex.png" "${WORK}/orlo3d-hex.png")
# Deep images are filtered at 16 bits: the samples of orlo3d's 16-bit renders.
# GIMP widens 8-bit samples as orlo3d does (each byte twice).
reference(sixteen-bits "${SAMPLE}" --preset "Jalousie" --depth 16)
reference(deep "${DEEP}" --preset "Jalousie")
reference(deep-rgba "${DEEP_RGBA}" --preset "Behind Bars")
# Floating point carries the 16-bit samples there and back within rounding:
# at most 2 of 65535 apart.
foreach(case "sixteen-bits|sixteen-bits|0" "deep|deep|0" "deep-rgba|deep-rgba|0" "deep-float|deep|2")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 reference)
  list(GET case 2 tolerance)
  largest_sample_difference("${WORK}/gimp-${name}.png" "${WORK}/orlo3d-${reference}.png" "${WORK}/${name}" largest)
  if(largest GREATER tolerance)
    message(FATAL_ERROR "16-bit ${name}: GIMP's layer is up to ${largest} of 65535 from orlo3d's render")
  endif()
  run_vips(max "${WORK}/gimp-${name}.png")
  if(NOT vips_OUT GREATER 255)
    message(FATAL_ERROR "16-bit ${name}: GIMP's layer holds no 16-bit samples (largest ${vips_OUT})")
  endif()
endforeach()

# The last call's settings, "Last Used" in the shared store, serve the last values.
expect_same_pixels("${WORK}/gimp-last-values.png" "${WORK}/orlo3d-hex.png")
run_ok("${ORLO3D}" decode)
string(JSON last_used GET "${step_OUT}" hex)
if(NOT last_used STREQUAL HEX)
  message(FATAL_ERROR "\"Last Used\" in the store is ${last_used}, expected the block of the last call ${HEX}")
endif()

# Under a selection GIMP blends once: the module gets no mask. GIMP's sRGB
# curve is a close approximation, so a feathered edge may differ by one.
function(expect_blended name filtered tolerance)
  run_ok("${BLEND}" "${SAMPLE}" "${filtered}" "${WORK}/gimp-${name}-selection.png" "${WORK}/expected-${name}.png")
  expect_same_pixels("${WORK}/gimp-${name}.png" "${WORK}/expected-${name}.png" --tolerance ${tolerance})
endfunction()
expect_blended(rectangle "${WORK}/orlo3d-jalousie.png" 0)
expect_blended(feathered "${WORK}/orlo3d-jalousie.png" 1)
expect_blended(last-used "${WORK}/orlo3d-hex.png" 0)
expect_different_pixels("${WORK}/gimp-feathered.png" "${WORK}/orlo3d-jalousie.png")
expect_different_pixels("${WORK}/gimp-feathered.png" "${SAMPLE}")
