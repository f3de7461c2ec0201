# Pictures made by libvips and then damaged as files are in the wild: cut
# short, or with a header that promises more than the data holds. Each is
# refused with one line naming the file and the damage, exit 2, and the output
# left as it was; a tiny file that declares a huge picture is refused before
# anything is allocated for it (a PNG or a JPEG).
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

find_program(VIPS vips)
find_program(PYTHON3 python3)
if(NOT VIPS OR NOT PYTHON3)
  message(FATAL_ERROR "libvips-tools and python3 are needed (tools/install-deps.sh installs them)")
endif()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN}: ${err}")
  endif()
endfunction()

run(${VIPS} copy "${WORK}/sample.png" "${WORK}/photo.jpg[Q=90]")
run(${VIPS} copy "${WORK}/sample.png" "${WORK}/photo.png")
run(${VIPS} crop "${WORK}/sample.png" "${WORK}/top-half.png" 0 0 320 120)
run(${VIPS} black "${WORK}/tiny.png" 8 8)
# damage.py KIND IN OUT: the damages, on the chunks of a real file.
file(WRITE "${WORK}/damage.py" [=[
import struct, sys, zlib
kind, source, target = sys.argv[1:4]
data = open(source, 'rb').read()

def chunks(png):
    at, found = 8, []
    while at < len(png):
        length, = struct.unpack('>I', png[at:at + 4])
        found.append((png[at + 4:at + 8], png[at + 8:at + 8 + length]))
        at += 12 + length
    return found

def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))

def rebuilt(png, change):
    return png[:8] + b''.join(chunk(k, b) for k, b in change(chunks(png)))

def with_header(width, height):
    return lambda found: [(k, struct.pack('>II', width, height) + b[8:] if k == b'IHDR' else b) for k, b in found]

def idat_halved(found):
    image = b''.join(b for k, b in found if k == b'IDAT')
    head = [(k, b) for k, b in found if k == b'IHDR']
    return head + [(b'IDAT', image[:len(image) // 2]), (b'IEND', b'')]

def jpeg_declaring(jpeg, width, height):
    # The frame header says width x height; a few hundred bytes of its data stay.
    at, out = 2, bytearray(jpeg)
    while True:
        marker, length = jpeg[at + 1], struct.unpack('>H', jpeg[at + 2:at + 4])[0]
        if marker == 0xC0:
            out[at + 5:at + 9] = struct.pack('>HH', height, width)
        if marker == 0xDA:
            return bytes(out[:at + 2 + length + 300]) + b'\xff\xd9'
        at += 2 + length

if kind == 'huge-jpeg':
    out = jpeg_declaring(data, 16000, 16000)
elif kind == 'cut':
    out = data[:len(data) // 2]
elif kind == 'taller':
    out = rebuilt(data, with_header(320, 240))
elif kind == 'half-data':
    out = rebuilt(data, idat_halved)
elif kind == 'huge':
    out = rebuilt(data, with_header(16383, 16383))
open(target, 'wb').write(out)
]=])
run(${PYTHON3} "${WORK}/damage.py" cut "${WORK}/photo.jpg" "${WORK}/cut-short.jpg")
run(${PYTHON3} "${WORK}/damage.py" taller "${WORK}/top-half.png" "${WORK}/header-taller.png")
run(${PYTHON3} "${WORK}/damage.py" half-data "${WORK}/photo.png" "${WORK}/half-data.png")
run(${PYTHON3} "${WORK}/damage.py" huge "${WORK}/tiny.png" "${WORK}/declares-16383x16383.png")
run(${PYTHON3} "${WORK}/damage.py" huge-jpeg "${WORK}/photo.jpg" "${WORK}/declares-16000x16000.jpg")
run(${VIPS} copy "${WORK}/sample.png" "${WORK}/progressive.jpg[interlace]")
file(SIZE "${WORK}/declares-16383x16383.png" huge_size)
if(huge_size GREATER 1000)
  message(FATAL_ERROR "the file declaring 16383x16383 pixels should be tiny, it is ${huge_size} bytes")
endif()

# Each case: the file, then what the one line must say of it.
set(cases
  "cut-short.jpg|cut-short.jpg: cannot be read, it is damaged or cut short .*Premature end"
  "header-taller.png|header-taller.png: .*cut short \\(it holds [0-9]+ of the [0-9]+ bytes"
  "half-data.png|half-data.png: .*cut short \\(it holds [0-9]+ of the [0-9]+ bytes"
  "declares-16383x16383.png|declares-16383x16383.png: .*cannot hold the 16383x16383 pixels"
  "declares-16000x16000.jpg|declares-16000x16000.jpg: damaged JPEG: its [0-9]+ bytes cannot hold the 16000x16000 pixels"
)
set(out "${WORK}/out.png")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 expected)
  file(WRITE "${out}" "the previous output")
  expect_one_line_error("${name}" render "${WORK}/${name}" "${out}" --preset Jalousie --registry "${REGISTRY}")
  if(NOT run_RESULT EQUAL 2 OR NOT run_ERR MATCHES "${expected}")
    message(FATAL_ERROR "${name}: exit ${run_RESULT}, expected 2 and a line matching '${expected}', got: ${run_ERR}")
  endif()
  file(READ "${out}" kept)
  if(NOT kept STREQUAL "the previous output")
    message(FATAL_ERROR "${name}: the output file was touched")
  endif()
  message(STATUS "${name}: ${run_ERR}")
endforeach()

# Through standard input the same checks hold.
execute_process(COMMAND "${ORLO3D}" render - "${out}" --preset Jalousie --registry "${REGISTRY}"
                INPUT_FILE "${WORK}/half-data.png" RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 2 OR NOT err MATCHES "standard input: .*cut short")
  message(FATAL_ERROR "half-data.png through standard input: exit ${result}: ${err}")
endif()

# The sound files they were made from still render.
orlo3d_ok(render "${WORK}/photo.jpg" "${WORK}/sound.png" --preset Jalousie --registry "${REGISTRY}")
orlo3d_ok(render "${WORK}/photo.png" "${WORK}/sound.png" --preset Jalousie --registry "${REGISTRY}")
orlo3d_ok(render "${WORK}/progressive.jpg" "${WORK}/sound.png" --preset Jalousie --registry "${REGISTRY}")
