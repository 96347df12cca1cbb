#!/bin/sh
# Installs what building, running and testing Velmora needs on Debian 12
# (xdg-utils: the desktop's opener, which shows the help file; xvfb and
# xdotool: the X server and the clicks of the tests that run on a real one).
set -eu
PKGS="cmake ninja-build g++ pkg-config qt6-base-dev libqt6sql6-sqlite libgl-dev libsodium-dev libgtest-dev sqlite3 libsqlite3-dev poppler-utils xdg-utils xvfb xdotool"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
