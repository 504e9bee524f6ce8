#include "md5/Md5.h"

#include <openssl/evp.h>

void GetMD5Data(char* out, const void* in, uint32_t len)
{
    if (!out || (!in && len != 0)) return;
    static const unsigned char kEmptyMd5Input = 0;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(in ? in : &kEmptyMd5Input, len, digest, &size, EVP_md5(), nullptr) != 1 || size != 16)
    {
        out[0] = 0;
        return;
    }
    static const char kMd5Digits[] = "0123456789abcdef";
    for (unsigned int i = 0; i < 16; ++i)
    {
        out[2 * i] = kMd5Digits[digest[i] >> 4];
        out[2 * i + 1] = kMd5Digits[digest[i] & 15];
    }
    out[32] = 0;
}
