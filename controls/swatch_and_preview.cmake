# The colour swatch with its picker and the preview pane, with their helpers.
target_sources(orlo_controls PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/downsample.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_conversion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/color_swatch_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/color_picker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preview_control.cpp)
