#!/usr/bin/env python3
"""Where the game's resident memory goes: /proc/PID/smaps of the game in a window (no web views)
at the title and in the room, summed by kind of mapping, each the median of several runs.

usage: bench/memory_breakdown.py [--build DIR] [--runs N] [--top N] [--ads]

With --ads, the game runs with its ad views up instead, and the table has a column for each kind
of process: the game, WebKit's web process and network process, the sandbox's (bubblewrap, the
D-Bus proxy), and all of them; Pss in the rollup counts a page shared by several once.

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


ROLLUP_KEYS = ("Rss", "Pss", "Pss_Anon", "Pss_File", "Pss_Shmem", "Private_Dirty", "Shared_Clean",
               "Private_Clean")


def sample(pids, column, samples, files=None):
    """Adds the processes' memory by kind, their rollup and their peak RSS (summed over `pids`)
    to `samples` under `column`."""
    rss, private, rolled, peak = (collections.Counter(), collections.Counter(),
                                  collections.Counter(), 0)
    for pid in pids:
        one_rss, one_private = breakdown(pid, files)
        rss.update(one_rss)
        private.update(one_private)
        rolled.update({k: v for k, v in wf.rollup(pid).items() if k in ROLLUP_KEYS})
        peak += wf.peak_rss_kib(pid)
    for kind in set(rss) | set(private):
        samples[(column, kind, "rss")].append(rss[kind] / 1024)
        samples[(column, kind, "private")].append(private[kind] / 1024)
    for key, value in rolled.items():
        samples[(column, "rollup " + key, "rss")].append(value / 1024)
    samples[(column, "peak RSS so far (VmHWM)", "rss")].append(peak / 1024)


def process_group(pid):
    """Which column of the web-view table a process of the game's belongs to."""
    try:
        name = open(f"/proc/{pid}/comm").read().strip()
    except OSError:
        return None
    if name.startswith("WebKitWebProces"):
        return "web process"
    if name.startswith("WebKitNetworkPr"):
        return "network"
    return "sandbox, proxy"


def measure_game(build, display, samples, files):
    """The game without web views, at the title and in the room."""
    game = wf.Game(build, display, ["--no-web-views"], save=wf.ROOM_SAVE)
    game.wait_first_frame()
    for place in ("title", "room"):
        if place == "room":
            display.tap(wf.CONTINUE)
        time.sleep(6)
        sample([game.process.pid], place, samples, files if place == "room" else None)
    game.finish()


def measure_ads(build, display, samples, files):
    """The game with its ad views up, and each kind of process WebKit started for them."""
    server = wf.AdServer(build)
    game = wf.Game(build, display, server.game_args(), save=wf.ROOM_SAVE)
    game.wait_first_frame()
    time.sleep(10)
    groups = collections.defaultdict(list)
    for pid in wf.children_of(game.process.pid):
        if group := process_group(pid):
            groups[group].append(pid)
    sample([game.process.pid], "game", samples, files)
    for group in ("web process", "network", "sandbox, proxy"):
        sample(groups[group], group, samples)
    sample([game.process.pid, *wf.children_of(game.process.pid)], "all", samples)
    game.finish()
    server.close()


def print_table(samples, columns, runs, with_private):
    kinds = sorted({k for _, k, _ in samples},
                   key=lambda k: (k.startswith("rollup") or k.startswith("peak"), k))
    whats = ("rss", "private") if with_private else ("rss",)
    head = "".join(f" {column + ' ' + what:>{max(9, len(column) + len(what) + 1)}}"
                   for column in columns for what in whats)
    print(f"{'MiB, median of ' + str(runs):<58}{head}")
    for kind in kinds:
        cells = ""
        for column in columns:
            for what in whats:
                values = samples.get((column, kind, what))
                width = max(9, len(column) + len(what) + 1)
                cell = f"{statistics.median(values):.1f}" if values else ""
                cells += f" {cell:>{width}}"
        print(f"{kind:<58}{cells}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(wf.ROOT / "build/release"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--top", type=int, default=0, help="also list the N largest files mapped")
    parser.add_argument("--ads", action="store_true",
                        help="the game with its ad views up, by process, instead")
    options = parser.parse_args()
    build = wf.pathlib.Path(options.build).resolve()
    samples = collections.defaultdict(list)
    files = collections.Counter()
    display = wf.Display()
    try:
        for run in range(options.runs):
            print(f"run {run + 1} of {options.runs}", file=sys.stderr)
            (measure_ads if options.ads else measure_game)(build, display, samples, files)
    finally:
        display.close()
    if options.ads:
        print_table(samples, ("game", "web process", "network", "sandbox, proxy", "all"),
                    options.runs, with_private=False)
    else:
        print_table(samples, ("title", "room"), options.runs, with_private=True)
    if options.top:
        where = "in the game with its ad views up" if options.ads else "in the room"
        print(f"\nlargest files mapped {where} (MiB of Rss, mean of {options.runs})")
        for name, kib in files.most_common(options.top):
            print(f"{kib / 1024 / options.runs:8.1f}  {name}")


if __name__ == "__main__":
    main()
