#include "core/recognition.h"

#include <string>

#include "core/bitmap.h"
#include "core/image_files.h"
#include "core/network.h"

namespace nelt {

void TrainFromReferenceImages() {
  TBitmap bitmap;
  for (int n = 0; n < kPrototypeCount; ++n) {
    bitmap.LoadFromFile(PatternImagePath(std::to_string(n)));
    StorePrototype(n, bitmap);
  }
}

int Recognize(const TCanvas& canvas) {
  ScorePrototypes(canvas);
  RunCompetition();
  return SelectWinner();
}

}  // namespace nelt
