// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/recognition_line.h"

#include <array>

#include "cli/json_text.h"
#include "core/bitmap.h"
#include "core/network.h"

namespace nelt {
namespace {

void AppendJsonList(std::string& out, const TLayerValues& values) {
  out += '[';
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k > 0) out += ", ";
    AppendJsonNumber(out, values[k]);
  }
  out += ']';
}

}  // namespace

bool RecognitionLines(std::span<const std::string> names, std::span<std::string> lines) {
  // The images that loaded, their scores and their outputs.
  std::array<std::size_t, kImagesAtOnce> loaded;
  std::array<TLayerValues, kImagesAtOnce> scores, outputs;
  std::size_t count = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string& line = lines[i];
    line = "{\"image\": ";
    AppendJsonString(line, names[i]);
    line += ", ";
    TPatternBits black;
    try {
      black = LoadPatternBits(names[i]);
    } catch (const EImageFileError& error) {
      line += "\"error\": ";
      AppendJsonString(line, error.what());
      line += '}';
      continue;
    }
    ScorePrototypes(black);
    for (int k = 0; k < kPrototypeCount; ++k) scores[count][k] = Prototypes[k].Output;
    loaded[count++] = i;
  }
  RunCompetitions(std::span(scores).first(count), std::span(outputs).first(count));
  for (std::size_t j = 0; j < count; ++j) {
    std::string& line = lines[loaded[j]];
    line += "\"scores\": ";
    AppendJsonList(line, scores[j]);
    line += ", \"outputs\": ";
    AppendJsonList(line, outputs[j]);
    line += ", \"winner\": ";
    line += std::to_string(WinnerOf(outputs[j]));
    line += '}';
  }
  return count == names.size();
}

}  // namespace nelt
