# Helpers of the GIMP tests. Each script runs with
#   GIMP_CONSOLE  gimp-console-2.10
#   BUILD         the build, whose per-user install puts the plug-in in place
#   ORLO3D        orlo3d of the same build
#   WORK          a folder of its own, emptied first
# GIMP and orlo3d see the same fresh home: the plug-in's store is orlo3d's default.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/home")
set(ENV{HOME} "${WORK}/home")
set(ENV{XDG_CONFIG_HOME} "${WORK}/home/.config")
unset(ENV{GIMP2_DIRECTORY})
set(PLUGIN_FOLDER "${WORK}/home/.config/GIMP/2.10/plug-ins/orlo3d-gimp")

# run(<prefix> command...): sets <prefix>_RESULT, _OUT, _ERR.
function(run prefix)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${prefix}_RESULT "${result}" PARENT_SCOPE)
  set(${prefix}_OUT "${out}" PARENT_SCOPE)
  set(${prefix}_ERR "${err}" PARENT_SCOPE)
endfunction()

function(run_ok)
  run(step ${ARGN})
  if(NOT step_RESULT EQUAL 0)
    message(FATAL_ERROR "${ARGN}\n  exit ${step_RESULT}\n  stdout: ${step_OUT}\n  stderr: ${step_ERR}")
  endif()
  set(step_OUT "${step_OUT}" PARENT_SCOPE)
endfunction()

# GIMP sets up a new profile on its first start and skips plug-ins that are
# already there then: it starts once before the plug-in is installed, as the
# README says a user installs it.
function(install_plugin_into_fresh_profile)
  run_ok(${GIMP_CONSOLE} -i -b "(gimp-quit 0)")
  run_ok("${CMAKE_COMMAND}" --install "${BUILD}" --component gimp-user --prefix "${PLUGIN_FOLDER}")
endfunction()

# Pixel by pixel, through orlo3d compare, with an optional tolerance.
function(expect_same_pixels a b)
  run(cmp "${ORLO3D}" compare "${a}" "${b}" ${ARGN})
  if(NOT cmp_RESULT EQUAL 0)
    message(FATAL_ERROR "expected equal pictures: ${a} and ${b}\n  exit ${cmp_RESULT}: ${cmp_OUT}${cmp_ERR}")
  endif()
endfunction()

function(expect_different_pixels a b)
  run(cmp "${ORLO3D}" compare "${a}" "${b}")
  if(NOT cmp_RESULT EQUAL 1)
    message(FATAL_ERROR "expected different pictures: ${a} and ${b}\n  exit ${cmp_RESULT}: ${cmp_OUT}${cmp_ERR}")
  endif()
endfunction()
