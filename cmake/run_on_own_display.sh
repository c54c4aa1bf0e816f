#!/usr/bin/env bash
# Runs a test program on an X display of its own: a private virtual X server
# that lives only as long as the program. Test programs that drive real
# windows run side by side; on one shared display they would take each
# other's clipboard, keyboard focus and pointer, and cover each other's
# windows in screen captures. Without Xvfb the program runs on the display
# it was given.
#   run_on_own_display.sh PROGRAM [ARGUMENTS...]
set -u
command -v Xvfb > /dev/null 2>&1 || exec "$@"
number=$(mktemp "${TMPDIR:-/tmp}/corvane-display.XXXXXX") || exec "$@"
# (No -terminate: a test may start and end several X programs in turn.)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$number" > /dev/null 2>&1 &
server=$!
stop_server() {
  kill "$server" 2> /dev/null
  wait "$server" 2> /dev/null
  rm -f "$number"
}
trap stop_server EXIT
trap 'exit 143' TERM INT
for _ in $(seq 1 2000); do
  [ -s "$number" ] && break
  kill -0 "$server" 2> /dev/null || break
  sleep 0.01
done
display=$(head -n 1 "$number")
if [ -z "$display" ]; then
  echo "run_on_own_display: no X server of its own started" >&2
  exit 1
fi
# Mesa's software renderer draws on this thread alone: its worker threads
# have been seen to crash the leak checker at exit.
export LP_NUM_THREADS="${LP_NUM_THREADS:-0}"
# The leak checker itself still crashes now and then while it stops the
# program's other threads at exit ("Tracer caught signal"), after every test
# has passed: that says nothing of the program, so it runs once more, and a
# leak or failure in the second run counts as it would have.
errors=$(mktemp "${TMPDIR:-/tmp}/corvane-errors.XXXXXX") || exit 1
trap 'stop_server; rm -f "$errors"' EXIT
run() {
  DISPLAY=":$display" "$@" 2> "$errors"
  local status=$?
  cat "$errors" >&2
  return $status
}
run "$@" && exit 0
status=$?
grep -q "Tracer caught signal" "$errors" || exit $status
echo "run_on_own_display: the leak checker crashed at exit; running again" >&2
run "$@"
