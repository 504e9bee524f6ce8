#include <gtest/gtest.h>

#include "objects/core/MoveRecords.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
TEST(MoveRecords, SlidesStopAtTheFourthFlipAtOneUnit)
{
    SBoundMUInfo info;
    EXPECT_TRUE(info.TestBound(5, 6, 1, 0));  // first slide: recorded, count 1
    // Flipping one sign at a time: three flips pass, the fourth refuses.
    EXPECT_TRUE(info.TestBound(5, 6, 0, 0));
    EXPECT_TRUE(info.TestBound(5, 6, 1, 0));
    EXPECT_TRUE(info.TestBound(5, 6, 0, 0));
    EXPECT_FALSE(info.TestBound(5, 6, 1, 0));
    // Both signs flipping, another unit or no flip starts over.
    info.Reset();
    EXPECT_TRUE(info.TestBound(5, 6, 1, 0));
    EXPECT_TRUE(info.TestBound(5, 6, 0, 1));
    EXPECT_EQ(info.m_nCount, 1);
    EXPECT_TRUE(info.TestBound(5, 7, 1, 1));
    EXPECT_EQ(info.m_nCount, 1);

    info.m_nCount = 3;
    kvtest::Bytes expected;
    expected.u32(1).i32(5).i32(7).i32(3);
    const auto bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            info.Serialize(ar);
            return 0;
        });
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(expected));
    SBoundMUInfo back;
    kvtest::Load(expected.vec(),
                 [&](CBXArchive& ar)
                 {
                     back.Serialize(ar);
                     return 0;
                 });
    EXPECT_EQ(back.m_nZ, 7);
    EXPECT_EQ(back.m_nCount, 3);
}

TEST(MoveRecords, FallingRecordAndLanding)
{
    SFallingPara falling;
    EXPECT_FALSE(falling.IsHaveLanded());
    falling.m_cState = 0;
    EXPECT_TRUE(falling.IsHaveLanded());
    falling.m_cState = -1;
    EXPECT_TRUE(falling.IsHaveLanded());
    falling.m_fValue[1] = 2.0f;
    kvtest::Bytes expected;
    expected.u32(1).f32(0).f32(2.0f).f32(0).u8(0xFF);
    EXPECT_EQ(kvtest::Hex(kvtest::Store(
                  [&](CBXArchive& ar)
                  {
                      falling.Serialize(ar);
                      return 0;
                  })),
              kvtest::Hex(expected));
    SFallingPara cut;
    kvtest::Bytes shortBytes;
    shortBytes.u32(1).f32(1).f32(1).f32(1);
    EXPECT_EQ(kvtest::Load(shortBytes.vec(),
                           [&](CBXArchive& ar)
                           {
                               cut.Serialize(ar);
                               return 0;
                           })
                  .result,
              -2);
    EXPECT_EQ(cut.m_fValue[0], 0.0f);
}
}  // namespace
