// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// neltneuro-cli and make_patterns end to end, as separate processes on temporary folders.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "cli/recognition_line.h"
#include "core/image_paths.h"
#include "tests/exact_competition.h"
#include "tests/network_testing.h"
#include "tests/run_program.h"
#include "tests/test_files.h"
#include "tools/bmp_write.h"
#include "tools/digit_strokes.h"

namespace nelt::testing {
namespace {

namespace fs = std::filesystem;

// Made absolute before any test changes the current directory.
const fs::path kCliPath = fs::absolute(NELT_CLI_PATH);
const fs::path kMakePatternsPath = fs::absolute(NELT_MAKE_PATTERNS_PATH);

// A path as a JSON string holds it.
std::string InJson(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '\\' || c == '"') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

RunResult RunCli(const std::vector<std::string>& args, const fs::path& dir) {
  return RunProgram(kCliPath, args, dir);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "output must end with a newline";
  return lines;
}

void WriteImage(const fs::path& path, const TImage& image) { WriteBytes(path, EncodeBmp24(image)); }

// What the tool prints for two shipped references and a drawn 1, after training on the
// shipped references: the similarity scores, the final outputs as the shortest decimals that
// read back to the same singles, and the winner.
const std::string kReference0Line =
    "{\"image\": \"Picture/0.bmp\", \"scores\": [5000, 2628, 3240, 3533, 2917, 3419], "
    "\"outputs\": [84470.64, -45313.03, -11827.528, 4203.93, -29500.441, -2033.5679], "
    "\"winner\": 0}";
const std::string kReference3Line =
    "{\"image\": \"Picture/3.bmp\", \"scores\": [3533, 3073, 3635, 5000, 2880, 3704], "
    "\"outputs\": [-5717.7007, -30886.555, -136.78754, 74548.99, -41446.492, 3638.5376], "
    "\"winner\": 3}";
// The drawn 1's line after its image's name, which comes as given, escaped.
const std::string kDrawnOneResult =
    "\"scores\": [3201, 3449, 3247, 3228, 3104, 3180], "
    "\"outputs\": [-1851.187, 11718.109, 665.6874, -373.88702, -7158.523, -3000.1997], "
    "\"winner\": 1}";
constexpr char kSeparator = static_cast<char>(fs::path::preferred_separator);

// A name that needs escaping in JSON: quotes where the system allows them in a file name,
// else the system's separator.
#if defined(_WIN32)
const std::string kDrawnOneFile = "drawn 'one'.bmp";
const std::string kDrawnOneName = ".\\drawn 'one'.bmp";
const std::string kDrawnOneLine = "{\"image\": \".\\\\drawn 'one'.bmp\", " + kDrawnOneResult;
#else
const std::string kDrawnOneFile = "drawn \"one\".bmp";
const std::string kDrawnOneName = kDrawnOneFile;
const std::string kDrawnOneLine = "{\"image\": \"drawn \\\"one\\\".bmp\", " + kDrawnOneResult;
#endif

// A working folder holding a copy of the shipped references.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy(PatternsDir() / "Picture", dir_.path() / "Picture"); }
  void TearDown() override { ResetNetwork(); }

