#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the icon's PNG sizes from its SVG (rsvg-convert, Debian's librsvg2-bin) and Windows'
# .ico from them (ImageMagick). They are kept in the repository, so that building needs no SVG
# renderer; run this after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")"
id=io.github.neltneuro.Neltneuro
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$id.svg" -o "$id-$size.png"
done
# Every size in the one .ico that is linked into the Windows program.
convert "$id"-{16,32,48,64,128,256}.png "$id.ico"
