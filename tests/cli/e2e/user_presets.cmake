# The user presets of the plug-in's registry: listed with their prefixes before
# the built-in presets, rendered by name, and exported as the dialog's Export
# writes them, with a name's double quote and backslash escaped. On Linux the
# registry is the module's settings store, filled with import-presets; under
# Wine the prefix's own registry, filled with Wine's regedit and emptied again
# afterwards.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(key_line "[HKEY_LOCAL_MACHINE\\Software\\Caskmoor\\Orlo3d]")

function(preset_hex preset out)
  orlo3d_ok(decode --preset "${preset}" --registry "${WORK}/empty.db")
  string(JSON hex GET "${run_OUT}" hex)
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

# "AB12..." as a value line's data: "ab,12,...".
function(hex_pairs hex out)
  string(TOLOWER "${hex}" hex)
  string(REGEX REPLACE "(..)" "\\1," pairs "${hex}")
  string(REGEX REPLACE ",$" "" pairs "${pairs}")
  set(${out} "${pairs}" PARENT_SCOPE)
endfunction()

preset_hex("Dance Floor" dance)
preset_hex("Jalousie" jalousie)
preset_hex("Tesselation" tesselation)
# A changed byte that the checksum no longer covers.
string(SUBSTRING "${tesselation}" 0 40 head)
string(SUBSTRING "${tesselation}" 41 -1 tail)
set(broken "${head}F${tail}")

# Made in the order of their names: Wine's registry enumerates values by name,
# the headless one in the order they were made.
set(quote_name "Say \"Hi\" \\ now")
set(quote_field "\"Say \\\"Hi\\\" \\\\ now\"")
set(names "\"Broken\"" "\"Last Used\"" "\"Mine\"" "${quote_field}")
set(blocks "${broken}" "${dance}" "${jalousie}" "${tesselation}")

set(setup "REGEDIT4\n\n${key_line}\n")
set(expected "REGEDIT4\r\n\r\n\r\n${key_line}\r\n\r\n")
foreach(i RANGE 3)
  list(GET names ${i} field)
  list(GET blocks ${i} hex)
  hex_pairs("${hex}" pairs)
  string(APPEND setup "${field}=hex:${pairs}\n")
  string(APPEND expected "${field}=hex:${pairs}\r\n")
endforeach()
file(WRITE "${WORK}/setup.reg" "${setup}")
file(WRITE "${WORK}/expected.reg" "${expected}")

if(PLATFORM STREQUAL "windows")
  set(ENV{ORLO_WINE_BUILD_DIR} "${BUILD}")
  # The plug-in sees the registry view of its own width: a 32-bit module's is
  # the 32-bit editor's, which a 64-bit prefix keeps in syswow64.
  set(regedit regedit)
  if(MODULE_BITS EQUAL 32 AND EXISTS "${BUILD}/wineprefix/drive_c/windows/syswow64/regedit.exe")
    set(regedit "C:\\windows\\syswow64\\regedit.exe")
  endif()
  function(empty_settings_key)
    execute_process(COMMAND ${EMULATOR} reg delete "HKLM\\Software\\Caskmoor\\Orlo3d" /f /reg:${MODULE_BITS}
                    RESULT_VARIABLE ignored OUTPUT_QUIET ERROR_QUIET)
  endfunction()
  empty_settings_key()
  execute_process(COMMAND ${EMULATOR} "${regedit}" /S "Z:${WORK}/setup.reg" RESULT_VARIABLE imported)
  if(NOT imported EQUAL 0)
    message(FATAL_ERROR "regedit could not import ${WORK}/setup.reg: exit ${imported}")
  endif()
  set(REGISTRY "${WORK}/unused.reg")
else()
  orlo3d_ok(import-presets "${WORK}/setup.reg" --registry "${REGISTRY}")
endif()

orlo3d_ok(presets --registry "${REGISTRY}")
string(REPLACE "\r" "" listed "${run_OUT}")
string(STRIP "${listed}" listed)
string(REPLACE "\n" "|" listed "${listed}")
set(listed_expected "?Broken|>Last Used|>Mine|>${quote_name}|Behind Bars|Dance Floor|Embossed Sheet|Herring Bonus|Jalousie|Pinion Union|Serrated Ray|Tesselation")
if(NOT listed STREQUAL listed_expected)
  message(FATAL_ERROR "presets listed:\n  ${listed}\nexpected:\n  ${listed_expected}")
endif()

orlo3d_ok(export-presets "${WORK}/exported.reg" --registry "${REGISTRY}")
file(SHA256 "${WORK}/exported.reg" exported_hash)
file(SHA256 "${WORK}/expected.reg" expected_hash)
if(NOT exported_hash STREQUAL expected_hash)
  file(READ "${WORK}/exported.reg" exported)
  message(FATAL_ERROR "export-presets wrote\n${exported}\nexpected\n${expected}")
endif()

# A user preset by its name or its list text renders as its block does.
render("${WORK}/jalousie.png" --preset "Jalousie")
render("${WORK}/mine.png" --preset "Mine")
render("${WORK}/mine-listed.png" --preset ">mine")
expect_same("${WORK}/jalousie.png" "${WORK}/mine.png")
expect_same("${WORK}/jalousie.png" "${WORK}/mine-listed.png")
render("${WORK}/tesselation.png" --preset "Tesselation")
render("${WORK}/quoted.png" --preset "${quote_name}")
expect_same("${WORK}/tesselation.png" "${WORK}/quoted.png")
expect_one_line_error("an invalid user preset" render "${WORK}/sample.png" "${WORK}/broken.png"
                      --registry "${REGISTRY}" --preset "Broken")

# Under Wine orlo3d itself imports the script into the system registry too,
# and the plug-in then sees what the registry editor gave it.
if(PLATFORM STREQUAL "windows")
  empty_settings_key()
  orlo3d_ok(import-presets "${WORK}/setup.reg")
  orlo3d_ok(export-presets "${WORK}/exported-again.reg")
  file(SHA256 "${WORK}/exported-again.reg" again_hash)
  if(NOT again_hash STREQUAL expected_hash)
    file(READ "${WORK}/exported-again.reg" exported)
    message(FATAL_ERROR "after import-presets, export-presets wrote\n${exported}\nexpected\n${expected}")
  endif()
  empty_settings_key()
endif()
