// The battle unit's update commands: the bytes the server writes for each command, and what
// a client does with hand-made payloads, short and hostile ones included.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "base/packs/ConnectPack.h"
#include "base/packs/PackHeader.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/BattleUnitRecords.h"
#include "objects/net/SendInfoCmd.h"
#include "objects/playerdata/PlayerData.h"
#include "system/command/NetUpdateRecords.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/scene/ClientSceneMng.h"
#include "testing/allocation_counter.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
using objtest::World;

class UpdateChecker : public CChecker
{
public:
    HRESULT StartChangeRoomLoading() override { return 0; }
    HRESULT StopChangeRoomLoading() override { return 0; }
    int IsChangeRoomLoading() override { return 0; }
};

class UpdateUnit : public CBattleUnit
{
public:
    explicit UpdateUnit(int16_t type = 1100) { m_nObjType = type; }
    using CBattleUnit::m_dwSoulTargetCRID;
    using CBattleUnit::m_dwUseItemID;
    using CBattleUnit::m_dwUseTargetCRID;
    using CBattleUnit::m_eBattleUnitLogic;
    using CBattleUnit::m_fAttackRangeUsed;
    using CBattleUnit::m_fBeHitAngle;
    using CBattleUnit::m_fBeHitValue;
    using CBattleUnit::m_fDeathDelay;
    using CBattleUnit::m_fUseTargetX;
    using CBattleUnit::m_fUseTargetZ;
    using CBattleUnit::m_nBeHitKind;
    using CBattleUnit::m_nUseSkillUnitID;
    using CBattleUnit::m_pDamageDataInfo;
    void MarkPlayer() { SetPlayerObj(1); }
    int IsCanBeSelected() const override { return 1; }
    HRESULT StartIdle() override
    {
        ++idles;
        return CBattleUnit::StartIdle();
    }
    HRESULT BirthServerDamageEffect(const SDamageDataInfo* info) override
    {
        damages.push_back(*info);
        return 0;
    }
    void StartSoulLockEffect() override { ++soulLocks; }
    int idles = 0;
    int soulLocks = 0;
    std::vector<SDamageDataInfo> damages;
};

std::vector<uint8_t> Fill(CBattleUnit& unit, WORD cmd, HRESULT want = 0, WORD capacity = 64)
{
    std::vector<uint8_t> buffer(capacity, 0xCD);
    WORD size = capacity;
    EXPECT_EQ(unit.ServerFillUpdateCmd(cmd, buffer.data(), &size), want) << cmd;
    if (want != 0) return {};
    buffer.resize(size);
    return buffer;
}

int16_t Twentieths(float v)
{
    return static_cast<int16_t>(v * 20.0f + 0.5f);
}

