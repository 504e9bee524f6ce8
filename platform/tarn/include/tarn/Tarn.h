#pragma once
// AES block decoding.
//
// aes_dec_key sets a decoding key of 16, 24 or 32 bytes into a context; aes_dec_blk
// decodes one 16-byte block with it (electronic code book, no padding). Both answer
// aes_good or aes_bad. A context with no key decodes nothing.

#include <cstdint>

enum : int32_t
{
    aes_bad = 0,
    aes_good = 1,
};

struct aes_ctx
{
    uint32_t klen;    // key length in bytes, 0 without a key
    uint8_t key[32];  // the key as given
};

int32_t aes_dec_key(const uint8_t* in_key, uint32_t klen, aes_ctx* cx);
int32_t aes_dec_blk(const uint8_t* in_blk, uint8_t* out_blk, const aes_ctx* cx);
