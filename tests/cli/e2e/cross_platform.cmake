# The Windows module under Wine and the Linux module put out the same pixels,
# for every built-in preset, with alpha and with a selection, and turned and
# tilted, which brings each C library's sine and cosine in.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

function(native prefix)
  execute_process(COMMAND "${NATIVE_ORLO3D}" ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "native orlo3d ${ARGN}\n  exit ${result}: ${err}")
  endif()
  set(${prefix}_OUT "${out}" PARENT_SCOPE)
endfunction()

native(list presets --registry "${REGISTRY}")
string(REPLACE "\r" "" presets "${list_OUT}")
string(STRIP "${presets}" presets)
string(REPLACE "\n" ";" presets "${presets}")
orlo3d_ok(sample "${WORK}/rgba.png" --channels 4)
orlo3d_ok(sample "${WORK}/mask.png" --channels 1)

set(cases)
foreach(preset IN LISTS presets)
  list(APPEND cases "${preset}|sample.png|")
endforeach()
list(APPEND cases "Herring Bonus|rgba.png|" "Pinion Union|sample.png|--mask|${WORK}/mask.png"
                  "Tesselation|rgba.png|--mask|${WORK}/mask.png"
                  "Behind Bars|sample.png|--set|rotate=63|--set|perspective=45"
                  "Serrated Ray|rgba.png|--set|rotate=12|--set|perspective=100")
set(n 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(POP_FRONT case preset input)
  math(EXPR n "${n} + 1")
  orlo3d_ok(render "${WORK}/${input}" "${WORK}/windows-${n}.png" --preset "${preset}" ${case}
            --record "${WORK}/windows-${n}.block")
  native(linux render "${WORK}/${input}" "${WORK}/linux-${n}.png" --preset "${preset}" --registry "${REGISTRY}" ${case}
         --record "${WORK}/linux-${n}.block")
  expect_same_pixels("${WORK}/windows-${n}.png" "${WORK}/linux-${n}.png")
  # The block handed back to the host is a stored format: the same bytes from every module.
  expect_same("${WORK}/windows-${n}.block" "${WORK}/linux-${n}.block")
endforeach()
