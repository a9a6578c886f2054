#!/usr/bin/env python3
"""The window's figures from one run: frame time, CPU at rest and while talk is written, memory,
start-up and `--help`, each the median of several runs of the release build on a virtual display
with the environment of scripts/test.sh.

usage: bench/window_figures.py [--build DIR] [--runs N] [--only NAME[,NAME...]]

NAME is title, static, talk, ads or help. Needs Xvfb, dbus-daemon and libXtst (the setup script
installs them). CPU is read from /proc in clock ticks, so the windows are long enough for a tick
to be a small part of the figure.
"""

import argparse
import ctypes
import json
import os
import pathlib
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
TICK = os.sysconf("SC_CLK_TCK")
FPS = 24
ENVIRONMENT = {
    "GDK_BACKEND": "x11",
    "GSK_RENDERER": "cairo",
    "WEBKIT_DISABLE_COMPOSITING_MODE": "1",
    "SDL_AUDIODRIVER": "dummy",
    "NO_AT_BRIDGE": "1",
    "GTK_A11Y": "none",
}
# The room's save: the first girl at level 2, every first-start question answered.
ROOM_SAVE = ('{"ini":1,"op":1,"showedPush":true,"isFirstLunch":1,"selectCharaNo":1,'
             '"meganeLevel":[0,2,0,0,0],"meganeExperience":[0,0,0,0,0],"isHuman":false}')
CONTINUE = (320, 780)  # the title's continue button, in stage points
TALK = (112, 800)  # the room's talk button
NEXT_LINE = (320, 736)  # a tap on the talk box writes the next line


def cpu_ticks(pid, threads=True):
    """utime + stime of the process (all its threads) or of its main thread only."""
    path = f"/proc/{pid}/stat" if threads else f"/proc/{pid}/task/{pid}/stat"
    try:
        fields = open(path).read().rsplit(")", 1)[1].split()
    except OSError:
        return 0
    return int(fields[11]) + int(fields[12])


def children_of(pid):
    """Every descendant of `pid` alive now."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                parents[int(entry)] = int(open(f"/proc/{entry}/stat").read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                pass
    found, frontier = [], [pid]
    while frontier:
        p = frontier.pop()
        for child, parent in parents.items():
            if parent == p:
                found.append(child)
                frontier.append(child)
    return found


def peak_rss_kib(pid):
    try:
        for line in open(f"/proc/{pid}/status"):
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0


def rollup(pid):
    """The process's /proc/PID/smaps_rollup in KiB by field (Rss, Pss, Private_Dirty, ...); Pss
    counts its private pages and each shared page divided by the number of processes mapping it."""
    out = {}
    try:
        for line in open(f"/proc/{pid}/smaps_rollup"):
            parts = line.split()
            if len(parts) == 3 and parts[2] == "kB":
                out[parts[0].rstrip(":")] = int(parts[1])
    except OSError:
        pass
    return out


def shared_libraries(pid):
    try:
        return len({line.split()[-1] for line in open(f"/proc/{pid}/maps") if ".so" in line})
    except OSError:
        return 0


class Display:
    """Xvfb on a free display number and a private session bus; both ended by their ids."""

    def __init__(self):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        number = os.read(read, 64).decode().strip()
        os.close(read)
        self.name = ":" + number
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                              "--print-pid=1"], capture_output=True, text=True, check=True)
        address, pid = bus.stdout.split()
        self.bus_address, self.bus_pid = address, int(pid)
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.connection = self.x11.XOpenDisplay(self.name.encode())

    def close(self):
        self.x11.XCloseDisplay(self.connection)
        os.kill(self.bus_pid, signal.SIGTERM)
        self.xvfb.terminate()
        self.xvfb.wait()

    def environment(self, data_home):
        env = dict(os.environ, **ENVIRONMENT)
        env.update(DISPLAY=self.name, DBUS_SESSION_BUS_ADDRESS=self.bus_address,
                   XDG_DATA_HOME=str(data_home), XDG_CONFIG_HOME=str(data_home / "config"),
                   XDG_CACHE_HOME=str(data_home / "cache"))
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def window(self):
        """Left, top, width and height of the largest top-level window."""
        tree = subprocess.run(["xwininfo", "-display", self.name, "-root", "-children"],
                              capture_output=True, text=True).stdout
        best = None
        for line in tree.splitlines():
            parts = line.split()
            geometry = next((p for p in parts if "x" in p and "+" in p and p[0].isdigit()), None)
            if not geometry:
                continue
            size, _, place = geometry.partition("+")
            w, h = map(int, size.split("x"))
            x, y = map(int, place.split("+")[:2])
            if best is None or w * h > best[2] * best[3]:
                best = (x, y, w, h)
        return best

    def tap(self, stage_point):
        """A press and release at a stage point, through the window's fit of the stage."""
        x, y, w, h = self.window()
        scale = min(w / 640, h / 960)
        px = x + (w - 640 * scale) / 2 + stage_point[0] * scale
        py = y + (h - 960 * scale) / 2 + stage_point[1] * scale
        self.xtst.XTestFakeMotionEvent(self.connection, -1, int(px), int(py), 0)
        self.x11.XFlush(self.connection)
        time.sleep(0.05)
        self.xtst.XTestFakeButtonEvent(self.connection, 1, 1, 0)
        self.x11.XFlush(self.connection)
        time.sleep(0.05)
        self.xtst.XTestFakeButtonEvent(self.connection, 1, 0, 0)
        self.x11.XFlush(self.connection)