  TTempDir dir_;
};

TEST_F(CliTest, PrintsOneLinePerImageInOrderAndFailsOnlyTheBadOnes) {
  WriteImage(dir_.path() / kDrawnOneFile, RenderStrokes(DigitStrokes(1), 1.0, 2, -2));
  WriteBytes(dir_.path() / "text.bmp",
             {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!'});
  TTempDir elsewhere;
  const RunResult run = RunCli(
      {"-C", Utf8String(dir_.path()), kDrawnOneName, "missing.bmp", "Picture/3.bmp", "text.bmp"},
      elsewhere.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 4u) << run.out;
  EXPECT_EQ(lines[0], kDrawnOneLine);
  EXPECT_EQ(lines[1], "{\"image\": \"missing.bmp\", \"error\": \"" +
                          InJson(OpenErrorText(FullPathIn(dir_.path(), "missing.bmp"))) + "\"}");
  EXPECT_EQ(lines[2], kReference3Line);
  EXPECT_EQ(lines[3], "{\"image\": \"text.bmp\", \"error\": \"Bitmap image is not valid\"}");
}

// Names from several folders, in runs and taking turns, each get the line of their own file.
TEST_F(CliTest, NamesFromSeveralFoldersEachReachTheirOwnFile) {
  fs::create_directory(dir_.path() / "drawn");
  WriteImage(dir_.path() / "drawn" / "1.bmp", RenderStrokes(DigitStrokes(1), 1.0, 2, -2));
  const std::string drawnLine = "{\"image\": \"drawn/1.bmp\", " + kDrawnOneResult;
  const std::string missingLine = "{\"image\": \"drawn/none.bmp\", \"error\": \"" +
                                  InJson(OpenErrorText(FullPathIn(dir_.path(), "drawn/none.bmp"))) +
                                  "\"}";
  const struct {
    const char* name;
    const std::string& line;
  } batch[] = {{"Picture/0.bmp", kReference0Line}, {"Picture/3.bmp", kReference3Line},
               {"drawn/1.bmp", drawnLine},         {"drawn/none.bmp", missingLine},
               {"drawn/1.bmp", drawnLine},         {"Picture/3.bmp", kReference3Line},
               {"drawn/1.bmp", drawnLine},         {"Picture/0.bmp", kReference0Line}};
  std::vector<std::string> names;
  for (const auto& image : batch) names.push_back(image.name);
  const RunResult run = RunCli(names, dir_.path());
  EXPECT_EQ(run.status, 1) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), std::size(batch)) << run.out;
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], batch[i].line) << i;
}

// Names in any script reach the files they name, in the folder to change to as in the images,
// and come back in errors as given.
TEST_F(CliTest, CyrillicNamesReachTheirFiles) {
  const fs::path folder = dir_.path() / Utf8Path("рабочая папка");
  fs::create_directory(folder);
  fs::copy(dir_.path() / "Picture", folder / "Picture");
  WriteImage(folder / Utf8Path("единица.bmp"), RenderStrokes(DigitStrokes(1), 1.0, 2, -2));
  const RunResult run = RunCli({"-C", "рабочая папка", "единица.bmp", "нет.bmp"}, dir_.path());
  EXPECT_EQ(run.status, 1) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  EXPECT_EQ(lines[0], "{\"image\": \"единица.bmp\", " + kDrawnOneResult);
  EXPECT_EQ(lines[1], "{\"image\": \"нет.bmp\", \"error\": \"" +
                          InJson(OpenErrorText(FullPathIn(folder, "нет.bmp"))) + "\"}");
}

TEST_F(CliTest, RunsInTheCurrentDirectoryWithoutDashC) {
  const RunResult run = RunCli({"Picture/0.bmp"}, dir_.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out), std::vector<std::string>{kReference0Line});
}

TEST_F(CliTest, UntrainedScoresZeroAndNeedsNoReferences) {
  fs::remove_all(dir_.path() / "Picture");
  WriteImage(dir_.path() / "x.bmp", RenderStrokes(DigitStrokes(2), 1.0, 0, 0));
  const RunResult run = RunCli({"--untrained", "x.bmp"}, dir_.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(
      run.out,
      "{\"image\": \"x.bmp\", \"scores\": [0, 0, 0, 0, 0, 0], \"outputs\": [0, 0, 0, 0, 0, 0], "
      "\"winner\": 0}\n");
}

TEST_F(CliTest, FailedTrainingExitsWithTwoBeforeAnyImage) {
  fs::remove(dir_.path() / "Picture" / "4.bmp");
  const RunResult run = RunCli({"Picture/0.bmp"}, dir_.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(OpenErrorText(FullPathIn(dir_.path(), "Picture/4.bmp"))),
            std::string::npos)
      << run.err;
}

TEST_F(CliTest, CommandLineErrorsAndHelp) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string inOut, inErr;
  };
  const Case cases[] = {
      {{"--help"}, 0, "Usage: neltneuro-cli", ""},
      {{"--help"}, 0, "  --iterations ", ""},
      // Its paths with the system's separator.
      {{"--help"}, 0, std::string("Picture") + kSeparator + "0.bmp .. Picture" + kSeparator, ""},
      {{"--version"}, 0, "License GPL-3.0-or-later", ""},
      {{"--frobnicate"}, 2, "", "unknown option --frobnicate"},
      {{"-C"}, 2, "", "-C needs a directory"},
      {{"-C", "no/such/dir", "x.bmp"},
       2,
       "",
       "cannot change to no/such/dir: " + NoSuchPathReason()},
      {{"--", "--help"}, 1, "\"image\": \"--help\", \"error\": \"Cannot open file", ""},
      // The synopsis names at least one image; training alone is no use.
      {{}, 2, "", "no image named"},
      {{"--untrained"}, 2, "", "no image named"},
      {{"--patterns"}, 2, "", "--patterns needs a directory"},
      // A directory attached to its option, in the GNU forms.
      {{"--patterns=.", "Picture/2.bmp"}, 0, "\"winner\": 2}", ""},
      {{"-C.", "--patterns=", "Picture/2.bmp"}, 0, "\"winner\": 2}", ""},
      {{"--patterns=no/such/dir", "Picture/2.bmp"}, 2, "", "training failed: Cannot open file"},
      {{"--untrained=yes", "x.bmp"}, 2, "", "unknown option --untrained=yes"},
      {{"--iterations=yes", "x.bmp"}, 2, "", "unknown option --iterations=yes"},
      // Names before and among the options keep their order; an option's word is no name.
      {{"Picture/1.bmp", "--patterns", ".", "Picture/2.bmp"},
       0,
       "\"winner\": 1}\n{\"image\": \"Picture/2.bmp\", \"scores\"",
       ""},
  };
  for (const Case& c : cases) {
    const RunResult run = RunCli(c.args, dir_.path());
    EXPECT_EQ(run.status, c.status) << (c.args.empty() ? "(no words)" : c.args[0]);
    EXPECT_NE(run.out.find(c.inOut), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(c.inErr), std::string::npos) << run.err;
  }
}

