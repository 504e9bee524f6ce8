#include "tarn/Tarn.h"

#include <openssl/evp.h>

#include <cstring>

int32_t aes_dec_key(const uint8_t* in_key, uint32_t klen, aes_ctx* cx)
{
    if (!cx) return aes_bad;
    cx->klen = 0;
    if (!in_key || (klen != 16 && klen != 24 && klen != 32)) return aes_bad;
    std::memcpy(cx->key, in_key, klen);
    cx->klen = klen;
    return aes_good;
}

int32_t aes_dec_blk(const uint8_t* in_blk, uint8_t* out_blk, const aes_ctx* cx)
{
    if (!in_blk || !out_blk || !cx) return aes_bad;
    const EVP_CIPHER* cipher = nullptr;
    switch (cx->klen)
    {
        case 16:
            cipher = EVP_aes_128_ecb();
            break;
        case 24:
            cipher = EVP_aes_192_ecb();
            break;
        case 32:
            cipher = EVP_aes_256_ecb();
            break;
        default:
            return aes_bad;
    }
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx) return aes_bad;
    uint8_t out[32];
    int outLen = 0;
    int32_t result = aes_bad;
    if (EVP_DecryptInit_ex(ctx, cipher, nullptr, cx->key, nullptr) == 1 && EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
        EVP_DecryptUpdate(ctx, out, &outLen, in_blk, 16) == 1 && outLen == 16)
    {
        std::memcpy(out_blk, out, 16);
        result = aes_good;
    }
    EVP_CIPHER_CTX_free(ctx);
    return result;
}
