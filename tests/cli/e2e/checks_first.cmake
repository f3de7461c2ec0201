# An output that cannot be written is found before the plug-in runs, and
# "Last Used" changes only when an output was written.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

# last_used(<out>): the hex digits of "Last Used", or "none".
function(last_used out)
  orlo3d(run decode --preset "Last Used" --registry "${REGISTRY}")
  if(run_RESULT EQUAL 0)
    string(JSON hex GET "${run_OUT}" hex)
    set(${out} "${hex}" PARENT_SCOPE)
  else()
    set(${out} "none" PARENT_SCOPE)
  endif()
endfunction()

render("${WORK}/dance.png" --preset "Dance Floor")
last_used(before)
if(before STREQUAL "none")
  message(FATAL_ERROR "a written render stored no \"Last Used\"")
endif()

# A picture big enough that a render would take a while: the checks come first.
orlo3d_ok(sample "${WORK}/large.png" --width 3000 --height 2000)
file(MAKE_DIRECTORY "${WORK}/taken.png")
set(cases
  "missing output folder|${WORK}/no-such-folder/out.png"
  "output that is a folder|${WORK}/taken.png"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" arguments "${case}")
  list(POP_FRONT arguments what)
  string(TIMESTAMP start "%s")
  expect_one_line_error("${what}" render "${WORK}/large.png" ${arguments} --preset "Jalousie" --registry "${REGISTRY}")
  if(NOT run_ERR MATCHES "^orlo3d: ")
    message(FATAL_ERROR "${what}: ${run_ERR}")
  endif()
  last_used(after)
  if(NOT after STREQUAL before)
    message(FATAL_ERROR "${what}: \"Last Used\" changed")
  endif()
  message(STATUS "${what}: ${run_ERR}")
endforeach()
if(EXISTS "${WORK}/no-such-folder")
  message(FATAL_ERROR "the missing folder was made")
endif()

# A write that fails after the render (a full disk) leaves "Last Used" as it was.
if(EXISTS /dev/full)
  expect_one_line_error("full disk" render "${WORK}/sample.png" /dev/full --format png --preset "Jalousie"
                        --registry "${REGISTRY}")
  last_used(after)
  if(NOT after STREQUAL before)
    message(FATAL_ERROR "a failed write replaced \"Last Used\"")
  endif()
endif()

# --fresh reads no "Last Used" and stores nothing: the first preset applies.
render("${WORK}/first-preset.png" --preset "Behind Bars")
last_used(before)
render("${WORK}/fresh.png" --fresh)
expect_same("${WORK}/fresh.png" "${WORK}/first-preset.png")
render("${WORK}/fresh-jalousie.png" --fresh --preset "Jalousie")
last_used(after)
if(NOT after STREQUAL before)
  message(FATAL_ERROR "--fresh stored \"Last Used\"")
endif()
