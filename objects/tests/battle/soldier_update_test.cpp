// The soldier's update commands: the recorded equipment change and the command it sends, the
// bytes the server writes for 14 to 18, and what a client does with hand-made payloads.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "base/time/GameClock.h"
#include "objects/battle/Soldier.h"
#include "objects/net/SendInfoCmd.h"
#include "rules/data/formula/FormulaParameter.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
using objtest::World;

class SyncSoldier : public CSoldier
{
public:
    using CSoldier::m_bApplyPlayerDoAction;
    using CSoldier::m_dwDoActionTargetCRID;
    using CSoldier::m_eBattleUnitLogic;
    using CSoldier::m_nCurrentDoActionIndex;
    using CSoldier::SetPlayerObj;
    HRESULT SendUpdateCmdToClient(WORD cmdID, int) override
    {
        sent.push_back(cmdID);
        return 0;
    }
    void UpdateUseWeaponState() override { ++weaponUpdates; }
    HRESULT StartDoAction(int action, DWORD target, int apply) override
    {
        started.push_back({action, target, apply});
        return 0;
    }
    struct SStart
    {
        int action;
        DWORD target;
        int apply;
        bool operator==(const SStart&) const = default;
    };
    std::vector<WORD> sent;
    std::vector<SStart> started;
    int weaponUpdates = 0;
};

std::vector<uint8_t> FillCmd(CSoldier& soldier, WORD cmd, WORD capacity = 64)
{
    std::vector<uint8_t> buffer(capacity, 0xCD);
    WORD size = capacity;
    EXPECT_EQ(soldier.ServerFillUpdateCmd(cmd, buffer.data(), &size), 0) << cmd;
    buffer.resize(size);
    return buffer;
}

void ApplyCmd(CSoldier& soldier, WORD cmd, const std::vector<uint8_t>& bytes)
{
    EXPECT_EQ(soldier.ClientReceiveUpdateCmd(cmd, bytes.data(), static_cast<WORD>(bytes.size())), 0) << cmd;
}

TEST(SoldierUpdate, EquipmentChangesSendTheirPanelsCommand)
{
    World world(4, CODE_WORKMODE_SERVER);
    struct SCase
    {
        int panel;
        int pos;
        int sent;  // -1: none
    };
    const SCase cases[] = {
        {3, 0, 14},   {3, 1, -1},   {3, 2, 14},   {3, 5, 14},  {3, 6, -1},  {3, 13, 14}, {3, 14, -1},
        {13, 0, 17},  {13, 2, -1},  {13, 3, 17},  {13, 8, 17}, {13, 9, -1}, {37, 0, 19}, {37, 1, -1},
        {37, 22, 19}, {37, 24, -1}, {37, -2, -1}, {4, 0, -1},  {0, 0, -1},
    };
    for (const SCase& c : cases)
    {
        SyncSoldier soldier;
        world.Place(&soldier, 5.0f, 5.0f);
        soldier.ChangeEquipmentID(c.panel, c.pos, 123, 0);
        if (c.sent < 0)
            EXPECT_TRUE(soldier.sent.empty()) << c.panel << "/" << c.pos;
        else
            EXPECT_EQ(soldier.sent, std::vector<WORD>{static_cast<WORD>(c.sent)}) << c.panel << "/" << c.pos;
        const bool known = c.panel == 3 || c.panel == 13 || c.panel == 37;
        EXPECT_EQ(soldier.GetLastChangedEquipPos(), known ? c.pos : -1) << c.panel << "/" << c.pos;
        // Without a rules object the item has no shape.
        EXPECT_EQ(soldier.GetNewEquipShapeID(), 0xFFFFFFFFu);
        EXPECT_EQ(soldier.weaponUpdates, c.panel == 3 && (c.pos == 4 || c.pos == 5) ? 1 : 0);
    }
}

TEST(SoldierUpdate, EquipmentChangesOnAClientDoNothing)
{
    World world(4, CODE_WORKMODE_CLIENT);
    SyncSoldier soldier;
    world.Place(&soldier, 5.0f, 5.0f);
    soldier.ChangeEquipmentID(3, 0, 123, 0);
    EXPECT_TRUE(soldier.sent.empty());
    EXPECT_EQ(soldier.GetLastChangedEquipPos(), -1);
}

