# cmake --install into a prefix: orlo3d, its module and the GIMP plug-in in
# GIMP's layout; the installed orlo3d finds its module from bin/, also when
# the installed tree is moved. Runs with CMAKE (the cmake of the build),
# BUILD, ORLO3D (the build's) and WORK.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run_ok)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN}\n  exit ${result}\n  ${out}${err}")
  endif()
endfunction()

run_ok("${CMAKE}" --install "${BUILD}" --prefix "${WORK}/prefix")
set(expected bin/orlo3d lib/orlo3d/Orlo2000.so)
if(GIMP_PLUGIN)
  list(APPEND expected lib/gimp/2.0/plug-ins/orlo3d-gimp/orlo3d-gimp lib/gimp/2.0/plug-ins/orlo3d-gimp/Orlo2000.so)
endif()
file(GLOB_RECURSE installed RELATIVE "${WORK}/prefix" "${WORK}/prefix/*")
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed: ${installed}\nexpected: ${expected}")
endif()

run_ok("${ORLO3D}" sample "${WORK}/sample.png")
run_ok("${ORLO3D}" render "${WORK}/sample.png" "${WORK}/built.png" --preset Jalousie --fresh)
file(RENAME "${WORK}/prefix" "${WORK}/moved")
run_ok("${WORK}/moved/bin/orlo3d" render "${WORK}/sample.png" "${WORK}/installed.png" --preset Jalousie --fresh)
run_ok("${ORLO3D}" compare "${WORK}/built.png" "${WORK}/installed.png")

if(GIMP_PLUGIN)
  # The per-user install: the plug-in's folder holds the plug-in and its module, nothing else.
  run_ok("${CMAKE}" --install "${BUILD}" --component gimp-user --prefix "${WORK}/user")
  file(GLOB_RECURSE installed RELATIVE "${WORK}/user" "${WORK}/user/*")
  list(SORT installed)
  if(NOT installed STREQUAL "Orlo2000.so;orlo3d-gimp")
    message(FATAL_ERROR "the per-user install holds: ${installed}")
  endif()
endif()
