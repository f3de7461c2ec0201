# The colour swatch, its picker and the preview pane. The scripted pop-up,
# the clock and the queue's positions are read through the headless
# platform; everything else runs on both, the Windows side on GDI under Wine.
set(ORLO_SWATCH_AND_PREVIEW_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/downsample_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preview_scale_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preview_zoom_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bevel_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preview_display_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preview_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/swatch_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picker_test.cpp)
if(NOT WIN32)
  list(APPEND ORLO_SWATCH_AND_PREVIEW_TESTS
    ${CMAKE_CURRENT_LIST_DIR}/picker_run_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/preview_headless_test.cpp)
endif()
orlo_add_gtest(orlo_swatch_and_preview_tests
  SOURCES ${ORLO_SWATCH_AND_PREVIEW_TESTS}
  LIBS orlo_control_test_support orlo_controls orlo_test_support)
