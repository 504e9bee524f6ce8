#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/battle/BattleUnit.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/playerdata/PlayerData.h"
#include "objects/world/SurfaceObj.h"
#include "rules/data/LevelLookups.h"
#include "rules/records/CombatRecords.h"
#include "system/actor/Attack.h"
#include "system/actor/GraphicEffect.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/config/SystemConfig.h"
#include "system/tests/input/test_checker.h"
#include "testing/temp_dir.h"
#include "tress/TressEffectLib.h"
#include "vantor_fixtures/EffectFixture.h"

namespace
{
using objtest::World;

// Effects of the library, by their length.
constexpr DWORD kLongFx = 60;     // 10 s
constexpr DWORD kCycleFx = 61;    // 1.5 s
constexpr DWORD kShortFx = 62;    // 0.25 s
constexpr DWORD kOtherFx = 63;    // 10 s
constexpr DWORD kMissingFx = 99;  // not in the library

// A battle unit whose effect steps the test runs one by one.
class EffectUnit : public CBattleUnit
{
public:
    explicit EffectUnit(int16_t type = 1100) { m_nObjType = type; }
    using CBattleUnit::FrameMove_OwnEffects;
    using CBattleUnit::FrameMove_ScriptEffects;
    using CBattleUnit::FrameMove_StateEffects;
    void MakeAttribBlock() { OnNewObjAttrib(); }
    void MarkPlayer() { SetPlayerObj(1); }
    void SetDead() { m_eBattleUnitLogic = BUL_DEATH; }
    DWORD GetGlobalID() const override { return globalID; }
    HRESULT CreateVirtualPhantom(const CAttackPlayer*, const SVirtualPhantomParam* param, float x, float z) override
    {
        phantoms.push_back({x, z});
        lastPhantom = *param;
        return 0;
    }
    DWORD globalID = 0xFFFFFFFFu;
    std::vector<std::pair<float, float>> phantoms;
    SVirtualPhantomParam lastPhantom;
};

// A client world with an effect library, state-list and NPC-effect rows and the graphic
// options the effects read; all put back afterwards.
class BattleUnitEffectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = g_CfgMirvane.m_Graphic;
        savedUI = g_CfgMirvane.m_UI;
        ASSERT_EQ(lib.Create(dir.File("fx.idx").c_str(), "", 1), S_OK);
        Import(kLongFx, 10.0f);
        Import(kCycleFx, 1.5f);
        Import(kShortFx, 0.25f);
        Import(kOtherFx, 10.0f);
    }
    void TearDown() override
    {
        g_CfgMirvane.m_Graphic = saved;
        g_CfgMirvane.m_UI = savedUI;
        DWORD count = 0;
        SSkillStateAttrib* states = GetSkillStateAttribList(&count);
        for (DWORD i = 0; i < count; ++i) states[i].Reset();
        SNPCEffectPro* npc = GetNPCEffectProList(&count);
        for (DWORD i = 0; i < count; ++i) npc[i].Reset();
    }

    void Import(DWORD id, float duration)
    {
        vfix::EffectDesc desc;
        desc.duration = duration;
        desc.textures = {0x1001};
        desc.keys = {vfix::BillboardKey(0.0f, duration, 0, 0, 0, 0, 1, 1, 0xFFFFFFFFu, 0xFFFFFFFFu)};
        const std::string name = "fx" + std::to_string(id) + ".fx";
        ASSERT_TRUE(vfix::WriteEffectFile(dir.Path(), name.c_str(), desc));
        DWORD got = 0;
        ASSERT_EQ(lib.Import(dir.File(name.c_str()).c_str(), &got, id), S_OK);
    }

    // A state row: its group, inner effects (columns 2 to 5) and outer effects (10 to 13).
    static void SetState(DWORD state, int group, DWORD in1, DWORD in2, DWORD out1 = 0xFFFFFFFFu,
                         DWORD out2 = 0xFFFFFFFFu)
    {
        SSkillStateAttrib& row = GetSkillStateAttribList(nullptr)[state];
        row.nCol[1] = group;
        row.nCol[2] = static_cast<int32_t>(in1);
        row.nCol[3] = 5;
        row.nCol[4] = static_cast<int32_t>(in2);
        row.nCol[5] = 6;
        row.nCol[10] = static_cast<int32_t>(out1);
        row.nCol[11] = 7;
        row.nCol[12] = static_cast<int32_t>(out2);
        row.nCol[13] = 8;
    }

    static size_t MapSize(const CBattleUnit& unit, int group, int which)
    {
        const CBattleUnit::GEPlayerMap* map = unit.GetStateEffectMap(group, which);
        return map ? map->size() : 0;
    }

    static CGraphicEffectPlayer* At(const CBattleUnit::GEPlayerMap* map, DWORD key)
    {
        if (!map) return nullptr;
        const auto it = map->find(key);
        return it == map->end() ? nullptr : it->second;
    }

    kvtest::TempDir dir;
    CTressEffectLib lib;
    SConfigGraphic saved;
    SConfigUI savedUI;
};

