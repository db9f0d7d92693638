#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's windows against the same windows written the obvious way (window_peers), on
a private Xvfb with openbox, timed by what the X server is given to draw (x_timing):

  start-up        program started -> its first pixels
  recognizer      click on "Nelt" -> the recognizer's last pixels; the peer: a button that
                  opens a dialog with a chart
  click           click on "Распознать" (trained, a first click on sample 3 done, sample 4
                  loaded) -> the last pixels; the peer: the naive recognizer, the same way

Each round measures every pair in a fresh random order, with fresh processes; the ratios are
ours / peer within a round, and their medians are printed. With --callgrind, start-up's
instructions to the first frame are counted once each as well (valgrind).

    bench/window_comparison.py [BUILD] [--rounds N] [--callgrind]
"""
import argparse
import ctypes
import os
import random
import re
import shutil
import signal
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent
RECOGNIZER_CAPTION = "Распознавание образов"
BUTTON = (40, 20)  # "Nelt", and the peer's button that opens its dialog
TRAIN, RECOGNIZE, SAMPLE_NAME, LOAD = (40, 20), (40, 52), (40, 82), (50, 124)
PEER_RECOGNIZE = (40, 52)


class Session:
    """Xvfb and openbox on a display no one else uses, with tools to drive it."""

    def __init__(self, build, folder):
        self.build, self.folder = build, folder
        display = next(n for n in range(90, 131) if not Path(f"/tmp/.X{n}-lock").exists()
                       and not Path(f"/tmp/.X11-unix/X{n}").exists())
        self.environment = dict(os.environ, DISPLAY=f":{display}", LC_ALL="C.UTF-8")
        self.environment.pop("QT_QPA_PLATFORM", None)
        self.servers = [subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1024x768x24",
                                          "-nolisten", "tcp"], stderr=subprocess.DEVNULL)]
        for _ in range(50):
            if self.run(["xdotool", "getmouselocation"], check=False).returncode == 0:
                break
            time.sleep(0.1)
        self.servers.append(subprocess.Popen(["openbox"], env=self.environment,
                                             stderr=subprocess.DEVNULL))
        time.sleep(1)

    def close(self):
        for server in reversed(self.servers):
            server.terminate()
            server.wait()

    def run(self, command, check=True):
        return subprocess.run(command, env=self.environment, cwd=self.folder, check=check,
                              capture_output=True, text=True)

    def timing(self, *arguments):
        output = self.run([str(self.build / "bench/x_timing"), *arguments]).stdout
        return {key: float(value) for key, value in re.findall(r"(\w+)=([\d.]+)", output)}

    def start(self, program, quiet_ms=None):
        quiet = ["--quiet", str(quiet_ms)] if quiet_ms else []
        times = self.timing("start", *quiet, "--", *program)
        return int(times["pid"]), times

    def window(self, pid, name=None):
        for _ in range(100):
            found = self.run(["xdotool", "search", "--all", "--pid", str(pid), "--onlyvisible",
                              *(["--name", f"^{name}$"] if name else [])], check=False)
            if found.stdout.split():
                return found.stdout.split()[-1]
            time.sleep(0.05)
        raise RuntimeError(f"no window of process {pid} named {name!r}")

    def caption(self, window):
        return self.run(["xdotool", "getwindowname", window]).stdout.strip()

    def click(self, window, point, settle=0.4):
        self.run(["xdotool", "mousemove", "--window", window, *map(str, point), "click", "1"])
        time.sleep(settle)

    @staticmethod
    def stop(pid):
        os.kill(pid, signal.SIGTERM)
        os.waitpid(pid, 0)


def start_up(session, program):
    pid, times = session.start(program)
    session.stop(pid)
    return times["first_ms"]


def start_up_instructions(session, program):
    """Instructions from the start to the first frame (and the idle wait after it), counted by
    callgrind; the program is stopped once it has drawn and its count read from the file."""
    with tempfile.TemporaryDirectory() as folder:
        counts = Path(folder) / "callgrind.out"
        pid, _ = session.start(["valgrind", "--tool=callgrind", f"--callgrind-out-file={counts}",
                                *program], quiet_ms=3000)
        session.stop(pid)
        return int(re.search(r"^summary: (\d+)$", counts.read_text(), re.M).group(1))


def opening(session, program):
    pid, _ = session.start(program)
    try:
        return session.timing("click", session.window(pid), *map(str, BUTTON))["last_ms"]
    finally:
        session.stop(pid)


def our_click(session, program):
    pid, _ = session.start(program)
    try:
        session.click(session.window(pid), BUTTON)
        recognizer = session.window(pid, RECOGNIZER_CAPTION)
        session.click(recognizer, TRAIN)
        for sample in "34":
            session.run(["xdotool", "mousemove", "--window", recognizer, *map(str, SAMPLE_NAME),
                         "click", "--repeat", "3", "1"])
            session.run(["xdotool", "type", sample])
            session.click(recognizer, LOAD)
            if sample == "3":
                session.click(recognizer, RECOGNIZE)
        last = session.timing("click", recognizer, *map(str, RECOGNIZE))["last_ms"]
        assert session.caption(recognizer) == "4", session.caption(recognizer)
        return last
    finally:
        session.stop(pid)


def peer_click(session, program):
    pid, _ = session.start(program)
    try:
        window = session.window(pid)
        session.click(window, PEER_RECOGNIZE)  # sample 3; sample 4 is loaded after it
        last = session.timing("click", window, *map(str, PEER_RECOGNIZE))["last_ms"]
        assert session.caption(window) == "4", session.caption(window)
        return last
    finally:
        session.stop(pid)


def main():
    # The programs x_timing starts outlive it: they become our children, to be waited for.
    PR_SET_CHILD_SUBREAPER = 36
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1)
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default=SOURCE / "build/release", type=Path)
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--callgrind", action="store_true",
                        help="also count start-up's instructions, once each, under callgrind")
    arguments = parser.parse_args()
    if arguments.rounds < 2:
        parser.error("quartiles need at least 2 rounds")
    build = arguments.build.resolve()
    ours = [str(build / "neltneuro")]
    peers = str(build / "bench/window_peers")
    pairs = {
        "start-up, first pixels": (lambda s: start_up(s, ours),
                                   lambda s: start_up(s, [peers, "window"])),
        "recognizer drawn": (lambda s: opening(s, ours), lambda s: opening(s, [peers, "dialog"])),
        "click, last pixels": (lambda s: our_click(s, ours),
                               lambda s: peer_click(s, [peers, "recognizer"])),
    }
    folder = Path(tempfile.mkdtemp())
    shutil.copytree(SOURCE / "patterns", folder, dirs_exist_ok=True)
    session = Session(build, folder)
    times = {name: ([], []) for name in pairs}
    instructions = None
    try:
        if arguments.callgrind:
            instructions = (start_up_instructions(session, ours),
                            start_up_instructions(session, [peers, "window"]))
        for _ in range(arguments.rounds):
            order = [(name, side) for name in pairs for side in (0, 1)]
            random.shuffle(order)
            for name, side in order:
                times[name][side].append(pairs[name][side](session))
    finally:
        session.close()
        shutil.rmtree(folder)
    print(f"{arguments.rounds} rounds, medians (ms) and the median of paired ratios ours / peer")
    for name, (our_times, peer_times) in times.items():
        ratios = sorted(o / p for o, p in zip(our_times, peer_times))
        quartiles = statistics.quantiles(ratios, n=4)
        print(f"  {name:24} ours {statistics.median(our_times):7.1f}  "
              f"peer {statistics.median(peer_times):7.1f}  ratio {statistics.median(ratios):.2f} "
              f"(quartiles {quartiles[0]:.2f}-{quartiles[2]:.2f})")
    if instructions:
        print(f"start-up to the first frame, callgrind: ours {instructions[0]:,}, "
              f"peer {instructions[1]:,} instructions, ratio {instructions[0] / instructions[1]:.2f}")


if __name__ == "__main__":
    main()