TEST(BattleUnitUpdate, TheServerWritesEachCommandsRecordInOrder)
{
    World world(4, CODE_WORKMODE_SERVER);
    UpdateUnit unit;
    world.Place(&unit, 5.5f, 6.25f);
    UpdateUnit target;
    world.Place(&target, 9.5f, 2.5f);
    target.SetBattleUnitLogic(BUL_BEHIT);

    EXPECT_EQ(Fill(unit, 0), kvtest::Saved(kvtest::Bytes().u32(1000).f32(5.5f).f32(6.25f)).vec());
    EXPECT_EQ(Fill(unit, 5), kvtest::Saved(kvtest::Bytes().u8(0).u16(110).u16(125)).vec());
    EXPECT_EQ(Fill(unit, 12), Fill(unit, 0));
    unit.m_dwUseItemID = 4242;
    EXPECT_EQ(Fill(unit, 2), kvtest::Saved(kvtest::Bytes().u32(0).u32(4242)).vec());
    EXPECT_TRUE(Fill(unit, 6).empty());
    EXPECT_TRUE(Fill(unit, 9).empty());

    // 3: the target's place and logic when it is a battle unit; the flags in bits 0 to 2.
    unit.m_dwUseTargetCRID = target.GetCRID();
    unit.m_nUseSkillUnitID = 77;
    unit.m_fAttackRangeUsed = 1.5f;
    unit.SetDir(0.0f, 0);
    EXPECT_EQ(Fill(unit, 3), kvtest::Saved(kvtest::Bytes()
                                               .u8(0)
                                               .u8(3)  // target logic
                                               .u8(0)  // heading
                                               .u8(0)  // flags
                                               .u16(110)
                                               .u16(125)
                                               .u16(190)
                                               .u16(50)
                                               .u32(0xFFFFFFFF)  // no rules item: no skill
                                               .u32(77)
                                               .u32(target.GetCRID())
                                               .u32(4242)
                                               .u16(150))
                                 .vec());
    // Without a battle unit there: the use target's place and logic 0.
    unit.m_dwUseTargetCRID = 0xFFFFFFF0u;
    unit.m_fUseTargetX = 1.0f;
    unit.m_fUseTargetZ = 2.0f;
    const std::vector<uint8_t> ground = Fill(unit, 3);
    ASSERT_GE(ground.size(), 16u);
    EXPECT_EQ(ground[1], 0);
    EXPECT_EQ(ground[8] | ground[9] << 8, Twentieths(1.0f));
    EXPECT_EQ(ground[10] | ground[11] << 8, Twentieths(2.0f));

    unit.m_nBeHitKind = 2;
    unit.m_fBeHitAngle = 0.0f;
    unit.m_fBeHitValue = 3.0f;
    EXPECT_EQ(Fill(unit, 8), kvtest::Saved(kvtest::Bytes().u32(0).u8(2).u8(0).f32(3.0f)).vec());
    unit.m_fDeathDelay = 4.0f;
    EXPECT_EQ(Fill(unit, 10), kvtest::Saved(kvtest::Bytes().u32(1000).f32(5.5f).f32(6.25f).u32(1000).f32(4.0f)).vec());
    // 11: the map units 5 and 6 packed into bits 4-13 and 14-23.
    const uint32_t word = (5u << 4) | (6u << 14);
    EXPECT_EQ(Fill(unit, 11),
              kvtest::Saved(kvtest::Bytes().u8(word & 0xFF).u8((word >> 8) & 0xFF).u8(word >> 16)).vec());
    unit.SetSoul_TargetGlobleID(0x11223344u);
    unit.m_dwSoulTargetCRID = 0x55u;
    unit.SetSoul_LeftTime(2.5f);
    EXPECT_EQ(Fill(unit, 13), kvtest::Saved(kvtest::Bytes().u32(1001).u32(0x11223344u).f32(2.5f).u32(0x55)).vec());

    // 3 is refused in the death logic; other ids go to the moving object.
    unit.m_eBattleUnitLogic = BUL_DEATH;
    Fill(unit, 3, E_FAIL);
    EXPECT_FALSE(Fill(unit, 1).empty());
}

TEST(BattleUnitUpdate, RecordsThatDoNotFitAreNotSent)
{
    World world(4, CODE_WORKMODE_SERVER);
    UpdateUnit unit;
    world.Place(&unit, 5.5f, 6.25f);
    // A set-position record takes 14 bytes: a capacity of 14 is too small (and sends nothing).
    std::vector<uint8_t> buffer(14, 0xCD);
    WORD size = 14;
    EXPECT_EQ(unit.ServerFillUpdateCmd(0, buffer.data(), &size), E_FAIL);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(Fill(unit, 0, 0, 15).size(), 14u);

    // The damage record: 34 bytes; a smaller buffer answers 1 and is left as it was.
    ASSERT_NE(unit.m_pDamageDataInfo, nullptr);
    unit.m_pDamageDataInfo->m_nValue[0] = 0x1234;
    unit.m_pDamageDataInfo->m_nValue[2] = std::bit_cast<int32_t>(-12.5f);
    const std::vector<uint8_t> damage = Fill(unit, 4);
    kvtest::Bytes want;
    want.u8(0).u8(0).u8(0xFF).u8(0xFF).u8(0).u8(0).u32(0x1234).f32(-12.5f);
    for (int i = 0; i < 5; ++i) want.u32(0);
    EXPECT_EQ(damage, want.vec());
    buffer.assign(33, 0xCD);
    size = 33;
    EXPECT_EQ(unit.ServerFillUpdateCmd(4, buffer.data(), &size), 1);
    EXPECT_EQ(size, 33);
    EXPECT_EQ(buffer, std::vector<uint8_t>(33, 0xCD));
    EXPECT_EQ(Fill(unit, 4, 0, 34).size(), 34u);
    WORD none = 64;
    EXPECT_EQ(unit.ServerFillUpdateCmd(0, nullptr, &none), E_FAIL);
}