TEST(SoldierUpdate, TheServerWritesEachCommandsRecord)
{
    World world(4, CODE_WORKMODE_SERVER);
    SyncSoldier soldier;
    world.Place(&soldier, 5.5f, 6.25f);
    soldier.SetUseWeaponState(3);

    // 14: the weapon state only for slots 4 and 5.
    soldier.ChangeEquipmentID(3, 5, -1, 0);
    EXPECT_EQ(FillCmd(soldier, 14), kvtest::Saved(kvtest::Bytes().u32(1000).u32(5).u32(0xFFFFFFFF).u32(3)).vec());
    soldier.ChangeEquipmentID(3, 2, -1, 0);
    EXPECT_EQ(FillCmd(soldier, 14), kvtest::Saved(kvtest::Bytes().u32(1000).u32(2).u32(0xFFFFFFFF).u32(0)).vec());
    soldier.ChangeEquipmentID(13, 4, -1, 0);
    EXPECT_EQ(FillCmd(soldier, 17), kvtest::Saved(kvtest::Bytes().u32(1000).u32(4).u32(0xFFFFFFFF)).vec());
    EXPECT_EQ(FillCmd(soldier, 16), kvtest::Saved(kvtest::Bytes().u32(1000).u32(0xFFFFFFFF).u32(0)).vec());
    soldier.SetControledFootball(77);
    EXPECT_EQ(FillCmd(soldier, 18), kvtest::Saved(kvtest::Bytes().u32(1000).u32(77)).vec());

    // 15: a plain action carries no places.
    soldier.m_nCurrentDoActionIndex = 200;
    soldier.m_dwDoActionTargetCRID = 9;
    soldier.m_bApplyPlayerDoAction = 1;
    kvtest::Bytes plain;
    plain.u32(1000).u32(200).u32(9).u32(1);
    for (int i = 0; i < 6; ++i) plain.f32(0.0f);
    EXPECT_EQ(FillCmd(soldier, 15), kvtest::Saved(plain).vec());

    // A paired action with a partner that is gone: one unit east, facing back.
    soldier.m_nCurrentDoActionIndex = 204;
    soldier.m_dwDoActionTargetCRID = 0xFFFFFFF0u;
    soldier.SetDir(4.0f, 0);
    const float back = 4.0f + std::numbers::pi_v<float> - 2.0f * std::numbers::pi_v<float>;
    const std::vector<uint8_t> paired = FillCmd(soldier, 15);
    CDoActionInfo info;
    ASSERT_GE(info.LoadFromBuffer(paired.data(), static_cast<unsigned>(paired.size())), 0);
    EXPECT_FLOAT_EQ(info.m_fOwnX, 5.5f);
    EXPECT_FLOAT_EQ(info.m_fOwnZ, 6.25f);
    EXPECT_FLOAT_EQ(info.m_fOwnDir, soldier.GetDir());
    EXPECT_FLOAT_EQ(info.m_fTargetX, 6.5f);
    EXPECT_FLOAT_EQ(info.m_fTargetZ, 6.25f);
    EXPECT_NEAR(info.m_fTargetDir, back + (soldier.GetDir() - 4.0f), 1e-5f);

    // A partner that exists gives its own place and heading.
    SyncSoldier partner;
    world.Place(&partner, 8.0f, 9.0f);
    partner.SetDir(1.25f, 0);
    soldier.m_dwDoActionTargetCRID = partner.GetCRID();
    const std::vector<uint8_t> met = FillCmd(soldier, 15);
    ASSERT_GE(info.LoadFromBuffer(met.data(), static_cast<unsigned>(met.size())), 0);
    EXPECT_FLOAT_EQ(info.m_fTargetX, 8.0f);
    EXPECT_FLOAT_EQ(info.m_fTargetZ, 9.0f);
    EXPECT_FLOAT_EQ(info.m_fTargetDir, partner.GetDir());
}

TEST(SoldierUpdate, RecordsThatDoNotFitAreNotSent)
{
    World world(4, CODE_WORKMODE_SERVER);
    SyncSoldier soldier;
    world.Place(&soldier, 5.0f, 5.0f);
    for (WORD cmd = 14; cmd <= 18; ++cmd)
    {
        std::vector<uint8_t> buffer(8, 0xCD);
        WORD size = 8;
        EXPECT_EQ(soldier.ServerFillUpdateCmd(cmd, buffer.data(), &size), E_FAIL) << cmd;
        EXPECT_EQ(size, 0) << cmd;
        WORD none = 64;
        EXPECT_EQ(soldier.ServerFillUpdateCmd(cmd, nullptr, &none), E_FAIL) << cmd;
    }
}

