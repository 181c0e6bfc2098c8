// The version numbers and strings of the server, in one place: the identity
// members and the Windows version resource both read them from here.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace gnx::server::version {

inline constexpr std::array<std::uint16_t, 4> kFileVersion = {1, 4, 188, 39};
inline constexpr std::array<std::uint16_t, 4> kProductVersion = {1, 4, 0, 188};
inline constexpr std::string_view kCompanyName = "Orvanta";
inline constexpr std::string_view kProductName = "Sondaro T / KRT 60x / V5.xx";
inline constexpr std::string_view kFileVersionText = "1.04.0188";
inline constexpr std::string_view kProductVersionText = "1.4.188.39";
inline constexpr std::string_view kInternalName = "GNX5D_4A_0501";
inline constexpr std::string_view kOriginalFilename = "GNX5D_4A_0501.dll";
// Language 0x0409 (US English), code page 1200 (UTF-16).
inline constexpr std::uint16_t kLanguage = 0x0409;
inline constexpr std::uint16_t kCodePage = 1200;

// As the identity reports it, with its leading blank.
inline constexpr std::string_view kLocalVersion = " 1.4.188.39";

}  // namespace gnx::server::version
