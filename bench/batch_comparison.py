#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Batch recognition against the floor of reading the files and against the Pillow + numpy
peer, in one interleaved run on one pinned core.

Writes the benchmarks' 2,000 mixed 1-bit and 24-bit files to a temporary folder, checks once
that the peer prints what neltneuro-cli prints, then runs, round after round in a fresh random
order each time: the tool over the files, read_floor over the same files and the six references
the tool trains from, and the peer. Prints the medians over the rounds of the paired ratios of
CPU time (user and system), and each one's images per second.

    bench/batch_comparison.py [BUILD] [--rounds N] [--core C]
"""
import argparse
import os
import random
import resource
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent


def child_seconds():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def timed(command, cwd):
    """The CPU seconds the command took; its output is thrown away."""
    before = child_seconds()
    subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL, check=True)
    return child_seconds() - before


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default=str(SOURCE / "build/release"))
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--core", type=int, default=max(os.sched_getaffinity(0)))
    args = parser.parse_args()
    build = Path(args.build).resolve()
    os.sched_setaffinity(0, {args.core})  # the children inherit it

    patterns = SOURCE / "patterns"
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([build / "bench/make_batch", folder], check=True)
        files = [str(Path(folder) / f"{i}.bmp") for i in range(2000)]
        references = [str(patterns / "Picture" / f"{n}.bmp") for n in range(6)]
        commands = {
            "neltneuro-cli": [build / "cli/neltneuro-cli", *files],
            "read floor": [build / "bench/read_floor", *references, *files],
            "Pillow + numpy": [sys.executable, SOURCE / "bench/batch_peer.py", *files],
        }
        ours = subprocess.run(commands["neltneuro-cli"], cwd=patterns, capture_output=True,
                              check=True).stdout
        theirs = subprocess.run(commands["Pillow + numpy"], cwd=patterns, capture_output=True,
                                check=True).stdout
        if ours != theirs:
            sys.exit("the peer's lines differ from the tool's")

        seconds = {name: [] for name in commands}
        order = list(commands)
        for _ in range(args.rounds):
            random.shuffle(order)
            for name in order:
                seconds[name].append(timed(commands[name], patterns))

    def median_ratio(numerator, denominator):
        return statistics.median(n / d for n, d in zip(seconds[numerator], seconds[denominator]))

    print(f"{args.rounds} interleaved rounds on core {args.core}, medians of CPU time:")
    for name in commands:
        print(f"{name}: {len(files) / statistics.median(seconds[name]):.0f} images per second")
    print(f"neltneuro-cli at {median_ratio('read floor', 'neltneuro-cli'):.2f} of the read floor"
          " (target at least 0.5)")
    print(f"neltneuro-cli {median_ratio('Pillow + numpy', 'neltneuro-cli'):.1f} times the"
          " Pillow + numpy script (target more than 20)")


if __name__ == "__main__":
    main()
