// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/recognition_line.h"

#include <array>

#include "cli/json_text.h"
#include "core/bitmap.h"
#include "core/network.h"
#include "core/recognition.h"

namespace nelt {
namespace {

using TSixValues = std::array<float, kPrototypeCount>;

void AppendJsonList(std::string& out, const TSixValues& values) {
  out += '[';
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k > 0) out += ", ";
    AppendJsonNumber(out, values[k]);
  }
  out += ']';
}

}  // namespace

bool RecognitionLine(const std::string& name, std::string& line) {
  line = "{\"image\": ";
  AppendJsonString(line, name);
  line += ", ";
  TPatternBits black;
  try {
    black = LoadPatternBits(name);
  } catch (const EImageFileError& error) {
    line += "\"error\": ";
    AppendJsonString(line, error.what());
    line += '}';
    return false;
  }
  const int winner = Recognize(black);
  TSixValues scores, outputs;
  for (int k = 0; k < kPrototypeCount; ++k) {
    scores[k] = Prototypes[k].Output;
    outputs[k] = Competitors[k].Value;
  }
  line += "\"scores\": ";
  AppendJsonList(line, scores);
  line += ", \"outputs\": ";
  AppendJsonList(line, outputs);
  line += ", \"winner\": ";
  line += std::to_string(winner);
  line += '}';
  return true;
}

}  // namespace nelt