TEST_F(BattleUnitEffectTest, StatesKeepTheirBitsAndOnePlayerEach)
{
    World world;
    EffectUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    // Without an attribute block no state fails and the effects still come.
    ASSERT_EQ(unit.GetObjAttrib(), nullptr);
    SetState(130, 7, kLongFx, kOtherFx);
    EXPECT_EQ(unit.EnableSkillState(300, 1, 1), 0);
    EXPECT_EQ(unit.EnableSkillState(130, 1, 0), 0);
    EXPECT_EQ(MapSize(unit, CBattleUnit::SEG_E, 0), 1u);
    EXPECT_EQ(unit.EnableSkillState(130, 0, 0), 0);

    unit.MakeAttribBlock();
    SSceneObjAttrib* attrib = unit.GetObjAttrib();
    ASSERT_NE(attrib, nullptr);
    EXPECT_EQ(unit.EnableSkillState(256, 1, 1), E_FAIL);
    struct BitCase
    {
        DWORD state;
        int inner, outer;
    };
    for (const BitCase& c : {BitCase{0, 1, 0}, BitCase{63, 0, 1}, BitCase{130, 1, 1}, BitCase{255, 1, 0}})
    {
        ASSERT_EQ(unit.EnableSkillState(c.state, c.inner, c.outer), 0);
        const uint64_t bit = uint64_t{1} << (c.state % 64);
        EXPECT_EQ((attrib->m_qwInnerState[c.state / 64] & bit) != 0, c.inner != 0) << c.state;
        EXPECT_EQ((attrib->m_qwExteriorState[c.state / 64] & bit) != 0, c.outer != 0) << c.state;
        EXPECT_EQ(unit.IsSkillInnerStateEnable(static_cast<int>(c.state)), c.inner) << c.state;
    }

    // Twice on: one player in each map, inner columns, bound to the unit; twice off: gone.
    const CGraphicEffectPlayer* first = At(unit.GetStateEffectMap(CBattleUnit::SEG_E, 0), 130);
    ASSERT_NE(first, nullptr);
    unit.EnableSkillState(130, 1, 1);
    EXPECT_EQ(At(unit.GetStateEffectMap(CBattleUnit::SEG_E, 0), 130), first);
    EXPECT_EQ(MapSize(unit, CBattleUnit::SEG_E, 0), 1u);
    EXPECT_EQ(first->GetEffectID(), kLongFx);
    EXPECT_EQ(first->GetSingPlace(), 5);
    EXPECT_EQ(first->GetParentCRID(), unit.GetCRID());
    EXPECT_EQ(At(unit.GetStateEffectMap(CBattleUnit::SEG_E, 1), 130)->GetEffectID(), kOtherFx);
    unit.EnableSkillState(130, 0, 0);
    unit.EnableSkillState(130, 0, 0);
    EXPECT_EQ(MapSize(unit, CBattleUnit::SEG_E, 0), 0u);
    EXPECT_EQ(MapSize(unit, CBattleUnit::SEG_E, 1), 0u);

    // An effect the library lacks leaves no player.
    SetState(131, 7, kMissingFx, 0xFFFFFFFFu);
    unit.EnableSkillState(131, 1, 0);
    EXPECT_EQ(MapSize(unit, CBattleUnit::SEG_E, 0), 0u);
    g_CRTable.RemoveCmdReceiver(unit.GetCRID());
}

