# On Windows the plug-in keeps "Last Used" in the system registry: after a
# successful run the value holds the settings the run recorded, and the next
# run without settings options renders them again.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

foreach(preset "Dance Floor" "Serrated Ray")
  string(REPLACE " " "_" name "${preset}")
  render("${WORK}/${name}.png" --preset "${preset}" --record "${WORK}/${name}.bin")
  wine_last_used_hex(stored)
  if(stored STREQUAL "none")
    message(FATAL_ERROR "no \"Last Used\" value under HKLM or HKCU\\Software\\Caskmoor\\Orlo3d")
  endif()
  block_file_hex("${WORK}/${name}.bin" recorded)
  if(NOT stored STREQUAL recorded)
    message(FATAL_ERROR "${preset}: \"Last Used\" holds\n  ${stored}\nthe run recorded\n  ${recorded}")
  endif()
  # Taking "Last Used" is said in one line, with the preset it renders as.
  orlo3d(run render "${WORK}/sample.png" "${WORK}/${name}-again.png")
  if(NOT run_RESULT EQUAL 0 OR NOT run_ERR MATCHES
     "^orlo3d: using \"Last Used\"[^\n]*\\(those of the preset \"${preset}\"\\)[^\n]*\n$")
    message(FATAL_ERROR "a run on \"Last Used\": exit ${run_RESULT}, stderr:\n${run_ERR}")
  endif()
  expect_same("${WORK}/${name}.png" "${WORK}/${name}-again.png")
endforeach()
