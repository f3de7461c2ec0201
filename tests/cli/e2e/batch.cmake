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

# {n} is zero-padded to the count's digits, so the names sort in the batch's order.
set(ten_inputs)
foreach(i RANGE 1 10)
  list(APPEND ten_inputs "${WORK}/b.png")
endforeach()
file(MAKE_DIRECTORY "${WORK}/numbered")
orlo3d_ok(render ${ten_inputs} --out-dir "${WORK}/numbered" --name "{n}-{stem}.png" --quiet
          --preset "Jalousie" --registry "${REGISTRY}")
file(GLOB numbered RELATIVE "${WORK}/numbered" "${WORK}/numbered/*.png")
list(SORT numbered)
list(GET numbered 0 first)
list(GET numbered 9 last)
list(LENGTH numbered numbered_count)
if(NOT numbered_count EQUAL 10 OR NOT first STREQUAL "01-b.png" OR NOT last STREQUAL "10-b.png")
  message(FATAL_ERROR "--name {n} over ten pictures wrote: ${numbered}")
endif()

# A single output that is the input is refused, also by another path, and the
# photo is left as it was; --in-place asks for it to be replaced.
file(COPY_FILE "${WORK}/b.png" "${WORK}/photo.png")
file(SHA256 "${WORK}/photo.png" photo_before)
foreach(output "${WORK}/photo.png" "${WORK}/numbered/../photo.png")
  expect_one_line_error("the output is the input" render "${WORK}/photo.png" "${output}"
                        --preset "Jalousie" --registry "${REGISTRY}")
  if(NOT run_ERR MATCHES "is the picture to filter; give another output, or --in-place")
    message(FATAL_ERROR "the output is the input: ${run_ERR}")
  endif()
endforeach()
file(SHA256 "${WORK}/photo.png" photo_after)
if(NOT photo_after STREQUAL photo_before)
  message(FATAL_ERROR "a refused render changed its input")
endif()
orlo3d_ok(render "${WORK}/photo.png" "${WORK}/photo.png" --in-place --preset "Jalousie" --registry "${REGISTRY}")
orlo3d_ok(render "${WORK}/b.png" "${WORK}/photo-expected.png" --preset "Jalousie" --registry "${REGISTRY}")
expect_same("${WORK}/photo.png" "${WORK}/photo-expected.png")

# An output that is a symbolic link is written through to its target, which
# also makes a link to the input the input.
if(PLATFORM STREQUAL "linux")
  file(COPY_FILE "${WORK}/b.png" "${WORK}/linked-photo.png")
  file(CREATE_LINK "linked-photo.png" "${WORK}/link-to-photo.png" SYMBOLIC)
  expect_one_line_error("a link to the input" render "${WORK}/linked-photo.png" "${WORK}/link-to-photo.png"
                        --preset "Jalousie" --registry "${REGISTRY}")
  file(CREATE_LINK "written.png" "${WORK}/link-out.png" SYMBOLIC)
  foreach(round 1 2)  # a dangling link first, then one to the file it made
    orlo3d_ok(render "${WORK}/b.png" "${WORK}/link-out.png" --preset "Jalousie" --registry "${REGISTRY}")
    if(NOT IS_SYMLINK "${WORK}/link-out.png" OR NOT EXISTS "${WORK}/written.png")
      message(FATAL_ERROR "the output's link was replaced, round ${round}")
    endif()
    expect_same("${WORK}/written.png" "${WORK}/photo-expected.png")
  endforeach()
endif()

# Several pictures at once (--jobs; where a build cannot, one at a time): the
# same outputs as one at a time, the reports in the batch's order whatever
# order the pictures end in, a failure reported and the others done.
orlo3d_ok(sample "${WORK}/large.png" --width 1200 --height 900)
set(job_inputs "${WORK}/large.png" "${WORK}/b.png" "${WORK}/broken.png" "${WORK}/large.png" "${WORK}/b.png"
               "${WORK}/sample.png")