TEST_F(BattleUnitEffectTest, AGroupAtItsLimitShowsTheCombinedEffect)
{
    World world;
    EffectUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    g_CfgMirvane.m_Graphic.r_TRESSEffect_MaxColonyMoraleNum = 3;
    g_CfgMirvane.m_Graphic.r_TRESSEffect_AssortedColonyMorale = kOtherFx;
    g_CfgMirvane.m_Graphic.r_TRESSEffect_MaxIndividualMoraleNum = 1;
    g_CfgMirvane.m_Graphic.r_TRESSEffect_AssortedIndividualMorale = kOtherFx;
    for (DWORD s : {10u, 11u, 12u}) SetState(s, 0, kLongFx, 0xFFFFFFFFu);
    unit.EnableSkillState(10, 1, 0);
    unit.EnableSkillState(11, 1, 0);
    EXPECT_EQ(unit.IsStateEffectCombined(CBattleUnit::SEG_A), 0);
    EXPECT_EQ(unit.GetCombinedEffectPlayer(CBattleUnit::SEG_A), nullptr);
    unit.EnableSkillState(12, 1, 0);
    EXPECT_EQ(unit.IsStateEffectCombined(CBattleUnit::SEG_A), 1);
    ASSERT_NE(unit.GetCombinedEffectPlayer(CBattleUnit::SEG_A), nullptr);
    EXPECT_EQ(unit.GetCombinedEffectPlayer(CBattleUnit::SEG_A)->GetSingPlace(), 18);
    EXPECT_EQ(MapSize(unit, CBattleUnit::SEG_A, 0), 3u);

    // Only the combined player advances while combined.
    world.StepDisplay(100);
    unit.FrameMove_StateEffects();
    EXPECT_TRUE(unit.GetCombinedEffectPlayer(CBattleUnit::SEG_A)->IsPlaying());
    EXPECT_FALSE(At(unit.GetStateEffectMap(CBattleUnit::SEG_A, 0), 10)->IsPlaying());

    unit.EnableSkillState(11, 0, 0);
    EXPECT_EQ(unit.IsStateEffectCombined(CBattleUnit::SEG_A), 0);
    EXPECT_EQ(unit.GetCombinedEffectPlayer(CBattleUnit::SEG_A), nullptr);
    unit.FrameMove_StateEffects();
    EXPECT_TRUE(At(unit.GetStateEffectMap(CBattleUnit::SEG_A, 0), 10)->IsPlaying());

    // Group D (column 1 = 1) takes the outer columns and combines at sing place 0.
    SetState(20, 1, 0xFFFFFFFFu, 0xFFFFFFFFu, kLongFx, kOtherFx);
    unit.EnableSkillState(20, 1, 0);
    EXPECT_EQ(At(unit.GetStateEffectMap(CBattleUnit::SEG_D, 0), 20)->GetSingPlace(), 7);
    EXPECT_EQ(At(unit.GetStateEffectMap(CBattleUnit::SEG_D, 1), 20)->GetSingPlace(), 8);
    ASSERT_NE(unit.GetCombinedEffectPlayer(CBattleUnit::SEG_D), nullptr);
    EXPECT_EQ(unit.GetCombinedEffectPlayer(CBattleUnit::SEG_D)->GetSingPlace(), 0);

    // An unset limit never combines.
    SetState(30, 2, kLongFx, 0xFFFFFFFFu);
    unit.EnableSkillState(30, 1, 0);
    EXPECT_EQ(MapSize(unit, CBattleUnit::SEG_B, 0), 1u);
    EXPECT_EQ(unit.IsStateEffectCombined(CBattleUnit::SEG_B), 0);
    g_CRTable.RemoveCmdReceiver(unit.GetCRID());
}

TEST_F(BattleUnitEffectTest, OuterEffectsOfGroupZeroSpreadTheirPhases)
{
    World world;
    EffectUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    for (DWORD s : {40u, 41u, 42u}) SetState(s, 0, kLongFx, 0xFFFFFFFFu, kCycleFx, 0xFFFFFFFFu);
    // Only the outer flag: group C fills, group A stays empty.
    for (DWORD s : {40u, 41u, 42u}) unit.EnableSkillState(s, 0, 1);
    EXPECT_EQ(MapSize(unit, CBattleUnit::SEG_A, 0), 0u);
    ASSERT_EQ(MapSize(unit, CBattleUnit::SEG_C, 0), 3u);

    const CBattleUnit::GEPlayerMap* map = unit.GetStateEffectMap(CBattleUnit::SEG_C, 0);
    world.StepDisplay(100);
    unit.FrameMove_StateEffects();
    for (int frame = 0; frame < 5; ++frame)
    {
        world.StepDisplay(370);
        unit.FrameMove_StateEffects();
        const float cycle = 1.5f;
        const float e0 = At(map, 40)->GetElapsed();
        const float e1 = At(map, 41)->GetElapsed();
        const float e2 = At(map, 42)->GetElapsed();
        const auto apart = [cycle](float a, float b)
        {
            const float d = std::fmod(b - a + 2.0f * cycle, cycle);
            return d;
        };
        EXPECT_NEAR(apart(e0, e1), cycle / 3.0f, 1e-3f) << frame;
        EXPECT_NEAR(apart(e1, e2), cycle / 3.0f, 1e-3f) << frame;
        EXPECT_TRUE(At(map, 41)->IsPlaying());
    }
    g_CRTable.RemoveCmdReceiver(unit.GetCRID());
}