// A client world of 48 units a side with the unit as the local player when asked.
class ClientUpdateTest : public ::testing::Test
{
protected:
    ClientUpdateTest() : world(12, CODE_WORKMODE_CLIENT) {}
    void Apply(CBattleUnit& unit, WORD cmd, const std::vector<uint8_t>& bytes)
    {
        EXPECT_EQ(unit.ClientReceiveUpdateCmd(cmd, bytes.data(), static_cast<WORD>(bytes.size())), 0) << cmd;
    }
    static std::vector<uint8_t> SetPos(float x, float z)
    {
        return kvtest::Saved(kvtest::Bytes().u32(1000).f32(x).f32(z)).vec();
    }
    static std::vector<uint8_t> Attack(float x, float z, float tx, float tz, DWORD target, int targetLogic)
    {
        return kvtest::Saved(kvtest::Bytes()
                                 .u8(0)
                                 .u8(static_cast<uint8_t>(targetLogic))
                                 .u8(0)
                                 .u8(0)
                                 .u16(static_cast<uint16_t>(Twentieths(x)))
                                 .u16(static_cast<uint16_t>(Twentieths(z)))
                                 .u16(static_cast<uint16_t>(Twentieths(tx)))
                                 .u16(static_cast<uint16_t>(Twentieths(tz)))
                                 .u32(0xFFFFFFFF)
                                 .u32(0xFFFFFFFF)
                                 .u32(target)
                                 .u32(0xFFFFFFFF)
                                 .u16(0))
            .vec();
    }
    World world;
    UpdateChecker checker;
};

TEST_F(ClientUpdateTest, AttackPositionsAreCorrectedBeyondTheTolerance)
{
    UpdateUnit unit, target;
    world.Place(&unit, 4.5f, 4.5f);
    world.Place(&target, 4.5f, 10.5f);
    struct SCase
    {
        float unitX;                     // the attacker here
        float sentTargetX, sentTargetZ;  // the target as sent (the attacker sent at 4.5, 4.5)
        bool targetMoves, unitMoves;
    };
    const SCase cases[] = {
        {4.5f, 4.5f, 16.5f, true, false},   // same direction, 6 off: 36 > 25
        {4.5f, 4.5f, 15.0f, false, false},  // same direction, 4.5 off: 20.25 <= 25
        {5.5f, 5.0f, 10.5f, true, true},    // about 14 degrees apart: 0.25 > 0.1
    };
    for (const SCase& c : cases)
    {
        unit.SetBattleUnitLogic(BUL_IDLE);
        unit.Transmittal(c.unitX, 4.5f);
        target.Transmittal(4.5f, 10.5f);
        Apply(unit, 3, Attack(4.5f, 4.5f, c.sentTargetX, c.sentTargetZ, target.GetCRID(), 0));
        EXPECT_EQ(target.GetPos()->x == c.sentTargetX && target.GetPos()->z == c.sentTargetZ, c.targetMoves)
            << c.sentTargetZ;
        EXPECT_EQ(unit.GetPos()->x == 4.5f, c.unitMoves || c.unitX == 4.5f) << c.unitX;
        EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_USEKVITEM);
        EXPECT_FLOAT_EQ(unit.GetRectifyX(), 4.5f);  // the sent attacker place
    }
    // A target the server saw moving (logic 1) is left where it is; a dead attacker ignores all.
    target.Transmittal(4.5f, 10.5f);
    Apply(unit, 3, Attack(4.5f, 4.5f, 4.5f, 20.0f, target.GetCRID(), BUL_MOVE));
    EXPECT_FLOAT_EQ(target.GetPos()->z, 10.5f);
    unit.m_eBattleUnitLogic = BUL_DEATH;
    Apply(unit, 3, Attack(4.5f, 4.5f, 4.5f, 20.0f, target.GetCRID(), 0));
    EXPECT_FLOAT_EQ(target.GetPos()->z, 10.5f);
}