class Game:
    """One run of the game in the window, from its own scratch data folder."""

    def __init__(self, build, display, args, assets=None, save=None):
        self.data = pathlib.Path(tempfile.mkdtemp(prefix="glintory-figures-"))
        env = display.environment(self.data)
        if assets:
            env["GLINTORY_ASSETS"] = str(assets)
        if save:
            store = self.data / "glintory"
            store.mkdir(parents=True)
            subprocess.run([str(build / "apps/tools/save_tool/glintory-save"), "set", "--dir",
                            str(store), "-"], input=save, text=True, env=env, check=True,
                           capture_output=True)
        self.first_frame = None
        self.started = time.monotonic()
        # --verbose: the window logs its first drawn frame as a trace line.
        self.process = subprocess.Popen([str(build / "apps/glintory/glintory"), "--verbose", *args],
                                        env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        text=True)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stderr:
            if self.first_frame is None and "first frame drawn" in line:
                self.first_frame = time.monotonic() - self.started

    def wait_first_frame(self, limit=30):
        end = time.monotonic() + limit
        while self.first_frame is None and time.monotonic() < end and self.process.poll() is None:
            time.sleep(0.01)
        if self.first_frame is None:
            raise RuntimeError("the game drew no frame")

    def cpu(self, seconds, main_thread_only=False):
        """CPU-s the game used over `seconds` from now (all its threads, or the main one)."""
        before = cpu_ticks(self.process.pid, not main_thread_only)
        time.sleep(seconds)
        return (cpu_ticks(self.process.pid, not main_thread_only) - before) / TICK

    def processes(self):
        """The game and every process it started (WebKit's, their sandbox), alive now."""
        return [self.process.pid, *children_of(self.process.pid)]

    def peak_rss_all_kib(self):
        return sum(peak_rss_kib(p) for p in self.processes())

    def pss_all_kib(self):
        return sum(rollup(p).get("Pss", 0) for p in self.processes())

    def finish(self):
        """Ends the game as a polite kill does (a hard one if it has not gone in ten seconds);
        its own peak RSS in KiB."""
        self.process.send_signal(signal.SIGTERM)
        timer = threading.Timer(10, lambda: self.process.send_signal(signal.SIGKILL))
        timer.start()
        try:
            _, _, usage = os.wait4(self.process.pid, 0)
        except ChildProcessError:
            usage = None
        timer.cancel()
        self.process.returncode = 0
        self.reader.join(timeout=5)
        subprocess.run(["rm", "-rf", str(self.data)])
        return usage.ru_maxrss if usage else 0


def static_assets():
    """An asset folder with the runtime's sample scene held on one frame: a stage where nothing
    animates, drawn by the same window, renderer and backends as the game."""
    folder = pathlib.Path(tempfile.mkdtemp(prefix="glintory-static-"))
    (folder / "symbols").mkdir()
    library = json.loads((ROOT / "assets/symbols/runtime_sample.json").read_text())
    for symbol in library["symbols"]:
        symbol["frames"] = 1
        for layer in symbol.get("layers", []):
            layer["instances"] = [i for i in layer["instances"] if i.get("name") != "blink"]
            for instance in layer["instances"]:
                instance.pop("keyframes", None)
                instance.pop("to", None)
    (folder / "symbols/runtime_sample.json").write_text(json.dumps(library))
    (folder / "pictures").symlink_to(ROOT / "assets/pictures")
    return folder


