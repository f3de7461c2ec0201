# The parser's manners: --version names the version and the module; every
# mistake is one line with the orlo3d prefix and exit 2.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

orlo3d_ok(--version)
if(NOT run_OUT MATCHES "^orlo3d [0-9.]+ [^\n]*module [^\n]*Orlo2000")
  message(FATAL_ERROR "--version printed: ${run_OUT}")
endif()

set(cases
  "unknown subcommand|frob"
  "no subcommand|--registry|${REGISTRY}"
  "unknown option|render|${WORK}/sample.png|${WORK}/out.png|--no-such-option"
  "missing files|render"
  "three files without --out-dir|render|${WORK}/sample.png|${WORK}/a.png|${WORK}/b.png"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" arguments "${case}")
  list(POP_FRONT arguments what)
  orlo3d(run ${arguments})
  if(NOT run_RESULT EQUAL 2 OR NOT run_ERR MATCHES "^orlo3d: [^\n]+\n$")
    message(FATAL_ERROR "${what}: exit ${run_RESULT}: ${run_ERR}")
  endif()
  message(STATUS "${what}: ${run_ERR}")
endforeach()
expect_one_line_error("unknown subcommand" frob)
if(NOT run_ERR MATCHES "unknown subcommand 'frob'")
  message(FATAL_ERROR "frob: ${run_ERR}")
endif()
