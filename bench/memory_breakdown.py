#!/usr/bin/env python3
"""Where the game's resident memory goes: /proc/PID/smaps of the game in a window (no web views)
at the title and in the room, summed by kind of mapping, each the median of several runs.

usage: bench/memory_breakdown.py [--build DIR] [--runs N] [--top N]

Runs on a virtual display like bench/window_figures.py, whose helpers it uses. Kinds: the heap
(malloc's arenas and the brk heap), other anonymous memory (thread stacks, pools, images held by
libraries), shared memory, the game's own binary, and file mappings by library family or font.
"""

import argparse
import collections
import re
import statistics
import sys
import time

import window_figures as wf

FAMILIES = [
    ("fonts", re.compile(r"\.(ttf|otf|ttc|pcf|woff2?)$|/fonts?/")),
    ("webkit, javascriptcore, their libraries", re.compile(
        r"libwebkit|libjavascriptcore|libicu|libgstreamer|libgst|libsoup|libsecret|libwoff|"
        r"libmanette|libhyphen|libxslt|libenchant|liblcms|libavif|libjxl|libwebp|libsystemd|"
        r"libflite|librav1e|libdav1d|libaom|libSvtAv1|libgav1|libyuv|libwpe|libatk|libopenjp2|"
        r"libtasn1|libkrb5|libgssapi|libk5crypto|libnghttp2|libpsl|libhwy|libbrotli|liborc")),
    ("gtk, gdk, gsk, graphene, epoxy", re.compile(r"libgtk|libgdk|libgsk|libgraphene|libepoxy")),
    ("glib, gio, gobject", re.compile(r"libglib|libgio|libgobject|libgmodule|gio/modules")),
    ("cairo, pango, pixman, harfbuzz, freetype, fontconfig, rsvg", re.compile(
        r"libcairo|libpango|libpixman|libharfbuzz|libfreetype|libfontconfig|librsvg|libpng|"
        r"libjpeg|libxml2|libfribidi|libthai|libgdk_pixbuf")),
    ("mesa, llvm, gl", re.compile(r"libLLVM|libGL|libEGL|libgbm|dri/|libglapi|libdrm|mesa")),
    ("sdl, vorbis, ogg, sqlite", re.compile(r"libSDL|libvorbis|libogg|libsqlite")),
    ("libc, libstdc++, the loader", re.compile(r"libc\.so|libstdc\+\+|libm\.so|ld-linux|libgcc")),
    ("X11, xcb, other system libraries", re.compile(r"\.so")),
]


def kind_of(name, game_binary):
    if name == "[heap]":
        return "heap (brk)"
    if name in ("", "[anon]") or name.startswith("[anon:"):
        return "anonymous (malloc arenas, pools, images)"
    if name.startswith("[stack"):
        return "stacks"
    if name.startswith("/SYSV") or name.startswith("/memfd:") or name.startswith("/dev/shm"):
        return "shared memory"
    if name.startswith("["):
        return "kernel ([vdso], [vvar])"
    if name == game_binary:
        return "the game's binary"
    for family, pattern in FAMILIES:
        if pattern.search(name):
            return family
    return "other files"


def breakdown(pid, files=None):
    """KiB of Rss and of private memory by kind, from /proc/PID/smaps; `files` (a Counter), when
    given, gets the Rss of each mapped file."""
    rss, private = collections.Counter(), collections.Counter()
    try:
        game_binary = open(f"/proc/{pid}/cmdline").read().split("\0")[0]
        lines = open(f"/proc/{pid}/smaps").read().splitlines()
    except OSError:
        return rss, private
    kind = name = None
    for line in lines:
        head = line.split()
        if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
            name = " ".join(head[5:]) if len(head) > 5 else ""
            kind = kind_of(name, game_binary)
        elif head[0] == "Rss:":
            rss[kind] += int(head[1])
            if files is not None and name.startswith("/"):
                files[name] += int(head[1])
        elif head[0] in ("Private_Clean:", "Private_Dirty:"):
            private[kind] += int(head[1])
    return rss, private


def rollup(pid):
    out = {}
    try:
        for line in open(f"/proc/{pid}/smaps_rollup"):
            parts = line.split()
            if len(parts) == 3 and parts[2] == "kB":
                out[parts[0].rstrip(":")] = int(parts[1])
    except OSError:
        pass
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(wf.ROOT / "build/release"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--top", type=int, default=0, help="also list the N largest files mapped")
    options = parser.parse_args()
    build = wf.pathlib.Path(options.build).resolve()
    samples = collections.defaultdict(list)
    files = collections.Counter()
    display = wf.Display()
    try:
        for run in range(options.runs):
            print(f"run {run + 1} of {options.runs}", file=sys.stderr)
            game = wf.Game(build, display, ["--no-web-views"], save=wf.ROOM_SAVE)
            game.wait_first_frame()
            for place in ("title", "room"):
                if place == "room":
                    display.tap(wf.CONTINUE)
                time.sleep(6)
                pid = game.process.pid
                rss, private = breakdown(pid, files if place == "room" else None)
                for kind in set(rss) | set(private):
                    samples[(place, kind, "rss")].append(rss[kind] / 1024)
                    samples[(place, kind, "private")].append(private[kind] / 1024)
                for key, value in rollup(pid).items():
                    if key in ("Rss", "Pss", "Pss_Anon", "Pss_File", "Pss_Shmem", "Private_Dirty",
                               "Shared_Clean", "Private_Clean"):
                        samples[(place, "rollup " + key, "rss")].append(value / 1024)
                samples[(place, "peak RSS so far (VmHWM)", "rss")].append(
                    wf.peak_rss_kib(pid) / 1024)
            game.finish()
    finally:
        display.close()
    kinds = sorted({k for _, k, _ in samples},
                   key=lambda k: (k.startswith("rollup") or k.startswith("peak"), k))
    print(f"{'MiB, median of ' + str(options.runs):<58} {'title rss':>9} {'private':>8}"
          f" {'room rss':>9} {'private':>8}")
    for kind in kinds:
        cells = []
        for place in ("title", "room"):
            for what in ("rss", "private"):
                values = samples.get((place, kind, what))
                cells.append(f"{statistics.median(values):8.1f}" if values else " " * 8)
        print(f"{kind:<58} {cells[0]:>9} {cells[1]:>8} {cells[2]:>9} {cells[3]:>8}")
    if options.top:
        print(f"\nlargest files mapped in the room (MiB of Rss, mean of {options.runs})")
        for name, kib in files.most_common(options.top):
            print(f"{kib / 1024 / options.runs:8.1f}  {name}")


if __name__ == "__main__":
    main()
