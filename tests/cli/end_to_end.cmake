# End-to-end runs of orlo3d with the plug-in module of this build. Each script
# gets a folder of its own under the build tree; every run names its registry
# file there, so no test touches the user's own settings.
set(orlo3d_e2e_work ${CMAKE_CURRENT_BINARY_DIR}/e2e)
if(WIN32)
  set(orlo3d_e2e_platform windows)
else()
  set(orlo3d_e2e_platform linux)
endif()

# The native orlo3d, when given, lets the cross build compare its module's
# pixels with the Linux module's.
set(ORLO_NATIVE_ORLO3D "" CACHE FILEPATH "orlo3d of a native build, for comparing the Windows module with it")

# orlo3d_e2e_test(name [RUNS_PLUGIN])
function(orlo3d_e2e_test name)
  add_test(NAME orlo3d.${name}
           COMMAND ${CMAKE_COMMAND}
             -DORLO3D=$<TARGET_FILE:orlo3d>
             "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
             -DWORK=${orlo3d_e2e_work}/${name}
             -DDATA=${PROJECT_SOURCE_DIR}/tests/data
             -DBUILD=${CMAKE_BINARY_DIR}
             -DPLATFORM=${orlo3d_e2e_platform}
             -DNATIVE_ORLO3D=${ORLO_NATIVE_ORLO3D}
             -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${name}.cmake)
  # Wine keeps one registry per prefix: runs that read or write "Last Used" take turns.
  if(WIN32 AND "RUNS_PLUGIN" IN_LIST ARGN)
    set_tests_properties(orlo3d.${name} PROPERTIES RESOURCE_LOCK wine_registry)
  endif()
endfunction()

orlo3d_e2e_test(sample)
orlo3d_e2e_test(presets RUNS_PLUGIN)
orlo3d_e2e_test(settings_sources RUNS_PLUGIN)
orlo3d_e2e_test(bad_input)
orlo3d_e2e_test(picture_kinds RUNS_PLUGIN)
if(WIN32)
  orlo3d_e2e_test(registry_windows RUNS_PLUGIN)
  if(ORLO_NATIVE_ORLO3D)
    orlo3d_e2e_test(cross_platform RUNS_PLUGIN)
  endif()
else()
  # Under Wine the plug-in's message box for a small picture waits for a click
  # that never comes, so the refusal is checked on the headless build only.
  orlo3d_e2e_test(small_picture RUNS_PLUGIN)
  orlo3d_e2e_test(registry_linux RUNS_PLUGIN)
endif()

# The plain exit codes need no script.
add_test(NAME orlo3d.help COMMAND orlo3d --help)
add_test(NAME orlo3d.unknown_subcommand COMMAND orlo3d no-such-command)
set_tests_properties(orlo3d.unknown_subcommand PROPERTIES WILL_FAIL TRUE)
