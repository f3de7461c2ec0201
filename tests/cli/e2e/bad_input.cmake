# Bad input ends with one line on stderr, a non-zero exit, and an output file
# that is left exactly as it was.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(out "${WORK}/out.png")
set(shipped "F02CE5B200019837098100F53264C9930932699313264C0A00002000000804DFEDE0093E4802A00134285071E6F4F99300000000000000000000000000000000")
string(REPLACE "F02C" "F02D" broken_checksum "${shipped}")
# Checksum right, format byte 1.
set(other_format "CF15E51201019837098100F53264C9930932699313264C0A00002000000804DFEDE0093E4802A00134285071E6F4F99300000000000000000000000000000000")
string(SUBSTRING "${shipped}" 0 126 short_hex)

file(WRITE "${WORK}/not-a-picture.png" "plain text, not a PNG\n")
file(WRITE "${WORK}/short.bin" "only a few bytes")
orlo3d_ok(sample "${WORK}/small-mask.png" --width 100 --height 100 --channels 1)
orlo3d_ok(decode --hex "${shipped}" --write "${WORK}/good.bin")

# Each case: a name, then the arguments after `render`, separated by '|'.
set(cases
  "missing picture|${WORK}/absent.png|${out}"
  "picture that is not a PNG|${WORK}/not-a-picture.png|${out}"
  "picture that is a folder|${WORK}|${out}"
  "unknown preset|${WORK}/sample.png|${out}|--preset|No Such Preset"
  "broken checksum|${WORK}/sample.png|${out}|--hex|${broken_checksum}"
  "wrong format byte|${WORK}/sample.png|${out}|--hex|${other_format}"
  "short hex|${WORK}/sample.png|${out}|--hex|${short_hex}"
  "settings file of the wrong size|${WORK}/sample.png|${out}|--settings|${WORK}/short.bin"
  "missing settings file|${WORK}/sample.png|${out}|--settings|${WORK}/absent.bin"
  "unknown field|${WORK}/sample.png|${out}|--preset|Jalousie|--set|noSuchField=3"
  "field value too wide|${WORK}/sample.png|${out}|--settings|${WORK}/good.bin|--set|rotate=128"
  "--set without a block|${WORK}/sample.png|${out}|--set|rotate=3"
  "mask of the wrong size|${WORK}/sample.png|${out}|--mask|${WORK}/small-mask.png"
  "mask that is not a PNG|${WORK}/sample.png|${out}|--mask|${WORK}/not-a-picture.png"
  "missing plug-in module|${WORK}/sample.png|${out}|--plugin|${WORK}/absent.8bf"
  "plug-in that is not a module|${WORK}/sample.png|${out}|--plugin|${WORK}/short.bin"
  "small file declaring 18000x18000 pixels|${DATA}/damaged/declares-18000x18000.png|${out}"
  "picture over a lowered pixel limit|${WORK}/sample.png|${out}|--max-pixels|1000"
  "picture with a flipped bit under a stale CRC|${DATA}/damaged/stale-crc.png|${out}"
  "picture whose Adler-32 does not match|${DATA}/damaged/stale-adler.png|${out}"
  "mask with a flipped bit under a stale CRC|${WORK}/sample.png|${out}|--mask|${DATA}/damaged/stale-crc.png"
  "--format contradicting the extension|${WORK}/sample.png|${WORK}/out.jpg|--format|png"
)

file(WRITE "${out}" "the previous output")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" arguments "${case}")
  list(POP_FRONT arguments what)
  expect_one_line_error("${what}" render ${arguments} --registry "${REGISTRY}")
  file(READ "${out}" kept)
  if(NOT kept STREQUAL "the previous output")
    message(FATAL_ERROR "${what}: the output file was touched")
  endif()
  message(STATUS "${what}: ${run_ERR}")
endforeach()

expect_one_line_error("decode of --set without a block" decode --set rotate=3)
expect_one_line_error("decode of a broken block" decode --hex "${broken_checksum}")
expect_one_line_error("compare with a missing picture" compare "${WORK}/sample.png" "${WORK}/absent.png")
expect_one_line_error("compare with a damaged picture" compare "${WORK}/sample.png" "${DATA}/damaged/stale-crc.png")

file(GLOB leftovers "${WORK}/out.png?*")
if(leftovers)
  message(FATAL_ERROR "temporary files were left behind: ${leftovers}")
endif()