TEST_F(ClientUpdateTest, TheLocalPlayersIdlePositionFollowsItsDistance)
{
    UpdateUnit unit;
    unit.MarkPlayer();
    world.Place(&unit, 4.5f, 4.5f);
    checker.SetCurrentPlayerCRID(unit.GetCRID());
    while (BYTE* raw = g_SysMsgQueue.GetPointer()) DestroyHPack(reinterpret_cast<char*>(raw), 1);

    // 20 units off: a move command (112) to its own place, and idle while standing.
    const auto idleAt = [](float x, float z)
    {
        return kvtest::Saved(kvtest::Bytes()
                                 .u8(0)
                                 .u16(static_cast<uint16_t>(Twentieths(x)))
                                 .u16(static_cast<uint16_t>(Twentieths(z))))
            .vec();
    };
    Apply(unit, 5, idleAt(24.5f, 4.5f));
    EXPECT_FLOAT_EQ(unit.GetPos()->x, 4.5f);
    EXPECT_EQ(unit.idles, 1);
    ASSERT_EQ(g_SysMsgQueue.GetLength(), 1u);
    char* pack = reinterpret_cast<char*>(g_SysMsgQueue.GetPointer());
    std::vector<uint8_t> body(pack + HPACK_HEADER_SIZE, pack + HPACK_HEADER_SIZE + 20);
    EXPECT_EQ(body, kvtest::Bytes().u32(112).u32(unit.GetCRID()).f32(4.5f).f32(4.5f).u32(2).vec());
    DestroyHPack(pack, 1);

    // 40 units off: it jumps there and idles.
    Apply(unit, 5, idleAt(44.5f, 4.5f));
    EXPECT_FLOAT_EQ(unit.GetPos()->x, 44.5f);
    EXPECT_EQ(unit.idles, 2);
    EXPECT_EQ(g_SysMsgQueue.GetLength(), 0u);

    // A unit of someone else walks there.
    UpdateUnit other;
    world.Place(&other, 10.5f, 10.5f);
    Apply(other, 5, idleAt(14.5f, 10.5f));
    EXPECT_TRUE(other.IsMoving());
    EXPECT_FLOAT_EQ(other.GetDestX(), 14.5f);
}

TEST_F(ClientUpdateTest, MovesWhileAttackingChangeCourseOnlyBeyondAManhattanThreshold)
{
    UpdateUnit unit;
    world.Place(&unit, 4.5f, 4.5f);
    const auto move = [](float dx, float dz, int logic)
    {
        return kvtest::Saved(kvtest::Bytes()
                                 .u32(0)
                                 .u16(90)
                                 .u16(90)
                                 .u16(static_cast<uint16_t>(Twentieths(dx)))
                                 .u16(static_cast<uint16_t>(Twentieths(dz)))
                                 .u8(static_cast<uint8_t>(0x80 | logic))
                                 .u32(0xFFFFFFFF)
                                 .u32(0xFFFFFFFF)
                                 .u16(0))
            .vec();
    };
    Apply(unit, 7, move(20.5f, 4.5f, BUL_USEKVITEM));
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_USEKVITEM);
    ASSERT_TRUE(unit.IsMoving());
    EXPECT_FLOAT_EQ(unit.GetDestX(), 20.5f);
    EXPECT_FLOAT_EQ(unit.GetRectifyX(), -1.0f);
    Apply(unit, 7, move(20.6f, 4.6f, BUL_USEKVITEM));  // 0.2 apart: nothing changes
    EXPECT_FLOAT_EQ(unit.GetDestX(), 20.5f);
    Apply(unit, 7, move(20.5f, 4.8f, BUL_USEKVITEM));  // 0.3 apart: a new course
    EXPECT_FLOAT_EQ(unit.GetDestZ(), 4.8f);
    Apply(unit, 7, move(8.5f, 8.5f, BUL_MOVE));
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_MOVE);
    EXPECT_FLOAT_EQ(unit.GetDestX(), 8.5f);
}

