#include <gtest/gtest.h>

#include <cstring>

#include "objects/battle/AttackPara.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
using kvtest::Bytes;

SAttackPara FilledPara()
{
    SAttackPara p;
    p.m_nIntA = 11;
    p.m_nIntB = 12;
    p.m_dwTargetCRID = 0x01020304u;
    p.m_fFloatA = 1.5f;
    p.m_fFloatB = 2.5f;
    p.m_nIntC = 13;
    p.m_nIntD = 14;
    p.m_nIntE = 15;
    p.m_nIntF = 16;
    p.m_nIntG = 17;
    p.m_nIntH = 18;
    p.m_nIntI = 19;
    p.m_nIntJ = 20;
    p.SetAimAtPos(3.75f, 4.0f, -2.25f);
    p.m_fFloatC = 5.5f;
    p.m_fFloatD = 6.5f;
    p.m_fFloatE = 7.5f;
    return p;
}

TEST(AttackPara, ResetValuesAndAimCells)
{
    SAttackPara p = FilledPara();
    EXPECT_EQ(p.m_nAimCellX, 3);
    EXPECT_EQ(p.m_nAimCellZ, -3);
    p.Reset();
    const int32_t ints[] = {p.m_nIntA, p.m_nIntB, p.m_nIntC, p.m_nIntD, p.m_nIntE,
                            p.m_nIntF, p.m_nIntG, p.m_nIntH, p.m_nIntI, p.m_nIntJ};
    const int32_t want[] = {0, 0, -1, -1, -1, 0, -1, -1, -1, 0};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ints[i], want[i]) << i;
    EXPECT_EQ(p.m_dwTargetCRID, 0xFFFFFFFFu);
    EXPECT_EQ(p.m_fFloatA, -1.0f);
    EXPECT_EQ(p.m_fFloatB, -1.0f);
    EXPECT_EQ(p.m_nAimCellX, 0);
    EXPECT_EQ(p.m_nAimCellZ, 0);
    EXPECT_EQ(p.m_fFloatD, 0.0f);
}

TEST(AttackPara, BufferFormHasItsOffsets)
{
    const SAttackPara p = FilledPara();
    const Bytes want = Bytes()
                           .i32(11)
                           .i32(12)
                           .u32(0x01020304u)
                           .f32(1.5f)
                           .f32(2.5f)
                           .i32(13)
                           .i32(14)
                           .i32(15)
                           .i32(16)
                           .i32(17)
                           .f32(5.5f)
                           .f32(7.5f);
    uint8_t buf[64];
    std::memset(buf, 0xEE, sizeof buf);
    DWORD len = sizeof buf;
    ASSERT_EQ(p.FillBuf(buf, &len), S_OK);
    EXPECT_EQ(len, 48u);
    EXPECT_EQ(kvtest::Hex(buf, 48), kvtest::Hex(want));
    EXPECT_EQ(buf[48], 0xEE);

    // Refusals write and change nothing: null pointers and a buffer below 48 bytes.
    uint8_t small[47];
    std::memset(small, 0xEE, sizeof small);
    DWORD smallLen = sizeof small;
    EXPECT_EQ(p.FillBuf(small, &smallLen), E_FAIL);
    EXPECT_EQ(smallLen, 47u);
    EXPECT_EQ(small[0], 0xEE);
    EXPECT_EQ(p.FillBuf(buf, nullptr), E_FAIL);
    EXPECT_EQ(p.FillBuf(nullptr, &len), E_FAIL);

    SAttackPara q;
    q.SetAimAtPos(9.5f, 1.0f, 8.5f);
    q.m_fFloatD = 4.0f;
    DWORD inLen = 47;
    EXPECT_EQ(q.InitByBuf(want.data(), &inLen), E_FAIL);
    EXPECT_EQ(q.m_nIntA, 0);
    inLen = 48;
    ASSERT_EQ(q.InitByBuf(want.data(), &inLen), S_OK);
    EXPECT_EQ(inLen, 48u);
    EXPECT_EQ(q.m_nIntA, 11);
    EXPECT_EQ(q.m_dwTargetCRID, 0x01020304u);
    EXPECT_EQ(q.m_fFloatB, 2.5f);
    EXPECT_EQ(q.m_nIntG, 17);
    EXPECT_EQ(q.m_fFloatC, 5.5f);
    EXPECT_EQ(q.m_fFloatE, 7.5f);
    EXPECT_EQ(q.m_nIntH, -1);
    EXPECT_EQ(q.m_nIntI, -1);
    EXPECT_EQ(q.m_nIntJ, 0);
    EXPECT_EQ(q.m_fAimX, 9.5f);
    EXPECT_EQ(q.m_nAimCellZ, 8);
    EXPECT_EQ(q.m_fFloatD, 4.0f);
}

