#include "md5/Md5.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(Md5, WritesTheDigestAsLowerCaseHexTextWithATerminator)
{
    struct Md5Case
    {
        std::string input;
        const char* digest;
    };
    // The published standard's test suite, and bytes that are not a C string.
    const Md5Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const Md5Case& c : cases)
    {
        char out[36];
        std::memset(out, 0x7F, sizeof(out));
        GetMD5Data(out, c.input.data(), static_cast<uint32_t>(c.input.size()));
        EXPECT_STREQ(c.digest, out) << c.input;
        EXPECT_EQ(0x7F, out[33]) << "wrote past the text";
    }
}

TEST(Md5, NullInputIsEmptyOnlyWithoutBytes)
{
    char out[33] = "unchanged";
    GetMD5Data(out, nullptr, 0);
    EXPECT_STREQ("d41d8cd98f00b204e9800998ecf8427e", out);
    std::strcpy(out, "unchanged");
    GetMD5Data(out, nullptr, 4);
    EXPECT_STREQ("unchanged", out);
    GetMD5Data(nullptr, "abc", 3);  // nothing to write into
}
