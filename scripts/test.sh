#!/usr/bin/env bash
# Builds everything and runs every test headless: offscreen Qt, a private session bus with an unlocked
# throw-away keyring, a private TMPDIR and HOME, pinned language and time zone.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# Cache hits across clones in other folders (CI builds a fresh clone).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake --preset default >/dev/null
cmake --build --preset default
work=$(mktemp -d /tmp/tavrix-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/tmp"
export HOME="$work/home" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/tmp"
export LANG=zh_CN.UTF-8 TZ=Asia/Shanghai
unset DISPLAY WAYLAND_DISPLAY
exec dbus-run-session -- bash -c '
    eval "$(printf %s tavrix-test | gnome-keyring-daemon --unlock --components=secrets)" >/dev/null
    export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK
    ctest --preset default "$@"
' bash "$@"