TEST_F(ClientUpdateTest, RectifiedPositionsFollowTheSelectedUnit)
{
    UpdateUnit unit;
    world.Place(&unit, 4.5f, 4.5f);
    const std::vector<uint8_t> mapUnit =
        kvtest::Saved(
            kvtest::Bytes().u8((7u << 4) & 0xFF).u8(((7u << 4) >> 8) | ((9u << 14) >> 8 & 0xFF)).u8(9u << 14 >> 16))
            .vec();
    Apply(unit, 11, mapUnit);
    EXPECT_FLOAT_EQ(unit.GetRectifyX(), 7.5f);
    EXPECT_FLOAT_EQ(unit.GetRectifyZ(), 9.5f);
    Apply(unit, 12, SetPos(3.0f, 2.0f));  // not selected: cleared
    EXPECT_FLOAT_EQ(unit.GetRectifyX(), -1.0f);

    // A unit aiming at the local player is rectified by 12 only.
    UpdateUnit player;
    world.Place(&player, 8.5f, 8.5f);
    checker.SetCurrentPlayerCRID(player.GetCRID());
    unit.m_dwUseTargetCRID = player.GetCRID();
    Apply(unit, 11, mapUnit);
    EXPECT_FLOAT_EQ(unit.GetRectifyX(), -1.0f);
    Apply(unit, 12, SetPos(1.0f, 2.0f));
    EXPECT_FLOAT_EQ(unit.GetRectifyX(), 1.0f);
    unit.m_dwUseTargetCRID = 0xFFFFFFFFu;

    checker.SetBeSelectUnitCRID(unit.GetCRID());
    Apply(unit, 11, mapUnit);
    EXPECT_FLOAT_EQ(unit.GetRectifyX(), -1.0f);
    Apply(unit, 12, SetPos(3.0f, 2.0f));
    EXPECT_FLOAT_EQ(unit.GetRectifyX(), 3.0f);
    EXPECT_FLOAT_EQ(unit.GetRectifyZ(), 2.0f);
}

TEST_F(ClientUpdateTest, DeathSoulDamageAndActions)
{
    UpdateUnit unit;
    unit.MarkPlayer();
    world.Place(&unit, 4.5f, 4.5f);
    checker.SetCurrentPlayerCRID(unit.GetCRID());
    CPlayerData data;

    Apply(unit, 2, kvtest::Saved(kvtest::Bytes().u32(0).u32(31)).vec());
    EXPECT_EQ(unit.m_dwUseItemID, 31);
    EXPECT_EQ(data.GetLastSkillStateKVID(), 31);
    EXPECT_EQ(data.GetLastSkillState(), 1);

    // The local player dies where it stands.
    Apply(unit, 10, kvtest::Saved(kvtest::Bytes().u32(1000).f32(30.5f).f32(4.5f).u32(1000).f32(2.0f)).vec());
    EXPECT_FLOAT_EQ(unit.GetPos()->x, 4.5f);
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_DEATH);

    Apply(unit, 13, kvtest::Saved(kvtest::Bytes().u32(1001).u32(8).f32(1.5f).u32(9)).vec());
    EXPECT_EQ(unit.GetSoul_TargetGlobleID(), 8u);
    EXPECT_EQ(unit.GetSoul_TargetCRID(), 9u);
    EXPECT_FLOAT_EQ(unit.GetSoul_LockTime(), 1.5f);
    EXPECT_EQ(unit.soulLocks, 1);

    kvtest::Bytes damage;
    damage.u8(0).u8(1).u8(2).u8(3).u8(4).u8(5).u32(66).f32(-3.0f);
    for (int i = 0; i < 5; ++i) damage.f32(1.0f);
    Apply(unit, 4, damage.vec());
    ASSERT_EQ(unit.damages.size(), 1u);
    EXPECT_EQ(unit.damages[0].m_nValue[0], 66);
    EXPECT_EQ(unit.damages[0].m_nValue[1], 2);
    // One byte short: nothing arrives.
    std::vector<uint8_t> shortDamage = damage.vec();
    shortDamage.pop_back();
    Apply(unit, 4, shortDamage);
    EXPECT_EQ(unit.damages.size(), 1u);

    // Actions: below 211 only -1 matters; from 211 on only animations the object has play.
    unit.SetCurrentDoActionIndex(5);
    const auto action = [](int32_t index)
    {
        kvtest::Bytes b;
        b.u32(1000).i32(index).u32(0xFFFFFFFF).u32(1);
        for (int i = 0; i < 6; ++i) b.f32(0.0f);
        return kvtest::Saved(b).vec();
    };
    Apply(unit, 15, action(100));
    EXPECT_EQ(unit.GetCurrentDoActionIndex(), 5);
    Apply(unit, 15, action(-1));
    EXPECT_EQ(unit.GetCurrentDoActionIndex(), -1);
    Apply(unit, 15, action(215));
    Apply(unit, 15, action(0x7FFFFFFF));
    EXPECT_EQ(unit.GetCurrentDoActionIndex(), -1);
}

