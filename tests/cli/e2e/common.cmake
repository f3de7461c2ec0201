# Helpers shared by the end-to-end scripts. Each script runs with
#   ORLO3D    the orlo3d executable
#   EMULATOR  what runs it (wine-run.sh on the cross build, empty natively)
#   WORK      a folder of its own, emptied first
#   DATA      tests/data of the source tree
#   PLATFORM  linux or windows
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(REGISTRY "${WORK}/registry.db")

# How many settings the field table declares.
file(STRINGS "${DATA}/../../settings/settings_fields.h" field_count_line REGEX "kFieldCount = [0-9]+")
string(REGEX REPLACE ".*kFieldCount = ([0-9]+).*" "\\1" FIELD_COUNT "${field_count_line}")
if(NOT FIELD_COUNT MATCHES "^[0-9]+$")
  message(FATAL_ERROR "no field count in settings/settings_fields.h")
endif()

# orlo3d(<prefix> args...): runs orlo3d; sets <prefix>_RESULT, _OUT, _ERR.
# Output goes through files, not pipes: Wine's server would inherit a pipe and
# hold it open for seconds after orlo3d has exited.
function(orlo3d prefix)
  execute_process(COMMAND ${EMULATOR} "${ORLO3D}" ${ARGN}
                  RESULT_VARIABLE result OUTPUT_FILE "${WORK}/orlo3d-stdout.txt" ERROR_FILE "${WORK}/orlo3d-stderr.txt")
  file(READ "${WORK}/orlo3d-stdout.txt" out)
  file(READ "${WORK}/orlo3d-stderr.txt" err)
  set(${prefix}_RESULT "${result}" PARENT_SCOPE)
  set(${prefix}_OUT "${out}" PARENT_SCOPE)
  set(${prefix}_ERR "${err}" PARENT_SCOPE)
endfunction()

# Runs orlo3d and fails the test unless it succeeds without a word on stderr.
function(orlo3d_ok)
  orlo3d(run ${ARGN})
  if(NOT run_RESULT EQUAL 0)
    message(FATAL_ERROR "orlo3d ${ARGN}\n  exit ${run_RESULT}\n  stderr: ${run_ERR}")
  endif()
  if(NOT run_ERR STREQUAL "")
    message(FATAL_ERROR "orlo3d ${ARGN}\n  succeeded but wrote to stderr: ${run_ERR}")
  endif()
  set(run_OUT "${run_OUT}" PARENT_SCOPE)
endfunction()

# render(<output> args...): renders the sample picture with the given options.
function(render output)
  orlo3d_ok(render "${WORK}/sample.png" "${output}" --registry "${REGISTRY}" ${ARGN})
endfunction()

# Pictures written by the same orlo3d are compared by their bytes: its PNG
# encoder is deterministic, so equal pixels give equal files and different
# files hold different pixels. This spares a start of Wine per comparison.
function(expect_same a b)
  file(SHA256 "${a}" hash_a)
  file(SHA256 "${b}" hash_b)
  if(NOT hash_a STREQUAL hash_b)
    message(FATAL_ERROR "expected equal pictures: ${a} and ${b}")
  endif()
endfunction()

function(expect_different a b)
  file(SHA256 "${a}" hash_a)
  file(SHA256 "${b}" hash_b)
  if(hash_a STREQUAL hash_b)
    message(FATAL_ERROR "expected different pictures: ${a} and ${b}")
  endif()
endfunction()

# Pixel by pixel, through orlo3d compare: for pictures from different encoders.
function(expect_same_pixels a b)
  orlo3d(cmp compare "${a}" "${b}")
  if(NOT cmp_RESULT EQUAL 0)
    message(FATAL_ERROR "expected equal pictures: ${a} and ${b}\n  exit ${cmp_RESULT}: ${cmp_OUT}${cmp_ERR}")
  endif()
endfunction()

function(expect_different_pixels a b)
  orlo3d(cmp compare "${a}" "${b}")
  if(NOT cmp_RESULT EQUAL 1)
    message(FATAL_ERROR "expected different pictures: ${a} and ${b}\n  exit ${cmp_RESULT}: ${cmp_OUT}${cmp_ERR}")
  endif()
endfunction()

# Fails unless orlo3d exits non-zero with exactly one line on stderr.
function(expect_one_line_error what)
  orlo3d(run ${ARGN})
  if(run_RESULT EQUAL 0)
    message(FATAL_ERROR "${what}: orlo3d ${ARGN} succeeded")
  endif()
  string(REGEX REPLACE "\r?\n$" "" message "${run_ERR}")
  if(message STREQUAL "" OR message MATCHES "\n")
    message(FATAL_ERROR "${what}: expected one line on stderr, got:\n${run_ERR}")
  endif()
  set(run_ERR "${message}" PARENT_SCOPE)
endfunction()

# The "Last Used" value of a settings store in upper-case hex, or "none", as
# export-presets writes it.
function(store_last_used_hex store out)
  set(value "none")
  if(EXISTS "${store}")
    orlo3d(exported export-presets "${WORK}/last-used-export.reg" --registry "${store}")
    if(NOT exported_RESULT EQUAL 0)
      message(FATAL_ERROR "export-presets --registry ${store}: exit ${exported_RESULT}: ${exported_ERR}")
    endif()
    file(STRINGS "${WORK}/last-used-export.reg" lines REGEX "^\"Last Used\"=hex:")
    if(lines)
      string(REGEX REPLACE "^\"Last Used\"=hex:" "" hex "${lines}")
      string(REGEX REPLACE "[^0-9a-fA-F]" "" hex "${hex}")
      string(TOUPPER "${hex}" value)
    endif()
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The PNG colour type of a file: 0 grey, 2 RGB, 4 grey + alpha, 6 RGBA.
function(png_colour_type path out)
  file(READ "${path}" byte OFFSET 25 LIMIT 1 HEX)
  math(EXPR type "0x${byte}")
  set(${out} ${type} PARENT_SCOPE)
endfunction()

# The hex digits of a 64-byte block file, upper case.
function(block_file_hex path out)
  file(READ "${path}" hex HEX)
  string(TOUPPER "${hex}" hex)
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

# The "Last Used" value under Wine as `reg query` shows it, in upper-case hex,
# or "none": in the registry view of the module's width, under HKLM or under
# HKCU where HKLM is not writable.
function(wine_last_used_hex out)
  set(ENV{ORLO_WINE_BUILD_DIR} "${BUILD}")
  foreach(root HKLM HKCU)
    execute_process(COMMAND ${EMULATOR} reg query "${root}\\Software\\Caskmoor\\Orlo3d" /v "Last Used"
                            /reg:${MODULE_BITS}
                    RESULT_VARIABLE result OUTPUT_FILE "${WORK}/reg-query.txt" ERROR_QUIET)
    file(READ "${WORK}/reg-query.txt" text)
    if(result EQUAL 0 AND text MATCHES "Last Used[ \t]+REG_BINARY[ \t]+([0-9A-Fa-f]+)")
      string(TOUPPER "${CMAKE_MATCH_1}" hex)
      set(${out} "${hex}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "none" PARENT_SCOPE)
endfunction()

orlo3d_ok(sample "${WORK}/sample.png")
