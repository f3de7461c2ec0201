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

# 16-bit pictures: a PNG of 16-bit samples in, one out, the same samples from
# every build. The inputs are enlarged in 16 bits, so that their samples use
# the levels between the bytes.
include(${CMAKE_CURRENT_LIST_DIR}/../../support/vips_tools.cmake)
foreach(input sample rgba)
  run_vips(colourspace "${WORK}/${input}.png" "${WORK}/${input}-16.v" rgb16)
  run_vips(resize "${WORK}/${input}-16.v" "${WORK}/${input}-deep.png" 1.37)
endforeach()
set(deep_cases "Jalousie|sample-deep.png|" "Dance Floor|rgba-deep.png|--mask|${WORK}/mask-deep.png"
               "Behind Bars|sample-deep.png|--set|rotate=63|--set|perspective=45")
run_vips(resize "${WORK}/mask.png" "${WORK}/mask-deep.png" 1.37)
set(n 0)
foreach(case IN LISTS deep_cases)
  string(REPLACE "|" ";" case "${case}")
  list(POP_FRONT case preset input)
  math(EXPR n "${n} + 1")
  orlo3d_ok(render "${WORK}/${input}" "${WORK}/windows-deep-${n}.png" --preset "${preset}" ${case})
  native(linux render "${WORK}/${input}" "${WORK}/linux-deep-${n}.png" --preset "${preset}" --registry "${REGISTRY}"
         ${case})
  run_vips(relational "${WORK}/windows-deep-${n}.png" "${WORK}/linux-deep-${n}.png" "${WORK}/equal-${n}.v" equal)
  run_vips(min "${WORK}/equal-${n}.v")
  string(STRIP "${vips_OUT}" least)
  if(NOT least EQUAL 255)
    message(FATAL_ERROR "16-bit ${preset}: the Windows and the Linux module differ")
  endif()
  run_vips(max "${WORK}/windows-deep-${n}.png")
  string(STRIP "${vips_OUT}" largest)
  if(NOT largest GREATER 255)
    message(FATAL_ERROR "16-bit ${preset}: orlo3d.exe wrote no 16-bit samples (largest ${largest})")
  endif()
  # And at 8 bits, reduced once at the end by each.
  orlo3d_ok(render "${WORK}/${input}" "${WORK}/windows-deep8-${n}.png" --preset "${preset}" --depth 8 --quiet ${case})
  native(linux render "${WORK}/${input}" "${WORK}/linux-deep8-${n}.png" --preset "${preset}" --registry "${REGISTRY}"
         --depth 8 --quiet ${case})
  expect_same_pixels("${WORK}/windows-deep8-${n}.png" "${WORK}/linux-deep8-${n}.png")
endforeach()
