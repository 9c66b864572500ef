#!/usr/bin/env bash
# cpack -G DEB on a build gives one package holding both programs (in
# /usr/games), the desktop entry, the icon, the manual pages, the copyright
# file and the changelog, with its version, a maintainer and the Depends that
# dpkg-shlibdeps works out from the binaries; lintian finds no error and no
# warning in it, and its informational tags are shown. Usage: deb_package.sh BUILD_DIR.
# Exit 77 (skipped) where the Debian tools are missing.
set -uo pipefail

build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool is not installed; skipped"
    exit 77
  fi
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" > "$out/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$out/cpack.log")"
debs=("$out"/*.deb)
((${#debs[@]} == 1)) && [[ -f ${debs[0]} ]] || fail "packages made: ${debs[*]}"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == orvane ]] || fail "Package: $(field Package)"
[[ $(field Version) == 0.73 ]] || fail "Version: $(field Version)"
[[ $(field Maintainer) == *@* ]] || fail "Maintainer: $(field Maintainer)"
depends=$(field Depends)
# The translations are loaded at run time, so no binary names them.
for library in libc6 libstdc++6 libqt6core6 libqt6widgets6 qt6-translations-l10n; do
  [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
    fail "Depends lacks $library: $depends"
done

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
expected=$(printf '%s\n' ./usr/games/orvane ./usr/games/orvane-cli \
  ./usr/share/applications/orvane.desktop ./usr/share/doc/orvane/changelog.gz \
  ./usr/share/doc/orvane/copyright ./usr/share/icons/hicolor/64x64/apps/orvane.png \
  ./usr/share/man/man6/orvane-cli.6.gz ./usr/share/man/man6/orvane.6.gz | sort)
[[ $files == "$expected" ]] || fail "files in the package: $files"

lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" > "$out/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$out/lintian.log")"
cat "$out/lintian.log"
echo "Debian package: passed"
