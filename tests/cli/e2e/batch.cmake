# Several pictures into one folder: each is written under the name pattern,
# one that cannot be read is reported and the others go on, and the exit says
# that not all succeeded.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

orlo3d_ok(sample "${WORK}/b.png" --width 200 --height 150)
file(WRITE "${WORK}/broken.png" "not a picture\n")
file(MAKE_DIRECTORY "${WORK}/out")
set(inputs "${WORK}/sample.png" "${WORK}/broken.png" "${WORK}/b.png")

orlo3d(run render ${inputs} --out-dir "${WORK}/out" --name "{stem}-woven.{ext}" --preset "Jalousie"
       --registry "${REGISTRY}")
if(run_RESULT EQUAL 0)
  message(FATAL_ERROR "a batch with a broken file reported success")
endif()
foreach(name sample b)
  if(NOT EXISTS "${WORK}/out/${name}-woven.png")
    message(FATAL_ERROR "the batch did not write ${name}-woven.png:\n${run_ERR}")
  endif()
endforeach()
if(EXISTS "${WORK}/out/broken-woven.png")
  message(FATAL_ERROR "the broken file gave an output")
endif()
# One line per picture, the failure among them, and the count at the end.
string(REGEX MATCHALL "[^\n]+" lines "${run_ERR}")
list(LENGTH lines line_count)
list(GET lines 1 failure)
list(GET lines 3 summary)
if(NOT line_count EQUAL 4 OR NOT failure MATCHES "^orlo3d: .*broken.png: "
   OR NOT summary MATCHES "^orlo3d: 1 of 3 pictures failed")
  message(FATAL_ERROR "batch report:\n${run_ERR}")
endif()
render("${WORK}/single.png" --preset "Jalousie")
expect_same("${WORK}/single.png" "${WORK}/out/sample-woven.png")

# A batch that succeeds exits 0, quietly with --quiet.
orlo3d_ok(render "${WORK}/sample.png" "${WORK}/b.png" --out-dir "${WORK}/out" --name "{n}.png" --quiet
          --preset "Jalousie" --registry "${REGISTRY}")
if(NOT EXISTS "${WORK}/out/1.png" OR NOT EXISTS "${WORK}/out/2.png")
  message(FATAL_ERROR "--name {n}.png wrote no 1.png and 2.png")
endif()

# Names that collide, or an output over its input, stop the batch before any work.
expect_one_line_error("colliding names" render ${inputs} --out-dir "${WORK}/out" --name "same.png"
                      --preset "Jalousie" --registry "${REGISTRY}")
expect_one_line_error("output over the input" render "${WORK}/b.png" --out-dir "${WORK}"
                      --preset "Jalousie" --registry "${REGISTRY}")
expect_one_line_error("missing folder" render ${inputs} --out-dir "${WORK}/absent"
                      --preset "Jalousie" --registry "${REGISTRY}")
