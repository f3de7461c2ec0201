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
  render("${WORK}/${name}-again.png")
  expect_same("${WORK}/${name}.png" "${WORK}/${name}-again.png")
endforeach()