def measure_title(build, display, figures):
    game = Game(build, display, ["--no-web-views"], save=ROOM_SAVE)
    game.wait_first_frame()
    figures.setdefault("first frame, no web views (s)", []).append(game.first_frame)
    time.sleep(4)  # the title is on and animating
    main = game.cpu(10, main_thread_only=True)
    figures.setdefault("main-thread time per frame at the title (ms)", []).append(
        main / (10 * FPS) * 1000)
    server = cpu_ticks(display.xvfb.pid)
    figures.setdefault("CPU-s per second at the title", []).append(game.cpu(10) / 10)
    figures.setdefault("X server's CPU-s per second at the title", []).append(
        (cpu_ticks(display.xvfb.pid) - server) / TICK / 10)
    figures.setdefault("shared libraries, no web views", []).append(shared_libraries(game.process.pid))
    figures.setdefault("peak RSS, no web views (MiB)", []).append(game.finish() / 1024)


def measure_static(build, display, figures):
    assets = static_assets()
    game = Game(build, display, ["--no-web-views"], assets=assets)
    game.wait_first_frame()
    time.sleep(3)
    figures.setdefault("CPU-s per second, static screen", []).append(game.cpu(20) / 20)
    game.finish()
    subprocess.run(["rm", "-rf", str(assets)])


def measure_talk(build, display, figures):
    game = Game(build, display, ["--no-web-views"], save=ROOM_SAVE)
    game.wait_first_frame()
    time.sleep(4)
    display.tap(CONTINUE)
    time.sleep(5)  # the room is in
    display.tap(TALK)
    time.sleep(0.2)
    before = cpu_ticks(game.process.pid)
    start = time.monotonic()
    for _ in range(8):  # a line is written in about half a second; the next one is asked for
        time.sleep(0.6)
        display.tap(NEXT_LINE)
    spent = (cpu_ticks(game.process.pid) - before) / TICK
    figures.setdefault("CPU-s per second while talk is written", []).append(
        spent / (time.monotonic() - start))
    figures.setdefault("peak RSS after the room's talk, no web views (MiB)", []).append(
        game.finish() / 1024)


class AdServer:
    """The local API server with its sample ad pages, on a free loopback port; it ends when its
    standard input closes."""

    def __init__(self, build):
        self.process = subprocess.Popen([str(build / "apps/server/glintory-server"), "--port", "0",
                                         "--quiet", "--exit-with-stdin"], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        self.host = f"127.0.0.1:{self.process.stdout.readline().strip()}"

    def game_args(self):
        return ["--api-host", self.host, "--push-host", self.host]

    def close(self):
        self.process.stdin.close()
        self.process.wait()


def measure_ads(build, display, figures):
    server = AdServer(build)
    game = Game(build, display, server.game_args(), save=ROOM_SAVE)
    game.wait_first_frame()
    figures.setdefault("first frame, with web views (s)", []).append(game.first_frame)
    time.sleep(10)  # the ad views are up
    figures.setdefault("shared libraries, with web views", []).append(
        shared_libraries(game.process.pid))
    figures.setdefault("peak RSS, all processes, with web views (MiB)", []).append(
        game.peak_rss_all_kib() / 1024)
    # Their proportional set: a page shared with other processes counts as its share only.
    figures.setdefault("PSS now, all processes, with web views (MiB)", []).append(
        game.pss_all_kib() / 1024)
    game.finish()
    server.close()


def measure_help(build, figures):
    walls, peaks = [], []
    for _ in range(5):
        start = time.monotonic()
        process = subprocess.Popen([str(build / "apps/glintory/glintory"), "--help"],
                                   stdout=subprocess.DEVNULL)
        _, _, usage = os.wait4(process.pid, 0)
        process.returncode = 0
        walls.append(time.monotonic() - start)
        peaks.append(usage.ru_maxrss / 1024)
    figures.setdefault("glintory --help (s)", []).append(statistics.median(walls))
    figures.setdefault("glintory --help peak RSS (MiB)", []).append(statistics.median(peaks))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build/release"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--only", default="title,static,talk,ads,help")
    options = parser.parse_args()
    build = pathlib.Path(options.build).resolve()
    wanted = options.only.split(",")
    figures = {}
    display = Display()
    try:
        for run in range(options.runs):
            print(f"run {run + 1} of {options.runs}", file=sys.stderr)
            for name, measure in [("title", measure_title), ("static", measure_static),
                                  ("talk", measure_talk), ("ads", measure_ads)]:
                if name in wanted:
                    measure(build, display, figures)
            if "help" in wanted:
                measure_help(build, figures)
    finally:
        display.close()
    width = max(len(name) for name in figures)
    print(f"{'figure':<{width}}  median    min       max   ({options.runs} runs)")
    for name, values in figures.items():
        print(f"{name:<{width}}  {statistics.median(values):<8.4g}  {min(values):<8.4g}  "
              f"{max(values):<8.4g}")


if __name__ == "__main__":
    main()
