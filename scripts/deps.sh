#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo run need; a warm machine installs nothing.
set -euo pipefail
pkgs=(build-essential cmake ninja-build ccache pkg-config clang-format
      qt6-base-dev qt6-base-private-dev qt6-webengine-dev qt6-webchannel-dev qt6-svg-dev qt6-image-formats-plugins
      qtkeychain-qt6-dev libcpp-httplib-dev libplist-dev libqrencode-dev libpcre2-dev breeze-icon-theme
      fonts-noto-cjk xvfb xauth gnome-keyring libsecret-tools dbus zbar-tools)
missing=()
for p in "${pkgs[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
