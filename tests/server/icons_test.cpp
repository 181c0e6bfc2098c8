/*
 * Tests ParseIcon and the two embedded icons. MakeIcon writes a minimal single-image .ico in
 * little-endian order: a 6-byte header, one 16-byte directory entry, a 40-byte BITMAPINFOHEADER, a
 * palette for depths up to 8 bits, bottom-up pixel rows and a 1-bit AND mask. Well-formed icons
 * must parse to their stated geometry. Every shorter prefix and each listed single-field
 * corruption must throw runtime_error.
 */
#include "server/icons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace gnx::server {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Offsets of fields in a single-image .ico as built by MakeIcon().
constexpr std::size_t kEntryWidth = 6;
constexpr std::size_t kEntryHeight = 7;
constexpr std::size_t kEntryImageSize = 14;
constexpr std::size_t kEntryImageOffset = 18;
// The image starts right after the 6-byte header and one 16-byte directory entry: 6 + 16 = 22.
constexpr std::size_t kImage = 22;  // BITMAPINFOHEADER
constexpr std::size_t kHeaderSize = kImage;
// Fields are at their BITMAPINFOHEADER offsets: width +4, height +8, planes +12, bit count +14,
// compression +16, colours used +32.
constexpr std::size_t kHeaderWidth = kImage + 4;
constexpr std::size_t kHeaderHeight = kImage + 8;
constexpr std::size_t kHeaderPlanes = kImage + 12;
constexpr std::size_t kHeaderBits = kImage + 14;
constexpr std::size_t kHeaderCompression = kImage + 16;
constexpr std::size_t kHeaderColoursUsed = kImage + 32;

// Low byte first, as .ico stores all numbers.
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  // Byte i gets bits 8i to 8i+7, which keeps little-endian order.
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> 8 * i);
}

// Rounds each row up to whole 32-bit words. For example, 3 px at 24 bits is 72 bits, so (72+31)/32
// = 3 words, or 12 bytes; 33 px at 1 bit gives 2 words, or 8 bytes.
std::size_t RowBytes(int pixels, int bits) {
  return static_cast<std::size_t>((pixels * bits + 31) / 32 * 4);
}

// Size of a single-image .ico: directory, header, palette, pixels, AND mask.
std::size_t IcoFileSize(int width, int height, int bits) {
  // 2^bits entries of 4 bytes each, so 8 bits gives 1024 bytes; deeper images have no palette.
  const std::size_t palette = bits <= 8 ? (std::size_t{1} << bits) * 4 : 0;
  // For 3x2 at 24 bits: 62 + 0 + 12*2 + 4*2 = 94 bytes.
  return 6 + 16 + 40 + palette + RowBytes(width, bits) * height + RowBytes(width, 1) * height;
}

// A well-formed single-image icon with a full palette for depths up to 8.
Bytes MakeIcon(int width, int height, int bits) {
  Bytes b(IcoFileSize(width, height, bits), 0);
  Put16(b, 2, 1);  // type: icon
  Put16(b, 4, 1);  // one image
  // The directory byte holds the size modulo 256, so a width of 256 is stored as 0.
  b[kEntryWidth] = static_cast<std::uint8_t>(width % 256);
  b[kEntryHeight] = static_cast<std::uint8_t>(height % 256);
  Put16(b, 10, 1);
  Put16(b, 12, static_cast<std::uint16_t>(bits));
  // The image covers everything after the directory, so offset plus size equals the file length.
  Put32(b, kEntryImageSize, static_cast<std::uint32_t>(b.size() - kImage));
  Put32(b, kEntryImageOffset, kImage);
  Put32(b, kHeaderSize, 40);
  Put32(b, kHeaderWidth, static_cast<std::uint32_t>(width));
  // The header height counts the pixel rows plus the AND mask rows, hence twice the icon height.
  // Compression stays 0 and the palette stays zero-filled.
  Put32(b, kHeaderHeight, static_cast<std::uint32_t>(2 * height));
  Put16(b, kHeaderPlanes, 1);
  Put16(b, kHeaderBits, static_cast<std::uint16_t>(bits));
  return b;
}

TEST(EmbeddedIcons, HaveTheResourceNumbersAndGeometryTheHostExpects) {
  const struct {
    const IconResource& icon;
    int resource;
    int side;
  } cases[] = {{ManufacturerIcon(), 100, 32}, {DeviceIcon(), 101, 48}};

  for (const auto& c : cases) {
    SCOPED_TRACE(c.resource);
    EXPECT_EQ(c.icon.resource, c.resource);
    EXPECT_EQ(c.icon.width, c.side);
    EXPECT_EQ(c.icon.height, c.side);
    EXPECT_EQ(c.icon.bitsPerPixel, 24);

    // One 24-bit BI_RGB image and nothing else: the file is exactly as long
    // as its header implies, and the directory agrees.
    ASSERT_EQ(c.icon.bytes.size(), IcoFileSize(c.side, c.side, 24));
    const IconInfo info = ParseIcon(c.icon.bytes);
    EXPECT_EQ(info.imageOffset, kImage);
    EXPECT_EQ(info.imageOffset + info.imageSize, c.icon.bytes.size());
    // Byte 4 is the low byte of the directory's image count.
    EXPECT_EQ(c.icon.bytes[4], 1) << "exactly one image";

    // The pixels hold a drawing, not a blank or single-colour square.
    std::set<std::tuple<int, int, int>> colours;
    // At 24 bits there is no palette, so pixels follow the 40-byte header directly.
    const std::size_t pixels = kImage + 40;
    for (std::size_t row = 0; row < static_cast<std::size_t>(c.side); ++row) {
      for (std::size_t x = 0; x < static_cast<std::size_t>(c.side); ++x) {
        // Reads only the colour pixels, not the mask; each triple is one pixel's three colour
        // bytes, and rows use the padded stride.
        const std::size_t at = pixels + row * RowBytes(c.side, 24) + 3 * x;
        colours.emplace(c.icon.bytes[at], c.icon.bytes[at + 1], c.icon.bytes[at + 2]);
      }
    }
    EXPECT_GE(colours.size(), 3u);
  }
}