TEST_F(BattleUnitEffectTest, GroupEShowsEveryStateAndPlaysTheSecondMapInTurn)
{
    World world;
    EffectUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    SetState(20, 5, kLongFx, kShortFx);
    SetState(21, 5, kLongFx, kShortFx);
    unit.EnableSkillState(20, 1, 0);
    unit.EnableSkillState(21, 1, 0);
    std::vector<DWORD> cursor;
    for (int frame = 0; frame < 8; ++frame)
    {
        world.StepDisplay(100);
        unit.FrameMove_StateEffects();
        cursor.push_back(unit.GetStateEffectCursor());
        EXPECT_TRUE(At(unit.GetStateEffectMap(CBattleUnit::SEG_E, 0), 20)->IsPlaying());
        EXPECT_TRUE(At(unit.GetStateEffectMap(CBattleUnit::SEG_E, 0), 21)->IsPlaying());
    }
    // The first frame finds the cursor's E1 player not started yet and moves on to 21; from
    // then on each E2 effect plays to its end (0.25 s) before the other starts.
    EXPECT_EQ(cursor, (std::vector<DWORD>{21, 21, 21, 20, 20, 20, 20, 21}));
    g_CRTable.RemoveCmdReceiver(unit.GetCRID());
}

TEST_F(BattleUnitEffectTest, NationFireLightsOneNationAndOutlinesAllFour)
{
    struct FireCase
    {
        int type;
        int lit;  // the inner-enabled state, 0 for none
        bool outlined;
    };
    for (const FireCase& c : {FireCase{0, 0, true}, FireCase{1, 65, true}, FireCase{2, 66, true}, FireCase{4, 68, true},
                              FireCase{5, 0, false}, FireCase{-1, 0, false}})
    {
        World world;
        EffectUnit unit;
        world.Place(&unit, 5.5f, 5.5f);
        unit.MakeAttribBlock();
        unit.DoObjectNationFire(c.type);
        for (int s = 64; s <= 68; ++s)
        {
            EXPECT_EQ(unit.IsSkillInnerStateEnable(s), s == c.lit ? 1 : 0) << c.type << " " << s;
            EXPECT_EQ(unit.IsSkillExteriorStateEnable(s), (s == c.lit || (s > 64 && c.outlined)) ? 1 : 0)
                << c.type << " " << s;
        }
        g_CRTable.RemoveCmdReceiver(unit.GetCRID());
    }
}

TEST_F(BattleUnitEffectTest, OneShotEffectsLeaveTheFrameAfterTheyStopOrGoToTheScene)
{
    World world;
    CGameObjBuilder builder;
    EffectUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    EXPECT_EQ(unit.CreateTressEffect(nullptr, 0.0f, 0.0f), E_FAIL);
    SGraphicEffect effect;
    effect.m_dwEffectID = kShortFx;
    effect.m_nLinkType = 1;
    effect.m_nSingPlace = 3;
    ASSERT_EQ(unit.InsertTressEffect(&effect, 5.0f, 0.0f), 0);
    CGraphicEffectPlayer* shot = unit.GetTressEffectByID(kShortFx);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->IsPlaying());
    EXPECT_EQ(shot->GetSingPlace(), 3);
    EXPECT_EQ(unit.GetTressEffectByID(kLongFx), nullptr);

    world.StepDisplay(100);
    unit.FrameMove_OwnEffects();
    EXPECT_TRUE(shot->IsPlaying());
    world.StepDisplay(200);  // past its 0.25 s: it stops in this frame and stays
    unit.FrameMove_OwnEffects();
    EXPECT_EQ(unit.GetTressEffectByID(kShortFx), shot);
    EXPECT_FALSE(shot->IsPlaying());
    world.StepDisplay(16);
    unit.FrameMove_OwnEffects();
    EXPECT_EQ(unit.GetTressEffectByID(kShortFx), nullptr);

    // Another link type: a surface effect object where the unit stands.
    effect.m_nLinkType = 0;
    effect.m_dwEffectID = kLongFx;
    ASSERT_EQ(unit.CreateTressEffect(&effect, 0.0f, 0.0f), 0);
    world.Scene().ApplyInsertAndRemoveInMng();
    std::vector<CSurfaceObj*> made;
    world.Scene().ForEachObj(
        [&](CSceneObj* obj)
        {
            if (auto* surface = dynamic_cast<CSurfaceObj*>(obj)) made.push_back(surface);
        });
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->GetObjType(), 2000);
    EXPECT_EQ(made[0]->GetEffectID(), kLongFx);
    EXPECT_FLOAT_EQ(made[0]->GetPos()->x, unit.GetPos()->x);
    EXPECT_FLOAT_EQ(made[0]->GetPos()->z, unit.GetPos()->z);
    EXPECT_EQ(unit.GetTressEffectByID(kLongFx), nullptr);
    world.DeleteBuiltObjs(builder);
    g_CRTable.RemoveCmdReceiver(unit.GetCRID());
}

