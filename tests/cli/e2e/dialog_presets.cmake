# The preset list of the plug-in's dialog, played by a script: choosing a
# built-in preset changes the preview, and Apply renders what a run without
# the dialog renders with that preset. The real dialog under Wine, the
# headless one on Linux.
include(${CMAKE_CURRENT_LIST_DIR}/dialog_common.cmake)
if(DIALOG_RAN_ELSEWHERE)
  return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

render("${WORK}/jalousie.png" --preset "Jalousie")

# The dialog opens on the settings handed over.
dialog_script(choose
  "wait 200"
  "shot \"${WORK}/opened.png\""
  "select-preset \"Jalousie\""
  "wait 300"
  "shot \"${WORK}/chosen.png\""
  "down ${APPLY_BUTTON}"
  "up ${APPLY_BUTTON}")
render("${WORK}/applied.png" --preset "Behind Bars" --script "${WORK}/choose.txt")
expect_dialog_picture("${WORK}/opened.png")
expect_dialog_picture("${WORK}/chosen.png")
expect_different_preview("${WORK}/opened.png" "${WORK}/chosen.png")
expect_same("${WORK}/jalousie.png" "${WORK}/applied.png")