TEST(ParseIcon, ReadsWellFormedIconsAndRejectsEveryTruncation) {
  const struct {
    int width, height, bits;
  } cases[] = {
      {1, 1, 24}, {3, 2, 24},    // 9-byte rows padded to 12
      {33, 5, 1},                // AND mask rows padded to 8 bytes
      {5, 4, 8},                 // 256-entry palette before the pixels
      {2, 2, 32}, {256, 1, 24},  // a width of 256 is stored as 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "@" +
                 std::to_string(c.bits));
    const Bytes icon = MakeIcon(c.width, c.height, c.bits);
    const IconInfo info = ParseIcon(icon);
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    EXPECT_EQ(info.bitsPerPixel, c.bits);
    EXPECT_EQ(info.imageOffset, kImage);
    EXPECT_EQ(info.imageSize, icon.size() - kImage);

    // Each prefix lives in its own exact-size allocation, so a read past
    // its end is caught by the sanitizers as well.
    for (std::size_t n = 0; n < icon.size(); ++n) {
      const Bytes prefix(icon.begin(), icon.begin() + static_cast<std::ptrdiff_t>(n));
      EXPECT_THROW(ParseIcon(prefix), std::runtime_error) << "length " << n;
    }
  }
}

TEST(ParseIcon, RejectsCorruptHeaders) {
  const struct {
    const char* name;
    int bits;
    std::function<void(Bytes&)> corrupt;
  } cases[] = {
      {"reserved field set", 24, [](Bytes& b) { Put16(b, 0, 1); }},
      {"cursor, not icon", 24, [](Bytes& b) { Put16(b, 2, 2); }},
      {"no images", 24, [](Bytes& b) { Put16(b, 4, 0); }},
      {"second directory entry overlaps the image", 24, [](Bytes& b) { Put16(b, 4, 2); }},
      {"image offset past the end", 24, [](Bytes& b) { Put32(b, kEntryImageOffset, 0xFFFFFFF0); }},
      {"image size past the end", 24, [](Bytes& b) { Put32(b, kEntryImageSize, 0xFFFFFFFF); }},
      {"image size one byte short of its pixels", 24,
       [](Bytes& b) {
         // One byte short of what the pixels and mask need.
         Put32(b, kEntryImageSize, static_cast<std::uint32_t>(b.size() - kImage - 1));
       }},
      {"old-style 12-byte header", 24, [](Bytes& b) { Put32(b, kHeaderSize, 12); }},
      {"header larger than the image", 24, [](Bytes& b) { Put32(b, kHeaderSize, 0xFFFFFFFF); }},
      {"zero width", 24, [](Bytes& b) { Put32(b, kHeaderWidth, 0); }},
      {"negative width", 24, [](Bytes& b) { Put32(b, kHeaderWidth, 0xFFFFFFFD); }},
      {"huge width", 24, [](Bytes& b) { Put32(b, kHeaderWidth, 0x7FFFFFFF); }},
      {"height not doubled for the mask", 24, [](Bytes& b) { Put32(b, kHeaderHeight, 2); }},
      {"odd height", 24, [](Bytes& b) { Put32(b, kHeaderHeight, 5); }},
      {"top-down height", 24, [](Bytes& b) { Put32(b, kHeaderHeight, 0xFFFFFFFC); }},
      {"directory width disagrees", 24, [](Bytes& b) { b[kEntryWidth] = 4; }},
      {"zero planes", 24, [](Bytes& b) { Put16(b, kHeaderPlanes, 0); }},
      // 2-bit pixels would fit exactly into this file, but icons never use them.
      {"2 bits per pixel", 24, [](Bytes& b) { Put16(b, kHeaderBits, 2); }},
      {"bit fields compression", 24, [](Bytes& b) { Put32(b, kHeaderCompression, 3); }},
      {"PNG image", 24,
       [](Bytes& b) {
         // A PNG signature in place of the bitmap header.
         const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
         std::copy(std::begin(png), std::end(png), b.begin() + kImage);
       }},
      {"palette larger than the depth allows", 8,
       [](Bytes& b) {
         // 257 exceeds the 256 colours an 8-bit image allows. The file grows by one entry and the
         // size is updated, so only the count is wrong.
         Put32(b, kHeaderColoursUsed, 257);
         b.resize(b.size() + 4);  // room for the extra entry
         Put32(b, kEntryImageSize, static_cast<std::uint32_t>(b.size() - kImage));
       }},
      {"deeper pixels than the file holds", 1, [](Bytes& b) { Put16(b, kHeaderBits, 24); }},
      {"palette of the new depth does not fit", 1, [](Bytes& b) { Put16(b, kHeaderBits, 4); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Small 3x2 icon; the baseline must parse first, so any throw comes from the corruption alone.
    Bytes icon = MakeIcon(3, 2, c.bits);
    ASSERT_NO_THROW(ParseIcon(icon));
    c.corrupt(icon);
    EXPECT_THROW(ParseIcon(icon), std::runtime_error);
  }
}

}  // namespace
}  // namespace gnx::server
