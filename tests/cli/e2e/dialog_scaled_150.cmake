# The scaled dialog's case at 150 %.
set(DIALOG_DPI 144)
include(${CMAKE_CURRENT_LIST_DIR}/dialog_scaled.cmake)
