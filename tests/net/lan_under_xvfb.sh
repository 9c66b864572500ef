#!/usr/bin/env bash
# The real orvane under Xvfb with xdotool, in a network namespace of its own,
# so that port 2008 and the interfaces belong to the test. One scenario a run:
#   addresses-interface  the waiting message lists an interface's address
#   addresses-loopback   with loopback alone it lists 127.0.0.1
#   connect-unanswered   a connect to a peer that never answers ends in the error box
#   connect-close-box    the close box during that connect ends the process
#   connect-exit         "выход" during that connect ends the process
#   peer-leaves          a peer leaving on the local player's turn is reported, no click
#   display-lost         the display going while a worker's box is open ends the process
# Usage: lan_under_xvfb.sh ORVANE SCENARIO. Exit 77 (skipped) where a tool or
# network namespaces are missing.
set -uo pipefail
[[ -n ${ORVANE_TRACE:-} ]] && set -x

orvane=$1
scenario=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=game_window.sh
source "$here/game_window.sh"

skip() {
  echo "skipped: $*"
  exit 77
}

for tool in Xvfb xdotool xclip ip unshare python3; do
  command -v "$tool" > /dev/null || skip "$tool is not installed"
done

if [[ -z ${ORVANE_OWN_NETNS:-} ]]; then
  unshare -n true 2> /dev/null || skip "no network namespace can be made here (unshare -n needs root)"
  ORVANE_OWN_NETNS=1 exec unshare -n bash "$0" "$@"
fi
ip link set lo up || skip "the namespace's loopback cannot be brought up"

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
helper_pid=""
finish() {
  [[ -n $game_pid ]] && kill "$game_pid" 2> /dev/null
  [[ -n $helper_pid ]] && kill "$helper_pid" 2> /dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2> /dev/null
  wait 2> /dev/null
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "FAILED ($scenario): $*"
  [[ -s $work/game.log ]] && tail -n 20 "$work/game.log"
  exit 1
}

now_ms() {
  local now=${EPOCHREALTIME/./}
  echo $((now / 1000))
}

# Polls a command until it succeeds or the deadline (milliseconds) passes.
wait_until_ms() {
  local deadline=$(($(now_ms) + $1))
  shift
  until "$@" > /dev/null 2>&1; do
    (($(now_ms) < deadline)) || return 1
    sleep 0.05
  done
}

# An interface for an address: a dummy one, or one end of a veth pair where
# the dummy driver is not there.
add_interface() {
  ip link add "$1" type dummy 2> /dev/null ||
    ip link add "$1" type veth peer name "$1p" 2> /dev/null ||
    skip "neither dummy nor veth interfaces can be made here"
  ip addr add "$2" dev "$1"
}

start_display() {
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" &
  xvfb_pid=$!
  read -r display_number < "$work/display" || fail "Xvfb did not start"
  export DISPLAY=":$display_number" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
}

# The game's exit status lands in $work/exit when it ends.
start_game() {
  ("$orvane" 2> "$work/game.log"; echo $? > "$work/exit") &
  game_pid=$!
  find_game_window
}

game_ended() { [[ -s $work/exit ]]; }

no_other_window() { ! other_window; }

# Without a window manager the new box has the keyboard focus. Ctrl+C copies
# a box's text, which lands in $work/box.
read_box() {
  wait_until_ms 20000 open_box || fail "no box appeared ($1)"
  box=$(open_box)
  xdotool windowfocus --sync "$box" 2> /dev/null
  : > "$work/box"
  xdotool key ctrl+c
  wait_until_ms 5000 bash -c "xclip -o -selection clipboard > '$work/box' && [[ -s '$work/box' ]]" ||
    fail "the box's text could not be copied ($1)"
}

close_box() {
  xdotool windowfocus --sync "$box" 2> /dev/null
  xdotool key Return
  wait_until_ms 10000 no_other_window || fail "the box stayed open ($1)"
}

# The arguments are printf's.
expect_box_text() {
  printf "$@" > "$work/expected"
  cmp -s "$work/expected" "$work/box" ||
    fail "the box reads '$(cat -A "$work/box")', expected '$(cat -A "$work/expected")'"
}

# A click opens "игра" (no item chosen); Right steps to "в сеть!" with its
# first item chosen. A window just mapped may miss the first click; a click
# taken but not yet answered would close the menu again, so each waits a while.
# (A move with --sync to where the pointer already is would wait for ever.)
open_game_menu() {
  xdotool mousemove $((left + 15)) $((top + 10)) sleep 0.1 click 1
  wait_until_ms 3000 open_menus
}
# The keys reach the program some time after xdotool returns; until the menu
# has closed, a window seen may be the menu rather than what the item opens.
choose_from_game_menu() {
  wait_until_ms 20000 open_game_menu || fail "the menu did not open"
  xdotool key --delay 50 "$@" Return
  wait_until_ms 10000 no_menu || fail "the menu stayed open"
}
choose_exit() { choose_from_game_menu Down Down Down Down; }
choose_connect() { choose_from_game_menu Right; }
choose_become_server() { choose_from_game_menu Right Down; }

