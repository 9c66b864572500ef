# Sourced by the Xvfb scripts: finding the game's window and the windows it opens.
# The caller defines fail.

# Sets window (the main window), root, left and top. The window is found once
# it is mapped: one found by name alone may not be on the screen yet.
find_game_window() {
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Orvane 0.73$' | head -n 1)
  [[ -n $window ]] || fail "no window"
  root=$(xdotool search --maxdepth 0 --name '' | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  left=$X
  top=$Y
}

title_is() { [[ $(xdotool getwindowname "$window") == "$1" ]]; }

# The program's visible windows other than the main one, one a line.
other_windows() {
  local candidate
  for candidate in $(xdotool search --onlyvisible --name '' 2> /dev/null); do
    [[ $candidate != "$window" && $candidate != "$root" ]] && echo "$candidate"
  done
}

# A window of the program other than the main one (a popup menu or a box).
other_window() {
  local found
  found=$(other_windows | tail -n 1)
  [[ -n $found ]] && echo "$found"
}

# The toolkit tells its windows apart by type: a popup menu or a dialog.
window_is() {
  xprop -id "$1" _NET_WM_WINDOW_TYPE 2> /dev/null | grep -q "_NET_WM_WINDOW_TYPE_$2\b"
}

# The open menus, one a line. While a key steps from one menu to the next,
# the one closing and the one opening may both be seen for a moment.
open_menus() {
  local candidate
  for candidate in $(other_windows); do
    window_is "$candidate" POPUP_MENU && echo "$candidate"
  done
}

# The one open menu, unless it is the one given.
only_menu_other_than() {
  local menus
  menus=$(open_menus)
  [[ -n $menus && $menus != *$'\n'* && $menus != "$1" ]] && echo "$menus"
}

no_menu() { [[ -z $(open_menus) ]]; }

# A box or dialog of the program, not a menu that is still closing.
open_box() {
  local candidate
  for candidate in $(other_windows); do
    if window_is "$candidate" DIALOG; then
      echo "$candidate"
      return 0
    fi
  done
  return 1
}
