// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Times, in one run: a whole recognition by the core against the literal per-pixel form of
// the same algorithm, decoding BMP files with our reader against Qt's, and the command-line
// tool's whole path over a batch of files. Prints the ratios and the batch's images per second
// from the medians of interleaved repetitions, whatever the reporting flags.
//
//   neltneuro_bench [--benchmark_repetitions=N] [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <climits>

#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "bench/batch_files.h"
#include "cli/recognition_line.h"
#include "core/bmp/bmp_decoder.h"
#include "core/image_paths.h"
#include "core/training.h"
#include "tests/bmp_in_memory.h"
#include "tests/literal_network.h"
#include "tests/network_testing.h"
#include "tests/test_canvas.h"
#include "tests/test_files.h"

namespace {

using namespace nelt;
using namespace nelt::testing;
using nelt::bench::kBatchFiles;

void TrainOnRandomPatterns() {
  std::mt19937 random(1);
  for (int k = 0; k < kPrototypeCount; ++k) StorePrototype(k, RandomPattern(random, 0.2));
}

// The input as the drawing area and a loaded image present it: a canvas over a raster.
const TImageCanvas& Input() {
  static const TImageCanvas input = [] {
    std::mt19937 random(2);
    const TRasterCanvas pattern = RandomPattern(random, 0.2);
    TImage image{kPatternSide, kPatternSide, {}};
    for (int Y = 0; Y < kPatternSide; ++Y)
      for (int X = 0; X < kPatternSide; ++X) image.Pixels.push_back(pattern.Pixels(X, Y));
    return TImageCanvas(std::move(image));
  }();
  return input;
}

void BM_RecognitionCore(benchmark::State& state) {
  TrainOnRandomPatterns();
  for (auto _ : state) {
    ScorePrototypes(Input());
    RunCompetition();
    benchmark::DoNotOptimize(SelectWinner());
  }
}
BENCHMARK(BM_RecognitionCore);

void BM_RecognitionLiteral(benchmark::State& state) {
  TrainOnRandomPatterns();
  for (auto _ : state) {
    LiteralScorePrototypes(Input());
    RunCompetition();
    benchmark::DoNotOptimize(SelectWinner());
  }
}
BENCHMARK(BM_RecognitionLiteral);

// The six shipped references and every g/ file of the corpus, held in memory.
const std::vector<std::vector<std::uint8_t>>& Files() {
  static const std::vector<std::vector<std::uint8_t>> files = [] {
    std::vector<std::vector<std::uint8_t>> all;
    for (int n = 0; n < kPrototypeCount; ++n)
      all.push_back(ReadBytes(PatternsDir() / PatternImagePath(std::to_string(n))));
    for (const auto& entry : std::filesystem::directory_iterator(BmpSuiteDir() / "g"))
      all.push_back(ReadBytes(entry.path()));
    return all;
  }();
  return files;
}

void BM_DecodeOurs(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& file : Files()) {
      TImage image;
      testing::TMemoryBytes bytes(file);
      // Whole images, as Qt decodes them.
      benchmark::DoNotOptimize(DecodeBmp(bytes, TBlockSize{INT_MAX, INT_MAX}, image));
      benchmark::DoNotOptimize(image.Pixels.data());
    }
  }
}
BENCHMARK(BM_DecodeOurs);

void BM_DecodeQt(benchmark::State& state) {
  std::vector<QByteArray> files;
  for (const auto& file : Files())
    files.emplace_back(reinterpret_cast<const char*>(file.data()),
                       static_cast<qsizetype>(file.size()));
  for (auto _ : state) {
    for (const QByteArray& file : files) {
      QImage image = QImage::fromData(file, "BMP");
      benchmark::DoNotOptimize(image.constBits());
    }
  }
}
BENCHMARK(BM_DecodeQt);

// The batch in a temporary folder that lives as long as the process. Trained on the shipped
// references, as the tool is.
enum class Batch { OneBit, TwentyFourBit, Mixed };

struct TBatch {
  TTempDir dir;
  nelt::bench::TBatchNames names = nelt::bench::WriteBatchFiles(dir.path());
};

