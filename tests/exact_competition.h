// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The competitive layer as the golden outputs were made, step by step, and the scores of its
// near ties, for the tests of what a recognition shows of its iterations.
#pragma once

#include <random>

#include "core/image.h"
#include "core/network.h"

namespace nelt::testing {

// The six values after 0, 1, .., kCompetitionIterations iterations, every product and sum
// through the exact emulation of the x87 chain (tests/x87_chain.h), row k computed from row
// k - 1 alone: what a competition of k iterations leaves.
TCompetitionHistory ExactCompetitionHistory(const TLayerValues& scores);

// Equal highest scores, whose outputs part in their last bits: two that stay equal, two where
// the later one ends ahead, and three.
inline constexpr TLayerValues kNearTieScores[] = {
    {5000, 5000, 0, 0, 0, 0},
    {0, 0, 100, 100, 0, 0},
    {100, 100, 100, 0, 0, 0},
};

// Scores as recognition makes them (whole numbers from -5000 to 5000), drawn in turn: ties of
// two and of three at the top, the highest two one apart, all six within a few units, and
// anything.
TLayerValues RecognitionLikeScores(std::mt19937& random);

// A reference pattern against which a white input scores `score` (a whole number from 0 to
// 5000): its first 5000 - score pixels, row by row, black.
TImage ReferenceScoringOnWhite(float score);

}  // namespace nelt::testing
