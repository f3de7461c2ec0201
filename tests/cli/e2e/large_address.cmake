# The 32-bit orlo3d.exe is marked large-address-aware: under a 64-bit Windows
# it may use 4 GB, room for pictures past 80 megapixels.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

# little_endian(<file> <offset> <bytes> <out>)
function(little_endian file offset bytes out)
  file(READ "${file}" hex OFFSET ${offset} LIMIT ${bytes} HEX)
  set(value 0)
  math(EXPR last "${bytes} - 1")
  foreach(i RANGE ${last} 0 -1)
    math(EXPR at "${i} * 2")
    string(SUBSTRING "${hex}" ${at} 2 byte)
    math(EXPR value "${value} * 256 + 0x${byte}")
  endforeach()
  set(${out} ${value} PARENT_SCOPE)
endfunction()

little_endian("${ORLO3D}" 60 4 pe_header)
math(EXPR characteristics_at "${pe_header} + 22")
little_endian("${ORLO3D}" ${characteristics_at} 2 characteristics)
math(EXPR large_address "${characteristics} & 0x20")
if(NOT large_address)
  message(FATAL_ERROR "orlo3d.exe is not large-address-aware (characteristics ${characteristics})")
endif()
