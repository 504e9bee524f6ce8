#include "win32/screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A 4 x 3 frame whose pixel is (row << 8) | column.
bool ReadPattern(void* owner, int x, int y, int width, int height, uint32_t* out)
{
    ++*static_cast<int*>(owner);
    if (x < 0 || y < 0 || x + width > 4 || y + height > 3) return false;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) out[r * width + c] = uint32_t((y + r) << 8 | (x + c));
    return true;
}

class ScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plat::ScreenInfo info;
        info.x = 10;
        info.y = 20;
        info.width = 4;
        info.height = 3;
        plat::ScreenSetSource(&m_reads, ReadPattern, info);
    }
    void TearDown() override { plat::ScreenClearSource(&m_reads); }
    int m_reads = 0;
};

TEST_F(ScreenTest, ReadsTheFrameWhereItLiesAndBlackAround)
{
    std::vector<uint32_t> out(6 * 5, 0xDEADBEEF);
    ASSERT_TRUE(plat::ScreenRead(8, 19, 6, 5, out.data()));
    EXPECT_EQ(out[0], 0u);              // (8, 19): left of and above the frame
    EXPECT_EQ(out[1 * 6 + 2], 0x000u);  // (10, 20): the frame's first pixel
    EXPECT_EQ(out[3 * 6 + 5], 0x203u);  // (13, 22): its last
    EXPECT_EQ(out[4 * 6 + 2], 0u);      // (10, 23): below it
    EXPECT_EQ(m_reads, 1);

    EXPECT_TRUE(plat::ScreenRead(100, 100, 2, 2, out.data()));  // outside: black, no read
    EXPECT_EQ(out[0], 0u);
    EXPECT_EQ(m_reads, 1);
    EXPECT_FALSE(plat::ScreenRead(0, 0, 0, 4, out.data()));

    plat::ScreenClearSource(&out);  // not the owner: kept
    EXPECT_TRUE(plat::ScreenGetInfo(nullptr));
    plat::ScreenClearSource(&m_reads);
    EXPECT_FALSE(plat::ScreenGetInfo(nullptr));
    EXPECT_FALSE(plat::ScreenRead(10, 20, 1, 1, out.data()));
}

TEST(ScreenCopyTest, KeepsTheLastStoredFrame)
{
    const uint32_t first[] = {1, 2, 3, 4, 5, 6};
    const uint32_t second[] = {7, 8};
    plat::ScreenStoreCopy(first, 3, 2);
    plat::ScreenStoreCopy(second, 1, 2);
    plat::ScreenStoreCopy(nullptr, 1, 1);  // ignored
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    ASSERT_TRUE(plat::ScreenLastCopy(&pixels, &width, &height));
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(pixels[1], 8u);
    plat::ScreenStoreCopy(first, 3, 2);
    ASSERT_TRUE(plat::ScreenLastCopy(&pixels, &width, &height));
    EXPECT_EQ(width * height, 6);
    EXPECT_EQ(pixels[5], 6u);
}
}  // namespace