// What the tool says of itself fits a console 80 columns wide, a Windows console included,
// which wraps a line that fills its last column: no line is longer than 79 characters,
// counted as characters, not as the bytes of their UTF-8.
TEST_F(CliTest, HelpAndVersionFitAnEightyColumnConsole) {
  constexpr std::ptrdiff_t kWidestLine = 79;
  for (const char* option : {"--help", "--version"}) {
    const RunResult run = RunCli({option}, dir_.path());
    ASSERT_EQ(run.status, 0) << option << ": " << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    EXPECT_GE(lines.size(), 5u) << option;
    for (std::string line : lines) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::ptrdiff_t characters = std::count_if(line.begin(), line.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // not a continuation byte
      });
      EXPECT_LE(characters, kWidestLine) << option << ": " << line;
    }
  }
}

// The lists of numbers of a line's "iterations", read back to singles; empty where the line has
// none or they are not all lists of six.
std::vector<TLayerValues> IterationsOf(const std::string& line) {
  const std::string key = ", \"iterations\": [";
  std::size_t at = line.find(key);
  if (at == std::string::npos) return {};
  std::vector<TLayerValues> lists;
  const char* p = line.c_str() + at + key.size();
  while (*p == '[') {
    TLayerValues values;
    for (float& value : values) {
      char* end = nullptr;
      value = std::strtof(p + 1, &end);
      if (end == p + 1) return {};
      p = end[0] == ',' ? end + 1 : end;
    }
    if (*p++ != ']') return {};
    lists.push_back(values);
    if (p[0] == ',' && p[1] == ' ') p += 2;
  }
  return std::string(p) == "]}" ? lists : std::vector<TLayerValues>{};
}

