# Sourced by the Xvfb scripts: finding the game's window and the windows it opens.
# The caller defines fail.

# Sets window (the main window), root, left and top.
find_game_window() {
  window=$(timeout 20 xdotool search --sync --name '^Orvane 0.73$' | head -n 1)
  [[ -n $window ]] || fail "no window"
  root=$(xdotool search --maxdepth 0 --name '' | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  left=$X
  top=$Y
}

title_is() { [[ $(xdotool getwindowname "$window") == "$1" ]]; }

# A window of the program other than the main one (a popup menu or a box).
other_window() {
  local found=""
  for candidate in $(xdotool search --onlyvisible --name '' 2> /dev/null); do
    [[ $candidate != "$window" && $candidate != "$root" ]] && found=$candidate
  done
  [[ -n $found ]] && echo "$found"
}
