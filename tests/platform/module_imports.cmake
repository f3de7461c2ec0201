# The functions that newer systems added are looked up at run time: an import
# of one would keep the module from loading where it is absent (Windows before
# 10 version 1607, Wine versions without it). Run with -DOBJDUMP= -DMODULE=.
execute_process(COMMAND ${OBJDUMP} -p ${MODULE} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${MODULE}")
endif()
# A dump that lists no imports at all would pass the check below unread.
if(NOT dump MATCHES "DLL Name: USER32.dll" OR NOT dump MATCHES "MessageBoxA")
  message(FATAL_ERROR "no imports of user32 found in ${MODULE}")
endif()
string(REGEX MATCHALL "[A-Za-z]*DpiAwareness[A-Za-z]*|[A-Za-z]*ForDpi|GetDpiFor[A-Za-z]*" late "${dump}")
if(late)
  message(FATAL_ERROR "${MODULE} imports ${late}: look these up at run time")
endif()
