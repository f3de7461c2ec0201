# The plug-in's dialog driven by scripts: a dragged slider changes the
# preview, undo and redo bring either picture back, and what Apply, Enter and
# the preset list leave is what a run without the dialog makes of the same
# settings. The real dialog under Wine, the headless one on Linux.
include(${CMAKE_CURRENT_LIST_DIR}/dialog_common.cmake)
if(DIALOG_RAN_ELSEWHERE)
  return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(preset "Behind Bars")
render("${WORK}/plain.png" --preset "${preset}")

# The real dialog erases its progress strip 50 ms after a render; the waits
# let it, although only the preview pane is compared.
dialog_script(edits
  "wait 200"
  "shot \"${WORK}/opened.png\""
  "drag ${SPACING_KNOB} ${SPACING_FAR} 1"
  "wait 200"
  "shot \"${WORK}/dragged.png\""
  "down ${UNDO_BUTTON}"
  "up ${UNDO_BUTTON}"
  "wait 200"
  "shot \"${WORK}/undone.png\""
  "xbutton 2"
  "wait 200"
  "shot \"${WORK}/redone.png\""
  "down ${APPLY_BUTTON}"
  "up ${APPLY_BUTTON}")
render("${WORK}/edits.png" --preset "${preset}" --script "${WORK}/edits.txt" --record "${WORK}/edits.bin")
foreach(shot opened dragged undone redone)
  expect_dialog_picture("${WORK}/${shot}.png")
endforeach()
expect_different_preview("${WORK}/opened.png" "${WORK}/dragged.png")
expect_same_preview("${WORK}/opened.png" "${WORK}/undone.png")
expect_same_preview("${WORK}/dragged.png" "${WORK}/redone.png")
expect_different("${WORK}/plain.png" "${WORK}/edits.png")
render("${WORK}/edits-again.png" --settings "${WORK}/edits.bin")
expect_same("${WORK}/edits.png" "${WORK}/edits-again.png")

# Enter applies what the dialog opened with.
dialog_script(enter "key return")
render("${WORK}/enter.png" --preset "${preset}" --script "${WORK}/enter.txt")
expect_same("${WORK}/plain.png" "${WORK}/enter.png")

# The preset's transparent background falls back to an opaque colour on this
# picture without transparency, but "Last Used" keeps the transparent choice
# for the next picture that has it.
png_colour_type("${WORK}/sample.png" sample_type)
if(NOT sample_type EQUAL 2)
  message(FATAL_ERROR "the sample picture is not RGB (PNG colour type ${sample_type})")
endif()
last_used(entered)
orlo3d_ok(decode --hex "${entered}")
if(NOT run_OUT MATCHES "\"backgroundColor\": \"transparent ")
  message(FATAL_ERROR "Enter on an RGB picture stored an opaque background:\n${run_OUT}")
endif()

# An entry of the preset list, chosen by name, then Apply.
dialog_script(chosen "select-preset \"${preset}\"" "down ${APPLY_BUTTON}" "up ${APPLY_BUTTON}")
render("${WORK}/chosen.png" --preset "Jalousie" --script "${WORK}/chosen.txt")
expect_same("${WORK}/plain.png" "${WORK}/chosen.png")

# The colour picker that a click on a swatch opens is not scripted: it closes
# as if cancelled, and the settings stay.
dialog_script(picker "down ${SWATCH}" "up ${SWATCH}" "key return")
render("${WORK}/picker.png" --preset "${preset}" --script "${WORK}/picker.txt")
expect_same("${WORK}/plain.png" "${WORK}/picker.png")

# On Linux a dialog without a script is the person's, in a window: without a
# display that is one line and nothing written (tests/window drives the window).
if(PLATFORM STREQUAL "linux")
  set(display "$ENV{DISPLAY}")
  unset(ENV{DISPLAY})
  orlo3d(run render "${WORK}/sample.png" "${WORK}/at-once.png"
              --preset "${preset}" --dialog --registry "${REGISTRY}")
  set(ENV{DISPLAY} "${display}")
  if(NOT run_RESULT EQUAL 2 OR NOT run_ERR MATCHES "^orlo3d: [^\n]*display[^\n]*\n$" OR EXISTS "${WORK}/at-once.png")
    message(FATAL_ERROR "--dialog without a display: exit ${run_RESULT}: ${run_ERR}")
  endif()
endif()