TEST(SoldierUpdate, TheClientAppliesShapesRidingAndTheBall)
{
    World world(4, CODE_WORKMODE_CLIENT);
    SyncSoldier soldier;
    world.Place(&soldier, 5.0f, 5.0f);

    ApplyCmd(soldier, 14, kvtest::Saved(kvtest::Bytes().u32(1000).u32(5).u32(321).u32(4)).vec());
    EXPECT_EQ(soldier.GetEquipmentShapeID(5), 321u);
    EXPECT_EQ(soldier.GetUseWeaponState(), 4);
    ApplyCmd(soldier, 14, kvtest::Saved(kvtest::Bytes().u32(1000).u32(2).u32(654).u32(7)).vec());
    EXPECT_EQ(soldier.GetEquipmentShapeID(2), 654u);
    EXPECT_EQ(soldier.GetUseWeaponState(), 4);
    // A hostile slot number changes nothing.
    ApplyCmd(soldier, 14, kvtest::Saved(kvtest::Bytes().u32(1000).u32(0x7FFFFFFF).u32(1).u32(0)).vec());
    ApplyCmd(soldier, 17, kvtest::Saved(kvtest::Bytes().u32(1000).u32(0xFFFFFF00).u32(1)).vec());
    ApplyCmd(soldier, 17, kvtest::Saved(kvtest::Bytes().u32(1000).u32(3).u32(88)).vec());
    EXPECT_EQ(soldier.GetRideEquipShapeID(3), 88u);
    ApplyCmd(soldier, 16, kvtest::Saved(kvtest::Bytes().u32(1000).u32(42).u32(1)).vec());
    EXPECT_EQ(soldier.GetRideExcelID(), 42u);
    EXPECT_EQ(soldier.GetRideState(), 1);
    ApplyCmd(soldier, 18, kvtest::Saved(kvtest::Bytes().u32(1000).u32(0xFFFFFFFF)).vec());
    EXPECT_EQ(soldier.GetControledFootball(), 0xFFFFFFFFu);
    ApplyCmd(soldier, 18, kvtest::Saved(kvtest::Bytes().u32(1000).u32(99)).vec());
    EXPECT_EQ(soldier.GetControledFootball(), 99u);

    // Short, empty and absent payloads leave everything as it was.
    const std::vector<uint8_t> records[] = {
        kvtest::Saved(kvtest::Bytes().u32(1000).u32(5).u32(1).u32(9)).vec(),
        kvtest::Saved(kvtest::Bytes().u32(1000).u32(7).u32(0)).vec(),
        kvtest::Saved(kvtest::Bytes().u32(1000).u32(3).u32(1)).vec(),
        kvtest::Saved(kvtest::Bytes().u32(1000).u32(5)).vec(),
    };
    const WORD cmds[] = {14, 16, 17, 18};
    for (int r = 0; r < 4; ++r)
    {
        for (size_t n = 0; n < records[r].size(); ++n)
        {
            const std::vector<uint8_t> part(records[r].begin(), records[r].begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_EQ(
                soldier.ClientReceiveUpdateCmd(cmds[r], part.empty() ? nullptr : part.data(), static_cast<WORD>(n)), 0);
        }
    }
    EXPECT_EQ(soldier.GetEquipmentShapeID(5), 321u);
    EXPECT_EQ(soldier.GetRideExcelID(), 42u);
    EXPECT_EQ(soldier.GetControledFootball(), 99u);
    EXPECT_EQ(soldier.GetRideEquipShapeID(3), 88u);
}

kvtest::Bytes ActionBytes(uint32_t action, uint32_t target, float ox, float oz, float od, float tx, float tz, float td)
{
    kvtest::Bytes b;
    b.u32(1000).u32(action).u32(target).u32(1).f32(ox).f32(oz).f32(od).f32(tx).f32(tz).f32(td);
    return kvtest::Saved(b);
}

TEST(SoldierUpdate, TheClientsActions)
{
    World world(4, CODE_WORKMODE_CLIENT);
    SyncSoldier soldier;
    world.Place(&soldier, 5.0f, 5.0f);

    // 190 to 209 other than the paired ones only set the index.
    ApplyCmd(soldier, 15, ActionBytes(200, 7, 0, 0, 0, 0, 0, 0).vec());
    EXPECT_EQ(soldier.GetCurrentDoActionIndex(), 200);
    EXPECT_TRUE(soldier.started.empty());
    // Mining starts the action.
    ApplyCmd(soldier, 15, ActionBytes(210, 7, 0, 0, 0, 0, 0, 0).vec());
    EXPECT_EQ(soldier.started, (std::vector<SyncSoldier::SStart>{{210, 7, 1}}));
    // Other actions are the battle unit's: -1 clears the index.
    ApplyCmd(soldier, 15, ActionBytes(0xFFFFFFFF, 7, 0, 0, 0, 0, 0, 0).vec());
    EXPECT_EQ(soldier.GetCurrentDoActionIndex(), -1);

    // A paired action whose partner is missing: only the soldier starts, in place.
    soldier.started.clear();
    ApplyCmd(soldier, 15, ActionBytes(204, 0xFFFFFFF0u, 9, 9, 1, 10, 9, 2).vec());
    EXPECT_EQ(soldier.started, (std::vector<SyncSoldier::SStart>{{204, 0xFFFFFFF0u, 1}}));
    EXPECT_FLOAT_EQ(soldier.GetPos()->x, 5.0f);

    // With a partner that is a player: both placed, turned and started.
    SyncSoldier partner;
    world.Place(&partner, 20.0f, 20.0f);
    partner.SetPlayerObj(1);
    soldier.started.clear();
    ApplyCmd(soldier, 15, ActionBytes(205, partner.GetCRID(), 9.0f, 8.0f, 1.0f, 9.7f, 8.0f, 2.0f).vec());
    EXPECT_EQ(soldier.started, (std::vector<SyncSoldier::SStart>{{205, partner.GetCRID(), 1}}));
    EXPECT_EQ(partner.started, (std::vector<SyncSoldier::SStart>{{205, soldier.GetCRID(), 1}}));
    EXPECT_FLOAT_EQ(soldier.GetPos()->x, 9.0f);
    EXPECT_FLOAT_EQ(soldier.GetPos()->z, 8.0f);
    EXPECT_FLOAT_EQ(partner.GetPos()->x, 9.7f);
    EXPECT_FLOAT_EQ(partner.GetPos()->z, 8.0f);
    EXPECT_FLOAT_EQ(soldier.GetDir(), 1.0f);
    EXPECT_FLOAT_EQ(partner.GetDir(), 2.0f);
    EXPECT_EQ(soldier.IsDynamicStateChanged(), 0);
    EXPECT_EQ(partner.IsDynamicStateChanged(), 0);
}
}  // namespace

