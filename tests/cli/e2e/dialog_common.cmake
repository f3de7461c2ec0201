# Helpers of the dialog scripts, included before common.cmake. On the Windows
# build the plug-in's dialog is a real window, which Wine makes only with a
# display: there the including script runs once more under a private Xvfb
# screen as large as the dialog needs, with Wine's X11 driver, in the Wine
# prefix of the display tests (whose registry holds its "Last Used"; the
# tests take turns on it), and the outer run
# only reports the inner one's outcome. The includer stops when
# DIALOG_RAN_ELSEWHERE is set.
set(DIALOG_RAN_ELSEWHERE FALSE)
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
  execute_process(COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x1024x24"
                          "${CMAKE_COMMAND}" "-DORLO3D=${ORLO3D}" "-DEMULATOR=${EMULATOR}" "-DWORK=${WORK}"
                          "-DDATA=${DATA}" "-DBUILD=${BUILD}" "-DPLATFORM=${PLATFORM}" "-DMODULE_BITS=${MODULE_BITS}"
                          -P "${CMAKE_PARENT_LIST_FILE}"
                  RESULT_VARIABLE dialog_result)
  # The prefix's server and desktop belong to the screen that is gone now.
  execute_process(COMMAND wineserver -k RESULT_VARIABLE ignored OUTPUT_QUIET ERROR_QUIET)
  if(NOT dialog_result EQUAL 0)
    message(FATAL_ERROR "under Xvfb: exit ${dialog_result}")
  endif()
  return()
endif()

# The dialog's client area and the preview pane in it.
set(DIALOG_WIDTH 652)
set(DIALOG_HEIGHT 544)
set(PREVIEW_AREA "23,20,523,520")
# Points inside the Apply and Cancel buttons, the Undo button and the
# gradient shadow colour swatch.
set(APPLY_BUTTON "560 522")
set(CANCEL_BUTTON "611 523")
set(UNDO_BUTTON "577 418")
set(SWATCH "627 166")
# The horizontal spacing knob of "Behind Bars" (spacing 25) and a point far to its right.
set(SPACING_KNOB "48 10")
set(SPACING_FAR "120 10")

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
