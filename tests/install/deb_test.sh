#!/usr/bin/env bash
# The Debian package: made by CPack from the build, unpacked into a temporary root, it holds the
# game in the XDG layout, names the libraries it needs, and its game runs headless to the title
# on the data installed beside it (a title taken out of that copy keeps it from the title).
# Usage: deb_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pack" >"$work/cpack.log") ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/pack/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libgtk-4-1 libwebkitgtk-6.0-4 libsqlite3-0 libsdl2 fonts-noto-cjk; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done

root="$work/root"
dpkg -x "$deb" "$root"
id=io.glintory.Glintory
for f in usr/bin/glintory usr/bin/glintory-server usr/lib/glintory/glintory-headless.so \
         usr/lib/glintory/glintory-window.so usr/lib/glintory/glintory-webkit.so \
         usr/share/glintory/assets/symbols/title.json usr/share/glintory/assets/TextFile/Story.csv \
         usr/share/glintory/assets/app.xml usr/share/glintory/sound/ClickSound.ogg \
         usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/applications/$id.desktop \
         usr/share/metainfo/$id.metainfo.xml; do
  [ -s "$root/$f" ] || fail "the package lacks $f"
done
grep -q "^Icon=$id$" "$root/usr/share/applications/$id.desktop" || fail "desktop entry icon"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/$id.desktop"
fi
if find "$root/usr/share/glintory" -name '*.py' | grep -q .; then fail "generators shipped"; fi

run() {
  (cd "$work" && env -u GLINTORY_ASSETS HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" \
     "$root/usr/bin/glintory" --headless --quit-at-title --frames 2400 --out "$work" 2>&1)
}
out=$(run) || fail "the installed game failed: $out"
grep -q "TitleScene" <<<"$out" || fail "the installed game did not reach the title: $out"

rm "$root/usr/share/glintory/assets/symbols/title.json"
out=$(run) || true
if grep -q "TitleScene" <<<"$out"; then fail "the installed game read assets from elsewhere"; fi
echo "1 passed, 0 failed"
