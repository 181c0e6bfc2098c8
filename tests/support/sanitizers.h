// Whether this build runs under AddressSanitizer, with g++ or clang++.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define GNX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GNX_ADDRESS_SANITIZER 1
#endif
#endif