// The values after each iteration, for the near ties of a white input against references made
// to score them: the line without them kept byte for byte before them, the first list the
// scores and the last the outputs in the same text, and every value the exact model's single.
TEST_F(CliTest, IterationsAreTheExactModelsAfterEachStep) {
  WriteImage(dir_.path() / "white.bmp", ReferenceScoringOnWhite(kSaturation));
  for (const TLayerValues& scores : kNearTieScores) {
    const std::string tie = "tie " + std::to_string(static_cast<int>(scores[0])) + " " +
                            std::to_string(static_cast<int>(scores[2]));
    const fs::path references = dir_.path() / tie;
    fs::create_directories(references / "Picture");
    for (int k = 0; k < kPrototypeCount; ++k)
      WriteImage(references / PatternImagePath(std::to_string(k)),
                 ReferenceScoringOnWhite(scores[k]));
    const std::vector<std::string> names = {"--patterns", Utf8String(references), "white.bmp"};
    const RunResult outcome = RunCli(names, dir_.path());
    std::vector<std::string> withIterations = names;
    withIterations.insert(withIterations.begin(), "--iterations");
    const RunResult run = RunCli(withIterations, dir_.path());
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string line = Lines(run.out).at(0), shortLine = Lines(outcome.out).at(0);
    ASSERT_EQ(line.substr(0, shortLine.size() - 1), shortLine.substr(0, shortLine.size() - 1))
        << tie;

    const std::vector<TLayerValues> lists = IterationsOf(line);
    const TCompetitionHistory exact = ExactCompetitionHistory(scores);
    ASSERT_EQ(lists.size(), exact.size()) << line;
    for (std::size_t i = 0; i < lists.size(); ++i)
      for (int k = 0; k < kPrototypeCount; ++k)
        ASSERT_EQ(std::bit_cast<std::uint32_t>(lists[i][k]),
                  std::bit_cast<std::uint32_t>(exact[i][k]))
            << tie << ": after " << i << " iterations, unit " << k;
    const auto list = [&line](const std::string& after) {
      const std::size_t start = line.find(after) + after.size();
      return line.substr(start, line.find(']', start) - start + 1);
    };
    EXPECT_EQ(list("\"iterations\": ["), list("\"scores\": ")) << tie;
    EXPECT_NE(line.find(", " + list("\"outputs\": ") + "]}"), std::string::npos) << tie;
  }
}

// An image that cannot be loaded gives its error alone, with or without the iterations.
TEST_F(CliTest, IterationsLeaveErrorLinesAsTheyAre) {
  const RunResult run = RunCli({"--iterations", "missing.bmp", "Picture/3.bmp"}, dir_.path());
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  EXPECT_EQ(lines[0], "{\"image\": \"missing.bmp\", \"error\": \"" +
                          InJson(OpenErrorText(FullPathIn(dir_.path(), "missing.bmp"))) + "\"}");
  EXPECT_EQ(lines[1].substr(0, kReference3Line.size() - 1),
            kReference3Line.substr(0, kReference3Line.size() - 1));
  EXPECT_EQ(IterationsOf(lines[1]).size(), std::tuple_size_v<TCompetitionHistory>);
}

// The image names of a run's lines, in order.
std::vector<std::string> ImageNames(const std::string& out) {
  std::vector<std::string> names;
  const std::string start = "{\"image\": \"";
  for (const std::string& line : Lines(out)) {
    const std::size_t end = line.find("\", ", start.size());
    names.push_back(line.starts_with(start) && end != std::string::npos
                        ? line.substr(start.size(), end - start.size())
                        : "(not an image line) " + line);
  }
  return names;
}

// Windows passes wildcards on as written, and the program expands them itself: in the folder
// it changed to, in the order a listing sorts the names (by their capitals, not as the disk
// keeps them), in any script. A pattern that matches nothing stays as written and fails.
TEST_F(CliTest, WildcardsBecomeTheNamesTheyMatch) {
#if !defined(_WIN32)
  GTEST_SKIP() << "a POSIX shell expands wildcards before the program starts";
#endif
  const fs::path folder = dir_.path() / Utf8Path("образцы");
  fs::create_directory(folder);
  for (const char* name : {"b.bmp", "A.bmp", "C.bmp", "ё.bmp", "a1.txt", "ab.bmp"})
    WriteImage(folder / Utf8Path(name), RenderStrokes(DigitStrokes(1), 1.0, 0, 0));
  fs::create_directory(folder / "d.dir");
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> images;
  } cases[] = {
      {{"образцы/*.bmp"},
       {"образцы/A.bmp", "образцы/ab.bmp", "образцы/b.bmp", "образцы/C.bmp", "образцы/ё.bmp"}},
      {{"образцы\\?.bmp", "Picture/3.bmp"},
       {"образцы\\A.bmp", "образцы\\b.bmp", "образцы\\C.bmp", "образцы\\ё.bmp", "Picture/3.bmp"}},
      {{"-C", "образцы", "a*", "*.gif"}, {"A.bmp", "a1.txt", "ab.bmp", "*.gif"}},
      {{"образцы/d*"}, {"образцы/d.dir"}},
      {{"нет/*.bmp"}, {"нет/*.bmp"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--untrained"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::vector<std::string> inJson;
    for (const std::string& image : c.images) inJson.push_back(InJson(image));
    const RunResult run = RunCli(args, dir_.path());
    EXPECT_EQ(ImageNames(run.out), inJson) << c.args[0] << ": " << run.err;
  }
}

// Names enough for lines several times what the output holds before it writes them.
std::vector<std::string> ManyNames(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(i % 2 == 0 ? "Picture/0.bmp" : "Picture/3.bmp");
  return names;
}

// A batch's lines reach a pipe whole and in order, however many writes they take.
TEST_F(CliTest, ALargeBatchReachesAPipeWhole) {
  constexpr int kImages = 1500;  // about 300 KB of lines
  const RunResult run = RunCli(ManyNames(kImages), dir_.path());
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kImages));
  for (int i = 0; i < kImages; ++i)
    ASSERT_EQ(lines[i], i % 2 == 0 ? kReference0Line : kReference3Line) << "line " << i;
}