TEST(AttackPara, RecordWritesVersionFiveAndReadsOlderOnes)
{
    const SAttackPara p = FilledPara();
    SAttackPara copy = p;
    const std::vector<uint8_t> stored = kvtest::Store(
        [&](CBXArchive& ar)
        {
            copy.Serialize(ar);
            return 0;
        });
    const Bytes want =
        Bytes().u32(5).i32(11).u32(0x01020304u).f32(3.75f).f32(4.0f).f32(-2.25f).f32(5.5f).f32(6.5f).f32(7.5f);
    EXPECT_EQ(kvtest::Hex(stored), kvtest::Hex(want));

    // Version by version: the values read into the record and the bytes dropped.
    struct SCase
    {
        uint32_t version;
        Bytes bytes;
        float c, d, e, aimX;
    };
    const SCase cases[] = {
        {1, Bytes().u32(1).i32(21).u32(22).f32(90).f32(91).f32(1.25f).f32(2.25f).f32(92).f32(93).i32(94), 1.25f, 0.0f,
         2.25f, 0.0f},
        {2,
         Bytes()
             .u32(2)
             .i32(21)
             .u32(22)
             .f32(90)
             .f32(91)
             .f32(92)
             .f32(93)
             .i32(94)
             .f32(10.5f)
             .f32(0)
             .f32(1)
             .f32(7)
             .f32(8)
             .f32(9),
         7, 8, 9, 10.5f},
        {3,
         Bytes()
             .u32(3)
             .i32(21)
             .u32(22)
             .f32(90)
             .f32(91)
             .f32(92)
             .i32(93)
             .i32(94)
             .f32(10.5f)
             .f32(0)
             .f32(1)
             .f32(7)
             .f32(8)
             .f32(9),
         7, 8, 9, 10.5f},
        {4,
         Bytes()
             .u32(4)
             .i32(21)
             .u32(22)
             .f32(90)
             .f32(91)
             .f32(92)
             .i32(93)
             .i32(94)
             .f32(10.5f)
             .f32(0)
             .f32(1)
             .f32(7)
             .f32(8)
             .f32(9)
             .i32(95),
         7, 8, 9, 10.5f},
        {5, Bytes().u32(5).i32(21).u32(22).f32(10.5f).f32(0).f32(1).f32(7).f32(8).f32(9), 7, 8, 9, 10.5f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.version);
        SAttackPara q;
        q.m_nIntB = 33;
        const kvtest::SLoadResult r = kvtest::Load(c.bytes.vec(),
                                                   [&](CBXArchive& ar)
                                                   {
                                                       q.Serialize(ar);
                                                       return 0;
                                                   });
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(r.consumed, static_cast<int64_t>(c.bytes.size()));
        EXPECT_EQ(q.m_nIntA, 21);
        EXPECT_EQ(q.m_dwTargetCRID, 22u);
        EXPECT_EQ(q.m_fFloatC, c.c);
        EXPECT_EQ(q.m_fFloatD, c.d);
        EXPECT_EQ(q.m_fFloatE, c.e);
        EXPECT_EQ(q.m_fAimX, c.aimX);
        EXPECT_EQ(q.m_nAimCellX, static_cast<int>(c.aimX));
        EXPECT_EQ(q.m_nIntB, 33);

        // Cut short anywhere: the archive's error and an untouched record.
        for (size_t cut = 0; cut < c.bytes.size(); ++cut)
        {
            SAttackPara u = FilledPara();
            const std::vector<uint8_t> part(c.bytes.vec().begin(), c.bytes.vec().begin() + cut);
            EXPECT_EQ(kvtest::Load(part,
                                   [&](CBXArchive& ar)
                                   {
                                       u.Serialize(ar);
                                       return 0;
                                   })
                          .result,
                      -2);
            EXPECT_EQ(u.m_nIntA, 11);
            EXPECT_EQ(u.m_fAimX, 3.75f);
            EXPECT_EQ(u.m_fFloatC, 5.5f);
        }
    }
}
}  // namespace