TEST_F(BattleUnitEffectTest, TheServerKeepsTheScriptListPacked)
{
    World world(4, CODE_WORKMODE_SERVER);
    EffectUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    ASSERT_EQ(unit.Build(), S_OK);
    const auto marked = [&]
    {
        const bool changed = unit.GetPropInfo(159)->IsPropChange() != 0;
        unit.ClearUpdatePropFlag();
        return changed;
    };
    const auto ids = [&]
    {
        std::vector<DWORD> out;
        for (int i = 0; i < CBattleUnit::kScriptEffects; ++i) out.push_back(unit.GetScriptEffects()[i].m_dwEffectID);
        return out;
    };
    constexpr DWORD F = 0xFFFFFFFFu;
    for (DWORD id : {101u, 102u, 103u})
    {
        EffectPropInfo e;
        e.m_dwEffectID = id;
        e.m_wSingPlace = static_cast<uint16_t>(id - 100);
        e.m_wLinkType = 1;
        EXPECT_EQ(unit.AddEffectPropInServer(&e), 1);
    }
    EXPECT_TRUE(marked());
    EffectPropInfo again;
    again.m_dwEffectID = 102;
    EXPECT_EQ(unit.AddEffectPropInServer(&again), 1);
    EXPECT_FALSE(marked());

    EXPECT_EQ(unit.DelEffectPropInServer(102), 1);
    EXPECT_TRUE(marked());
    EXPECT_EQ(ids(), (std::vector<DWORD>{101, 103, F, F, F, F, F, F}));
    EXPECT_EQ(unit.GetScriptEffects()[1].m_wSingPlace, 3);
    EXPECT_EQ(unit.DelEffectPropInServer(102), 0);
    EXPECT_EQ(unit.ChangeEffectPropInServer(103, 203), 1);
    EXPECT_EQ(unit.GetScriptEffects()[1].m_wSingPlace, 3);
    EXPECT_EQ(unit.ChangeEffectPropInServer(999, 1), 0);
    // A free entry cannot be renamed into a used one behind the free ones.
    EXPECT_EQ(unit.ChangeEffectPropInServer(F, 7), 0);
    EXPECT_EQ(ids(), (std::vector<DWORD>{101, 203, F, F, F, F, F, F}));

    for (DWORD id = 300; id < 306; ++id)
    {
        EffectPropInfo e;
        e.m_dwEffectID = id;
        EXPECT_EQ(unit.AddEffectPropInServer(&e), 1);
    }
    EffectPropInfo ninth;
    ninth.m_dwEffectID = 400;
    marked();
    EXPECT_EQ(unit.AddEffectPropInServer(&ninth), 0);
    EXPECT_FALSE(marked());
    EffectPropInfo filled[CBattleUnit::kScriptEffects];
    unit.FillScriptEffectIDToBuf(filled);
    EXPECT_EQ(filled[7].m_dwEffectID, 305u);
    EXPECT_EQ(unit.DelAllEffectPropInServer(), 1);
    EXPECT_TRUE(marked());
    EXPECT_EQ(ids(), (std::vector<DWORD>(8, F)));
    g_CRTable.RemoveCmdReceiver(unit.GetCRID());
}

