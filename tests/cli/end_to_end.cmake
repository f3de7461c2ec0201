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

# A Windows module sees the registry view of its own width.
math(EXPR orlo3d_e2e_module_bits "${CMAKE_SIZEOF_VOID_P} * 8")

# orlo3d_e2e_test(name [USES_LAST_USED])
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
             -DMODULE_BITS=${orlo3d_e2e_module_bits}
             -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${name}.cmake)
  # A dialog or message box that waits for a click fails the test instead of hanging it.
  set_tests_properties(orlo3d.${name} PROPERTIES TIMEOUT 300)
  # Wine keeps one registry per prefix: runs that read or write "Last Used" take
  # turns; a render that fails counts, as orlo3d puts back the "Last Used" it found.
  if(WIN32 AND "USES_LAST_USED" IN_LIST ARGN)
    set_tests_properties(orlo3d.${name} PROPERTIES RESOURCE_LOCK wine_registry)
  endif()
endfunction()

orlo3d_e2e_test(sample)
orlo3d_e2e_test(presets USES_LAST_USED)
orlo3d_e2e_test(user_presets USES_LAST_USED)
orlo3d_e2e_test(settings_sources USES_LAST_USED)
orlo3d_e2e_test(bad_input USES_LAST_USED)
orlo3d_e2e_test(picture_kinds USES_LAST_USED)
# The plug-in refuses a small picture with a message box; headless it prints,
# under Wine it must not wait for a click (the timeout above would catch it).
orlo3d_e2e_test(small_picture USES_LAST_USED)
orlo3d_e2e_test(render_threads USES_LAST_USED)
if(WIN32)
  orlo3d_e2e_test(registry_windows USES_LAST_USED)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    orlo3d_e2e_test(large_address)
  endif()
  if(ORLO_NATIVE_ORLO3D)
    orlo3d_e2e_test(cross_platform USES_LAST_USED)
  endif()
else()
  orlo3d_e2e_test(registry_linux USES_LAST_USED)
  # Faults made at the moment they matter (see the library's head).
  add_library(orlo3d_fault_injection MODULE support/fault_injection.cpp)
  target_link_libraries(orlo3d_fault_injection PRIVATE ${CMAKE_DL_LIBS})
  orlo3d_e2e_test(settings_store)
  # Picture formats through libvips, made by its command-line tools.
  orlo3d_e2e_test(picture_formats)
  orlo3d_e2e_test(damaged_pictures)
  # Written as the plug-in renders, in formats orlo3d.exe does not write.
  orlo3d_e2e_test(early_output)
  # Ctrl-C on a terminal, through a pseudo-terminal; and the moment after the
  # output is committed, through a rename that raises it.
  orlo3d_e2e_test(interrupt)
  set_property(TEST orlo3d.interrupt orlo3d.settings_store APPEND PROPERTY ENVIRONMENT
               "FAULT_INJECTION=$<TARGET_FILE:orlo3d_fault_injection>")
endif()
orlo3d_e2e_test(checks_first USES_LAST_USED)
# File names in any language; patterns expanded by orlo3d.exe itself.
orlo3d_e2e_test(wide_names USES_LAST_USED)
orlo3d_e2e_test(batch USES_LAST_USED)
if(TARGET orlo3d_fault_injection)
  set_property(TEST orlo3d.batch APPEND PROPERTY ENVIRONMENT "FAULT_INJECTION=$<TARGET_FILE:orlo3d_fault_injection>")
endif()
orlo3d_e2e_test(settings_cli USES_LAST_USED)
orlo3d_e2e_test(standard_streams USES_LAST_USED)

# The plug-in's dialog played by scripts: headless on Linux; under Wine the
# real dialog, on a private Xvfb screen in the Wine prefix of the display
# tests (not the shared registry's), one display test at a time: a prefix is
# over a gigabyte, too much to make one per test. Skipped where xvfb-run is
# missing.
# The real dialog at 200 % and 150 %: Windows only, since Wine's LogPixels gives the
# density (the headless dialog's scales are the native tests' own).
set(dialog_tests dialog_edits dialog_cancel dialog_presets dialog_replayed dialog_zoom)
if(WIN32)
  list(APPEND dialog_tests dialog_scaled dialog_scaled_150)
endif()
foreach(dialog_test ${dialog_tests})
  orlo3d_e2e_test(${dialog_test})
  set_tests_properties(orlo3d.${dialog_test} PROPERTIES
                       SKIP_REGULAR_EXPRESSION "xvfb-run is not installed: skipped"
                       RESOURCE_LOCK wine_display_prefix)
endforeach()

# The plain exit codes need no script.
add_test(NAME orlo3d.help COMMAND orlo3d --help)
orlo3d_e2e_test(manners USES_LAST_USED)
