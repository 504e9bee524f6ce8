#include <gtest/gtest.h>

#include <vector>

#include "brelix/BXCharEncrypt.h"
#include "brelix/BXSaveInt.h"
#include "testing/bytes.h"

namespace
{
TEST(SaveInt, FourLittleEndianBytesBehindAMovingCursor)
{
    std::vector<char> buf(9, 'X');
    char* cur = buf.data();
    EXPECT_EQ(GetSaveSizeInt(), 4);
    EXPECT_EQ(SaveInt(&cur, 9, -2), 4);
    EXPECT_EQ(SaveInt(&cur, 5, 0x01020304), 4);
    EXPECT_EQ(SaveInt(&cur, 1, 7), -1);  // no room: nothing written, cursor kept
    EXPECT_EQ(cur, buf.data() + 8);
    EXPECT_EQ(buf[8], 'X');
    EXPECT_EQ(kvtest::Hex(buf.data(), 8), kvtest::Hex(kvtest::Bytes().i32(-2).i32(0x01020304).vec()));

    const char* in = buf.data();
    int a = 0, b = 0, c = 99;
    EXPECT_EQ(LoadInt(&in, 8, a), 4);
    EXPECT_EQ(LoadInt(&in, 4, b), 4);
    EXPECT_EQ(LoadInt(&in, 3, c), -1);
    EXPECT_EQ(a, -2);
    EXPECT_EQ(b, 0x01020304);
    EXPECT_EQ(c, 99);
    EXPECT_EQ(in, buf.data() + 8);
    char* null = nullptr;
    EXPECT_EQ(LoadInt(&null, 4, c), -1);
}

TEST(CharEncrypt, ChangesEveryByteAndUndoesItself)
{
    for (int v = 0; v < 256; ++v)
    {
        char c = static_cast<char>(v);
        CharEncrypt(&c);
        EXPECT_NE(c, static_cast<char>(v));
        CharEncrypt(c);
        EXPECT_EQ(c, static_cast<char>(v));
    }
    CharEncrypt(static_cast<char*>(nullptr));
}
}  // namespace
