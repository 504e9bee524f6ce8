#pragma once
// MD5 digests.
//
// GetMD5Data writes the digest of the input's bytes as 32 lower-case hexadecimal
// characters and a terminating 0 (33 bytes) into the output. A null input counts as
// empty when the length is 0; a null output or a null input with bytes does nothing.

#include <cstdint>

constexpr uint32_t MD5_TEXT_SIZE = 33;

void GetMD5Data(char* out, const void* in, uint32_t len);
