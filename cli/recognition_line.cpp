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

std::string JsonList(const TSixValues& values) {
  std::string list = "[";
  for (float value : values) {
    if (list.size() > 1) list += ", ";
    list += JsonNumber(value);
  }
  return list + "]";
}

}  // namespace

bool RecognitionLine(const std::string& name, std::string& line) {
  line = "{\"image\": " + JsonString(name) + ", ";
  TPatternBits black;
  try {
    black = LoadPatternBits(name);
  } catch (const EImageFileError& error) {
    line += "\"error\": " + JsonString(error.what()) + "}";
    return false;
  }
  const int winner = Recognize(black);
  TSixValues scores, outputs;
  for (int k = 0; k < kPrototypeCount; ++k) {
    scores[k] = Prototypes[k].Output;
    outputs[k] = Competitors[k].Value;
  }
  line += "\"scores\": " + JsonList(scores) + ", \"outputs\": " + JsonList(outputs);
  line += ", \"winner\": " + std::to_string(winner) + "}";
  return true;
}

}  // namespace nelt
