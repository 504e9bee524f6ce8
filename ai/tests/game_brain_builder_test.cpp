#include "ai/GameBrainBuilder.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "ai/BrainHireling.h"
#include "ai/BrainMonster.h"
#include "ai/BrainNPCUnit.h"
#include "ai/BrainSoldier.h"
#include "ai/BrainSummon.h"
#include "ai/BrainUnit.h"
#include "objects/battle/NPC.h"
#include "system/core/SysGlobals.h"

namespace
{
// A battle unit of any object type.
class BrainTestUnit : public CFuncNPC
{
public:
    explicit BrainTestUnit(int16_t type) { m_nObjType = type; }
};

class BrainTestObj : public CSceneObj
{
public:
    BrainTestObj() { m_nObjType = 2012; }
};

class GameBrainBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedMode = g_SysGobals.nRunMode;
        g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    }
    void TearDown() override { g_SysGobals.nRunMode = m_savedMode; }

    int32_t m_savedMode = CODE_WORKMODE_CLIENT;
};
}  // namespace

TEST_F(GameBrainBuilderTest, FirstBuilderRegistersItselfAndGoesWithItsDestruction)
{
    ASSERT_EQ(CBrainBuilder::GetBrainBuilder(), nullptr);
    {
        CGameBrainBuilder first;
        CGameBrainBuilder second;
        EXPECT_EQ(CBrainBuilder::GetBrainBuilder(), &first);
    }
    EXPECT_EQ(CBrainBuilder::GetBrainBuilder(), nullptr);
}

TEST_F(GameBrainBuilderTest, ObjectTypePicksTheBrainClass)
{
    struct SCase
    {
        int16_t type;
        HRESULT result;
        const std::type_info* brain;
    };
    const SCase cases[] = {
        {1100, S_OK, &typeid(CBrainMonster)},
        {1101, S_OK, &typeid(CBrainSummon)},
        {1102, S_OK, &typeid(CBrainHireling)},
        {1150, S_OK, &typeid(CBrainSoldier)},
        {1151, E_OUTOFMEMORY, nullptr},
        {1152, S_OK, &typeid(CBrainNPCUnit)},
        {1153, S_OK, &typeid(CBrainUnit)},
        {1158, S_OK, &typeid(CBrainUnit)},
        {1200, E_OUTOFMEMORY, nullptr},
        {1399, S_OK, &typeid(CBrainUnit)},
        {1099, E_FAIL, nullptr},
        {1400, E_FAIL, nullptr},
    };
    CGameBrainBuilder builder;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.type);
        BrainTestUnit unit(c.type);
        CBaseBrain* brain = reinterpret_cast<CBaseBrain*>(&unit);  // must be cleared on failure
        EXPECT_EQ(builder.NewBrain(brain, &unit, 1, 100.0f), c.result);
        if (!c.brain)
        {
            EXPECT_EQ(brain, nullptr);
            continue;
        }
        ASSERT_NE(brain, nullptr);
        EXPECT_EQ(typeid(*brain), *c.brain);
        EXPECT_EQ(brain->GetBody(), &unit);
        EXPECT_EQ(brain->GetIQ(), 100.0f);
        EXPECT_EQ(brain->IsActived(), 1);
        builder.DeleteBrain(brain);
    }
    // An item lying on the map is no battle unit; neither is a receiver that is no scene object.
    BrainTestObj item;
    CBaseBrain* brain = nullptr;
    EXPECT_EQ(builder.NewBrain(brain, &item, 1, 100.0f), E_FAIL);
    EXPECT_EQ(brain, nullptr);
    EXPECT_EQ(builder.NewBrain(brain, nullptr, 1, 100.0f), E_FAIL);
    builder.DeleteBrain(nullptr);
}

TEST_F(GameBrainBuilderTest, UnitBrainThinksNothingAndDeclinesEveryEvent)
{
    CGameBrainBuilder builder;
    BrainTestUnit unit(1153);
    CBaseBrain* brain = nullptr;
    ASSERT_EQ(builder.CreateBrain(brain, &unit, 1, 100.0f), S_OK);
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->GetNumThinkProgresses(), 0u);
    auto* unitBrain = dynamic_cast<CBrainUnit*>(brain);
    ASSERT_NE(unitBrain, nullptr);
    EXPECT_EQ(unitBrain->GetObj(), &unit);
    for (int kind : {0, 1, 4, 5, 6, 7, 8, 99})
    {
        SAIEvent event(kind);
        EXPECT_EQ(static_cast<float>(brain->OnEventProgressing(&event)), -2.0f) << kind;
    }
    EXPECT_EQ(static_cast<float>(brain->OnThinkProgressing(0)), -2.0f);
    brain->ThinkInLogicFrame();
    EXPECT_EQ(brain->IsBodyCanBeInactived(), 1);
    EXPECT_EQ(brain->IfNeedDestory(), 0);
    builder.DestoryBrain(brain);
}

TEST_F(GameBrainBuilderTest, NpcBrainsReachTheirUnitAndFindNoDestinationYet)
{
    CGameBrainBuilder builder;
    for (int16_t type : {1100, 1101, 1102, 1152})
    {
        SCOPED_TRACE(type);
        BrainTestUnit unit(type);
        CBaseBrain* brain = nullptr;
        ASSERT_EQ(builder.CreateBrain(brain, &unit, 0, 80.0f), S_OK);
        auto* npcBrain = dynamic_cast<CBrainNPCUnit*>(brain);
        ASSERT_NE(npcBrain, nullptr);
        EXPECT_EQ(npcBrain->GetUnit(), &unit);
        EXPECT_EQ(npcBrain->IsActived(), 0);
        float x = 3.0f;
        float z = 4.0f;
        EXPECT_EQ(npcBrain->GetNextTravelDest(x, z, CBrainNPCUnit::GNDT_NORMAL), E_FAIL);
        EXPECT_EQ(x, 3.0f);
        EXPECT_EQ(z, 4.0f);
        SAIEvent event(4);
        EXPECT_EQ(static_cast<float>(brain->OnEventProgressing(&event)), -2.0f);
        builder.DestoryBrain(brain);
    }
}
