# Sourced by the tests that need an X server: starts Xvfb on a display number of its own (other X
# servers may run beside this one) and exports DISPLAY. Expects $work, the array pids of what the
# test ends, and a function skip; xvfb_screen may give the screen (width x height x depth).
# -noreset: an X server that resets whenever its last client goes drops what was set on it, such
# as the German keyboard layout that setxkbmap sets before the program under test connects.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-1280x1024x24}" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || skip "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"
