// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Included after <unistd.h> to build as on a system without close_range: any use of it is an
// error.
#pragma once
#pragma GCC poison close_range
