#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What reading a large BMP file costs: time and peak resident memory of neltneuro-cli
recognizing it and of the recognizer window's "Загрузить" loading it (load_click, offscreen),
each beside the same for a 100 x 100 reference, whose figures are the program's own.

The files, written to a temporary folder (sparse where the file system allows, so that only
their top rows take room): a 30000 x 30000 1-bit scan (113 MB), a 16384 x 4096 RLE8 file
(540 KB) and an 8192 x 8192 24-bit file (201 MB); and files that must be read through to be
judged, each a few KB on disk: 1 GiB of run-length end-of-line codes that never end, and 8-bit
images of 255 colours (so that any row could hold an index past the palette) of 256 MiB, 1 GiB,
64 GiB and 1 TiB. "Распознать" after it, with the large file as the winner's picture, is measured too
(--recognize). Each figure is the median time and the largest peak over the runs; the last
column says what the command line answered.

    bench/large_files.py [BUILD] [--runs N]
"""
import argparse
import os
import re
import shutil
import statistics
import struct
import subprocess
import tempfile
import time
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent


def file_header(size, offset):
    return b"BM" + struct.pack("<IHHI", size, 0, 0, offset)


def info_header(width, height, bits, compression=0, data=0, colors=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, data, 2835, 2835,
                       colors, 0)


def write_uncompressed(path, width, height, bits, palette, top_row):
    """A bottom-up image whose top 100 rows are top_row(y); the rest left as holes (zeros)."""
    stride = (width * bits + 31) // 32 * 4
    offset = 14 + 40 + 4 * len(palette)
    size = offset + stride * height
    with open(path, "wb") as f:
        f.write(file_header(size, offset) + info_header(width, height, bits, colors=len(palette)))
        for b, g, r in palette:
            f.write(bytes([b, g, r, 0]))
        f.truncate(size)
        for y in range(100):
            f.seek(offset + (height - 1 - y) * stride)
            f.write(top_row(y, stride))


def write_rle8(path, width, height):
    """Black in the top 100 rows' first 128 pixels, white elsewhere, in runs of up to 255."""
    data = bytearray()
    for row in range(height):
        data += bytes([128, 1 if row >= height - 100 else 0])
        left = width - 128
        while left > 0:
            data += bytes([min(left, 255), 0])
            left -= 255
        data += b"\0\0"
    data += b"\0\1"
    offset = 14 + 40 + 8
    with open(path, "wb") as f:
        f.write(file_header(offset + len(data), offset))
        f.write(info_header(width, height, 8, compression=1, data=len(data), colors=2))
        f.write(bytes([255, 255, 255, 0, 0, 0, 0, 0]) + data)


def write_sparse(path, head, size):
    """The headers, and holes (zeros) up to `size` bytes."""
    with open(path, "wb") as f:
        f.write(head)
        f.truncate(size)


def write_endless_rle8(path, size):
    """A 100 x 100 RLE8 image whose stream is end-of-line codes (zeros) to the file's end."""
    offset = 14 + 40 + 8
    write_sparse(path, file_header(size, offset) + info_header(100, 100, 8, compression=1, colors=2)
                 + bytes([255, 255, 255, 0, 0, 0, 0, 0]), size)


def write_short_palette8(path, side):
    """A side x side 8-bit image of 255 colours, all its pixels index 0 (zeros)."""
    offset = 14 + 40 + 4 * 255
    size = offset + side * side
    write_sparse(path, file_header(size & 0xFFFFFFFF, offset)
                 + info_header(side, side, 8, colors=255) + bytes([255, 255, 255, 0]) * 255, size)


def one_bit_row(y, stride):
    return bytes(0x80 >> ((x + y) % 8) for x in range(stride))  # a black diagonal per byte


def twenty_four_bit_row(y, stride):
    row = bytearray(b"\xff" * stride)
    for x in range(0, stride // 3, 7):
        row[3 * x:3 * x + 3] = b"\0\0\0"
    return bytes(row)


def measured(command, cwd, env=None):
    """Wall seconds, peak resident MiB and output of one run, which may end in a file's error."""
    start = time.perf_counter()
    process = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    output = process.stdout.read().decode()
    process.stdout.close()
    if os.waitstatus_to_exitcode(status) not in (0, 1):
        raise SystemExit(f"{command[0]} failed: {output}")
    return seconds, usage.ru_maxrss / 1024, output


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default=str(SOURCE / "build/release"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    build = Path(args.build).resolve()
    cli = build / "cli/neltneuro-cli"
    load_click = build / "bench/load_click"
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")

    with tempfile.TemporaryDirectory() as folder:
        work = Path(folder)
        shutil.copytree(SOURCE / "patterns" / "Picture", work / "Picture")
        files = {
            "100 x 100 24-bit reference": "3",
            "30000 x 30000 1-bit": "scan",
            "16384 x 4096 RLE8": "rle8",
            "8192 x 8192 24-bit": "photo",
            "1 GiB RLE8 end-of-line codes": "endless",
            "16384^2 8-bit, 255 colours": "quarter",
            "32768^2 8-bit, 255 colours": "gib",
            "262144^2 8-bit, 255 colours": "64gib",
            "1048576^2 8-bit, 255 colours": "tib",
        }
        write_uncompressed(work / "Picture/scan.bmp", 30000, 30000, 1,
                           [(255, 255, 255), (0, 0, 0)], one_bit_row)
        write_rle8(work / "Picture/rle8.bmp", 16384, 4096)
        write_uncompressed(work / "Picture/photo.bmp", 8192, 8192, 24, [], twenty_four_bit_row)
        write_endless_rle8(work / "Picture/endless.bmp", 14 + 40 + 8 + (1 << 30))
        write_short_palette8(work / "Picture/quarter.bmp", 1 << 14)
        write_short_palette8(work / "Picture/gib.bmp", 1 << 15)
        write_short_palette8(work / "Picture/64gib.bmp", 1 << 18)
        write_short_palette8(work / "Picture/tib.bmp", 1 << 20)

        print(f"{'file':30} {'bytes':>17}  {'cli ms':>7} {'MiB':>6}  "
              f"{'Загрузить ms':>12} {'Распознать ms':>13} {'window MiB':>10}  answer")
        for label, name in files.items():
            picture = work / "Picture" / f"{name}.bmp"
            winner = work / "0.bmp"  # the untrained winner's picture: linked, as a copy of a
            winner.unlink(missing_ok=True)  # sparse file would not be sparse
            os.link(picture, winner)
            cli_runs = [measured([cli, f"Picture/{name}.bmp"], work) for _ in range(args.runs)]
            error = re.search(r'"error": "([^"]*)"', cli_runs[0][2])
            load_runs = [measured([load_click, name, "--recognize"], work, env)
                         for _ in range(args.runs)]

            def click(run, which):
                for line in run[2].splitlines():
                    if line.startswith(which):
                        return float(line.split()[1])
                raise SystemExit(f"load_click printed no {which} time: {run[2]}")

            print(f"{label:30} {picture.stat().st_size:>17,}  "
                  f"{statistics.median(r[0] for r in cli_runs) * 1000:>7.1f} "
                  f"{max(r[1] for r in cli_runs):>6.1f}  "
                  f"{statistics.median(click(r, 'load') for r in load_runs):>12.1f} "
                  f"{statistics.median(click(r, 'recognize') for r in load_runs):>13.1f} "
                  f"{max(r[1] for r in load_runs):>10.1f}  "
                  f"{error.group(1) if error else 'scores'}")
    print("cli: the whole process, training on the six references included; the window: each "
          "click, and the whole process's peak")


if __name__ == "__main__":
    main()
