#include "system/command/GameCommand.h"

#include <gtest/gtest.h>

#include "system/command/CommandCache.h"
#include "testing/base/record_bytes.h"

namespace
{
template <class R>
std::vector<uint8_t> StoredBytes(R& record)
{
    return kvtest::Store(
        [&](CBXArchive& ar)
        {
            record.Serialize(ar);
            return 0;
        });
}

SGameCommand MoveCmd(float x, float y, float facing)
{
    SGameCommand c;
    c.m_dwCmdID = 112;
    c.SetParamFloat(0, x);
    c.SetParamFloat(1, y);
    c.SetParamFloat(2, facing);
    return c;
}

TEST(GameCommand, EqualityComparesWhatTheCommandIdUses)
{
    EXPECT_TRUE(MoveCmd(1.0f, 2.0f, 0.0f) == MoveCmd(1.4f, 1.6f, 0.1f));
    EXPECT_FALSE(MoveCmd(1.0f, 2.0f, 0.0f) == MoveCmd(1.6f, 2.0f, 0.0f));
    EXPECT_FALSE(MoveCmd(0.0f, 0.0f, 0.0f) == MoveCmd(0.0f, 0.0f, 0.7853982f));
    EXPECT_TRUE(MoveCmd(0.0f, 0.0f, 3.1f) == MoveCmd(0.0f, 0.0f, -3.1f));  // close across the seam

    struct Case
    {
        uint32_t id;
        uint32_t changedParam;
        bool equal;
    };
    for (const Case& c : {Case{19, 1, true}, Case{19, 0, false}, Case{23, 5, true}, Case{103, 0, false},
                          Case{202, 15, true}, Case{212, 5, true}, Case{212, 4, false}, Case{291, 2, true},
                          Case{22, 4, true}, Case{7, 15, false}, Case{7, 0, false}})
    {
        SGameCommand a;
        a.m_dwCmdID = c.id;
        SGameCommand b = a;
        b.m_dwParam[c.changedParam] = 0x12345678u;
        b.m_dwRefID = 9;  // never compared
        EXPECT_EQ(a == b, c.equal ? 1 : 0) << c.id << " param " << c.changedParam;
    }
    SGameCommand a;
    a.m_dwCmdID = 22;
    SGameCommand b = a;
    b.SetParamFloat(3, 0.5f);
    EXPECT_TRUE(a == b);
    b.SetParamFloat(3, 0.6f);
    EXPECT_FALSE(a == b);
    b.m_dwCmdID = 23;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.IsDoing(b, 0) == 0 && a.IsDoing(a, 1) == 1);
}

TEST(GameCommand, StoredLayouts)
{
    SGameCommand cmd;
    cmd.m_byLocalFlag = 7;  // never stored
    const kvtest::Bytes cmdBytes = kvtest::Bytes().u32(2).u32(0).fill(0, 64).u32(0xFFFFFFFFu).u8(0).i32(0);
    EXPECT_EQ(kvtest::Hex(StoredBytes(cmd)), kvtest::Hex(cmdBytes));
    EXPECT_EQ(cmdBytes.size(), 81u);

    SDefaultCommand def;
    const auto defBytes = StoredBytes(def);
    ASSERT_EQ(defBytes.size(), 97u);
    EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(defBytes.begin() + 81, defBytes.end())),
              kvtest::Hex(kvtest::Bytes().u32(2).i32(0).u32(0xFFFFFFFFu).i32(0)));

    SCommandCache cache;
    EXPECT_EQ(StoredBytes(cache).size(), 93u);

    SCmdStack stack(32);
    const auto stackBytes = StoredBytes(stack);
    ASSERT_EQ(stackBytes.size(), 105u);
    EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(stackBytes.begin() + 93, stackBytes.end())),
              kvtest::Hex(kvtest::Bytes().u32(0).u32(32).u32(0)));
}

TEST(GameCommand, ReadsVersionOneWithoutTheDeferredByte)
{
    const kvtest::Bytes v1 = kvtest::Bytes().u32(1).u32(112).u32(5).fill(0, 60).u32(44).i32(-3);
    SGameCommand cmd;
    const auto r = kvtest::Load(v1.vec(),
                                [&](CBXArchive& ar)
                                {
                                    cmd.Serialize(ar);
                                    return 0;
                                });
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.consumed, 80);
    EXPECT_EQ(cmd.m_dwCmdID, 112u);
    EXPECT_EQ(cmd.m_dwParam[0], 5u);
    EXPECT_EQ(cmd.m_dwRefID, 44u);
    EXPECT_EQ(cmd.m_bDeferred, 0);
    EXPECT_EQ(cmd.m_hrResult, -3);
}

TEST(GameCommand, StackRoundTripsAndRefusesAnOversizedCount)
{
    SCmdStack stack(5);
    SGameCommand a, b, c;
    a.m_dwCmdID = 1;
    b.m_dwCmdID = 2;
    c.m_dwCmdID = 3;
    stack.SetCommand(&a);
    stack.Push(&b, 0);
    stack.Push(&c, 0);
    stack.FailCommand(0);
    stack.m_byLocalFlag = 9;
    const auto bytes = StoredBytes(stack);

    SCmdStack loaded(1);
    EXPECT_EQ(kvtest::Load(bytes,
                           [&](CBXArchive& ar)
                           {
                               loaded.Serialize(ar);
                               return 0;
                           })
                  .result,
              0);
    EXPECT_EQ(loaded.GeMaxNumCmdsInStack(), 5u);
    EXPECT_EQ(loaded.m_dwCmdID, 3u);
    EXPECT_EQ(loaded.IsFinished(), 1);
    EXPECT_EQ(loaded.GetFailedCounter(), 1u);
    EXPECT_EQ(loaded.m_byLocalFlag, 0);
    ASSERT_EQ(loaded.GetNumCommandsInStack(), 2u);
    EXPECT_EQ(loaded.GetStacked(0)->m_dwCmdID, 1u);
    EXPECT_EQ(loaded.GetStacked(1)->m_dwCmdID, 2u);

    // A count far beyond the bytes left is refused before anything is allocated.
    std::vector<uint8_t> hostile(bytes.begin(), bytes.begin() + 101);
    const kvtest::Bytes huge = kvtest::Bytes().u32(0x40000000u);
    hostile.insert(hostile.end(), huge.vec().begin(), huge.vec().end());
    SCmdStack victim(1);
    EXPECT_EQ(kvtest::Load(hostile,
                           [&](CBXArchive& ar)
                           {
                               victim.Serialize(ar);
                               return 0;
                           })
                  .result,
              -2);
    EXPECT_EQ(victim.GetNumCommandsInStack(), 0u);
}
}  // namespace
