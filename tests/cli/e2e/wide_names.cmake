# File names beyond the system's code page in every option that names a file,
# and on Windows the patterns that orlo3d.exe expands itself, as Windows
# programs do (natively the shell expands them), and preset names handed to
# the module in the code page the dialog stores them in.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(folder "${WORK}/Földer 日本")
file(MAKE_DIRECTORY "${folder}")
set(picture "${folder}/Päth ü 日本.png")
orlo3d_ok(sample "${WORK}/sample.png")
orlo3d_ok(sample "${picture}")
orlo3d_ok(compare "${picture}" "${WORK}/sample.png")
render("${WORK}/plain.png" --preset "Jalousie")

orlo3d_ok(render "${picture}" "${folder}/Äus 日本.png" --registry "${REGISTRY}" --preset "Jalousie"
          --record "${folder}/Blöck 日本.bin")
expect_same("${WORK}/plain.png" "${folder}/Äus 日本.png")
orlo3d_ok(decode --settings "${folder}/Blöck 日本.bin" --write "${folder}/Wrïte 日本.bin")
file(WRITE "${folder}/Jsön 日本.json" "${run_OUT}")
orlo3d_ok(sample "${folder}/Mäsk 日本.png" --channels 1)
orlo3d_ok(render "${picture}" "${folder}/Mäsked 日本.png" --registry "${REGISTRY}" --json "${folder}/Jsön 日本.json"
          --mask "${folder}/Mäsk 日本.png")
render("${WORK}/masked.png" --preset "Jalousie" --mask "${folder}/Mäsk 日本.png")
expect_same("${WORK}/masked.png" "${folder}/Mäsked 日本.png")
orlo3d_ok(export-presets "${folder}/Ëxport 日本.reg" --registry "${REGISTRY}")
orlo3d_ok(import-presets "${folder}/Ëxport 日本.reg" --registry "${REGISTRY}")

if(NOT PLATFORM STREQUAL "windows")
  return()
endif()

# Each word with * or ? in its last part becomes the names it matches (quoted
# too: Wine quotes a word with spaces, as a user must).
file(MAKE_DIRECTORY "${WORK}/batch")
orlo3d_ok(render "${folder}/*ü*.png" "${folder}/?äsk 日本.png" --out-dir "${WORK}/batch" --quiet
          --registry "${REGISTRY}" --preset "Jalousie")
file(GLOB written RELATIVE "${WORK}/batch" "${WORK}/batch/*")
list(SORT written)
if(NOT written STREQUAL "Mäsk 日本.png;Päth ü 日本.png")
  message(FATAL_ERROR "the patterns wrote: ${written}")
endif()
expect_same("${WORK}/plain.png" "${WORK}/batch/Päth ü 日本.png")

# A pattern that matches nothing stays a word, which the batch names.
expect_one_line_error("a pattern without a match" render "${folder}/none*.png" --out-dir "${WORK}/batch"
                      --registry "${REGISTRY}" --preset "Jalousie")
if(NOT run_ERR MATCHES "none\\*\\.png: no file matches this pattern")
  message(FATAL_ERROR "a pattern without a match: ${run_ERR}")
endif()

# The dialog stores names in the system's code page (Windows-1252 here, where
# "é" is the byte E9); a name typed on the command line reaches the same store.
orlo3d_ok(save-preset "Café" --preset "Jalousie")
orlo3d_ok(export-presets "${WORK}/cafe.reg")
file(READ "${WORK}/cafe.reg" exported HEX)
orlo3d_ok(render "${WORK}/sample.png" "${WORK}/cafe.png" --preset "Café")
orlo3d_ok(delete-preset "Café")
if(NOT exported MATCHES "22436166e922")
  message(FATAL_ERROR "the name \"Café\" was not stored in the system's code page: ${exported}")
endif()
expect_same("${WORK}/plain.png" "${WORK}/cafe.png")