TEST_F(BattleUnitEffectTest, AReceivedScriptListChangesOnlyTheDifferences)
{
    World world;
    EffectUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    const auto list = [](std::vector<DWORD> ids)
    {
        std::vector<EffectPropInfo> out(CBattleUnit::kScriptEffects);
        for (size_t i = 0; i < ids.size(); ++i)
        {
            out[i].m_dwEffectID = ids[i];
            out[i].m_wSingPlace = 4;
            out[i].m_wLinkType = 1;
        }
        return out;
    };
    unit.ClientUpdateScriptEffect(list({kLongFx, kOtherFx}).data());
    const CBattleUnit::GEPlayerMap* map = unit.GetScriptEffectMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->size(), 2u);
    CGraphicEffectPlayer* kept = At(map, kLongFx);
    EXPECT_EQ(kept->GetSingPlace(), 4);

    // The same list again: nothing is rebuilt.
    unit.ClientUpdateScriptEffect(list({kLongFx, kOtherFx}).data());
    EXPECT_EQ(At(map, kLongFx), kept);
    // One dropped, one new: only those change.
    unit.ClientUpdateScriptEffect(list({kCycleFx, kLongFx}).data());
    EXPECT_EQ(map->size(), 2u);
    EXPECT_EQ(At(map, kLongFx), kept);
    EXPECT_EQ(At(map, kOtherFx), nullptr);
    ASSERT_NE(At(map, kCycleFx), nullptr);
    EXPECT_EQ(unit.GetScriptEffects()[0].m_dwEffectID, kCycleFx);

    world.StepDisplay(50);
    unit.FrameMove_ScriptEffects();
    EXPECT_TRUE(kept->IsPlaying());
    EXPECT_EQ(unit.DeleletScriptEffect(kLongFx), 1);
    EXPECT_EQ(map->size(), 1u);
    EXPECT_EQ(unit.DeleletScriptEffect(0xFFFFFFFFu), 0);

    unit.ClientUpdateScriptEffect(nullptr);
    EXPECT_EQ(unit.GetScriptEffectMap(), nullptr);
    EXPECT_EQ(unit.GetScriptEffects()[0].m_dwEffectID, 0xFFFFFFFFu);
    g_CRTable.RemoveCmdReceiver(unit.GetCRID());
}

TEST_F(BattleUnitEffectTest, TheNpcEffectListIsRebuiltOnEveryCall)
{
    {
        World server(4, CODE_WORKMODE_SERVER);
        EffectUnit onServer;
        EXPECT_EQ(onServer.CreateNpcEffectListByID(5), 1);
        EXPECT_EQ(onServer.GetNpcEffectMap(), nullptr);
    }
    World world;
    EffectUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    SNPCEffectPro* rows = GetNPCEffectProList(nullptr);
    rows[5].nCol[1] = static_cast<int32_t>(kLongFx);
    rows[5].nCol[2] = 3;
    rows[5].nCol[5] = static_cast<int32_t>(kOtherFx);
    rows[5].nCol[6] = 7;
    rows[6].nCol[7] = static_cast<int32_t>(kCycleFx);
    rows[6].nCol[8] = 16;

    EXPECT_EQ(unit.CreateNpcEffectListByID(5), 0);
    EXPECT_EQ(unit.GetNpcEffectProID(), 5u);
    ASSERT_NE(unit.GetNpcEffectMap(), nullptr);
    std::vector<std::pair<DWORD, int>> shown;
    for (const auto& entry : *unit.GetNpcEffectMap())
        shown.push_back({entry.second->GetEffectID(), entry.second->GetSingPlace()});
    EXPECT_EQ(shown, (std::vector<std::pair<DWORD, int>>{{kLongFx, 3}, {kOtherFx, 7}}));

    unit.CreateNpcEffectListByID(6);
    ASSERT_EQ(unit.GetNpcEffectMap()->size(), 1u);
    EXPECT_EQ(unit.GetNpcEffectMap()->begin()->second->GetSingPlace(), 16);
    unit.CreateNpcEffectListByID(0xFFFFFFFFu);
    EXPECT_EQ(unit.GetNpcEffectMap(), nullptr);
    EXPECT_EQ(unit.GetNpcEffectProID(), 0xFFFFFFFFu);
    unit.CreateNpcEffectListByID(5);
    EXPECT_EQ(unit.DeleteNpcEffectList(), 0);
    EXPECT_EQ(unit.GetNpcEffectMap(), nullptr);
    g_CRTable.RemoveCmdReceiver(unit.GetCRID());
}