// On a terminal each line shows as soon as it is written: the first images' lines arrive while
// the tool still waits for the next image, a FIFO that the test fills only once it has them.
// Were they held back until the end, the FIFO would stay silent and fail the run.
TEST_F(CliTest, ATerminalGetsEachLineAsItIsWritten) {
#if defined(_WIN32)
  GTEST_SKIP() << "a pseudo-terminal and a FIFO are POSIX";
#else
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  const char* screenPath = terminal >= 0 && ::grantpt(terminal) == 0 && ::unlockpt(terminal) == 0
                               ? ::ptsname(terminal)
                               : nullptr;
  if (screenPath == nullptr || ::access(screenPath, R_OK | W_OK) != 0) {
    if (terminal >= 0) ::close(terminal);
    GTEST_SKIP() << "this system gives no pseudo-terminal";
  }
  const std::string screen = screenPath;
  const fs::path fifo = dir_.path() / "later.bmp";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A writer from the start, so that the tool waits for the bytes instead of finding none.
  const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);

  constexpr int kFirstBatch = 3;  // before the FIFO
  std::vector<std::string> names = ManyNames(kFirstBatch);
  names.push_back("later.bmp");
  RunResult run;
  std::atomic<bool> finished = false;
  std::thread tool([&] {
    run = RunProgramRedirected(kCliPath, names, dir_.path(), " >'" + screen + "'");
    finished = true;
  });
  // The terminal ends lines with "\r\n".
  std::string shown;
  while (std::count(shown.begin(), shown.end(), '\n') < kFirstBatch) {
    pollfd ready{terminal, POLLIN, 0};
    if (::poll(&ready, 1, 10000) <= 0) break;
    char buffer[4096];
    const ssize_t got = ::read(terminal, buffer, sizeof buffer);
    if (got <= 0) break;
    shown.append(buffer, static_cast<std::size_t>(got));
  }
  const bool shownBeforeTheEnd = !finished;
  const std::vector<std::uint8_t> image = EncodeBmp24(RenderStrokes(DigitStrokes(1), 1.0, 2, -2));
  EXPECT_EQ(::write(writer, image.data(), image.size()), static_cast<ssize_t>(image.size()));
  ::close(writer);
  tool.join();
  ::close(terminal);
  EXPECT_TRUE(shownBeforeTheEnd);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(shown.substr(0, kReference0Line.size() + 2), kReference0Line + "\r\n");
#endif
}

// Output that cannot be written is an error, not a silent success, whether the output's
// buffer takes all of it or it fills the buffer many times.
TEST_F(CliTest, LostOutputFailsWithAMessage) {
#if defined(_WIN32)
  GTEST_SKIP() << "a full device and a closed output come from POSIX shell redirections";
#endif
  const std::vector<std::vector<std::string>> commands = {
      {"Picture/0.bmp", "Picture/1.bmp"}, ManyNames(1500), {"--help"}, {"--version"}};
  for (const std::vector<std::string>& args : commands) {
    for (const std::string redirect : {" >/dev/full", " >&-"}) {
      const RunResult run = RunProgramRedirected(kCliPath, args, dir_.path(), redirect);
      EXPECT_EQ(run.status, 2) << args[0] << redirect;
      EXPECT_NE(run.err.find("neltneuro-cli: cannot write the output: "), std::string::npos)
          << args[0] << redirect << ": " << run.err;
    }
  }
}

