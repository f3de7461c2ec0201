# The fuzz builds' coverage ignore list names files by pattern: each src: line
# must still match a file of the tree, or a file moved and its pixel loops
# slow the fuzz targets down again without a word.
file(STRINGS "${ROOT}/tests/fuzz/coverage_ignorelist.txt" lines REGEX "^src:")
if(NOT lines)
  message(FATAL_ERROR "the coverage ignore list names no source file")
endif()
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^src:\\*/" "" relative "${line}")
  if(NOT EXISTS "${ROOT}/${relative}")
    message(FATAL_ERROR "the coverage ignore list names ${relative}, which is not in the tree")
  endif()
endforeach()