TEST_F(BattleUnitEffectTest, AppearancePlayersFollowTheirValues)
{
    World world;
    EffectUnit player;
    world.Place(&player, 5.5f, 5.5f);
    player.MarkPlayer();
    EXPECT_EQ(player.UpdataMixEffect(1, kLongFx), 1);
    ASSERT_NE(player.GetMixPlayer(), nullptr);
    EXPECT_EQ(player.GetMixPlayer()->GetEffectID(), kLongFx);
    EXPECT_EQ(player.UpdataMixEffect(0, kLongFx), 1);
    EXPECT_EQ(player.GetMixPlayer(), nullptr);
    player.UpdataMixEffect(1, kLongFx);

    // New wings take the mix effect away.
    EXPECT_EQ(player.UpdataChiBangEffect(static_cast<int>(kOtherFx), 5), 1);
    ASSERT_NE(player.GetWingPlayer(), nullptr);
    EXPECT_EQ(player.GetWingPlayer()->GetSingPlace(), 5);
    EXPECT_EQ(player.GetMixPlayer(), nullptr);

    // Scroll: -1 keeps the current one (0), 0 removes it; a missing effect leaves none.
    EXPECT_EQ(player.UpdataSCrollEffect(static_cast<int>(kCycleFx), 4), 1);
    CGraphicEffectPlayer* scroll = player.GetScrollPlayer();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->GetSingPlace(), 4);
    EXPECT_EQ(player.UpdataSCrollEffect(-1, 9), 0);
    EXPECT_EQ(player.GetScrollPlayer(), scroll);
    EXPECT_EQ(player.UpdataSCrollEffect(0, 0), 1);
    EXPECT_EQ(player.GetScrollPlayer(), nullptr);
    EXPECT_EQ(player.UpdataJiangHunEffect(static_cast<int>(kMissingFx), 2), 1);
    EXPECT_EQ(player.GetGeneralSoulPlayer(), nullptr);
    EXPECT_EQ(player.UpdataJiangHunEffect(static_cast<int>(kLongFx), 2), 1);
    ASSERT_NE(player.GetGeneralSoulPlayer(), nullptr);

    // They advance every display frame.
    world.StepDisplay(50);
    player.FrameMove_OwnEffects();
    EXPECT_TRUE(player.GetWingPlayer()->IsPlaying());
    EXPECT_TRUE(player.GetGeneralSoulPlayer()->IsPlaying());

    // Not a player object: nothing is built; without a rules object nothing is filled.
    EffectUnit monster;
    world.Place(&monster, 8.5f, 8.5f);
    EXPECT_EQ(monster.UpdataSCrollEffect(static_cast<int>(kLongFx), 1), 1);
    EXPECT_EQ(monster.GetScrollPlayer(), nullptr);
    EXPECT_EQ(monster.StartEffectByID(kLongFx), 0);
    MixEffectPropInfo mix;
    EXPECT_EQ(monster.FillEffectToBuffer(&mix), 0);
    EXPECT_EQ(mix.m_dwEffectID, 0xFFFFFFFFu);
    g_CRTable.RemoveCmdReceiver(player.GetCRID());
    g_CRTable.RemoveCmdReceiver(monster.GetCRID());
}

TEST_F(BattleUnitEffectTest, TheSoulLockEndsOnceAndTellsOnlyItsTarget)
{
    g_CfgMirvane.m_Graphic.r_TRESSEffect_SoulLockEffect = kShortFx;
    for (bool target : {true, false})
    {
        World world;
        systest::TestChecker checker;
        CPlayerData data;
        EffectUnit local;
        EffectUnit locked;
        world.Place(&local, 2.5f, 2.5f);
        world.Place(&locked, 5.5f, 5.5f);
        local.globalID = 77;
        checker.SetCurrentPlayerCRID(local.GetCRID());
        locked.SetSoul_TargetGlobleID(target ? 77 : 78);

        // No lock time: no player.
        locked.StartSoulLockEffect();
        EXPECT_EQ(locked.GetSoulLockPlayer(), nullptr);
        locked.SetSoul_LeftTime(1.0f);
        locked.StartSoulLockEffect();
        ASSERT_NE(locked.GetSoulLockPlayer(), nullptr);
        EXPECT_EQ(locked.GetSoulLockPlayer()->GetSingPlace(), 16);
        // The short effect loops for the whole lock.
        for (int frame = 0; frame < 6; ++frame)
        {
            world.StepDisplay(150);
            locked.FrameMove_OwnEffects();
            ASSERT_NE(locked.GetSoulLockPlayer(), nullptr) << frame;
        }
        EXPECT_EQ(data.GetRollMessageCount(), 0);
        world.StepDisplay(200);
        locked.FrameMove_OwnEffects();
        EXPECT_EQ(locked.GetSoulLockPlayer(), nullptr);
        world.StepDisplay(200);
        locked.FrameMove_OwnEffects();
        EXPECT_EQ(data.GetRollMessageCount(), target ? 1 : 0);
        if (target)
        {
            EXPECT_EQ(data.GetLastRollCode(), -1);
        }

        // Death ends a running lock without a word.
        locked.StartSoulLockEffect();
        locked.SetDead();
        world.StepDisplay(10);
        locked.FrameMove_OwnEffects();
        EXPECT_EQ(locked.GetSoulLockPlayer(), nullptr);
        EXPECT_EQ(data.GetRollMessageCount(), target ? 1 : 0);
        g_CRTable.RemoveCmdReceiver(local.GetCRID());
        g_CRTable.RemoveCmdReceiver(locked.GetCRID());
    }
}

