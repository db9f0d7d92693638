#include "tools/bmp_write.h"

#include <fstream>
#include <stdexcept>

namespace nelt {
namespace {

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp24(const TImage& image) {
  constexpr std::uint32_t kHeadersSize = 14 + 40;
  const std::uint32_t width = static_cast<std::uint32_t>(image.Width);
  const std::uint32_t height = static_cast<std::uint32_t>(image.Height);
  const std::uint32_t stride = (width * 3 + 3) / 4 * 4;
  const std::uint32_t dataSize = stride * height;

  std::vector<std::uint8_t> out;
  out.reserve(kHeadersSize + dataSize);
  out.push_back('B');
  out.push_back('M');
  PutU32(out, kHeadersSize + dataSize);
  PutU32(out, 0);
  PutU32(out, kHeadersSize);
  PutU32(out, 40);
  PutU32(out, width);
  PutU32(out, height);
  PutU16(out, 1);   // planes
  PutU16(out, 24);  // bits per pixel
  PutU32(out, 0);   // uncompressed
  PutU32(out, dataSize);
  PutU32(out, 2835);  // 72 dpi
  PutU32(out, 2835);
  PutU32(out, 0);
  PutU32(out, 0);
  for (std::uint32_t r = 0; r < height; ++r) {
    const std::uint32_t y = height - 1 - r;
    for (std::uint32_t x = 0; x < width; ++x) {
      const TColor c = image.Pixels[y * width + x];
      out.push_back(BlueOf(c));
      out.push_back(GreenOf(c));
      out.push_back(RedOf(c));
    }
    for (std::uint32_t pad = width * 3; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace nelt
