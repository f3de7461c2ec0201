# Picture files on Linux, made by libvips's own command-line tools: the format
# follows the output's extension or --format; 16-bit pictures are filtered
# and written at 16 bits; grey and EXIF-turned pictures reach the filter as
# upright RGB; the colour profile and the
# resolution travel to the output; standard input and output carry pictures.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/vips_tools.cmake)

# header(<file> <field> <out>): one field as vipsheader prints it.
function(header file field out)
  execute_process(COMMAND ${VIPSHEADER} -f ${field} "${file}" RESULT_VARIABLE result
                  OUTPUT_VARIABLE value ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "vipsheader -f ${field} ${file}: ${err}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(expect_header file field expected)
  header("${file}" ${field} value)
  if(NOT value STREQUAL "${expected}")
    message(FATAL_ERROR "${file}: ${field} is '${value}', expected '${expected}'")
  endif()
endfunction()

set(preset --preset "Jalousie" --registry "${REGISTRY}")
render("${WORK}/reference.png" --preset "Jalousie")

# Each format in and out; the loader libvips names tells what was written.
foreach(kind "jpg|jpegload" "tif|tiffload" "webp|webpload" "png|pngload")
  string(REPLACE "|" ";" kind "${kind}")
  list(GET kind 0 extension)
  list(GET kind 1 loader)
  run_vips(copy "${WORK}/sample.png" "${WORK}/in.${extension}")
  orlo3d_ok(render "${WORK}/in.${extension}" "${WORK}/out.${extension}" ${preset})
  expect_header("${WORK}/out.${extension}" vips-loader ${loader})
  expect_header("${WORK}/out.${extension}" width 320)
endforeach()
# TIFF and lossless WebP keep every pixel.
expect_same_pixels("${WORK}/reference.png" "${WORK}/out.tif")
orlo3d_ok(render "${WORK}/sample.png" "${WORK}/lossless.webp" ${preset})
# --format wins over the extension; options reach the writer.
orlo3d_ok(render "${WORK}/sample.png" "${WORK}/named.img" ${preset} --format jpg --quality 40)
expect_header("${WORK}/named.img" vips-loader jpegload)
orlo3d_ok(render "${WORK}/sample.png" "${WORK}/fine.jpg" ${preset} --quality 98)
file(SIZE "${WORK}/named.img" coarse_size)
file(SIZE "${WORK}/fine.jpg" fine_size)
if(NOT coarse_size LESS fine_size)
  message(FATAL_ERROR "--quality 40 gave ${coarse_size} bytes, --quality 98 ${fine_size}")
endif()
# The defaults --help states: JPEG at quality 90 (not libvips's 75), PNG at level 6;
# an extension that names the same format as --format is no contradiction.
orlo3d_ok(render --help)
if(NOT run_OUT MATCHES "quality, 1 to 100 \\(default: a JPEG input's own, else 90\\)" OR NOT run_OUT MATCHES "level, 0 to 9 \\(default 6\\)")
  message(FATAL_ERROR "render --help does not state the defaults:\n${run_OUT}")
endif()
orlo3d_ok(render "${WORK}/sample.png" "${WORK}/default.jpg" ${preset})
orlo3d_ok(render "${WORK}/sample.png" "${WORK}/q90.jpeg" ${preset} --quality 90 --format jpg)
expect_same("${WORK}/default.jpg" "${WORK}/q90.jpeg")
orlo3d_ok(render "${WORK}/sample.png" "${WORK}/q75.jpg" ${preset} --quality 75)
expect_different("${WORK}/default.jpg" "${WORK}/q75.jpg")
# A JPEG from a JPEG keeps the input's quality, estimated from its tables.
foreach(quality 75 97)
  run_vips(copy "${WORK}/sample.png" "${WORK}/at-${quality}.jpg[Q=${quality}]")
  orlo3d_ok(render "${WORK}/at-${quality}.jpg" "${WORK}/at-${quality}-out.jpg" ${preset})
  orlo3d_ok(render "${WORK}/at-${quality}.jpg" "${WORK}/at-${quality}-named.jpg" ${preset} --quality ${quality})
  expect_same("${WORK}/at-${quality}-out.jpg" "${WORK}/at-${quality}-named.jpg")
endforeach()
orlo3d_ok(render "${WORK}/sample.png" "${WORK}/stored.png" ${preset} --compression 0)
expect_same_pixels("${WORK}/reference.png" "${WORK}/stored.png")

# 16-bit samples are filtered and written at 16 bits, without a note; their
# 8-bit reduction is the 8-bit render within the levels its truncating steps
# lose. An 8-bit format gets them reduced once, at the end, without a note;
# --depth 8 filters the 8-bit picture, and says so.
run_vips(colourspace "${WORK}/sample.png" "${WORK}/deep.png" rgb16)
orlo3d_ok(render "${WORK}/deep.png" "${WORK}/deep-out.png" ${preset})
expect_header("${WORK}/deep-out.png" format "((VipsBandFormat) VIPS_FORMAT_USHORT)")
orlo3d(cmp compare "${WORK}/reference.png" "${WORK}/deep-out.png" --tolerance 6)
if(NOT cmp_RESULT EQUAL 0)
  message(FATAL_ERROR "16-bit render against the 8-bit one: ${cmp_OUT}${cmp_ERR}")
endif()
orlo3d_ok(render "${WORK}/deep.png" "${WORK}/deep-out.tif" ${preset})
expect_header("${WORK}/deep-out.tif" format "((VipsBandFormat) VIPS_FORMAT_USHORT)")
orlo3d_ok(render "${WORK}/deep.png" "${WORK}/deep-out.webp" ${preset})
expect_header("${WORK}/deep-out.webp" format "((VipsBandFormat) VIPS_FORMAT_UCHAR)")
orlo3d(run render "${WORK}/deep.png" "${WORK}/deep-8.png" ${preset} --depth 8)
if(NOT run_RESULT EQUAL 0 OR NOT run_ERR MATCHES "^orlo3d: [^\n]*deep.png: 16-bit samples converted to 8 bits[^\n]*\n$")
  message(FATAL_ERROR "--depth 8: exit ${run_RESULT}, stderr:\n${run_ERR}")
endif()
expect_same_pixels("${WORK}/reference.png" "${WORK}/deep-8.png")
expect_header("${WORK}/deep-8.png" format "((VipsBandFormat) VIPS_FORMAT_UCHAR)")
# --depth 16 widens an 8-bit picture; floating point goes through 16 bits with a note.
orlo3d_ok(render "${WORK}/sample.png" "${WORK}/widened.png" ${preset} --depth 16)
expect_header("${WORK}/widened.png" format "((VipsBandFormat) VIPS_FORMAT_USHORT)")
run_vips(colourspace "${WORK}/deep.png" "${WORK}/unit.tif" scrgb)
orlo3d(run render "${WORK}/unit.tif" "${WORK}/float-out.png" ${preset})
if(NOT run_RESULT EQUAL 0 OR NOT run_ERR MATCHES "^orlo3d: [^\n]*unit.tif: floating-point samples converted to 16 bits[^\n]*\n$")
  message(FATAL_ERROR "floating-point input: exit ${run_RESULT}, stderr:\n${run_ERR}")
endif()
expect_header("${WORK}/float-out.png" format "((VipsBandFormat) VIPS_FORMAT_USHORT)")
orlo3d(cmp compare "${WORK}/deep-out.png" "${WORK}/float-out.png" --tolerance 1)
if(NOT cmp_RESULT EQUAL 0)
  message(FATAL_ERROR "floating-point input against its 16-bit twin: ${cmp_OUT}${cmp_ERR}")
endif()
orlo3d(run render "${WORK}/deep.png" "${WORK}/deep-quiet.png" ${preset} --quiet)
if(NOT run_ERR STREQUAL "")
  message(FATAL_ERROR "--quiet still printed: ${run_ERR}")
endif()

# Grey comes out as RGB; its grey profile is not carried onto colour.
run_vips(colourspace "${WORK}/sample.png" "${WORK}/grey.jpg" b-w)
orlo3d_ok(render "${WORK}/grey.jpg" "${WORK}/grey-out.png" ${preset})
expect_header("${WORK}/grey-out.png" bands 3)

# Three channels that name no colour space are RGB; CMYK is brought to RGB.
run_vips(copy "${WORK}/sample.png" "${WORK}/multiband.v" --interpretation multiband)
orlo3d_ok(render "${WORK}/multiband.v" "${WORK}/multiband-out.png" ${preset})
expect_same_pixels("${WORK}/reference.png" "${WORK}/multiband-out.png")
run_vips(colourspace "${WORK}/sample.png" "${WORK}/cmyk.jpg" cmyk)
orlo3d(run render "${WORK}/cmyk.jpg" "${WORK}/cmyk-out.png" ${preset})
if(NOT run_RESULT EQUAL 0 OR NOT run_ERR MATCHES "^orlo3d: [^\n]*cmyk.jpg: CMYK converted to sRGB through its embedded colour profile\n$")
  message(FATAL_ERROR "profiled CMYK: exit ${run_RESULT}, stderr:\n${run_ERR}")
endif()
expect_header("${WORK}/cmyk-out.png" bands 3)
# CMYK without a profile is converted plainly, (1 - C)(1 - K), as other tools
# do, not through a generic press profile: inks made plainly from the sample
# come back within the JPEG's own error (a press profile misses by over 100).
run_vips(invert "${WORK}/sample.png" "${WORK}/inks.v")
run_vips(black "${WORK}/no-black.v" 320 240)
run_vips(bandjoin "${WORK}/inks.v ${WORK}/no-black.v" "${WORK}/plain-cmyk.v")
run_vips(copy "${WORK}/plain-cmyk.v" "${WORK}/untagged-cmyk.jpg[Q=95]" --interpretation cmyk)
orlo3d(run render "${WORK}/untagged-cmyk.jpg" "${WORK}/untagged-cmyk-out.png" ${preset})
if(NOT run_RESULT EQUAL 0 OR NOT run_ERR MATCHES "CMYK without a colour profile, converted to RGB plainly")
  message(FATAL_ERROR "untagged CMYK: exit ${run_RESULT}, stderr:\n${run_ERR}")
endif()
orlo3d(cmp compare "${WORK}/sample.png" "${WORK}/untagged-cmyk.jpg" --tolerance 12)
if(NOT cmp_RESULT EQUAL 0)
  message(FATAL_ERROR "untagged CMYK is not the picture its inks were made from: ${cmp_OUT}${cmp_ERR}")
endif()

# The profile and the resolution travel from input to output.
run_vips(copy "${WORK}/sample.png" "${WORK}/profiled.jpg[profile=srgb]" --xres 11.811 --yres 11.811)
header("${WORK}/profiled.jpg" icc-profile-data input_profile)
orlo3d_ok(render "${WORK}/profiled.jpg" "${WORK}/profiled-out.png" ${preset})
header("${WORK}/profiled-out.png" icc-profile-data output_profile)
if(NOT input_profile STREQUAL output_profile OR input_profile STREQUAL "")
  message(FATAL_ERROR "the ICC profile did not travel")
endif()
header("${WORK}/profiled-out.png" xres xres)
if(NOT xres MATCHES "^11\\.8")
  message(FATAL_ERROR "the resolution did not travel: xres ${xres}")
endif()

# An EXIF orientation of 6 (turn right) is applied before the filter: the
# 320x240 picture is filtered upright, 240x320.
run_vips(copy "${WORK}/sample.png" "${WORK}/upright.jpg")
execute_process(COMMAND python3 -c [=[
import struct, sys
data = open(sys.argv[1], 'rb').read()
# An APP1 Exif segment holding one IFD entry: Orientation (0x0112) = 6.
tiff = b'II*\x00' + struct.pack('<I', 8) + struct.pack('<H', 1) + struct.pack('<HHII', 0x0112, 3, 1, 6) + struct.pack('<I', 0)
body = b'Exif\x00\x00' + tiff
open(sys.argv[2], 'wb').write(data[:2] + b'\xff\xe1' + struct.pack('>H', len(body) + 2) + body + data[2:])
]=] "${WORK}/upright.jpg" "${WORK}/turned.jpg" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "could not write the EXIF-turned JPEG")
endif()
expect_header("${WORK}/turned.jpg" orientation 6)
orlo3d_ok(render "${WORK}/turned.jpg" "${WORK}/turned-out.png" ${preset})
expect_header("${WORK}/turned-out.png" width 240)
expect_header("${WORK}/turned-out.png" height 320)
run_vips(rot "${WORK}/upright.jpg" "${WORK}/rotated.png" d90)
orlo3d_ok(render "${WORK}/rotated.png" "${WORK}/rotated-out.png" ${preset})
expect_same_pixels("${WORK}/turned-out.png" "${WORK}/rotated-out.png")

# A transparent background into a format without transparency is flattened
# onto white, the background colour, and a note says so; PNG keeps it.
orlo3d_ok(sample "${WORK}/rgba.png" --channels 4)
set(transparent ${preset} --set backgroundColor=transparent)
orlo3d_ok(render "${WORK}/rgba.png" "${WORK}/transparent.png" ${transparent})
expect_header("${WORK}/transparent.png" bands 4)
orlo3d(run render "${WORK}/rgba.png" "${WORK}/transparent.jpg" ${transparent} --quality 100)
if(NOT run_RESULT EQUAL 0 OR NOT run_ERR MATCHES "^orlo3d: [^\n]*transparent.jpg: .jpg holds no transparency; the transparent parts were flattened onto white[^\n]*\n$")
  message(FATAL_ERROR "transparent into JPEG: exit ${run_RESULT}, stderr:\n${run_ERR}")
endif()
run_vips(flatten "${WORK}/transparent.png" "${WORK}/flattened.png" --background 255)
orlo3d(cmp compare "${WORK}/flattened.png" "${WORK}/transparent.jpg" --tolerance 24)
if(NOT cmp_RESULT EQUAL 0)
  message(FATAL_ERROR "the JPEG is not the picture flattened onto white: ${cmp_OUT}${cmp_ERR}")
endif()

# The EXIF thumbnail is the unfiltered input: no output carries it, and the
# rest of the EXIF block travels.
run_vips(copy "${WORK}/sample.png" "${WORK}/bare.jpg[strip]")
run_vips(thumbnail "${WORK}/sample.png" "${WORK}/thumbnail.jpg" 80)
execute_process(COMMAND python3 -c [=[
import struct, sys
data, thumb = open(sys.argv[1], 'rb').read(), open(sys.argv[2], 'rb').read()
# IFD0 with an Artist tag; IFD1, the thumbnail's, pointing at the JPEG after it.
artist = b'Ada\x00'
ifd0 = struct.pack('<H', 1) + struct.pack('<HHI', 0x013B, 2, len(artist)) + artist
ifd1_at = 8 + len(ifd0) + 4
thumb_at = ifd1_at + 2 + 3 * 12 + 4
ifd1 = struct.pack('<H', 3) + struct.pack('<HHII', 0x0103, 3, 1, 6) + struct.pack('<HHII', 0x0201, 4, 1, thumb_at) \
    + struct.pack('<HHII', 0x0202, 4, 1, len(thumb)) + struct.pack('<I', 0)
body = b'Exif\x00\x00' + b'II*\x00' + struct.pack('<I', 8) + ifd0 + struct.pack('<I', ifd1_at) + ifd1 + thumb
open(sys.argv[3], 'wb').write(data[:2] + b'\xff\xe1' + struct.pack('>H', len(body) + 2) + body + data[2:])
]=] "${WORK}/bare.jpg" "${WORK}/thumbnail.jpg" "${WORK}/with-thumbnail.jpg" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "could not write the JPEG with an EXIF thumbnail")
endif()
execute_process(COMMAND ${VIPSHEADER} -a "${WORK}/with-thumbnail.jpg" OUTPUT_VARIABLE fields)
if(NOT fields MATCHES "jpeg-thumbnail-data")
  message(FATAL_ERROR "the fixture has no EXIF thumbnail:\n${fields}")
endif()
foreach(extension jpg png webp)
  orlo3d_ok(render "${WORK}/with-thumbnail.jpg" "${WORK}/thumbnail-out.${extension}" ${preset})
  execute_process(COMMAND ${VIPSHEADER} -a "${WORK}/thumbnail-out.${extension}" OUTPUT_VARIABLE fields)
  if(fields MATCHES "jpeg-thumbnail-data|exif-ifd1-" OR NOT fields MATCHES "exif-ifd0-Artist: Ada")
    message(FATAL_ERROR "thumbnail-out.${extension}: the thumbnail travelled or the EXIF did not:\n${fields}")
  endif()
endforeach()

# What libvips alone would drop: a JPEG's comments and its JFIF density
# (an unknown unit stays unknown, not 72 dpi), and EXIF in JPEG XL files.
function(markers out)
  execute_process(COMMAND python3 "${CMAKE_CURRENT_LIST_DIR}/picture_markers.py" ${ARGN}
                  OUTPUT_VARIABLE value RESULT_VARIABLE result ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "picture_markers.py ${ARGN}: ${err}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
markers(unused make "${WORK}/bare.jpg" "${WORK}/commented.jpg" 1 300 300 "shot by Ada" "second note")
markers(unused make "${WORK}/bare.jpg" "${WORK}/aspect-only.jpg" 0 2 3)
orlo3d_ok(render "${WORK}/commented.jpg" "${WORK}/commented-out.jpg" ${preset})
markers(found jpeg "${WORK}/commented-out.jpg")
if(NOT found STREQUAL "1 300 300|shot by Ada|second note")
  message(FATAL_ERROR "commented-out.jpg: density and comments '${found}'")
endif()
orlo3d_ok(render "${WORK}/commented.jpg" "${WORK}/commented-out.png" ${preset})
expect_header("${WORK}/commented-out.png" png-comment-0-Comment "shot by Ada")
orlo3d_ok(render "${WORK}/aspect-only.jpg" "${WORK}/aspect-only-out.jpg" ${preset})
markers(found jpeg "${WORK}/aspect-only-out.jpg")
if(NOT found STREQUAL "0 2 3")
  message(FATAL_ERROR "aspect-only-out.jpg: density '${found}', expected the unknown unit kept (0 2 3)")
endif()
execute_process(COMMAND ${VIPS} -l foreign OUTPUT_VARIABLE savers)
if(savers MATCHES "jxlsave")
  orlo3d_ok(render "${WORK}/with-thumbnail.jpg" "${WORK}/exif-out.jxl" ${preset})
  markers(found jxl "${WORK}/exif-out.jxl")
  if(NOT found MATCHES "Exif\\(Ada\\).*jxlc")
    message(FATAL_ERROR "exif-out.jxl: boxes '${found}', expected the EXIF block before the codestream")
  endif()
endif()

# Standard input to standard output keeps the input's format.
execute_process(COMMAND "${ORLO3D}" render - - ${preset}
                INPUT_FILE "${WORK}/in.jpg" OUTPUT_FILE "${WORK}/piped.jpg" ERROR_VARIABLE err
                RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "render - -: exit ${result}: ${err}")
endif()
expect_header("${WORK}/piped.jpg" vips-loader jpegload)
orlo3d_ok(render "${WORK}/in.jpg" "${WORK}/from-file.jpg" ${preset})
expect_same("${WORK}/piped.jpg" "${WORK}/from-file.jpg")
execute_process(COMMAND "${ORLO3D}" render - "${WORK}/piped.webp" ${preset}
                INPUT_FILE "${WORK}/sample.png" ERROR_VARIABLE err RESULT_VARIABLE result)
expect_header("${WORK}/piped.webp" vips-loader webpload)

# What cannot be written is said before anything is read or rendered.
set(out_cases
  "unknown extension|${WORK}/out.nosuchformat"
  "no extension|${WORK}/out"
  "unknown --format|${WORK}/out.png|--format|nosuchformat"
  "--quality for PNG|${WORK}/out.png|--quality|50"
  "--compression for JPEG|${WORK}/out.jpg|--compression|5"
  "--format contradicting the extension|${WORK}/out.png|--format|jpg"
  "--format contradicting the extension's case|${WORK}/out.JPG|--format|webp"
)
foreach(case IN LISTS out_cases)
  string(REPLACE "|" ";" arguments "${case}")
  list(POP_FRONT arguments what)
  expect_one_line_error("${what}" render "${WORK}/sample.png" ${arguments} ${preset})
  message(STATUS "${what}: ${run_ERR}")
endforeach()
