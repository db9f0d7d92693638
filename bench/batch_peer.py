#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The batch recognizer written the obvious way with Pillow and numpy: the same rules and the
same JSON lines as neltneuro-cli, run from the folder that holds Picture/. The batch comparison
times it beside the tool.

    batch_peer.py IMAGE...
"""
import json
import sys

import numpy as np
from PIL import Image

SIDE = 100
ITERATIONS = 50
SATURATION = 5000.0
LATERAL = -1.0 / 12.0
WINNER_SEARCH_START = -10000.0
# Row k: what cell k's value adds to every cell's next value.
COUPLING = np.where(np.eye(6, dtype=bool), 1.0, LATERAL)


def black_block(path):
    """The top-left 100 x 100 as black or not; pixels outside the image are not black."""
    rgb = np.asarray(Image.open(path).convert("RGB"))
    block = np.zeros((SIDE, SIDE), dtype=bool)
    height, width = min(rgb.shape[0], SIDE), min(rgb.shape[1], SIDE)
    block[:height, :width] = (rgb[:height, :width] == 0).all(axis=2)
    return block


def number(value):
    """The shortest text that reads back to the same single, as C++'s to_chars writes it."""
    fixed = np.format_float_positional(value, unique=True, trim="-")
    scientific = np.format_float_scientific(value, unique=True, trim="-", exp_digits=2)
    return scientific if len(scientific) < len(fixed) else fixed


def numbers(values):
    return "[" + ", ".join(number(v) for v in values) + "]"


def recognize(block, prototypes):
    differing = np.array([np.count_nonzero(block != p) for p in prototypes])
    scores = np.minimum(SIDE * SIDE * 0.5 - differing, SATURATION).astype(np.float32)
    value = scores
    for _ in range(ITERATIONS):
        following = np.zeros(6, dtype=np.float32)
        # Each product and sum in double, rounded to single after every step.
        for k in range(6):
            following = (following.astype(np.float64) + float(value[k]) * COUPLING[k]).astype(
                np.float32)
        value = following
    # The first largest value, and 0 where none exceeds where the tool's search starts.
    winner = int(np.argmax(value)) if value.max() > WINNER_SEARCH_START else 0
    return scores, value, winner


def main():
    prototypes = [black_block(f"Picture/{n}.bmp") for n in range(6)]
    for name in sys.argv[1:]:
        head = '{"image": ' + json.dumps(name, ensure_ascii=False) + ", "
        try:
            block = black_block(name)
        except (OSError, ValueError) as error:
            print(head + '"error": ' + json.dumps(str(error), ensure_ascii=False) + "}")
            continue
        scores, outputs, winner = recognize(block, prototypes)
        print(head + '"scores": ' + numbers(scores) + ', "outputs": ' + numbers(outputs) +
              ', "winner": ' + str(winner) + "}")


if __name__ == "__main__":
    main()
