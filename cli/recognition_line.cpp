// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/recognition_line.h"

#include <algorithm>
#include <string_view>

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

// The longest a line's numbers and the words between them take, with the room the last number
// is written in.
constexpr std::size_t kNumbersRoom = 2 * kPrototypeCount * kShortestDecimalRoom + 64;
static_assert(kPrototypeCount <= 10, "the winner is one digit");

}  // namespace

bool RecognitionLine(const std::string& name, const TTrainedPatterns& trained,
                     TImageFileReader& reader, std::string& line) {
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
  end = WriteJsonList(recognition.Scores, end);
  end = WriteText(", \"outputs\": ", end);
  end = WriteJsonList(recognition.Outputs, end);
  end = WriteText(", \"winner\": ", end);
  *end++ = static_cast<char>('0' + recognition.Winner);
  *end++ = '}';
  line.append(numbers, end);
  return true;
}

}  // namespace nelt
