// sanitizer.h -- whether this is an AddressSanitizer build (GCC and Clang say so differently).
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define PLAT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLAT_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef PLAT_ADDRESS_SANITIZER
#define PLAT_ADDRESS_SANITIZER 0
#endif

#if PLAT_ADDRESS_SANITIZER
// Defined in lsan_suppressions.cpp; platform.cpp refers to it so that every sanitizer-built
// program links the suppressions in.
extern int PlatSanitizerSupport;
#endif
