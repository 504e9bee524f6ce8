// Hirelings: the client effect, the init record and its attack speed, the builder's row, the
// monsters' attack handling and mesh table.
#include <gtest/gtest.h>

#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/battle/Hireling.h"
#include "objects/battle/Monster.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/net/SendObjInitData.h"
#include "system/actor/GraphicEffect.h"

namespace
{
using objtest::World;

class TestHireling : public CHireling
{
public:
    HRESULT CreateTressEffect(const SGraphicEffect* effect, float param, float yaw) override
    {
        effects.push_back({effect->m_dwEffectID, effect->m_nSingPlace, effect->m_nLinkType, param, yaw});
        return 0;
    }
    struct SEffect
    {
        DWORD id;
        int singPlace;
        int linkType;
        float param;
        float yaw;
    };
    std::vector<SEffect> effects;
};

std::vector<uint8_t> HirelingRecordBytes(DWORD sceneID)
{
    CFuncNPCInitData record;
    record.m_dwSceneID = sceneID;
    record.m_fX = record.m_fDestX = 3.5f;
    record.m_fZ = record.m_fDestZ = 4.5f;
    record.m_fScaling = 1.0f;
    std::vector<uint8_t> bytes(512);
    const int n = record.SaveToBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
    EXPECT_GT(n, 0);
    bytes.resize(static_cast<size_t>(n > 0 ? n : 0));
    return bytes;
}
}  // namespace

TEST(Hireling, ClientInitWearsEffect2568BeforeTheBattleUnitInit)
{
    for (ENUM_CODE_WORKMODE mode : {CODE_WORKMODE_CLIENT, CODE_WORKMODE_SERVER})
    {
        objtest::RunModeScope scope(mode);
        TestHireling hireling;
        EXPECT_GE(hireling.Init(nullptr), 0);
        if (mode == CODE_WORKMODE_SERVER)
        {
            EXPECT_TRUE(hireling.effects.empty());
            continue;
        }
        ASSERT_EQ(hireling.effects.size(), 1u);
        EXPECT_EQ(hireling.effects[0].id, 2568u);
        EXPECT_EQ(hireling.effects[0].singPlace, 18);
        EXPECT_EQ(hireling.effects[0].linkType, 1);
        EXPECT_EQ(hireling.effects[0].param, 0.0f);
        EXPECT_EQ(hireling.effects[0].yaw, 0.0f);
    }
}

TEST(Hireling, EveryInitRecordLeavesAttackSpeedOneAndABrokenOneChangesNothing)
{
    World world(4, CODE_WORKMODE_CLIENT);
    TestHireling hireling;
    world.Place(&hireling, 5.5f, 5.5f);
    hireling.SetAttackSpeed(2.5f);
    const std::vector<uint8_t> bytes = HirelingRecordBytes(1);
    for (size_t cut : {size_t{0}, size_t{7}, bytes.size() - 1})
    {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_EQ(hireling.SetInitData(9, part.empty() ? nullptr : part.data(), static_cast<DWORD>(part.size())),
                  E_FAIL);
    }
    EXPECT_EQ(hireling.GetAttackSpeed(), 2.5f);
    EXPECT_NE(hireling.GetExcelID(), 9u);
    EXPECT_FLOAT_EQ(hireling.GetPos()->x, 5.5f);

    EXPECT_EQ(hireling.SetInitData(9, bytes.data(), static_cast<DWORD>(bytes.size())), S_OK);
    EXPECT_EQ(hireling.GetAttackSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(hireling.GetPos()->x, 3.5f);
    hireling.Release();
}

TEST(Hireling, BuiltByItsIdsAttackableWithAMasterAndTheMonstersMeshes)
{
    World world(4, CODE_WORKMODE_SERVER);
    CGameObjBuilder builder;
    CSceneObj* obj = nullptr;
    ASSERT_EQ(builder.NewObj(obj, 1102), S_OK);
    auto* built = dynamic_cast<CHireling*>(obj);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetObjType(), 1102);
    EXPECT_EQ(built->GetMasterCRID(), 0xFFFFFFFFu);
    built->SetMasterCRID(12);
    EXPECT_EQ(built->GetMasterCRID(), 12u);
    builder.DeleteObj(obj);

    TestHireling hireling;
    CMonster monster;
    world.Place(&hireling, 5.5f, 5.5f);
    world.Place(&monster, 9.5f, 9.5f);
    EXPECT_EQ(hireling.IsCanBeAttacked(), monster.IsCanBeAttacked());
    for (ENUM_BATTLEUNIT_STATE state :
         {BUS_MOVE, BUS_HIT, BUS_BEATBACK, BUS_KNOCKDOWN, BUS_GETUP, BUS_BLOCK, BUS_DEATH})
        EXPECT_EQ(hireling.CalcMeshIndex(state), monster.CalcMeshIndex(state)) << state;

    hireling.Release();
    monster.Release();
}
