# orlo3d render --threads N and --simd NAME: every count and path gives the same
# picture, one thread included; --timings reports the three phases in one line on stderr.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

orlo3d_ok(sample "${WORK}/rgba.png" --channels 4)
orlo3d_ok(sample "${WORK}/mask.png" --channels 1)
foreach(threads 1 2 5 16)
  orlo3d_ok(render "${WORK}/rgba.png" "${WORK}/threads-${threads}.png" --registry "${REGISTRY}"
            --preset "Tesselation" --mask "${WORK}/mask.png" --set rotate=20 --threads ${threads})
endforeach()
orlo3d_ok(render "${WORK}/rgba.png" "${WORK}/threads-default.png" --registry "${REGISTRY}"
          --preset "Tesselation" --mask "${WORK}/mask.png" --set rotate=20)
foreach(threads 2 5 16 default)
  expect_same("${WORK}/threads-1.png" "${WORK}/threads-${threads}.png")
endforeach()

orlo3d(timed render "${WORK}/sample.png" "${WORK}/timed.png" --registry "${REGISTRY}" --preset "Tesselation"
       --threads 3 --timings)
if(NOT timed_RESULT EQUAL 0 OR NOT timed_ERR MATCHES "^orlo3d: read [0-9]+ ms, render [0-9]+ ms, write [0-9]+ ms\r?\n$")
  message(FATAL_ERROR "--timings: exit ${timed_RESULT}, stderr: ${timed_ERR}")
endif()

orlo3d(none render "${WORK}/sample.png" "${WORK}/none.png" --threads 0)
if(none_RESULT EQUAL 0 OR NOT none_ERR MATCHES "--threads" OR EXISTS "${WORK}/none.png")
  message(FATAL_ERROR "--threads 0: exit ${none_RESULT}, stderr: ${none_ERR}")
endif()

# --simd NAME: the scalar path gives the same picture as the widest; a name
# that is no path is refused in one line, and nothing is written.
orlo3d_ok(render "${WORK}/rgba.png" "${WORK}/simd-scalar.png" --registry "${REGISTRY}"
          --preset "Tesselation" --mask "${WORK}/mask.png" --set rotate=20 --simd scalar --threads 2)
expect_same("${WORK}/threads-1.png" "${WORK}/simd-scalar.png")
orlo3d(neon render "${WORK}/sample.png" "${WORK}/neon.png" --simd neon)
if(neon_RESULT EQUAL 0 OR NOT neon_ERR MATCHES "^orlo3d: render: --simd: 'neon' is no vector path [^\n]*\n$"
   OR EXISTS "${WORK}/neon.png")
  message(FATAL_ERROR "--simd neon: exit ${neon_RESULT}, stderr: ${neon_ERR}")
endif()
