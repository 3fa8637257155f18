#!/usr/bin/env bash
# Builds the app and the demo platform, starts the demo platform on 127.0.0.1 and opens the app pointed at it.
# Without a display it runs the tour offscreen and says where the screenshots are.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# Cache hits across clones in other folders (CI builds a fresh clone).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake --preset default >/dev/null
cmake --build --preset default --target tavrix demo-platform tavrix-tour
build=build
ready=$(mktemp)
"$build/tools/demo-platform/demo-platform" --port 0 --ready-file "$ready" --operator-answer-ms 5000 &
demo=$!
trap 'kill $demo 2>/dev/null || true; rm -f "$ready"' EXIT
for _ in $(seq 100); do [ -s "$ready" ] && break; sleep 0.1; done
port=$(cat "$ready")
base="http://127.0.0.1:$port"
echo "demo platform on $base (demo member: demo / demo1234)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    "$build/src/tavrix" --base-url "$base" "$@"
else
    shots="$PWD/tour-shots"
    QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu \
        LANG=zh_CN.UTF-8 dbus-run-session -- "$build/tools/tour/tavrix-tour" --base-url "$base" --out "$shots"
    echo "no display: the tour ran offscreen; screenshots are in $shots"
fi
