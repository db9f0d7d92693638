// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// neltneuro-cli: the recognizer for scripts and batch work. Trains from Picture/0.bmp ..
// Picture/5.bmp as the Train button does, then recognizes each image named, one JSON line each.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cli/console.h"
#include "cli/recognition_line.h"
#include "core/bitmap.h"
#include "core/training.h"
#include "version.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitImageFailed = 1;
constexpr int kExitCannotRun = 2;

// What a pipe holds at once on Linux: a batch's lines leave in a few writes, not one every few
// kilobytes as the C library's own buffer would send them.
constexpr std::size_t kOutputBufferBytes = 64 * 1024;

constexpr const char* kHelp =
    "Usage: neltneuro-cli [-C DIR] [--patterns DIR] [--untrained] [--iterations]\n"
    "                     [--] IMAGE...\n"
    "\n"
    "Recognizes black-and-white patterns with a Hamming network trained on the six\n"
    "reference images Picture/0.bmp .. Picture/5.bmp of the current directory.\n"
    "\n"
    "  -C DIR          change to DIR first; reference images and IMAGE paths are\n"
    "                  read there\n"
    "  --patterns DIR  train from DIR/Picture/; IMAGE paths stay relative to the\n"
    "                  current directory\n"
    "  --untrained     skip training: every image scores 0\n"
    "  --iterations    add to each line the competitive layer's six values after\n"
    "                  each of its 0 .. 50 iterations\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "\n"
    "Each IMAGE (a BMP file; its top-left 100 x 100 pixels count, black is the\n"
    "pattern) gives one JSON line:\n"
    "  {\"image\": NAME, \"scores\": [6 similarity scores],\n"
    "   \"outputs\": [6 final outputs], \"winner\": N}\n"
    "with --iterations also, after the winner, \"iterations\": [[the 6 scores],\n"
    "   [the 6 values after 1 iteration], .., [after 50 iterations: the 6 outputs]],\n"
    "or {\"image\": NAME, \"error\": TEXT} when it cannot be loaded.\n"
    "\n"
    "A directory may also follow attached: -CDIR, --patterns=DIR. At least one\n"
    "IMAGE is needed; \"--\" ends the options, so that names starting with '-' can\n"
    "follow.\n"
    "\n"
    "Exit status: 0 all recognized, 1 some image failed, 2 training, the command\n"
    "line or writing the output (this text included) failed.\n";

constexpr const char* kVersion =
    "neltneuro-cli " NELT_VERSION
    "\n"
    "Copyright 2026 The neltneuro developers\n"
    "License GPL-3.0-or-later: the GNU General Public License, version 3 or later.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

struct TOptions {
  std::string directory;
  std::string patterns;
  bool version = false;
  bool untrained = false;
  bool iterations = false;
  bool help = false;
  std::vector<std::string> images;
};

// GNU conventions: options before or among the names, "--" ending them, and an option's
// directory either as the next word or attached ("--patterns=DIR", "-CDIR"). A batch may name
// thousands of images, so `args` itself becomes their list: each name moves down into a word
// already read, and no second list is grown.
bool ParseOptions(std::vector<std::string> args, TOptions& options, std::string& error) {
  bool optionsEnded = false;
  std::size_t names = 0;  // always below i
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string& arg = args[i];
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      args[names++] = std::move(arg);
      continue;
    }
    const std::size_t equals = arg.find('=');
    const bool longOption = arg.starts_with("--");
    const std::string name = longOption ? arg.substr(0, equals) : arg.substr(0, 2);
    std::string* directory = name == "-C"           ? &options.directory
                             : name == "--patterns" ? &options.patterns
                                                    : nullptr;
    if (directory) {
      const bool attached = longOption ? equals != std::string::npos : arg.size() > 2;
      if (attached) {
        *directory = longOption ? arg.substr(equals + 1) : arg.substr(2);
      } else if (++i < args.size()) {
        *directory = args[i];
      } else {
        error = "option " + name + " needs a directory";
        return false;
      }
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--untrained") {
      options.untrained = true;
    } else if (arg == "--iterations") {
      options.iterations = true;
    } else {
      error = "unknown option " + arg;
      return false;
    }
  }
  args.resize(names);
  options.images = std::move(args);
  if (options.images.empty() && !options.help && !options.version) {
    error = "no image named";
    return false;
  }
  return true;
}

// The help with the system's folder separator in its paths, which are all its slashes.
std::string HelpText() {
  std::string help = kHelp;
  std::replace(help.begin(), help.end(), '/',
               static_cast<char>(std::filesystem::path::preferred_separator));
  return help;
}

void Complain(const std::string& message) {
  nelt::WriteText(stderr, "neltneuro-cli: " + message + "\n");
}

int LostOutput() {
  Complain(std::string("cannot write the output: ") + std::strerror(errno));
  return kExitCannotRun;
}

// Output that never arrives is a failure, whether a write or the final flush lost it.
int FinishOutput(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) return LostOutput();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  nelt::UseBinaryOutput();
  // A terminal keeps showing each line as it is written; a pipe or a file gets them in bulk.
  // The C library takes the size only with a buffer of ours.
  static char outputBuffer[kOutputBufferBytes];
  if (!nelt::OutputIsTerminal()) std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
  TOptions options;
  std::string error;
  if (!ParseOptions(nelt::Utf8Arguments(argc, argv), options, error)) {
    Complain(error + "\nTry 'neltneuro-cli --help'.");
    return kExitCannotRun;
  }
  if (options.help || options.version) {
    if (!nelt::WriteText(stdout, options.help ? HelpText() : kVersion)) return LostOutput();
    return FinishOutput(kExitOk);
  }
  std::string reason;
  if (!options.directory.empty() && !nelt::ChangeDirectory(options.directory, reason)) {
    Complain("cannot change to " + options.directory + ": " + reason);
    return kExitCannotRun;
  }
  // After the change of folder: a wildcard names files where the images are read.
  options.images = nelt::ExpandWildcards(std::move(options.images));
  // The batch is scored against the form its weights take (ScoringFormOf), and the weights go
  // once it is made: the form is all the batch keeps of the trained network.
  nelt::TScoringForm form;
  {
    auto trained = std::make_unique<nelt::TPrototypes>();  // untrained: every weight 0
    if (!options.untrained) {
      try {
        nelt::TrainFromReferenceImages(*trained, options.patterns);
      } catch (const nelt::EImageFileError& trainingError) {
        Complain(std::string("training failed: ") + trainingError.what());
        return kExitCannotRun;
      }
    }
    form = nelt::ScoringFormOf(*trained);
  }
  int status = kExitOk;
  std::string line;  // its room kept from one file to the next
  const nelt::TLineFields fields =
      options.iterations ? nelt::TLineFields::WithIterations : nelt::TLineFields::Outcome;
  for (const std::string& image : options.images) {
    if (!nelt::RecognitionLine(image, form, line, fields)) status = kExitImageFailed;
    line += '\n';
    if (!nelt::WriteText(stdout, line)) return LostOutput();
  }
  return FinishOutput(status);
}
