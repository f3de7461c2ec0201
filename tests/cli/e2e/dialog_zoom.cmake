# The preview zoomed to 100 %, played by a script over a picture larger than
# the pane: the wheel over the pane zooms in, a drag pans, a double click
# shows the whole picture again. Under Wine the system gives the wheel to the
# focus, the preset list, as Windows does: the preset stays, and Apply renders
# the one the dialog opened with.
include(${CMAKE_CURRENT_LIST_DIR}/dialog_common.cmake)
if(DIALOG_RAN_ELSEWHERE)
  return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(PRESET_LIST "560 487")
orlo3d_ok(sample "${WORK}/large.png" --width 1600 --height 1200)
orlo3d_ok(render "${WORK}/large.png" "${WORK}/plain.png" --registry "${REGISTRY}" --preset "Behind Bars")

# A click on the preset list opens it and one more closes it: the list keeps
# the focus, as it does after a user has chosen a preset.
dialog_script(zoom
  "wait 200"
  "shot \"${WORK}/opened.png\""
  "down ${PRESET_LIST}"
  "up ${PRESET_LIST}"
  "wait 200"
  "down ${PRESET_LIST}"
  "up ${PRESET_LIST}"
  "wait 200"
  "wheel 273 220 1"
  "wait 300"
  "shot \"${WORK}/zoomed.png\""
  "drag 300 300 200 250"
  "wait 300"
  "shot \"${WORK}/panned.png\""
  "dblclick 100 100"
  "wait 300"
  "shot \"${WORK}/whole.png\""
  "down ${APPLY_BUTTON}"
  "up ${APPLY_BUTTON}")
orlo3d_ok(render "${WORK}/large.png" "${WORK}/applied.png" --registry "${REGISTRY}" --preset "Behind Bars"
          --script "${WORK}/zoom.txt")
expect_dialog_picture("${WORK}/zoomed.png")
expect_different_preview("${WORK}/opened.png" "${WORK}/zoomed.png")
expect_different_preview("${WORK}/zoomed.png" "${WORK}/panned.png")
expect_same_preview("${WORK}/opened.png" "${WORK}/whole.png")
expect_same("${WORK}/plain.png" "${WORK}/applied.png")
