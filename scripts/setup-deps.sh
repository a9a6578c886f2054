#!/usr/bin/env bash
# Installs the Debian 12 packages the game and its tests need, only those that are missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config git
  libgtk-4-dev libcairo2-dev libpango1.0-dev librsvg2-dev libsqlite3-dev nlohmann-json3-dev
  libwebkitgtk-6.0-dev libsoup-3.0-dev libsdl2-dev libvorbis-dev
  libspeechd-dev speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
  fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth dbus-daemon libxtst-dev
  python3
  dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
