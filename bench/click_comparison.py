#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole click on "Распознать" in the recognizer and in its naive peer, counted by callgrind
in one run of recognize_click_bench, and their ratio.

    bench/click_comparison.py [BUILD]
"""
import os
import re
import subprocess
import sys
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else SOURCE / "build/release").resolve()
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    run = subprocess.run([build / "bench/recognize_click_bench", "-callgrind"], env=environment,
                         capture_output=True, text=True, check=True)
    counts = {}
    for name, count in re.findall(r"::(\w+)\(\):\s*\n\s*([\d,]+) instruction reads", run.stdout):
        counts[name] = int(count.replace(",", ""))
    ours, peer = counts["recognizeClick"], counts["naivePeerClick"]
    print(f"instructions per whole click: ours {ours:,}, the naive peer {peer:,}")
    print(f"ours / naive = {ours / peer:.2f} (target at most 0.75)")


if __name__ == "__main__":
    main()
