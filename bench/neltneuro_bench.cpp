// Times, in one run: a whole recognition by the core against the literal per-pixel form of
// the same algorithm, and decoding BMP files with our reader against Qt's. Prints the ratios.
//
//   neltneuro_bench [--benchmark_min_time=...]
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QImage>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/bmp_decoder.h"
#include "core/image_files.h"
#include "core/network.h"
#include "core/recognition.h"
#include "tests/literal_network.h"
#include "tests/test_canvas.h"
#include "tests/test_files.h"

namespace {

using namespace nelt;
using namespace nelt::testing;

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
  for (auto _ : state) benchmark::DoNotOptimize(Recognize(Input()));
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
      benchmark::DoNotOptimize(DecodeBmp(file, image));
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

// Keeps each benchmark's time per iteration so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration)
        seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  double Of(const std::string& name) const {
    const auto it = seconds_.find(name);
    return it == seconds_.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const double core = reporter.Of("BM_RecognitionCore"),
               literal = reporter.Of("BM_RecognitionLiteral");
  const double ours = reporter.Of("BM_DecodeOurs"), qt = reporter.Of("BM_DecodeQt");
  if (core > 0 && literal > 0)
    std::printf("recognition: literal / core = %.1f (target at least 40)\n", literal / core);
  if (ours > 0 && qt > 0)
    std::printf("decoding %zu files: Qt / ours = %.2f (target at least 1)\n", Files().size(),
                qt / ours);
  return 0;
}
