#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Exact model of the competitive layer, for the golden values in network_test.cpp.

Each product and sum is rounded to a 64-bit significand (x87 extended), then each store to a
24-bit one (IEEE single), both to nearest, ties to even. Prints the final six outputs as
single-precision bit patterns for each score vector given on the command line, e.g.
    competition_golden.py 5000,5000,0,0,0,0 0,0,100,100,0,0
"""
import struct
import sys
from fractions import Fraction


def round_to(x: Fraction, bits: int) -> Fraction:
    if x == 0:
        return Fraction(0)
    sign = -1 if x < 0 else 1
    a = abs(x)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if Fraction(2) ** e > a:
        e -= 1
    scale = Fraction(2) ** (bits - 1 - e)  # a * scale lies in [2^(bits-1), 2^bits)
    m = a * scale
    q, r = divmod(m.numerator, m.denominator)
    twice = 2 * r
    if twice > m.denominator or (twice == m.denominator and q % 2 == 1):
        q += 1
    return sign * Fraction(q) / scale


def extended(x):
    return round_to(Fraction(x), 64)


def single(x):
    return round_to(Fraction(x), 24)


LATERAL = extended(Fraction(-1, 12))


def compete(scores):
    value = [single(s) for s in scores]
    for _ in range(50):
        nxt = [Fraction(0)] * 6
        for k in range(6):
            for l in range(6):
                coupling = 1 if l == k else LATERAL
                nxt[l] = single(extended(nxt[l] + extended(coupling * value[k])))
        value = nxt
    return value


def bits(x: Fraction) -> str:
    return "0x%08X" % struct.unpack("<I", struct.pack("<f", float(x)))[0]


for arg in sys.argv[1:]:
    scores = [Fraction(s) for s in arg.split(",")]
    print(arg, " ".join(bits(v) for v in compete(scores)))
