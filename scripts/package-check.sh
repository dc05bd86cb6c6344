#!/usr/bin/env bash
# Builds the Debian package from a built folder, validates its desktop entry and metainfo, and (as root)
# installs it, runs the installed program as an ordinary user, and purges it again:
#   bash scripts/package-check.sh [BUILD_FOLDER]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
start=$SECONDS

cmake --build "$build" --target package >/dev/null
deb=$(ls "$build"/trevlin-mobile_*.deb)
desktop-file-validate "$build"/packaging/*.desktop
appstreamcli validate --no-net --pedantic "$build"/packaging/*.metainfo.xml >/dev/null
echo "== package: $deb built, desktop entry and metainfo valid"

if [ "$(id -u)" -ne 0 ]; then
  echo "== package: not root, so not installed (CI installs it): sudo apt-get install ./$deb"
  exit 0
fi

fail() { echo "package-check: $*" >&2; exit 1; }
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "./$deb" >/dev/null
installed=$(dpkg -L trevlin-mobile)

# Help and version with no display at all.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/TrevlinMobile --version | grep -q '^TrevlinMobile '
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/TrevlinMobile --help | grep -q -- '--headless'

# A headless run as an ordinary user, with nothing of root's environment: its files go to its XDG folders.
user=trevlin-check
id "$user" >/dev/null 2>&1 || useradd -m "$user"
home=$(getent passwd "$user" | cut -d: -f6)
rm -rf "$home/.config/TrevlinMobile" "$home/.local/state/TrevlinMobile"
lines=$(runuser -u "$user" -- env -i HOME="$home" USER="$user" PATH=/usr/bin:/bin LANG=C.UTF-8 \
        /usr/bin/TrevlinMobile --headless --simulate --seconds 30 | grep -c '"call"') || true
[ "$lines" -gt 30 ] || fail "the installed headless run printed $lines lines"
[ -d "$home/.config/TrevlinMobile" ] || fail "no settings folder in $home/.config"
ls "$home"/.local/state/TrevlinMobile/*.log >/dev/null 2>&1 || fail "no logs in $home/.local/state/TrevlinMobile"
[ -z "$(find /usr/bin /usr/share/trevlin-mobile -newer "$deb" -not -type d)" ] || fail "the run wrote below /usr"

DEBIAN_FRONTEND=noninteractive apt-get purge -y trevlin-mobile >/dev/null
left=$(while read -r path; do [ -e "$path" ] && [ ! -d "$path" ] && echo "$path"; done <<<"$installed") || true
[ -z "$left" ] || fail "left after purge: $left"
for folder in /usr/share/trevlin-mobile /usr/share/doc/trevlin-mobile; do
  [ ! -e "$folder" ] || fail "left after purge: $folder"
done
echo "== package: installed, run as $user ($lines lines), purged clean in $((SECONDS - start)) s"