const TBatch& BatchFiles() {
  static const TBatch batch;
  return batch;
}

void BM_Batch(benchmark::State& state, Batch which) {
  const nelt::bench::TBatchNames& batch = BatchFiles().names;
  const std::vector<std::string>& files = which == Batch::OneBit          ? batch.oneBit
                                          : which == Batch::TwentyFourBit ? batch.twentyFourBit
                                                                          : batch.mixed;
  TCurrentDir in(PatternsDir());
  // As the command line trains and scores: its own network, in scoring form for the batch.
  const auto trained = std::make_unique<TPrototypes>();
  TrainFromReferenceImages(*trained);
  const TScoringForm network = ScoringFormOf(*trained);
  std::string line;
  for (auto _ : state) {
    for (const std::string& name : files) {
      benchmark::DoNotOptimize(RecognitionLine(name, network, line));
      benchmark::DoNotOptimize(line.data());
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * files.size()));
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK_CAPTURE(BM_Batch, OneBit, Batch::OneBit);
BENCHMARK_CAPTURE(BM_Batch, TwentyFourBit, Batch::TwentyFourBit);
BENCHMARK_CAPTURE(BM_Batch, Mixed, Batch::Mixed);

// Keeps the CPU time per iteration of every repetition, so that the ratios come from medians;
// with only aggregates reported it keeps the medians the library computed.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string name = run.run_name.str();
      const double seconds =
          run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      if (run.run_type == Run::RT_Iteration)
        seconds_[name].push_back(seconds);
      else if (run.aggregate_name == "median")
        medians_[name] = seconds;
    }
  }
  // The median CPU seconds per iteration, 0 if the benchmark did not run.
  double MedianOf(const std::string& name) const {
    if (auto it = seconds_.find(name); it != seconds_.end() && !it->second.empty()) {
      std::vector<double> times = it->second;
      std::sort(times.begin(), times.end());
      const std::size_t n = times.size();
      return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }
    const auto it = medians_.find(name);
    return it == medians_.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, std::vector<double>> seconds_;
  std::map<std::string, double> medians_;
};

// Interleaved repetitions unless the command line says otherwise: the machine is shared, and
// benchmarks run one after the other see different loads.
std::vector<char*> WithDefaults(int argc, char** argv) {
  static char repetitions[] = "--benchmark_repetitions=9";
  static char interleaving[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  const auto given = [&](const char* flag) {
    return std::any_of(args.begin(), args.end(), [&](const char* a) {
      return std::strncmp(a, flag, std::strlen(flag)) == 0;
    });
  };
  if (!given("--benchmark_repetitions")) args.push_back(repetitions);
  if (!given("--benchmark_enable_random_interleaving")) args.push_back(interleaving);
  args.push_back(nullptr);
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args = WithDefaults(argc, argv);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const double core = reporter.MedianOf("BM_RecognitionCore"),
               literal = reporter.MedianOf("BM_RecognitionLiteral");
  const double ours = reporter.MedianOf("BM_DecodeOurs"), qt = reporter.MedianOf("BM_DecodeQt");
  std::printf("\nmedians of CPU time:\n");
  if (core > 0 && literal > 0)
    std::printf(
        "recognition: literal / core = %.1f (no target: a click's scoring is a small\n"
        "  part of its paint)\n",
        literal / core);
  if (ours > 0 && qt > 0)
    std::printf("decoding %zu files: Qt / ours = %.2f (target at least 2)\n", Files().size(),
                qt / ours);
  const struct {
    const char* name;
    const char* what;
    int files;
  } batches[] = {{"BM_Batch/OneBit", "1-bit", kBatchFiles / 2},
                 {"BM_Batch/TwentyFourBit", "24-bit", kBatchFiles / 2},
                 {"BM_Batch/Mixed", "mixed", kBatchFiles}};
  for (const auto& b : batches)
    if (const double seconds = reporter.MedianOf(b.name); seconds > 0)
      std::printf(
          "batch of %d %s files: %.0f images per second (target for the mix at least "
          "25000)\n",
          b.files, b.what, b.files / seconds);
  return 0;
}
