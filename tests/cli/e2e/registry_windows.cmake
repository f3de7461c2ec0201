# On Windows the plug-in keeps "Last Used" in the system registry: after a
# successful run the value holds the settings the run recorded, and the next
# run without settings options renders them again.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

# The value as `reg query` shows it, in the registry view of the module's width
# (HKLM, or HKCU where HKLM is not writable).
function(last_used_hex out)
  set(ENV{ORLO_WINE_BUILD_DIR} "${BUILD}")
  foreach(place "HKLM|/reg:${MODULE_BITS}" "HKCU|/reg:${MODULE_BITS}")
    string(REPLACE "|" ";" place "${place}")
    list(GET place 0 root)
    list(GET place 1 view)
    execute_process(COMMAND ${EMULATOR} reg query "${root}\\Software\\Caskmoor\\Orlo3d" /v "Last Used" ${view}
                    RESULT_VARIABLE result OUTPUT_FILE "${WORK}/reg-query.txt" ERROR_QUIET)
    file(READ "${WORK}/reg-query.txt" text)
    if(result EQUAL 0 AND text MATCHES "Last Used[ \t]+REG_BINARY[ \t]+([0-9A-Fa-f]+)")
      string(TOUPPER "${CMAKE_MATCH_1}" hex)
      set(${out} "${hex}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no \"Last Used\" value under HKLM or HKCU\\Software\\Caskmoor\\Orlo3d")
endfunction()

foreach(preset "Dance Floor" "Serrated Ray")
  string(REPLACE " " "_" name "${preset}")
  render("${WORK}/${name}.png" --preset "${preset}" --record "${WORK}/${name}.bin")
  last_used_hex(stored)
  block_file_hex("${WORK}/${name}.bin" recorded)
  if(NOT stored STREQUAL recorded)
    message(FATAL_ERROR "${preset}: \"Last Used\" holds\n  ${stored}\nthe run recorded\n  ${recorded}")
  endif()
  render("${WORK}/${name}-again.png")
  expect_same("${WORK}/${name}.png" "${WORK}/${name}-again.png")
endforeach()