foreach(jobs 1 3)
  file(MAKE_DIRECTORY "${WORK}/jobs-${jobs}")
  orlo3d(run render ${job_inputs} --out-dir "${WORK}/jobs-${jobs}" --name "{n}-{stem}.png" --jobs ${jobs}
         --preset "Jalousie" --registry "${REGISTRY}")
  set(expected_report
      "[1/6] ${WORK}/large.png -> ${WORK}/jobs-${jobs}/1-large.png"
      "[2/6] ${WORK}/b.png -> ${WORK}/jobs-${jobs}/2-b.png"
      "orlo3d: ${WORK}/broken.png:"
      "[4/6] ${WORK}/large.png -> ${WORK}/jobs-${jobs}/4-large.png"
      "[5/6] ${WORK}/b.png -> ${WORK}/jobs-${jobs}/5-b.png"
      "[6/6] ${WORK}/sample.png -> ${WORK}/jobs-${jobs}/6-sample.png"
      "orlo3d: 1 of 6 pictures failed, 5 written")
  string(REPLACE "\\" "/" report "${run_ERR}")  # orlo3d.exe joins the folder and the name with a backslash
  string(REGEX MATCHALL "[^\n]+" lines "${report}")
  list(LENGTH lines line_count)
  if(NOT run_RESULT EQUAL 2 OR NOT line_count EQUAL 7)
    message(FATAL_ERROR "--jobs ${jobs}: exit ${run_RESULT}, report:\n${run_ERR}")
  endif()
  foreach(i RANGE 6)
    list(GET lines ${i} line)
    list(GET expected_report ${i} expected)
    string(FIND "${line}" "${expected}" at)
    if(NOT at EQUAL 0)
      message(FATAL_ERROR "--jobs ${jobs}: line ${i} of the report is not \"${expected}...\":\n${run_ERR}")
    endif()
  endforeach()
endforeach()
foreach(name 1-large 2-b 4-large 5-b 6-sample)
  expect_same("${WORK}/jobs-1/${name}.png" "${WORK}/jobs-3/${name}.png")
endforeach()
if(EXISTS "${WORK}/jobs-3/3-broken.png")
  message(FATAL_ERROR "--jobs 3: the broken file gave an output")
endif()
# "Last Used" is the batch's settings, its failed picture notwithstanding.
render("${WORK}/dance.png" --preset "Dance Floor")
orlo3d(run render ${job_inputs} --out-dir "${WORK}/jobs-3" --name "{n}-{stem}.png" --jobs 3 --quiet
       --preset "Jalousie" --registry "${REGISTRY}")
orlo3d(last render "${WORK}/sample.png" "${WORK}/last-used.png" --registry "${REGISTRY}")
if(NOT last_RESULT EQUAL 0)
  message(FATAL_ERROR "a render on \"Last Used\" after the batch: exit ${last_RESULT}: ${last_ERR}")
endif()
expect_same("${WORK}/last-used.png" "${WORK}/jobs-3/6-sample.png")
# A picture of a batch of jobs that fails once the plug-in has rendered it (its
# output meets a full disk) leaves "Last Used" to the batch: the small picture
# beside it was written, so the batch's settings stay, though the failing job
# ends after the other has stored them.
if(PLATFORM STREQUAL "linux")
  orlo3d_ok(sample "${WORK}/big.png" --width 2400 --height 1800)
  file(MAKE_DIRECTORY "${WORK}/race")
  render("${WORK}/dance.png" --preset "Dance Floor")
  set(ENV{LD_PRELOAD} "$ENV{FAULT_INJECTION}")
  set(ENV{ORLO_TEST_DISK_FULL_UNDER} "${WORK}/race/2-big.png")
  set(ENV{ASAN_OPTIONS} "verify_asan_link_order=0:$ENV{ASAN_OPTIONS}")
  orlo3d(race render "${WORK}/b.png" "${WORK}/big.png" --out-dir "${WORK}/race" --name "{n}-{stem}.png" --jobs 2
         --quiet --preset "Jalousie" --registry "${REGISTRY}")
  unset(ENV{LD_PRELOAD})
  unset(ENV{ORLO_TEST_DISK_FULL_UNDER})
  if(NOT race_RESULT EQUAL 2 OR NOT EXISTS "${WORK}/race/1-b.png" OR EXISTS "${WORK}/race/2-big.png")
    message(FATAL_ERROR "a batch with a full disk for one picture: exit ${race_RESULT}: ${race_ERR}")
  endif()
  orlo3d(last render "${WORK}/sample.png" "${WORK}/last-used-race.png" --registry "${REGISTRY}")
  expect_same("${WORK}/last-used-race.png" "${WORK}/jobs-3/6-sample.png")
endif()
