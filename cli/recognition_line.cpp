// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/recognition_line.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "cli/json_text.h"
#include "core/bitmap.h"
#include "core/image_file_reader.h"
#include "core/network.h"

namespace nelt {
namespace {

char* WriteText(std::string_view text, char* out) {
  return std::copy(text.begin(), text.end(), out);
}

char* WriteJsonList(const TLayerValues& values, char* out) {
  *out++ = '[';
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k > 0) out = WriteText(", ", out);
    out = WriteJsonNumber(values[k], out);
  }
  *out++ = ']';
  return out;
}

// The longest a line's numbers and the words between them take, with the room the last number
// is written in.
constexpr std::size_t kNumbersRoom = 2 * kPrototypeCount * kJsonNumberRoom + 64;
static_assert(kPrototypeCount <= 10, "the winner is one digit");

}  // namespace

bool RecognitionLines(std::span<const std::string> names, std::span<std::string> lines,
                      TImageFileReader& reader) {
  // The images that loaded, their scores and their outputs.
  std::array<std::size_t, kImagesAtOnce> loaded;
  std::array<TLayerValues, kImagesAtOnce> scores, outputs;
  std::size_t count = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string& line = lines[i];
    line = "{\"image\": ";
    AppendJsonString(line, names[i]);
    line += ", ";
    try {
      ScorePrototypes(LoadPatternBits(names[i], reader));  // the bits scored where they were made
    } catch (const EImageFileError& error) {
      line += "\"error\": ";
      AppendJsonString(line, error.what());
      line += '}';
      continue;
    }
    for (int k = 0; k < kPrototypeCount; ++k) scores[count][k] = Prototypes[k].Output;
    loaded[count++] = i;
  }
  RunCompetitions(std::span(scores).first(count), std::span(outputs).first(count));
  for (std::size_t j = 0; j < count; ++j) {
    char numbers[kNumbersRoom];
    char* end = WriteText("\"scores\": ", numbers);
    end = WriteJsonList(scores[j], end);
    end = WriteText(", \"outputs\": ", end);
    end = WriteJsonList(outputs[j], end);
    end = WriteText(", \"winner\": ", end);
    *end++ = static_cast<char>('0' + WinnerOf(outputs[j]));
    *end++ = '}';
    lines[loaded[j]].append(numbers, end);
  }
  return count == names.size();
}

}  // namespace nelt
