#include "objects/playerdata/PlayerDataBase.h"

#include <gtest/gtest.h>

#include "objects/battle/BattleUnit.h"
#include "objects/playerdata/PlayerData.h"
#include "objects/tests/core/game_obj_test_env.h"
#include "system/input/Checker.h"

namespace
{
TEST(PlayerDataBase, CleanupDefaultsAndKeptWashValues)
{
    CPlayerData data;
    data.SetExp(5);
    data.SetMoney(9);
    data.SetEquip(2);
    data.SetReliveSceneID(4);
    data.SetStrWash(3);
    data.SetSkillPointWash(6);
    data.SetCanWashSkillPoint(1);
    data.SetPro(2);
    data.SetSkillStateMask(~uint64_t{0});
    data.m_nFightState = 1;
    data.m_byBlock[67] = 5;
    SEquipNeedAttChange change;
    change.nValue[0] = 4;
    change.fFactor = 0.5f;
    data.SetEquipNeedAttChange(&change);
    data.SetEquipNeedAttChange(nullptr);
    EXPECT_EQ(data.GetEquipNeedAttChange()->nValue[0], 4);
    data.Cleanup();

    EXPECT_EQ(data.GetExp(), 0u);
    EXPECT_EQ(data.GetMoney(), 0u);
    EXPECT_EQ(data.GetEquip(), 1u);
    EXPECT_EQ(data.GetReliveSceneID(), 0xFFFFFFFFu);
    EXPECT_EQ(data.IsFightState(), 0);
    EXPECT_EQ(data.IsCanWashSkillPoint(), 0);
    EXPECT_EQ(data.GetStrWash(), 3);
    EXPECT_EQ(data.GetSkillPointWash(), 6u);
    EXPECT_EQ(data.GetPro(), -1);
    EXPECT_EQ(data.m_nValue0, 1);
    EXPECT_EQ(data.m_nOther[1], -1);
    EXPECT_EQ(data.m_byBlock[67], 0);
    EXPECT_EQ(data.GetSkillStateMask(), 0u);
    for (int32_t v : data.GetEquipNeedAttChange()->nValue) EXPECT_EQ(v, 0);
    EXPECT_EQ(data.GetEquipNeedAttChange()->fFactor, 1.0f);
}

TEST(PlayerDataBase, SkillStateBitsAndLiveValuesWithoutAPlayer)
{
    SKVObjBaseAttrib attrib;
    attrib.SetSkillStateMask((uint64_t{1} << 63) | 1u);
    const struct
    {
        DWORD state;
        int on;
    } cases[] = {{0, 1}, {1, 0}, {63, 1}, {64, 0}, {0xFFFFFFFFu, 0}};
    for (const auto& c : cases) EXPECT_EQ(attrib.IsHaveSkillState(c.state), c.on) << c.state;

    // No checker here: every live value answers -1.
    EXPECT_EQ(attrib.GetLevel(), -1);
    EXPECT_EQ(attrib.GetCountry(), -1);
    EXPECT_EQ(attrib.GetNameID(), -1);
    EXPECT_EQ(attrib.GetFactionID(), -1);
    EXPECT_EQ(attrib.GetGlobleID(), -1);
    EXPECT_EQ(attrib.GetMaxHP(), -1.0f);
    EXPECT_EQ(attrib.GetMP(), -1.0f);

    SKVObjBaseAttrib copy(attrib);
    EXPECT_EQ(copy.GetSkillStateMask(), attrib.GetSkillStateMask());
}

class AttribChecker : public CChecker
{
public:
    HRESULT StartChangeRoomLoading() override { return 0; }
    HRESULT StopChangeRoomLoading() override { return 0; }
    int IsChangeRoomLoading() override { return 0; }
};

TEST(PlayerDataBase, LiveValuesReadTheCurrentPlayersUnit)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    AttribChecker checker;
    CPlayerData data;
    EXPECT_EQ(data.GetFactionID(), -1);  // a checker without a player
    EXPECT_EQ(data.GetHP(), -1.0f);

    CBattleUnit unit;
    g_CRTable.AddCmdReceiver_TypeClient_GenID(&unit);
    unit.SetFactionID(12);
    checker.SetCurrentPlayerCRID(unit.GetCRID());
    EXPECT_EQ(data.GetFactionID(), 12);
    EXPECT_EQ(data.GetGlobleID(), static_cast<int>(unit.GetGlobalID()));
    EXPECT_EQ(data.GetHP(), unit.GetHP());
    EXPECT_EQ(data.GetLevel(), static_cast<int>(unit.GetLevel()));
    checker.SetCurrentPlayerCRID(CChecker::kNone);
}

TEST(PlayerDataBase, TheStaticPointerNeverOutlivesItsObject)
{
    CPlayerDataBase* before = CPlayerDataBase::s_pPlayerDataBase;
    {
        CPlayerData data;
        if (!before)
        {
            EXPECT_EQ(CPlayerDataBase::s_pPlayerDataBase, &data);
        }
        CPlayerData second;
        EXPECT_NE(CPlayerDataBase::s_pPlayerDataBase, &second);
    }
    EXPECT_EQ(CPlayerDataBase::s_pPlayerDataBase, before);
}
}  // namespace