TEST(BattleUnitUpdate, FarJumpsTellTheSceneManagerFirst)
{
    // The scene manager first: the world's map keeps its own bound-tree pools after it.
    CClientSceneMng scenes;
    World world(12, CODE_WORKMODE_CLIENT);
    UpdateUnit unit;
    world.Place(&unit, 4.5f, 4.5f);
    struct SCase
    {
        float x;
        DWORD loadingTime;  // 1000 unless the scene manager was told
    };
    // 16 away is not far (256), 17 is (289).
    for (const SCase& c : {SCase{20.5f, 1000}, SCase{37.5f, 0}})
    {
        scenes.EnableMaxLoadingResutlTime(1);
        const std::vector<uint8_t> setPos = kvtest::Saved(kvtest::Bytes().u32(1000).f32(c.x).f32(4.5f)).vec();
        EXPECT_EQ(unit.ClientReceiveUpdateCmd(0, setPos.data(), static_cast<WORD>(setPos.size())), 0);
        EXPECT_FLOAT_EQ(unit.GetPos()->x, c.x);
        EXPECT_EQ(scenes.GetMaxLoadingResultTime(), c.loadingTime) << c.x;
    }
}

TEST_F(ClientUpdateTest, APositionFarOffIsWalkedToOrJumpedTo)
{
    UpdateUnit unit, player;
    world.Place(&unit, 4.5f, 4.5f);
    world.Place(&player, 30.5f, 30.5f);
    checker.SetCurrentPlayerCRID(player.GetCRID());
    // Within the threshold (256 squared) nothing happens; beyond it a standing unit walks.
    unit.PositionRectify(20.5f, 4.5f);
    EXPECT_FALSE(unit.IsMoving());
    unit.PositionRectify(21.5f, 4.5f);
    EXPECT_TRUE(unit.IsMoving());
    EXPECT_FLOAT_EQ(unit.GetPos()->x, 4.5f);
    // The local player jumps.
    player.PositionRectify(30.5f, 10.5f);
    EXPECT_FLOAT_EQ(player.GetPos()->z, 10.5f);
    // A moving unit jumps and walks on to its destination.
    const float destX = unit.GetDestX();
    unit.PositionRectify(4.5f, 40.5f);
    EXPECT_FLOAT_EQ(unit.GetPos()->z, 40.5f);
    EXPECT_TRUE(unit.IsMoving());
    EXPECT_FLOAT_EQ(unit.GetDestX(), destX);
}

