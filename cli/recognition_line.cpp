// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/recognition_line.h"

#include <algorithm>
#include <string_view>
#include <tuple>

#include "cli/json_text.h"
#include "core/bitmap.h"
#include "core/image_file_reader.h"
#include "core/network.h"
#include "core/number_text.h"

namespace nelt {
namespace {

char* WriteText(std::string_view text, char* out) {
  return std::copy(text.begin(), text.end(), out);
}

char* WriteJsonList(const TLayerValues& values, char* out) {
  *out++ = '[';
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k > 0) out = WriteText(", ", out);
    out = WriteShortestDecimal(values[k], out);
  }
  *out++ = ']';
  return out;
}

// The longest a list of six numbers takes, brackets and separators included, with the room the
// last number is written in; and a line's numbers with the words between them: the scores, the
// outputs and, where asked for, the values after each iteration.
constexpr std::size_t kListRoom = kPrototypeCount * (kShortestDecimalRoom + 2) + 2;
constexpr std::size_t kLists = 2 + std::tuple_size_v<TCompetitionHistory>;
constexpr std::size_t kNumbersRoom = kLists * (kListRoom + 2) + 64;
static_assert(kPrototypeCount <= 10, "the winner is one digit");

char* WriteIterations(const TCompetitionHistory& iterations, char* out) {
  out = WriteText(", \"iterations\": [", out);
  for (std::size_t i = 0; i < iterations.size(); ++i) {
    if (i > 0) out = WriteText(", ", out);
    out = WriteJsonList(iterations[i], out);
  }
  *out++ = ']';
  return out;
}

}  // namespace

bool RecognitionLine(const std::string& name, const TTrainedPatterns& trained,
                     TImageFileReader& reader, std::string& line, TLineFields fields) {
  line = "{\"image\": ";
  AppendJsonString(line, name);
  line += ", ";
  TRecognition recognition;
  try {
    recognition = Recognize(trained, LoadPatternBits(name, reader));
  } catch (const EImageFileError& error) {
    line += "\"error\": ";
    AppendJsonString(line, error.what());
    line += '}';
    return false;
  }
  char numbers[kNumbersRoom];
  char* end = WriteText("\"scores\": ", numbers);
  end = WriteJsonList(recognition.Scores(), end);
  end = WriteText(", \"outputs\": ", end);
  end = WriteJsonList(recognition.Outputs(), end);
  end = WriteText(", \"winner\": ", end);
  *end++ = static_cast<char>('0' + recognition.Winner);
  if (fields == TLineFields::WithIterations) end = WriteIterations(recognition.Iterations, end);
  *end++ = '}';
  line.append(numbers, end);
  return true;
}

}  // namespace nelt
