# Helpers of the dialog scripts, included before common.cmake. On the Windows
# build the plug-in's dialog is a real window, which Wine makes only with a
# display: there the including script runs once more under a private Xvfb
# screen as large as the dialog needs, with Wine's X11 driver, in the Wine
# prefix of the display tests (whose registry holds its "Last Used"; the
# tests take turns on it), and the outer run
# only reports the inner one's outcome. The includer stops when
# DIALOG_RAN_ELSEWHERE is set. An includer that sets DIALOG_DPI (Windows
# only) runs on a system of that density: the prefix's LogPixels is set for
# the run, on a screen with room for the dialog at that scale, and put back
# to 96 after it.
set(DIALOG_RAN_ELSEWHERE FALSE)
if(NOT DEFINED DIALOG_DPI)
  set(DIALOG_DPI 96)
endif()

# Wine reads the density when its server starts: the server is stopped after.
function(set_log_pixels dpi)
  foreach(key "HKCU\\Control Panel\\Desktop"
              "HKLM\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts")
    execute_process(COMMAND ${EMULATOR} reg add "${key}" /v LogPixels /t REG_DWORD /d ${dpi} /f
                    RESULT_VARIABLE reg_result OUTPUT_QUIET ERROR_QUIET)
    if(NOT reg_result EQUAL 0)
      message(FATAL_ERROR "could not set LogPixels ${dpi} in $ENV{WINEPREFIX}")
    endif()
  endforeach()
  execute_process(COMMAND wineserver -k RESULT_VARIABLE ignored OUTPUT_QUIET ERROR_QUIET)
endfunction()

if(PLATFORM STREQUAL "windows" AND NOT DEFINED ENV{ORLO_DIALOG_DISPLAY})
  set(DIALOG_RAN_ELSEWHERE TRUE)
  find_program(XVFB_RUN xvfb-run)
  if(NOT XVFB_RUN)
    message(STATUS "xvfb-run is not installed: skipped")
    return()
  endif()
  set(ENV{WINEPREFIX} "${BUILD}/wineprefix-x11")
  set(ENV{ORLO_WINE_DISPLAY} x11)
  set(ENV{ORLO_DIALOG_DISPLAY} 1)
  set(ENV{ORLO_WINE_BUILD_DIR} "${BUILD}")
  set(screen 1280x1024x24)
  if(NOT DIALOG_DPI EQUAL 96)
    set(screen 2600x2000x24)
    set_log_pixels(${DIALOG_DPI})
  endif()
  execute_process(COMMAND "${XVFB_RUN}" -a -s "-screen 0 ${screen}"
                          "${CMAKE_COMMAND}" "-DORLO3D=${ORLO3D}" "-DEMULATOR=${EMULATOR}" "-DWORK=${WORK}"
                          "-DDATA=${DATA}" "-DBUILD=${BUILD}" "-DPLATFORM=${PLATFORM}" "-DMODULE_BITS=${MODULE_BITS}"
                          "-DDIALOG_DPI=${DIALOG_DPI}" -P "${CMAKE_PARENT_LIST_FILE}"
                  RESULT_VARIABLE dialog_result)
  # The prefix's server and desktop belong to the screen that is gone now.
  execute_process(COMMAND wineserver -k RESULT_VARIABLE ignored OUTPUT_QUIET ERROR_QUIET)
  if(NOT DIALOG_DPI EQUAL 96)
    set_log_pixels(96)
  endif()
  if(NOT dialog_result EQUAL 0)
    message(FATAL_ERROR "under Xvfb: exit ${dialog_result}")
  endif()
  return()
endif()

# scaled(<out> <numbers>...): each 100 % coordinate times the dialog's scale,
# rounded half up as the dialog rounds, joined by <separator> (a space unless
# SCALED_SEPARATOR is set).
function(scaled out)
  set(result "")
  foreach(value ${ARGN})
    math(EXPR value "(2 * ${value} * ${DIALOG_DPI} + 96) / 192")
    list(APPEND result ${value})
  endforeach()
  if(DEFINED SCALED_SEPARATOR)
    string(REPLACE ";" "${SCALED_SEPARATOR}" result "${result}")
  else()
    string(REPLACE ";" " " result "${result}")
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The dialog's client area and the preview pane in it, at the dialog's scale.
scaled(DIALOG_WIDTH 652)
scaled(DIALOG_HEIGHT 544)
set(SCALED_SEPARATOR ",")
scaled(PREVIEW_AREA 23 20 523 520)
unset(SCALED_SEPARATOR)
# Points inside the Apply and Cancel buttons, the Undo button and the
# gradient shadow colour swatch.
scaled(APPLY_BUTTON 560 522)
scaled(CANCEL_BUTTON 611 523)
scaled(UNDO_BUTTON 577 418)
scaled(SWATCH 627 166)
# The horizontal spacing knob of "Behind Bars" (spacing 25) and a point far to its right.
scaled(SPACING_KNOB 48 10)
scaled(SPACING_FAR 120 10)

# dialog_script(<name> lines...): writes ${WORK}/<name>.txt, one step a line.
function(dialog_script name)
  string(REPLACE ";" "\n" text "${ARGN}")
  file(WRITE "${WORK}/${name}.txt" "${text}\n")
endfunction()

# The "Last Used" value as text ("none" when there is none): from the
# settings store on Linux, from the prefix's registry under Wine.
function(last_used out)
  if(PLATFORM STREQUAL "linux")
    store_last_used_hex("${REGISTRY}" value)
    set(${out} "${value}" PARENT_SCOPE)
    return()
  endif()
  wine_last_used_hex(hex)
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

# Fails unless the PNG is as large as the dialog's client area.
function(expect_dialog_picture path)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "no picture of the dialog: ${path}")
  endif()
  file(READ "${path}" size OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${size}" 0 8 width)
  string(SUBSTRING "${size}" 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT width EQUAL DIALOG_WIDTH OR NOT height EQUAL DIALOG_HEIGHT)
    message(FATAL_ERROR "${path}: ${width}x${height}, the dialog's client area is ${DIALOG_WIDTH}x${DIALOG_HEIGHT}")
  endif()
endfunction()

function(expect_same_preview a b)
  orlo3d(cmp compare "${a}" "${b}" --area ${PREVIEW_AREA})
  if(NOT cmp_RESULT EQUAL 0)
    message(FATAL_ERROR "expected the same preview: ${a} and ${b}\n  exit ${cmp_RESULT}: ${cmp_OUT}${cmp_ERR}")
  endif()
endfunction()

function(expect_different_preview a b)
  orlo3d(cmp compare "${a}" "${b}" --area ${PREVIEW_AREA})
  if(NOT cmp_RESULT EQUAL 1)
    message(FATAL_ERROR "expected different previews: ${a} and ${b}\n  exit ${cmp_RESULT}: ${cmp_OUT}${cmp_ERR}")
  endif()
endfunction()
