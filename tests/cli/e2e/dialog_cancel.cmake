# Leaving the plug-in's dialog without applying: Escape, the Cancel button or
# a script step that fails. The plug-in answers -128, orlo3d writes no picture
# and "Last Used" keeps the settings of the run before. Scripts that cannot be
# played are refused with one line.
include(${CMAKE_CURRENT_LIST_DIR}/dialog_common.cmake)
if(DIALOG_RAN_ELSEWHERE)
  return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

render("${WORK}/plain.png" --preset "Behind Bars")
last_used(before)
if(before STREQUAL "none")
  message(FATAL_ERROR "a successful run left no \"Last Used\"")
endif()

dialog_script(escape "drag ${SPACING_KNOB} ${SPACING_FAR} 3" "key escape")
dialog_script(cancel_button "drag ${SPACING_KNOB} ${SPACING_FAR} 3" "down ${CANCEL_BUTTON}" "up ${CANCEL_BUTTON}")
dialog_script(failing_step "drag ${SPACING_KNOB} ${SPACING_FAR} 3" "select-preset \"No Such Preset\"" "key return")
foreach(script escape cancel_button failing_step)
  set(output "${WORK}/${script}.png")
  # No settings option: these runs start from "Last Used" (dialog_replayed
  # cancels a run whose settings are handed over).
  expect_one_line_error("${script}" render "${WORK}/sample.png" "${output}" --registry "${REGISTRY}"
                        --script "${WORK}/${script}.txt")
  if(script STREQUAL "failing_step")
    set(expected "failing_step.txt:2: the preset list has no entry \"No Such Preset\"")
  else()
    set(expected "(result -128)")
  endif()
  string(FIND "${run_ERR}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${script}: expected \"${expected}\" in: ${run_ERR}")
  endif()
  if(EXISTS "${output}")
    message(FATAL_ERROR "${script}: a cancelled run wrote ${output}")
  endif()
  last_used(after)
  if(NOT after STREQUAL before)
    message(FATAL_ERROR "${script}: \"Last Used\" was\n  ${before}\nand is now\n  ${after}")
  endif()
endforeach()

# Steps the dialog never gets to, and scripts that do not parse.
dialog_script(too_long "key return" "move 1 1")
dialog_script(unknown_step "move 1 1" "click 2 2")
dialog_script(bad_number "drag 1 2 3 four")
foreach(case "too_long|too_long.txt:2: the dialog closed before this step"
             "unknown_step|unknown_step.txt:2: unknown step 'click'"
             "bad_number|bad_number.txt:1: y 'four' is not a whole number")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 script)
  list(GET case 1 expected)
  orlo3d(run render "${WORK}/sample.png" "${WORK}/${script}.png" --registry "${REGISTRY}"
         --script "${WORK}/${script}.txt")
  string(REGEX REPLACE "\r?\n$" "" message "${run_ERR}")
  string(FIND "${message}" "${expected}" found)
  if(NOT run_RESULT EQUAL 2 OR found EQUAL -1 OR message MATCHES "\n")
    message(FATAL_ERROR "${script}: expected exit 2 and one line with \"${expected}\", got exit ${run_RESULT}:\n${run_ERR}")
  endif()
endforeach()
