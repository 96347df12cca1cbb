#!/bin/sh
# Installs what is missing, builds Velmora and starts it with the demo database.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build-run"
"$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
APP="$BUILD/app"
if [ ! -f "$APP/Demo.mde" ]; then
  "$APP/velmora-makedb" "$APP/Demo.mde"
fi
cd "$APP"
exec ./VelmoraMain "$@"