TEST_F(ClientUpdateTest, PayloadsThatDoNotLoadChangeNothing)
{
    UpdateUnit unit;
    world.Place(&unit, 4.5f, 4.5f);
    unit.SetCurrentDoActionIndex(3);
    const std::vector<uint8_t> good[] = {
        SetPos(20.5f, 20.5f),
        kvtest::Saved(kvtest::Bytes().u32(0).u32(31)).vec(),
        Attack(4.5f, 4.5f, 8.5f, 8.5f, 0xFFFFFFFF, 0),
        kvtest::Saved(kvtest::Bytes().u8(0).u16(400).u16(400)).vec(),
        kvtest::Saved(kvtest::Bytes().u32(1000).f32(20.5f).f32(20.5f).u32(1000).f32(2.0f)).vec(),
        kvtest::Saved(kvtest::Bytes().u32(1001).u32(8).f32(1.5f).u32(9)).vec(),
    };
    const WORD cmds[] = {0, 2, 3, 5, 10, 13};
    for (size_t i = 0; i < std::size(cmds); ++i)
    {
        // Every cut of the record, and nothing at all.
        for (size_t n = 0; n + 2 < good[i].size(); ++n)
        {
            std::vector<uint8_t> cut(good[i].begin(), good[i].begin() + static_cast<long>(n));
            unit.ClientReceiveUpdateCmd(cmds[i], cut.empty() ? nullptr : cut.data(), static_cast<WORD>(n));
        }
    }
    EXPECT_FLOAT_EQ(unit.GetPos()->x, 4.5f);
    EXPECT_EQ(unit.m_dwUseItemID, -1);
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_IDLE);
    EXPECT_EQ(unit.soulLocks, 0);
    // A set-position that is not a number moves nothing either.
    Apply(unit, 0, SetPos(std::numeric_limits<float>::quiet_NaN(), 4.0f));
    EXPECT_FLOAT_EQ(unit.GetPos()->x, 4.5f);
    // Garbage of every length for every command: no crash, no read past the bytes.
    std::vector<uint8_t> junk;
    for (int n = 0; n < 48; ++n)
    {
        junk.push_back(static_cast<uint8_t>(n * 37 + 11));
        for (WORD cmd = 0; cmd < 20; ++cmd)
        {
            std::vector<uint8_t> exact(junk);
            unit.ClientReceiveUpdateCmd(cmd, exact.data(), static_cast<WORD>(exact.size()));
        }
    }
}
TEST_F(ClientUpdateTest, AWarmedUpUnitTakesCommandsAndPropertiesWithoutAllocating)
{
    UpdateUnit unit, target;
    world.Place(&unit, 4.5f, 4.5f);
    world.Place(&target, 8.5f, 4.5f);
    const auto at = [](float v) { return static_cast<uint16_t>(Twentieths(v)); };
    const std::vector<uint8_t> cmds[] = {
        Attack(4.5f, 4.5f, 8.5f, 4.5f, target.GetCRID(), 0),
        kvtest::Saved(kvtest::Bytes().u8(0).u16(at(5.0f)).u16(at(5.0f))).vec(),
        kvtest::Saved(kvtest::Bytes()
                          .u32(0)
                          .u16(at(4.5f))
                          .u16(at(4.5f))
                          .u16(at(12.5f))
                          .u16(at(6.5f))
                          .u8(0x80 | BUL_MOVE)
                          .u32(0xFFFFFFFF)
                          .u32(0xFFFFFFFF)
                          .u16(0))
            .vec(),
        kvtest::Saved(kvtest::Bytes().u8(0x40).u8(0x80).u8(0x02)).vec(),
    };
    const WORD ids[] = {3, 5, 7, 11};
    std::vector<std::vector<uint8_t>> props;
    for (uint16_t id : {44, 46, 115, 118, 135, 137, 164})
    {
        std::vector<uint8_t> prop(2 + GetPropValueSize(id), 0);
        std::memcpy(prop.data(), &id, 2);
        const float value = 2.5f;
        if (prop.size() >= 6) std::memcpy(prop.data() + 2, &value, 4);
        props.push_back(std::move(prop));
    }
    const auto frame = [&]
    {
        for (size_t c = 0; c < std::size(ids); ++c)
            unit.ClientReceiveUpdateCmd(ids[c], cmds[c].data(), static_cast<WORD>(cmds[c].size()));
        for (const auto& prop : props)
            unit.ReceivePropValue(reinterpret_cast<const SNetUpdatePropHeader*>(prop.data()));
        world.Step(50);
        unit.ClientLogic();
    };
    for (int i = 0; i < 3; ++i) frame();
    const uint64_t before = kvtest::AllocationCount();
    frame();
    EXPECT_EQ(kvtest::AllocationCount() - before, 0u);
}
}  // namespace
