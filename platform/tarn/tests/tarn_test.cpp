#include "tarn/Tarn.h"

#include "testing/bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
std::vector<uint8_t> FromHex(const char* text)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; text[i] && text[i + 1]; i += 2)
    {
        auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
        out.push_back(static_cast<uint8_t>(digit(text[i]) * 16 + digit(text[i + 1])));
    }
    return out;
}

// Known answers of the published standard: key 00 01 02 ..., plain text 00 11 22 ... ff.
struct TarnCase
{
    uint32_t klen;
    const char* cipher;
};
}  // namespace

TEST(Tarn, DecodesTheStandardsKnownAnswersForEachKeyLength)
{
    const TarnCase cases[] = {
        {16, "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {24, "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {32, "8ea2b7ca516745bfeafc49904b496089"},
    };
    const std::vector<uint8_t> plain = FromHex("00112233445566778899aabbccddeeff");
    uint8_t key[32];
    for (int i = 0; i < 32; ++i) key[i] = static_cast<uint8_t>(i);
    for (const TarnCase& c : cases)
    {
        SCOPED_TRACE(c.klen);
        aes_ctx cx{};
        ASSERT_EQ(aes_good, aes_dec_key(key, c.klen, &cx));
        std::vector<uint8_t> block = FromHex(c.cipher);
        uint8_t out[16] = {};
        ASSERT_EQ(aes_good, aes_dec_blk(block.data(), out, &cx));
        EXPECT_EQ(kvtest::Hex(plain), kvtest::Hex(out, 16));
        // In place, as a caller decoding a buffer over itself does.
        ASSERT_EQ(aes_good, aes_dec_blk(block.data(), block.data(), &cx));
        EXPECT_EQ(plain, block);
    }
}

TEST(Tarn, RefusesBadKeysAndDecodesNothingWithoutAKey)
{
    uint8_t key[32] = {};
    aes_ctx cx{};
    ASSERT_EQ(aes_good, aes_dec_key(key, 16, &cx));
    for (uint32_t klen : {0u, 8u, 15u, 20u, 33u}) EXPECT_EQ(aes_bad, aes_dec_key(key, klen, &cx)) << klen;
    EXPECT_EQ(aes_bad, aes_dec_key(nullptr, 16, &cx));
    EXPECT_EQ(aes_bad, aes_dec_key(key, 16, nullptr));

    // The failed key left the context without one: nothing is decoded or written.
    uint8_t in[16] = {1};
    uint8_t out[16];
    std::memset(out, 0xCD, sizeof(out));
    EXPECT_EQ(aes_bad, aes_dec_blk(in, out, &cx));
    for (uint8_t b : out) EXPECT_EQ(0xCD, b);
    EXPECT_EQ(aes_bad, aes_dec_blk(in, out, nullptr));
}
