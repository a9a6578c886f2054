#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test;
# window tests run on a virtual display with a private session bus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$(nproc)"

export GDK_BACKEND=x11 GSK_RENDERER=cairo WEBKIT_DISABLE_COMPOSITING_MODE=1 SDL_AUDIODRIVER=dummy
export NO_AT_BRIDGE=1 GTK_A11Y=none
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- \
  ctest --preset ci -j "$jobs" --timeout 300
