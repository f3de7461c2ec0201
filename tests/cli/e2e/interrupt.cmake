# Ctrl-C during a render on a terminal: the progress line is ended, the run
# says it was interrupted and exits 130, and nothing is written: no output, no
# temporary file, "Last Used" as it was.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

orlo3d_ok(sample "${WORK}/large.png" --width 4000 --height 3000)
orlo3d_ok(render "${WORK}/sample.png" "${WORK}/before.png" --preset "Dance Floor" --registry "${REGISTRY}")
file(READ "${REGISTRY}" registry_before)

execute_process(COMMAND python3 -c [=[
import os, pty, signal, sys, time
orlo3d, picture, output, registry = sys.argv[1:5]
pid, terminal = pty.fork()
if pid == 0:
    os.execv(orlo3d, [orlo3d, 'render', picture, output, '--preset', 'Jalousie', '--registry', registry])
seen, sent, deadline = b'', False, time.time() + 120
while time.time() < deadline:
    try:
        chunk = os.read(terminal, 4096)
    except OSError:
        break
    if not chunk:
        break
    seen += chunk
    if not sent and b'rendering' in seen:
        os.kill(pid, signal.SIGINT)
        sent = True
_, status = os.waitpid(pid, 0)
text = seen.decode('utf-8', 'replace')
print(repr(text[-300:]))
code = os.WEXITSTATUS(status) if os.WIFEXITED(status) else -1
if not sent or code != 130:
    sys.exit('interrupt not handled: sent %s, exit %d' % (sent, code))
# The bar's line ends before the report, which is the last line.
if not text.endswith('%\r\norlo3d: interrupted\r\n'):
    sys.exit('the progress line was not ended before the report')
]=] "${ORLO3D}" "${WORK}/large.png" "${WORK}/out.png" "${REGISTRY}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${err}\nterminal: ${out}")
endif()
if(EXISTS "${WORK}/out.png")
  message(FATAL_ERROR "an interrupted run wrote its output")
endif()
file(GLOB leftovers "${WORK}/out.png?*")
if(leftovers)
  message(FATAL_ERROR "an interrupted run left ${leftovers}")
endif()
file(READ "${REGISTRY}" registry_after)
if(NOT registry_after STREQUAL registry_before)
  message(FATAL_ERROR "an interrupted run changed the registry")
endif()

# Ctrl-C the moment the output is committed: the run has completed and says
# so, exit 0, the picture in place and its settings stored as "Last Used",
# never a failure reported after the success.
orlo3d_ok(render "${WORK}/sample.png" "${WORK}/expected.png" --preset "Jalousie" --registry "${WORK}/expected.db")
store_last_used_hex("${WORK}/expected.db" expected_last_used)
set(ENV{LD_PRELOAD} "$ENV{FAULT_INJECTION}")
set(ENV{ORLO_TEST_INTERRUPT_AFTER_RENAME_TO} "late.png")
set(ENV{ASAN_OPTIONS} "verify_asan_link_order=0:$ENV{ASAN_OPTIONS}")
orlo3d(late render "${WORK}/sample.png" "${WORK}/late.png" --preset "Jalousie" --registry "${REGISTRY}")
unset(ENV{LD_PRELOAD})
unset(ENV{ORLO_TEST_INTERRUPT_AFTER_RENAME_TO})
if(NOT late_RESULT EQUAL 0 OR NOT late_ERR MATCHES "^orlo3d: [^\n]*late.png was written whole[^\n]*\n$")
  message(FATAL_ERROR "Ctrl-C after the commit: exit ${late_RESULT}, stderr:\n${late_ERR}")
endif()
expect_same("${WORK}/late.png" "${WORK}/expected.png")
store_last_used_hex("${REGISTRY}" late_last_used)
if(NOT late_last_used STREQUAL expected_last_used)
  message(FATAL_ERROR "Ctrl-C after the commit: \"Last Used\" is ${late_last_used}, not the run's ${expected_last_used}")
endif()
