/*
 * Validates the icons embedded in the binary and describes them: little-endian fields are read
 * with bounds checks, the first image's directory entry and BITMAPINFOHEADER must agree, and the
 * pixel data they imply must fit. Each accessor parses its icon once, in a function-local static,
 * and returns a view of the embedded bytes without copying them. A malformed file raises
 * std::runtime_error through Malformed.
 */
#include "server/icons.h"

#include <stdexcept>
#include <string>

// Generated at build time by embed_binary_files() from server/icons/*.ico.
namespace gnx::server::icon_data {
extern const unsigned char manufacturer_100_ico[];
extern const std::size_t manufacturer_100_ico_size;
extern const unsigned char device_101_ico[];
extern const std::size_t device_101_ico_size;
}  // namespace gnx::server::icon_data

namespace gnx::server {
namespace {

// Byte sizes of the ICONDIR header and of each ICONDIRENTRY that follows it.
constexpr std::size_t kIconDirSize = 6;
constexpr std::size_t kIconDirEntrySize = 16;
constexpr std::uint32_t kBitmapInfoHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;

// Being noreturn, it can end a validation branch with no else and no value to return.
[[noreturn]] void Malformed(const std::string& what) {
  throw std::runtime_error("malformed icon: " + what);
}

// Little-endian unsigned value of `width` bytes at `offset`.
std::uint32_t ReadLe(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width) {
  // Checking offset first keeps bytes.size() - offset from wrapping, and comparing width against
  // the remainder avoids computing offset + width, which could overflow.
  if (offset > bytes.size() || width > bytes.size() - offset) {
    Malformed("truncated");
  }
  std::uint32_t value = 0;
  // Walks from the highest byte down: bytes 0x34 0x12 with width 2 give 0x12, then 0x1234.
  for (std::size_t i = width; i > 0; --i) {
    value = (value << 8) | bytes[offset + i - 1];
  }
  return value;
}

std::uint16_t U16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(ReadLe(bytes, offset, 2));
}

std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return ReadLe(bytes, offset, 4);
}

std::int32_t S32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  // Reinterprets the bits, so 0xFFFFFFFF reads as -1; a negative width or height then fails the
  // comparison with the directory entry.
  return static_cast<std::int32_t>(U32(bytes, offset));
}

// Bytes per row of `pixels` pixels at `bits` bits each, padded to 32 bits.
std::uint64_t Stride(std::int64_t pixels, std::int64_t bits) {
  // For example, 48 pixels at 24 bits give (1152 + 31) / 32 * 4 = 144 bytes, and the 1-bit AND
  // mask of the same width gives (48 + 31) / 32 * 4 = 8 bytes.
  return static_cast<std::uint64_t>((pixels * bits + 31) / 32 * 4);
}

bool SupportedDepth(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

IconResource MakeResource(int resource, const unsigned char* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const IconInfo info = ParseIcon(bytes);
  // The span covers the whole file, not just the first image, so the offset and size from
  // ParseIcon are not kept.
  return {resource, info.width, info.height, info.bitsPerPixel, bytes};
}

}  // namespace

IconInfo ParseIcon(std::span<const std::uint8_t> bytes) {
  // ICONDIR: reserved (0), type (1 = icon), number of images.
  if (U16(bytes, 0) != 0 || U16(bytes, 2) != 1) Malformed("not an icon file");
  const std::uint16_t count = U16(bytes, 4);
  if (count == 0) Malformed("no images");

  // First ICONDIRENTRY; a width or height byte of 0 stands for 256.
  const std::size_t entry = kIconDirSize;
  const auto side = [&](std::size_t offset) {
    const std::uint32_t value = ReadLe(bytes, offset, 1);
    return value == 0 ? 256 : static_cast<std::int64_t>(value);
  };
  const std::int64_t entryWidth = side(entry);
  const std::int64_t entryHeight = side(entry + 1);
  const std::uint32_t imageSize = U32(bytes, entry + 8);
  const std::uint32_t imageOffset = U32(bytes, entry + 12);
  // The image may not start inside the directory itself; count is 16-bit, so count * 16 cannot
  // overflow size_t.
  if (imageOffset < kIconDirSize + count * kIconDirEntrySize || imageOffset > bytes.size() ||
      imageSize > bytes.size() - imageOffset) {
    Malformed("image lies outside the file");
  }
  const auto image = bytes.subspan(imageOffset, imageSize);

  // BITMAPINFOHEADER of the image; its height covers pixels plus AND mask.
  const std::uint32_t headerSize = U32(image, 0);
  // A header larger than 40 bytes is accepted, and its full size is counted in the space the image
  // needs.
  if (headerSize < kBitmapInfoHeaderSize) Malformed("unsupported image header");
  const std::int64_t width = S32(image, 4);
  const std::int64_t doubleHeight = S32(image, 8);
  const int bits = U16(image, 14);
  // Requiring agreement with the directory also bounds both sides to
  // 1..256, which keeps the size arithmetic below far from overflowing.
  if (width != entryWidth || doubleHeight != 2 * entryHeight) {
    Malformed("directory and image header disagree on the size");
  }
  const std::int64_t height = entryHeight;
  // One colour plane and BI_RGB (no compression) are required, so the row arithmetic below
  // describes the real layout.
  if (U16(image, 12) != 1 || !SupportedDepth(bits) || U32(image, 16) != kBiRgb) {
    Malformed("unsupported pixel format");
  }

  std::uint64_t paletteEntries = 0;
  if (bits <= 8) {
    const std::uint32_t used = U32(image, 32);
    // A used-colour count of 0 means the full palette: 4 bits give 16 entries, or 64 bytes. Depths
    // of 16 or more count no palette.
    paletteEntries = used == 0 ? (1u << bits) : used;
    if (paletteEntries > (1u << bits)) Malformed("palette too large");
  }
  // Header, palette, colour rows and AND-mask rows: a 32 x 32 icon at 8 bits with a full palette
  // needs 40 + 1024 + 1024 + 128 = 2216 bytes.
  const std::uint64_t needed = std::uint64_t{headerSize} + 4 * paletteEntries +
                               Stride(width, bits) * height + Stride(width, 1) * height;
  if (needed > imageSize) Malformed("pixel data truncated");

  // The casts cannot truncate, because both sides are already bounded to 1..256.
  return {static_cast<int>(width), static_cast<int>(height), bits, imageOffset, imageSize};
}

const IconResource& ManufacturerIcon() {
  // If parsing throws, the static stays uninitialized and the next call parses again; otherwise it
  // runs once, even when several threads call at the same time.
  static const IconResource icon =
      MakeResource(kManufacturerIconResource, icon_data::manufacturer_100_ico,
                   icon_data::manufacturer_100_ico_size);
  return icon;
}

const IconResource& DeviceIcon() {
  static const IconResource icon =
      MakeResource(kDeviceIconResource, icon_data::device_101_ico, icon_data::device_101_ico_size);
  return icon;
}

}  // namespace gnx::server
