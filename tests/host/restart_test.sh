#!/bin/sh
# The host's `restart`: a new process on the same stored files at the same simulated time,
# as when the app is killed in the background and opened again. The daily renewal runs on
# the first launch, not on a second launch the same day (the background saved its date), and
# again on a launch dated the next day; the first launch alone loads before its first level,
# the later ones open the start screen; the script's line numbers go on across launches.
host="$1"
out=$(printf 'until gate=0 10\nbackground\nrestart\nframes 2\nbackground\nrestart\ndate 2026-01-02 09:00\nframes 2\njump\n' | "$host" - 2>&1)
status=$?
fail() { echo "FAIL: $1"; echo "$out"; exit 1; }
[ "$status" -eq 1 ] || fail "status $status, not 1"
[ "$(echo "$out" | grep -c 'daily renewal: 20260101')" -eq 1 ] || fail "one renewal on the first day"
[ "$(echo "$out" | grep -c 'daily renewal: 20260102')" -eq 1 ] || fail "one renewal on the next day"
[ "$(echo "$out" | grep -c 'D/AppDelegate: applicationDidFinishLaunching')" -eq 3 ] || fail "three launches"
[ "$(echo "$out" | grep -c 'first scene: the loading screen')" -eq 1 ] || fail "one loading screen"
[ "$(echo "$out" | grep -c 'first scene: the start screen')" -eq 2 ] || fail "two start screens"
echo "$out" | grep -q "line 9: unknown command 'jump'" || fail "the last line keeps its number"
echo ok