namespace
{
class CentreSoldier : public CSoldier
{
public:
    using CSoldier::m_nDynamicState;
};

TEST(SoldierUpdate, TheMovingCentreFollowsThePointAhead)
{
    World world(4, CODE_WORKMODE_SERVER);
    const SFormulaParameter saved = gFormulaParaSet;
    CentreSoldier soldier;
    world.Place(&soldier, 10.0f, 10.0f);
    soldier.SetDir(0.0f, 0);  // facing +z
    world.Step(500);
    const float dt = CGameClock::GetClock()->GetAbsLogicElapsedTime();
    ASSERT_GT(dt, 0.0f);
    ASSERT_LT(dt, 4.0f);
    const float step = (1.0f + soldier.GetRealSpeed()) * dt;
    ASSERT_LT(step, 4.0f);
    struct SCase
    {
        float ahead;
        float speed;
        int moving;
        float wantZ;  // from a centre at the soldier
    };
    const SCase cases[] = {
        {0.0f, 5.0f, 1, 10.0f},                                       // no distance: pinned on the soldier
        {4.0f, 0.0f, 1, 14.0f},                                       // no speed limit: straight to the point ahead
        {4.0f, 0.0f, 0, 10.0f},                                       // standing: the point is the soldier
        {4.0f, 2000.0f, 1, 10.0f + step},                             // an absurd speed moves as 1.0
        {4.0f, 1.0f, 1, 10.0f + step},    {4.0f, 1000.0f, 1, 14.0f},  // a step past the point stops on it
    };
    for (const SCase& c : cases)
    {
        gFormulaParaSet.MaxUpdateChaCenterDist = c.ahead;
        gFormulaParaSet.UpdateChaCenterSpeed = c.speed;
        soldier.m_nDynamicState = c.moving;
        soldier.ResetMovingCenter();
        soldier.LogicMovingCenter();
        EXPECT_NEAR(soldier.GetMovingCenterX(), 10.0f, 1e-4f) << c.ahead << "/" << c.speed;
        EXPECT_NEAR(soldier.GetMovingCenterZ(), c.wantZ, 1e-4f) << c.ahead << "/" << c.speed;
    }
    soldier.m_nDynamicState = 0;
    gFormulaParaSet = saved;
}
}  // namespace