TEST_F(BattleUnitEffectTest, BirthReliveLevelUpAndThePhantom)
{
    World world;
    EffectUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    g_CfgMirvane.m_Graphic.r_TRESSEffect_ActorOnline = kLongFx;
    g_CfgMirvane.m_Graphic.r_TRESSEffect_Revive = kOtherFx;
    g_CfgMirvane.m_Graphic.r_TRESSEffect_LevelUp_Summon = static_cast<int32_t>(kCycleFx);
    unit.BirthCreateEffect();  // not a player object
    EXPECT_EQ(unit.GetTressEffectByID(kLongFx), nullptr);
    unit.MarkPlayer();
    unit.BirthCreateEffect();
    ASSERT_NE(unit.GetTressEffectByID(kLongFx), nullptr);
    EXPECT_EQ(unit.GetTressEffectByID(kLongFx)->GetSingPlace(), 18);
    unit.CreateReliveEffect();
    EXPECT_NE(unit.GetTressEffectByID(kOtherFx), nullptr);
    unit.OnLevelUp();  // no hirer
    EXPECT_EQ(unit.GetTressEffectByID(kCycleFx), nullptr);
    unit.SetHirerCRID(5);
    unit.OnLevelUp();
    EXPECT_NE(unit.GetTressEffectByID(kCycleFx), nullptr);

    // The phantom follows state 28 and steps of 0.1 or more.
    unit.MakeAttribBlock();
    world.StepDisplay(16);
    unit.FrameMove_OwnEffects();
    EXPECT_TRUE(unit.phantoms.empty());
    unit.GetObjAttrib()->m_qwExteriorState[0] |= uint64_t{1} << 28;
    unit.FrameMove_OwnEffects();
    ASSERT_EQ(unit.phantoms.size(), 1u);
    EXPECT_EQ(unit.phantoms[0], std::make_pair(-1.0f, -1.0f));
    EXPECT_FLOAT_EQ(unit.lastPhantom.m_fDuration, 0.5f);
    EXPECT_EQ(unit.lastPhantom.m_nStartAlpha, 128);
    EXPECT_EQ(unit.lastPhantom.m_nBlue, 255);
    unit.SetPos(5.55f, 5.55f, 1);
    unit.FrameMove_OwnEffects();
    EXPECT_EQ(unit.phantoms.size(), 1u);
    unit.SetPos(5.6f, 5.6f, 1);
    unit.FrameMove_OwnEffects();
    ASSERT_EQ(unit.phantoms.size(), 2u);
    EXPECT_FLOAT_EQ(unit.phantoms[1].first, 5.5f);
    g_CRTable.RemoveCmdReceiver(unit.GetCRID());
}
TEST_F(BattleUnitEffectTest, HiddenAbnormitiesRenderOnlyTheSoulLock)
{
    // Without a device a drawing player answers E_FAIL: the answer tells whether one drew.
    World world;
    EffectUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    g_CfgMirvane.m_Graphic.r_RenderEffect = 1;
    g_CfgMirvane.m_Graphic.r_TRESSEffect_SoulLockEffect = kLongFx;
    SGraphicEffect effect;
    effect.m_dwEffectID = kLongFx;
    effect.m_nLinkType = 1;
    ASSERT_EQ(unit.CreateTressEffect(&effect, 0.0f, 0.0f), 0);
    const HRESULT base = unit.CDynamicObj::RenderTressEffect(nullptr);
    ASSERT_EQ(base, 0);
    EXPECT_EQ(unit.RenderTressEffect(nullptr), E_FAIL);
    g_CfgMirvane.m_UI.ui_HidePlayerAbnormityFlag = 1;
    EXPECT_EQ(unit.RenderTressEffect(nullptr), base);
    unit.SetSoul_LeftTime(5.0f);
    unit.StartSoulLockEffect();
    world.StepDisplay(16);
    unit.FrameMove_OwnEffects();
    EXPECT_EQ(unit.RenderTressEffect(nullptr), E_FAIL);
    g_CRTable.RemoveCmdReceiver(unit.GetCRID());
}
}  // namespace
