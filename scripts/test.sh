#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test: once optimised
# (preset ci), once under AddressSanitizer and UndefinedBehaviorSanitizer (preset asan, the test
# programs only). `scripts/test.sh ci` or `scripts/test.sh asan` runs one pass. Window tests run on
# a virtual display with a private session bus.
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
[ ${#presets[@]} -eq 0 ] && presets=(ci asan)
for preset in "${presets[@]}"; do
  case "$preset" in
    ci | asan) ;;
    *) echo "usage: scripts/test.sh [ci] [asan]" >&2; exit 2 ;;
  esac
done
scripts/setup-deps.sh

export GDK_BACKEND=x11 GSK_RENDERER=cairo WEBKIT_DISABLE_COMPOSITING_MODE=1 SDL_AUDIODRIVER=dummy
export NO_AT_BRIDGE=1 GTK_A11Y=none
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
for preset in "${presets[@]}"; do
  echo "== $preset: build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
  echo "== $preset: tests"
  xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- \
    ctest --preset "$preset" -j "$jobs" --timeout 300
done
