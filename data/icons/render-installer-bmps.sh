#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the Windows installer's images from the icon's PNGs (ImageMagick): the welcome and
# finish pages' side picture (164 x 314) and the pages' header picture (150 x 57), as the 24-bit
# BMPs NSIS takes. They are kept in the repository, so that packaging needs no image tool; run
# this after render-pngs.sh.
set -euo pipefail
cd "$(dirname "$0")"
id=io.github.neltneuro.Neltneuro
# The side picture: the icon large near the top of a pale panel that fades into the page's white.
convert -size 164x314 gradient:'#dce4ee-#ffffff' "$id-128.png" -geometry +18+40 -composite \
  -type TrueColor -define bmp:format=bmp3 "BMP3:installer-side.bmp"
# The header picture: the icon at the right end of the white header, where the header shows it.
convert -size 150x57 xc:'#ffffff' "$id-48.png" -geometry +98+4 -composite \
  -type TrueColor -define bmp:format=bmp3 "BMP3:installer-header.bmp"
