# A host replaying an action with its dialog switched on: no parameters
# selector, the scripting descriptor asks for the dialog and carries the
# action's settings (orlo3d --dialog-by-descriptor). The dialog opens on the
# action's settings, not on "Last Used"; leaving it without applying keeps
# "Last Used" as it was, applying makes the dialog's settings "Last Used".
# The real dialog under Wine, the headless one on Linux.
include(${CMAKE_CURRENT_LIST_DIR}/dialog_common.cmake)
if(DIALOG_RAN_ELSEWHERE)
  return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(action "Behind Bars")
render("${WORK}/action.png" --preset "${action}")
# The user's last run used another preset.
render("${WORK}/jalousie.png" --preset "Jalousie")
last_used(before)

# Enter applies what the dialog opened with: the action's settings.
dialog_script(enter "key return")
render("${WORK}/enter.png" --preset "${action}" --dialog-by-descriptor --script "${WORK}/enter.txt"
       --record "${WORK}/enter.bin")
expect_same("${WORK}/action.png" "${WORK}/enter.png")
render("${WORK}/enter-again.png" --settings "${WORK}/enter.bin")
expect_same("${WORK}/action.png" "${WORK}/enter-again.png")
last_used(applied)
if(applied STREQUAL before)
  message(FATAL_ERROR "an applied action left \"Last Used\" as it was")
endif()

# A drag then Escape: nothing is written, "Last Used" stays byte for byte.
render("${WORK}/jalousie-again.png" --preset "Jalousie")
last_used(before)
dialog_script(escape "drag ${SPACING_KNOB} ${SPACING_FAR} 3" "key escape")
expect_one_line_error(escape render "${WORK}/sample.png" "${WORK}/escape.png" --registry "${REGISTRY}"
                      --preset "${action}" --dialog-by-descriptor --script "${WORK}/escape.txt")
string(FIND "${run_ERR}" "(result -128)" found)
if(found EQUAL -1)
  message(FATAL_ERROR "escape: expected \"(result -128)\" in: ${run_ERR}")
endif()
if(EXISTS "${WORK}/escape.png")
  message(FATAL_ERROR "escape: a cancelled run wrote ${WORK}/escape.png")
endif()
last_used(after)
if(NOT after STREQUAL before)
  message(FATAL_ERROR "escape: \"Last Used\" was\n  ${before}\nand is now\n  ${after}")
endif()

# The same drag applied changes the picture, and the recorded block renders it again.
dialog_script(dragged "drag ${SPACING_KNOB} ${SPACING_FAR} 3" "down ${APPLY_BUTTON}" "up ${APPLY_BUTTON}")
render("${WORK}/dragged.png" --preset "${action}" --dialog-by-descriptor --script "${WORK}/dragged.txt"
       --record "${WORK}/dragged.bin")
expect_different("${WORK}/action.png" "${WORK}/dragged.png")
render("${WORK}/dragged-again.png" --settings "${WORK}/dragged.bin")
expect_same("${WORK}/dragged.png" "${WORK}/dragged-again.png")

# Without a script the dialog waits for a person: on Linux in a window, which
# needs a display.
if(PLATFORM STREQUAL "linux")
  set(display "$ENV{DISPLAY}")
  unset(ENV{DISPLAY})
  orlo3d(run render "${WORK}/sample.png"
              "${WORK}/at-once.png" --preset "${action}" --dialog-by-descriptor --registry "${REGISTRY}")
  set(ENV{DISPLAY} "${display}")
  if(NOT run_RESULT EQUAL 2 OR NOT run_ERR MATCHES "^orlo3d: [^\n]*display[^\n]*\n$" OR EXISTS "${WORK}/at-once.png")
    message(FATAL_ERROR "--dialog-by-descriptor without a display: exit ${run_RESULT}: ${run_ERR}")
  endif()
endif()
