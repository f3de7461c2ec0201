# The settings as a user writes them: `settings` lists every one with their
# ranges; decode prints what renders, and render --json takes it back; --set
# speaks the dialog's ranges and colours; decode without a block shows what a
# render would use; save-preset and delete-preset change the user presets.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

orlo3d_ok(settings)
# A semicolon would split a CMake list.
string(REPLACE ";" "," listing "${run_OUT}")
string(REGEX MATCHALL "\n[a-z][a-zA-Z0-9]+ +[^\n]+" rows "${listing}")
list(LENGTH rows row_count)
if(NOT row_count EQUAL FIELD_COUNT OR NOT run_OUT MATCHES "\nhorizontalSpacing +2 to 250 +25 "
   OR NOT run_OUT MATCHES "\nrotate +0 to 100 \\(centre 50\\) +50 "
   OR NOT run_OUT MATCHES "\nbackgroundColor +#RRGGBB")
  message(FATAL_ERROR "orlo3d settings:\n${run_OUT}")
endif()

# Behind Bars is of the older revision: it stores rotate 0 and renders with 50.
orlo3d_ok(decode --preset "Behind Bars" --registry "${REGISTRY}")
set(decoded "${run_OUT}")
string(JSON rotate GET "${decoded}" fields rotate)
string(JSON colour GET "${decoded}" fields sideShadowColor)
string(JSON pad_x GET "${decoded}" fields gradientShadowDepth 0)
string(JSON antialiasing GET "${decoded}" fields antialiasing)
if(NOT rotate EQUAL 50 OR NOT colour MATCHES "^#[0-9A-F]+$" OR NOT pad_x EQUAL 47 OR NOT antialiasing STREQUAL "on")
  message(FATAL_ERROR "decode of Behind Bars:\n${decoded}")
endif()
file(WRITE "${WORK}/behind-bars.json" "${decoded}")
render("${WORK}/preset.png" --preset "Behind Bars")
render("${WORK}/from-json.png" --json "${WORK}/behind-bars.json")
expect_same("${WORK}/preset.png" "${WORK}/from-json.png")

# An edited JSON renders like the same edit made with --set.
string(JSON edited SET "${decoded}" fields backgroundColor "\"#102030\"")
string(JSON edited SET "${edited}" fields gradientShadowDepth "[10, 40]")
file(WRITE "${WORK}/edited.json" "${edited}")
render("${WORK}/edited-json.png" --json "${WORK}/edited.json")
render("${WORK}/edited-set.png" --preset "Behind Bars" --set "backgroundColor=#102030" --set "gradientShadowDepth=10,40")
expect_same("${WORK}/edited-json.png" "${WORK}/edited-set.png")
expect_different("${WORK}/preset.png" "${WORK}/edited-set.png")
render("${WORK}/transparent.png" --preset "Behind Bars" --set "sideShadowColor=transparent")
expect_different("${WORK}/preset.png" "${WORK}/transparent.png")

# Errors name the dialog's range.
set(cases
  "rotate=101|0 to 100"
  "horizontalSpacing=1|2 to 250"
  "gradientShadowDepth=60,1|each 0 to 50"
  "backgroundColor=#12|#RRGGBB"
  "antialiasing=maybe|off or on"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 assignment)
  list(GET parts 1 range)
  expect_one_line_error("--set ${assignment}" decode --preset "Behind Bars" --set "${assignment}" --registry "${REGISTRY}")
  string(FIND "${run_ERR}" "${range}" at)
  if(at LESS 0)
    message(FATAL_ERROR "--set ${assignment}: the message names no range: ${run_ERR}")
  endif()
endforeach()
file(WRITE "${WORK}/bad.json" "{\"fields\": {\"rotate\": 3}}")
expect_one_line_error("JSON missing fields" render "${WORK}/sample.png" "${WORK}/out.png" --json "${WORK}/bad.json"
                      --registry "${REGISTRY}")

# Without a block, decode shows what a render would use: on an empty store
# (a new registry file; Windows has only its one registry) the first preset.
if(PLATFORM STREQUAL "linux")
  orlo3d_ok(decode --registry "${WORK}/empty.reg")
  string(JSON source GET "${run_OUT}" source)
  if(NOT source STREQUAL "Behind Bars")
    message(FATAL_ERROR "decode on an empty store: ${run_OUT}")
  endif()
endif()
render("${WORK}/dance.png" --preset "Dance Floor" --record "${WORK}/dance.bin")
orlo3d_ok(decode --registry "${REGISTRY}")
string(JSON source GET "${run_OUT}" source)
string(JSON hex GET "${run_OUT}" hex)
block_file_hex("${WORK}/dance.bin" recorded)
if(NOT source STREQUAL "Last Used" OR NOT hex STREQUAL recorded)
  message(FATAL_ERROR "decode after a render: ${run_OUT}")
endif()

# save-preset stores what renders, at the current revision; a name ending in `
# sets the user-preset marker.
orlo3d_ok(save-preset "Mine" --preset "Behind Bars" --set rotate=60 --registry "${REGISTRY}")
orlo3d_ok(save-preset "Marked`" --preset "Jalousie" --registry "${REGISTRY}")
orlo3d_ok(presets --registry "${REGISTRY}")
if(NOT run_OUT MATCHES "\n>Mine\n" OR NOT run_OUT MATCHES "\n#Marked\n")
  message(FATAL_ERROR "presets after save-preset:\n${run_OUT}")
endif()
orlo3d_ok(decode --preset "Mine" --registry "${REGISTRY}")
string(JSON revision GET "${run_OUT}" revision)
string(JSON marked GET "${run_OUT}" userPreset)
if(NOT revision EQUAL 2 OR NOT marked STREQUAL "OFF")
  message(FATAL_ERROR "the saved preset: ${run_OUT}")
endif()
render("${WORK}/mine.png" --preset "Mine")
render("${WORK}/mine-set.png" --preset "Behind Bars" --set rotate=60)
expect_same("${WORK}/mine.png" "${WORK}/mine-set.png")
orlo3d_ok(decode --preset "Marked" --registry "${REGISTRY}")
string(JSON marked GET "${run_OUT}" userPreset)
if(NOT marked STREQUAL "ON")
  message(FATAL_ERROR "the marked preset: ${run_OUT}")
endif()

orlo3d_ok(delete-preset "Mine" --registry "${REGISTRY}")
orlo3d_ok(presets --registry "${REGISTRY}")
if(run_OUT MATCHES ">Mine")
  message(FATAL_ERROR "delete-preset left Mine:\n${run_OUT}")
endif()
expect_one_line_error("delete of a missing preset" delete-preset "Mine" --registry "${REGISTRY}")
expect_one_line_error("delete of Last Used" delete-preset "Last Used" --registry "${REGISTRY}")
expect_one_line_error("save without settings" save-preset "Empty" --registry "${REGISTRY}")
orlo3d_ok(delete-preset "Marked" --registry "${REGISTRY}")