// An empty name is the current directory, spelled out in full like every other path.
TEST_F(CliTest, AnEmptyNameNamesTheCurrentDirectory) {
  const RunResult run = RunCli({""}, dir_.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "{\"image\": \"\", \"error\": \"" +
                         InJson(OpenErrorText(Utf8String(dir_.path()), NoSuchPathReason())) +
                         "\"}\n");
}

// A lone "-" is a name like any other, the file "-" of the current directory: neither an
// option nor the standard input, which holds another image here where the system can
// redirect it.
TEST_F(CliTest, ALoneDashNamesTheFileDash) {
  WriteImage(dir_.path() / "other.bmp", RenderStrokes(DigitStrokes(1), 1.0, 2, -2));
  const std::string scores = kReference3Line.substr(kReference3Line.find("\"scores\""));
  const struct {
    bool fileExists;
    int status;
    std::string line;
  } cases[] = {
      {false, 1,
       "{\"image\": \"-\", \"error\": \"" + InJson(OpenErrorText(FullPathIn(dir_.path(), "-"))) +
           "\"}"},
      {true, 0, "{\"image\": \"-\", " + scores},
  };
  for (const auto& c : cases) {
    if (c.fileExists) fs::copy_file(dir_.path() / "Picture" / "3.bmp", dir_.path() / "-");
#if defined(_WIN32)
    const RunResult run = RunCli({"-"}, dir_.path());
#else
    const RunResult run = RunProgramRedirected(kCliPath, {"-"}, dir_.path(), " <other.bmp");
#endif
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Lines(run.out), std::vector<std::string>{c.line});
  }
}

// A regular file's rows are read where they lie, past 4 GiB too, on 32-bit systems as well: a
// drawn 1 as the top rows, the last stored, of an image 20 million rows tall, whose other rows
// the file leaves unwritten (a sparse file of a few KB on disk).
TEST_F(CliTest, RowsPastFourGibAreReadWhereTheyLie) {
#if defined(_WIN32)
  GTEST_SKIP() << "a file that holds 6 GB unwritten is sparse only where POSIX systems make it";
#else
  constexpr std::uint32_t kRows = 20'000'000;
  constexpr std::size_t kHeaderBytes = 54, kHeightField = 22;
  const std::vector<std::uint8_t> drawn = EncodeBmp24(RenderStrokes(DigitStrokes(1), 1.0, 2, -2));
  std::vector<std::uint8_t> header(drawn.begin(), drawn.begin() + kHeaderBytes);
  for (std::size_t i = 0; i < 4; ++i)
    header[kHeightField + i] = static_cast<std::uint8_t>(kRows >> (8 * i));
  const std::size_t blockBytes = drawn.size() - kHeaderBytes;
  const off_t stride = static_cast<off_t>(blockBytes / kPatternSide);
  const off_t blockAt = off_t{kHeaderBytes} + off_t{kRows - kPatternSide} * stride;
  ASSERT_GT(std::int64_t{blockAt}, std::int64_t{1} << 32);
  const fs::path tall = dir_.path() / "tall.bmp";
  const int fd = ::open(tall.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  const bool written =
      ::pwrite(fd, header.data(), header.size(), 0) == static_cast<ssize_t>(header.size()) &&
      ::pwrite(fd, drawn.data() + kHeaderBytes, blockBytes, blockAt) ==
          static_cast<ssize_t>(blockBytes);
  ::close(fd);
  ASSERT_TRUE(written) << "this file system holds no file of 6 GB";
  const RunResult run = RunCli({"tall.bmp"}, dir_.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "{\"image\": \"tall.bmp\", " + kDrawnOneResult + "\n");
#endif
}

TEST(ShippedPatternFiles, AreWhatTheGeneratorMakes) {
  TTempDir made;
  const RunResult run = RunProgram(kMakePatternsPath, {Utf8String(made.path())}, made.path());
  ASSERT_EQ(run.status, 0) << run.err;
  for (int n = 0; n < kPrototypeCount; ++n) {
    for (const std::string& file : {PatternImagePath(std::to_string(n)), ResultImagePath(n)}) {
      EXPECT_EQ(ReadBytes(made.path() / file), ReadBytes(PatternsDir() / file))
          << file << " differs: remake patterns/ with make_patterns";
    }
  }
}

}  // namespace
}  // namespace nelt::testing
