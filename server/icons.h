// Icons shipped with the device description: the maker's logo and a picture
// of the device, embedded into the binary at build time from server/icons/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace gnx::server {

// Resource numbers under which the host application asks for the icons.
inline constexpr int kManufacturerIconResource = 100;
inline constexpr int kDeviceIconResource = 101;

// Geometry of the first image of a .ico file, as read from its
// BITMAPINFOHEADER, and where that image lies inside the file.
struct IconInfo {
  int width = 0;
  int height = 0;  // of the picture, i.e. half the header's height field
  int bitsPerPixel = 0;
  std::size_t imageOffset = 0;  // start of the BITMAPINFOHEADER
  std::size_t imageSize = 0;    // bytes of the image as the directory says
};

// Reads the icon directory and the first image's BITMAPINFOHEADER
// (little-endian). Every read is bounds-checked against `bytes`. Throws
// std::runtime_error when the data is not a .ico file with an uncompressed
// (BI_RGB) first image, or when the image or the pixel data and AND mask
// implied by its header do not fit into the file.
IconInfo ParseIcon(std::span<const std::uint8_t> bytes);

struct IconResource {
  int resource;
  int width;
  int height;
  int bitsPerPixel;
  std::span<const std::uint8_t> bytes;  // the whole .ico file
};

// Both are parsed once on first use; they throw std::runtime_error (from
// ParseIcon) only if the embedded file were malformed.
const IconResource& ManufacturerIcon();  // resource 100, 32 x 32
const IconResource& DeviceIcon();        // resource 101, 48 x 48

}  // namespace gnx::server
