# The real dialog of the Windows module on a system at 200 % (at 150 % from
# dialog_scaled_150.cmake): drawn at that scale, its client area is 652 x 544
# times the scale; a drag of the spacing knob moves the value by the
# pointer's travel in 100 % pixels, so the settings it applies are those the
# same drag gives at 100 %, and the picture is what a run without the dialog
# makes of them.
if(NOT DEFINED DIALOG_DPI)
  set(DIALOG_DPI 192)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/dialog_common.cmake)
if(DIALOG_RAN_ELSEWHERE)
  return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(preset "Behind Bars")
dialog_script(scaled
  "wait 200"
  "shot \"${WORK}/opened.png\""
  "drag ${SPACING_KNOB} ${SPACING_FAR} 1"
  "wait 200"
  "shot \"${WORK}/dragged.png\""
  "down ${APPLY_BUTTON}"
  "up ${APPLY_BUTTON}")
render("${WORK}/scaled.png" --preset "${preset}" --script "${WORK}/scaled.txt" --record "${WORK}/scaled.bin")
expect_dialog_picture("${WORK}/opened.png")
expect_different_preview("${WORK}/opened.png" "${WORK}/dragged.png")

# The knob at 25 went 72 pixels of 100 % to the right.
orlo3d_ok(decode --settings "${WORK}/scaled.bin")
if(NOT run_OUT MATCHES "\"horizontalSpacing\": 97[,\n]")
  message(FATAL_ERROR "the drag at ${DIALOG_DPI} dpi did not leave the spacing at 25 + 72:\n${run_OUT}")
endif()
render("${WORK}/again.png" --settings "${WORK}/scaled.bin")
expect_same("${WORK}/scaled.png" "${WORK}/again.png")