become_server() {
  choose_become_server
  read_box "waiting for connections"
  close_box "waiting for connections"
  wait_until_ms 10000 title_is "Orvane 0.73 | server " || fail "title $(xdotool getwindowname "$window")"
}

expect_waiting_message_lists() {
  start_display
  start_game
  choose_become_server
  read_box "waiting for connections"
  expect_box_text 'Ждём подключений \n к порту 2008 \n на адрес %s\r\n' "$1"
  close_box "waiting for connections"
}

connecting_title="Orvane 0.73 | пытаюсь подключиться к 127.0.0.1, порт: 2008"

# A server on port 2008 that never answers: one queued connection fills its
# backlog of 0, so the kernel leaves the next request unanswered.
start_unanswered_server() {
  python3 -c '
import socket, sys, time
listener = socket.socket()
listener.bind(("127.0.0.1", 2008))
listener.listen(0)
queued = socket.create_connection(("127.0.0.1", 2008))
print("ready", flush=True)
time.sleep(600)
' > "$work/server" &
  helper_pid=$!
  wait_until_ms 10000 grep -q ready "$work/server" || fail "the unanswered server did not start"
}

start_unanswered_connect() {
  start_unanswered_server
  start_display
  start_game
  choose_connect
  wait_until_ms 10000 open_box || fail "no connect dialog"
  xdotool windowfocus --sync "$(open_box)" 2> /dev/null
  xdotool key Return
  wait_until_ms 10000 title_is "$connecting_title" || fail "title $(xdotool getwindowname "$window")"
  connect_started=$(now_ms)
}

# A status of 0 also says that no sanitizer found fault on the way out.
expect_game_ends_within() {
  wait_until_ms "$1" game_ended || fail "the game was still running $1 ms after $2"
  [[ $(< "$work/exit") == "${3:-0}" ]] || fail "the game ended with status $(< "$work/exit") after $2"
}

case $scenario in
addresses-interface)
  add_interface orvane0 192.0.2.15/24
  ip link set orvane0 up
  [[ -d /sys/class/net/orvane0p ]] && ip link set orvane0p up
  # An interface that is down: no peer can reach its address.
  add_interface orvane1 198.51.100.7/24
  expect_waiting_message_lists 192.0.2.15
  ;;
addresses-loopback)
  expect_waiting_message_lists 127.0.0.1
  ;;
connect-unanswered)
  start_unanswered_connect
  read_box "connect failed"
  waited=$(($(now_ms) - connect_started))
  ((waited < 15000)) || fail "the error box came after $waited ms"
  ((waited >= 8000)) || fail "the connect gave up after only $waited ms"
  expect_box_text 'Ошибка подключения.\n'
  close_box "connect failed"
  title_is "$connecting_title" || fail "title after the failure: $(xdotool getwindowname "$window")"
  ;;
connect-close-box)
  start_unanswered_connect
  python3 "$here/close_request.py" "$window" || fail "no close request"
  expect_game_ends_within 3000 "the close request"
  ;;
connect-exit)
  start_unanswered_connect
  choose_exit
  expect_game_ends_within 3000 "\"выход\""
  ;;
peer-leaves)
  start_display
  start_game
  become_server
  exec 3<> /dev/tcp/127.0.0.1/2008 || fail "could not connect to port 2008"
  read_box "somebody connected"
  close_box "somebody connected"
  # The server's player is to move; the peer leaves without a word.
  exec 3>&-
  left_at=$(now_ms)
  wait_until_ms 10000 open_box || fail "the peer's leaving was not reported"
  waited=$(($(now_ms) - left_at))
  ((waited <= 2000)) || fail "the peer's leaving was reported after $waited ms"
  read_box "disconnected"
  expect_box_text "Отключился"
  close_box "disconnected"
  wait_until_ms 10000 title_is "Orvane 0.73" || fail "title $(xdotool getwindowname "$window")"
  ;;
display-lost)
  start_display
  start_game
  become_server
  exec 3<> /dev/tcp/127.0.0.1/2008 || fail "could not connect to port 2008"
  read_box "somebody connected"
  expect_box_text 'Кто-то подключился...\n'
  kill "$xvfb_pid"
  # The toolkit itself ends the program with status 1 when the display goes.
  expect_game_ends_within 10000 "the display went" 1
  ;;
*)
  fail "unknown scenario"
  ;;
esac
echo "$scenario under Xvfb: passed"
