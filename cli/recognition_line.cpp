// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/recognition_line.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <tuple>

#include "core/bitmap.h"
#include "core/network.h"
#include "core/number_text.h"

namespace nelt {
namespace {

// The length of the well-formed UTF-8 sequence at text[i], or 0 if there is none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(i);
  std::size_t length = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
  // Leads 0x80 .. 0xBF are continuation bytes, and 0xC0 and 0xC1 could only begin overlong forms
  // of ASCII; they match no branch and give 0.
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // Below 0x90 the sequence would encode less than U+10000, which fits in three bytes.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // Checked before a later byte is read, so a sequence cut off by the end of the text counts as
  // malformed.
  if (i + length > text.size()) return 0;
  // Only the second byte's range depends on the lead: E0 80 80 fails here, as 0x80 is below 0xA0.
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return length;
}

// Gives the place after the last character written, where the next piece goes. It adds no
// terminator and checks no bounds: the caller's buffer must have the room.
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
// Each list has 2 more for the ", " between lists; the 64 covers the fixed words, the winner's
// digit and the closing brackets, 55 characters in all. A new field in the line needs this raised.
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

void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto passesAsIs = [](std::uint8_t c) {
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
  };
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    // Bytes that need no escape are appended as one run, not singly.
    std::size_t plain = i;
    while (plain < text.size() && passesAsIs(static_cast<std::uint8_t>(text[plain]))) ++plain;
    out.append(text.substr(i, plain - i));
    // Moves on to the byte that stopped the run; without the break, text ending in a plain run
    // would be read past its end.
    if ((i = plain) == text.size()) break;
    const auto c = static_cast<std::uint8_t>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = Utf8SequenceLength(text, i);
      if (length == 0) {
        out += "\\ufffd";
        ++i;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:  // the other controls
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
    }
    ++i;
  }
  out += '"';
}

bool RecognitionLine(const std::string& name, const TScoringForm& form, std::string& line,
                     TLineFields fields) {
  // Assigned, not appended: this drops the previous image's line from the string the caller
  // reuses.
  line = "{\"image\": ";
  AppendJsonString(line, name);
  line += ", ";
  TRecognition recognition;
  try {
    // Nothing of the outcome is in the line yet, so a load error can still complete a valid object
    // after the name.
    recognition = Recognize(form, LoadPatternBits(name));
  } catch (const EImageFileError& error) {
    line += "\"error\": ";
    AppendJsonString(line, error.what());
    line += '}';
    return false;
  }
  // The pieces below are written here unchecked, each starting where the last ended; kNumbersRoom
  // must cover the longest line, with iterations.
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
