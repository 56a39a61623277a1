#!/bin/sh
# The host's log holds the statistics calls the Java side receives, one line a call under
# the statistics class's name: a level played, paused and left for the level map.
host="$1"
out=$("$host" "$2" 2>&1)
status=$?
fail() { echo "FAIL: $1"; echo "$out"; exit 1; }
[ "$status" -eq 0 ] || fail "status $status, not 0"
! echo "$out" | grep -q 'line [0-9]*:' || fail "a line failed"
line() { echo "$out" | grep -n -x -F "D/DataTJManagerNative: $1" | head -1 | cut -d: -f1; }
start=$(line 'startLevel("1")')
stop=$(line 'event("level_1", "stop")')
left=$(line 'event("level_1", "stop_2")')
fail_line=$(echo "$out" | grep -n -x 'D/DataTJManagerNative: failLevel("1", "[1-9][0-9]*")' | head -1 | cut -d: -f1)
[ -n "$start" ] || fail "no start of level 1"
[ -n "$stop" ] || fail "no pause"
[ -n "$fail_line" ] || fail "no fail with the score"
[ -n "$left" ] || fail "no leaving for the map"
[ "$start" -lt "$stop" ] && [ "$stop" -lt "$fail_line" ] && [ "$fail_line" -lt "$left" ] || fail "out of order"
echo ok
