#!/usr/bin/env bash
# The real orvane made server through its menu under Xvfb with xdotool, as a
# person would; this script is the client, speaking the game's bytes over
# /dev/tcp. Exit 77 (skipped) where Xvfb or xdotool is missing.
set -uo pipefail
[[ -n ${ORVANE_TRACE:-} ]] && set -x

orvane=$1
# shellcheck source=game_window.sh
source "$(dirname "$0")/game_window.sh"
for tool in Xvfb xdotool; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool is not installed; skipped"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
finish() {
  [[ -n $game_pid ]] && kill "$game_pid" 2> /dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2> /dev/null
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "FAILED: $*"
  exit 1
}

# Polls a command until it succeeds or the deadline (seconds) passes.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" > /dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" &
xvfb_pid=$!
read -r display_number < "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$display_number" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work

"$orvane" &
game_pid=$!
find_game_window

# Without a window manager the new box has the keyboard focus.
press_ok_on_box() {
  wait_until 20 open_box || fail "no box appeared ($1)"
  local box
  box=$(open_box)
  xdotool windowfocus --sync "$box" 2> /dev/null
  xdotool key Return
  wait_until 10 bash -c "! xdotool search --onlyvisible --name '' | grep -qx $box" ||
    fail "the box stayed open ($1)"
}

# The menu bar: a click opens "игра", Right steps to "в сеть!", whose middle
# item of three is "сделаться сервером".
# A window just mapped may miss the first click, so click until the menu opens;
# a click taken but not yet answered would close it again, so each waits a while.
# (A move with --sync to where the pointer already is would wait for ever.)
open_game_menu() {
  xdotool mousemove $((left + 15)) $((top + 10)) sleep 0.1 click 1
  wait_until 3 open_menus
}
wait_until 20 open_game_menu || fail "the menu did not open"
game_menu=$(open_menus)
# The key reaches the program some time after xdotool returns: until then
# "игра" is still the menu on the screen, and a click there misses.
xdotool key Right
wait_until 10 only_menu_other_than "$game_menu" || fail "\"в сеть!\" did not open"
eval "$(xdotool getwindowgeometry --shell "$(only_menu_other_than "$game_menu")")"
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
press_ok_on_box "waiting for connections"
wait_until 10 title_is "Orvane 0.73 | server " || fail "title $(xdotool getwindowname "$window")"

exec 3<> /dev/tcp/127.0.0.1/2008 || fail "could not connect to port 2008"
press_ok_on_box "somebody connected"

# Node (10, 10), below the menu bar (about 20 pixels; a click snaps to the nearest node).
menu_bar=20
click_node() {
  xdotool mousemove --sync $((left + $1 * 15)) $((top + menu_bar + $2 * 15)) click 1
}
receive_move() {
  timeout 10 head -c 3 <&3 | od -An -tu1 | tr -s ' ' | sed 's/^ //'
}

click_node 10 10
read -r column row reserved <<< "$(receive_move)"
[[ $column == 10 && $reserved == 0 && $row -ge 9 && $row -le 11 ]] ||
  fail "the server's first dot arrived as '$column $row $reserved'"
first_row=$row

# Our move gives the server the turn back; until it has been placed the
# server refuses clicks, so click until the dot goes out. The pointer moves
# once: a move with --sync to where it already is waits for a motion that
# never comes.
printf '\x0c\x0c\x00' >&3
xdotool mousemove --sync $((left + 20 * 15)) $((top + menu_bar + 10 * 15))
move_sent() {
  xdotool click 1
  read -t 0 -u 3
}
wait_until 10 move_sent || fail "the server never took its turn again"
read -r column row reserved <<< "$(receive_move)"
[[ $column == 20 && $row == "$first_row" ]] || fail "the second dot arrived as '$column $row'"

# The peer leaves while the server waits for its move.
exec 3>&-
press_ok_on_box "disconnected"
wait_until 10 title_is "Orvane 0.73" || fail "title after the peer left: $(xdotool getwindowname "$window")"
echo "server under Xvfb: passed"
