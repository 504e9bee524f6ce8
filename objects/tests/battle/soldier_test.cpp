#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/battle/Monster.h"
#include "objects/battle/Soldier.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/net/SendObjInitData.h"
#include "objects/playerdata/PlayerData.h"
#include "objects/world/RelivePtEffect.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/NetUserRecord.h"
#include "rules/front/person/KVPerson.h"
#include "system/camera/GameEye.h"
#include "system/command/ClientActorLoadMng.h"
#include "system/config/SystemConfig.h"
#include "system/env/sky/SkyPlane.h"
#include "system/input/Checker.h"
#include "system/tests/env/sky/sky_test_fixture.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/rules/recording_central.h"
#include "testing/rules/test_world.h"

namespace
{
using objtest::World;

// Keeps the formula parameters of the update range for one test.
class RangeParams
{
public:
    RangeParams(float range, float least) : m_saved(gFormulaParaSet)
    {
        gFormulaParaSet.UpdateChaRange = range;
        gFormulaParaSet.UpdateChaRangeMin = least;
    }
    ~RangeParams() { gFormulaParaSet = m_saved; }
    RangeParams(const RangeParams&) = delete;
    RangeParams& operator=(const RangeParams&) = delete;

private:
    SFormulaParameter m_saved;
};

class InitSoldier : public CSoldier
{
public:
    using CSoldier::m_dwPraiseExtra;
};

// The saved bytes of a record.
std::vector<uint8_t> Saved(CSlodierInitData& rec)
{
    std::vector<uint8_t> buffer(4096);
    const int n = rec.SaveToBuffer(buffer.data(), static_cast<unsigned>(buffer.size()));
    EXPECT_GT(n, 0);
    buffer.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return buffer;
}

CSlodierInitData Record(DWORD scene, float x, float z)
{
    CSlodierInitData rec;
    rec.m_dwSceneID = scene;
    rec.m_fX = x;
    rec.m_fZ = z;
    rec.m_fDir = 1.0f;
    rec.m_byPraiseKind = 0xFF;  // no title
    for (auto& id : rec.m_dwEquipLook) id = 0xFFFFFFFFu;
    for (auto& id : rec.m_dwRideEquipLook) id = 0xFFFFFFFFu;
    return rec;
}

TEST(Soldier, ConstructionAndUpdateRange)
{
    RangeParams params(48.0f, 24.0f);
    CSoldier soldier;
    EXPECT_EQ(soldier.GetObjType(), 1150);
    EXPECT_EQ(soldier.GetUpdateChaRange(), 48.0f);
    for (int i = 0; i < CSoldier::kEquipSlots; ++i) EXPECT_EQ(soldier.GetEquipmentShapeID(i), 0xFFFFFFFFu);
    for (int i = 0; i < CSoldier::kRideEquipSlots; ++i) EXPECT_EQ(soldier.GetRideEquipShapeID(i), 0xFFFFFFFFu);

    struct SCase
    {
        float least;
        float request;
        float range;
    };
    const SCase cases[] = {{24.0f, 5.0f, 24.0f}, {24.0f, 100.0f, 48.0f}, {24.0f, 30.0f, 30.0f},
                           {0.0f, 5.0f, 48.0f},  {0.001f, 30.0f, 48.0f}, {-1.0f, 48.0f, 48.0f}};
    for (const SCase& c : cases)
    {
        gFormulaParaSet.UpdateChaRangeMin = c.least;
        soldier.SetUpdateChaRange(c.request);
        EXPECT_EQ(soldier.GetUpdateChaRange(), c.range) << c.least << " " << c.request;
    }
    gFormulaParaSet.UpdateChaRangeMin = 24.0f;
    soldier.SetUpdateChaRange(30.0f);
    EXPECT_FLOAT_EQ(soldier.GetUpdateChaRangeSq(), 900.0f);
    EXPECT_FLOAT_EQ(soldier.GetUpdateChaRangeHalfSq(), 225.0f);
    EXPECT_FLOAT_EQ(soldier.GetUpdateChaRangeMoreHalfSq(), 441.0f);
}

TEST(Soldier, InitRecordTitlesNamesAndPlacement)
{
    World world(4, CODE_WORKMODE_CLIENT);
    InitSoldier soldier;
    world.Place(&soldier, 5.5f, 5.5f);
    const DWORD scene = soldier.GetSceneID();
    const uint8_t walks = soldier.GetMoveMode();

    // A user title of kind 6, a name of 20 units without its end, a place off the map.
    CSlodierInitData rec = Record(scene, -4.0f, 99.0f);
    rec.m_byPraiseKind = 6;
    rec.m_byMoveMode = walks;
    const std::u16string title = u"Warden";
    std::copy(title.begin(), title.end(), rec.m_wcsPraiseName);
    for (char16_t& c : rec.m_wszPlayerName) c = u'a';
    const std::u16string team = u"Red";
    std::copy(team.begin(), team.end(), rec.m_wszTeamName);
    rec.m_bTeamLeader = 1;
    rec.m_byLevel = 12;
    rec.m_nPKType = 2;
    rec.m_byFightState = 5;
    rec.m_dwEquipLook[3] = 77;
    rec.m_dwRideExcelID = 9;
    std::vector<uint8_t> bytes = Saved(rec);
    ASSERT_EQ(soldier.SetInitData(321, bytes.data(), static_cast<DWORD>(bytes.size())), S_OK);
    EXPECT_EQ(soldier.GetExcelID(), 321u);
    EXPECT_EQ(std::u16string(soldier.GetNameText()), std::u16string(19, u'a'));
    EXPECT_EQ(soldier.GetPraiseType(), 6);
    EXPECT_EQ(std::u16string(soldier.GetPraiseUserName()), title);
    EXPECT_EQ(std::u16string(soldier.GetTeamNameText()), team);
    EXPECT_EQ(soldier.IsTeamLeader(), 1);
    EXPECT_EQ(soldier.GetPKType(), 2);
    EXPECT_EQ(soldier.IsGM(), 1);
    EXPECT_EQ(soldier.IsCanBeAttack(), 0);
    EXPECT_EQ(soldier.IsCanAttackObj(), 1);
    EXPECT_EQ(soldier.GetEquipmentShapeID(3), 77u);
    EXPECT_EQ(soldier.GetRideExcelID(), 9u);
    EXPECT_FLOAT_EQ(soldier.GetPos()->x, world.Scene().left + 0.5f);
    EXPECT_FLOAT_EQ(soldier.GetPos()->z, world.Scene().top - 0.5f);
    EXPECT_EQ(soldier.GetBattleUnitLogic(), BUL_IDLE);

    // A system title: name and info ids from the second and third words, the index from the first.
    CSlodierInitData sys = Record(scene, 6.5f, 6.5f);
    sys.m_byPraiseKind = 1;
    sys.m_byMoveMode = walks;
    sys.m_dwPraiseValue[0] = 40;
    sys.m_dwPraiseValue[1] = 41;
    sys.m_dwPraiseValue[2] = 42;
    bytes = Saved(sys);
    ASSERT_EQ(soldier.SetInitData(321, bytes.data(), static_cast<DWORD>(bytes.size())), S_OK);
    EXPECT_EQ(soldier.GetPraiseType(), 1);
    EXPECT_EQ(soldier.GetPraiseSysNameID(), 41u);
    EXPECT_EQ(soldier.GetPraiseSysInfoID(), 42u);
    EXPECT_EQ(soldier.m_dwPraiseExtra, 40u);
    EXPECT_EQ(soldier.GetPraiseUserName(), nullptr);
    EXPECT_FLOAT_EQ(soldier.GetPos()->x, 6.5f);
}

TEST(Soldier, UnknownTitleKindsAreLoggedAndKept)
{
    kvtest::ErrorLogCapture capture;
    World world(4, CODE_WORKMODE_CLIENT);
    CSoldier soldier;
    world.Place(&soldier, 5.5f, 5.5f);
    CSlodierInitData rec = Record(soldier.GetSceneID(), 5.5f, 5.5f);
    rec.m_byPraiseKind = 3;
    const std::vector<uint8_t> bytes = Saved(rec);
    ASSERT_EQ(soldier.SetInitData(1, bytes.data(), static_cast<DWORD>(bytes.size())), S_OK);
    EXPECT_EQ(soldier.GetPraiseType(), 3);
    EXPECT_EQ(soldier.GetPraiseUserName(), nullptr);
    EXPECT_THAT(capture.Texts(), testing::Contains(testing::HasSubstr("称号标识异常，不可解析的标志(3)")));
}

TEST(Soldier, RecordsThatCannotBeAppliedChangeNothingOrKill)
{
    kvtest::ErrorLogCapture capture;
    World world(4, CODE_WORKMODE_CLIENT);
    CSoldier soldier;
    world.Place(&soldier, 5.5f, 5.5f);
    CSlodierInitData rec = Record(soldier.GetSceneID(), 7.5f, 7.5f);
    rec.m_byLevel = 30;
    const std::vector<uint8_t> bytes = Saved(rec);

    // Null, empty, cut short and hostile bytes: refused, the soldier as it was.
    EXPECT_EQ(soldier.SetInitData(5, nullptr, 100), E_FAIL);
    const uint8_t none = 0;
    EXPECT_EQ(soldier.SetInitData(5, &none, 0), E_FAIL);
    for (size_t cut : {size_t{1}, size_t{10}, bytes.size() / 2, bytes.size() - 1})
        EXPECT_EQ(soldier.SetInitData(5, bytes.data(), static_cast<DWORD>(cut)), E_FAIL) << cut;
    std::vector<uint8_t> hostile(bytes.size(), 0xFF);
    EXPECT_EQ(soldier.SetInitData(5, hostile.data(), static_cast<DWORD>(hostile.size())), E_FAIL);
    EXPECT_EQ(soldier.GetExcelID(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(soldier.GetPos()->x, 5.5f);
    EXPECT_FALSE(soldier.IsDead());

    // An unknown scene kills the soldier without a word.
    CSlodierInitData lost = Record(0x7777u, 5.5f, 5.5f);
    const std::vector<uint8_t> lostBytes = Saved(lost);
    EXPECT_EQ(soldier.SetInitData(5, lostBytes.data(), static_cast<DWORD>(lostBytes.size())), E_FAIL);
    EXPECT_TRUE(soldier.IsDead());
    EXPECT_THAT(capture.Texts(), testing::Not(testing::Contains(testing::HasSubstr("CSoldier"))));
}
}  // namespace

namespace
{
TEST(Soldier, FilledRecordsCarryTheSoldierOrAreRefused)
{
    World world(4, CODE_WORKMODE_CLIENT);
    CSoldier from;
    world.Place(&from, 5.5f, 5.5f);
    CSlodierInitData rec = Record(from.GetSceneID(), 9.5f, 6.5f);
    rec.m_byMoveMode = static_cast<uint8_t>(from.GetMoveMode());
    rec.m_byPraiseKind = 0;
    const std::u16string title = u"Hawk";
    std::copy(title.begin(), title.end(), rec.m_wcsPraiseName);
    const std::u16string name = u"Ada";
    std::copy(name.begin(), name.end(), rec.m_wszPlayerName);
    const std::u16string alias = u"Ace";
    std::copy(alias.begin(), alias.end(), rec.m_wszAliasName);
    rec.m_byFightState = 4;
    rec.m_dwEquipLook[16] = 5;
    const std::vector<uint8_t> in = Saved(rec);
    ASSERT_EQ(from.SetInitData(3, in.data(), static_cast<DWORD>(in.size())), S_OK);

    std::vector<uint8_t> out(4096, 0xCD);
    DWORD length = static_cast<DWORD>(out.size());
    ASSERT_EQ(from.GetInitData(out.data(), &length), 0);
    ASSERT_GT(length, 0u);
    ASSERT_LT(length, out.size());

    CSoldier to;
    world.Place(&to, 2.5f, 2.5f);
    ASSERT_EQ(to.SetInitData(3, out.data(), length), S_OK);
    EXPECT_EQ(std::u16string(to.GetNameText()), name);
    EXPECT_EQ(std::u16string(to.GetPraiseUserName()), title);
    EXPECT_EQ(std::u16string(to.GetMonicker()), alias);
    EXPECT_EQ(to.IsCanBeAttack(), 0);
    EXPECT_EQ(to.GetEquipmentShapeID(16), 5u);
    EXPECT_NEAR(to.GetPos()->x, 9.5f, 0.1f);  // coordinates travel rounded
    EXPECT_NEAR(to.GetPos()->z, 6.5f, 0.1f);

    // A buffer the record does not fit: refused, the length as it was.
    std::vector<uint8_t> small(16);
    DWORD smallLength = static_cast<DWORD>(small.size());
    EXPECT_EQ(from.GetInitData(small.data(), &smallLength), E_FAIL);
    EXPECT_EQ(smallLength, 16u);
    EXPECT_EQ(from.GetInitData(nullptr, &smallLength), E_FAIL);
    EXPECT_EQ(from.GetInitData(small.data(), nullptr), E_FAIL);
}
}  // namespace

namespace
{
std::vector<std::vector<int>> g_playerDataMessages;

int RecordPlayerDataMessage(int msg, int p1, int p2, int p3, const void*, int, const void*)
{
    g_playerDataMessages.push_back({msg, p1, p2, p3});
    return 0;
}

TEST(Soldier, TheLocalPlayerHearsOfItsDeathAndRide)
{
    World world(4, CODE_WORKMODE_CLIENT);
    class LocalChecker : public CChecker
    {
    public:
        HRESULT StartChangeRoomLoading() override { return 0; }
        HRESULT StopChangeRoomLoading() override { return 0; }
        int IsChangeRoomLoading() override { return 0; }
    } checker;
    CPlayerData data;
    g_playerDataMessages.clear();
    data.SetMsgCallBackFunc(&RecordPlayerDataMessage);
    CSoldier me, other;
    world.Place(&me, 5.5f, 5.5f);
    world.Place(&other, 8.5f, 5.5f);
    checker.SetCurrentPlayerCRID(me.GetCRID());

    CSlodierInitData rec = Record(me.GetSceneID(), 5.5f, 5.5f);
    rec.m_byLogic = BUL_DEATH;
    rec.m_byRideState = 2;
    const std::vector<uint8_t> bytes = Saved(rec);
    ASSERT_EQ(other.SetInitData(1, bytes.data(), static_cast<DWORD>(bytes.size())), S_OK);
    EXPECT_EQ(other.GetBattleUnitLogic(), BUL_DEATH);
    EXPECT_EQ(data.GetRollMessageCount(), 0);
    EXPECT_TRUE(g_playerDataMessages.empty());

    ASSERT_EQ(me.SetInitData(1, bytes.data(), static_cast<DWORD>(bytes.size())), S_OK);
    EXPECT_EQ(me.GetBattleUnitLogic(), BUL_DEATH);
    EXPECT_EQ(data.GetRollMessageCount(), 1);
    EXPECT_EQ(data.GetLastRollCode(), 7937);
    EXPECT_EQ(g_playerDataMessages, (std::vector<std::vector<int>>{{13380, 2, 0xFFFF, 0xFFFF}}));
}
}  // namespace

namespace
{
class SavedSoldier : public CSoldier
{
public:
    using CSoldier::m_bDoingAbility;
    using CSoldier::m_fMorale;
    using CSoldier::m_fMoraleReference;
};

TEST(Soldier, SaveFormatVersionSix)
{
    SavedSoldier soldier;
    soldier.m_fMoraleReference = 100.0f;
    soldier.m_fMorale = 150.0f;
    soldier.m_bDoingAbility = 1;
    soldier.GetAbilityPara()->m_fTargetX = 7.0f;
    soldier.SetObjStallageFlag(1);
    const std::vector<uint8_t> bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            soldier.Serialize(ar);
            return 0;
        });
    SavedSoldier back;
    const kvtest::SLoadResult loaded = kvtest::Load(bytes,
                                                    [&](CBXArchive& ar)
                                                    {
                                                        back.Serialize(ar);
                                                        return 0;
                                                    });
    EXPECT_EQ(loaded.consumed, static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(back.GetMorale(), 150.0f);
    EXPECT_EQ(back.m_fMoraleReference, 100.0f);
    EXPECT_EQ(back.IsDoingAbility(), 1);
    EXPECT_EQ(back.GetAbilityPara()->m_fTargetX, 7.0f);
    EXPECT_EQ(back.GetObjStallageFlag(), 1);

    // Version 2: key, value, maximum, minimum; key and value kept within the limits.
    SavedSoldier plain;
    const std::vector<uint8_t> base = kvtest::Store(
        [&](CBXArchive& ar)
        {
            plain.Serialize(ar);
            return 0;
        });
    // The soldier's own part of a plain soldier: version, the morale (version, max, min,
    // value, version, key), the doing-ability flag and the stallage flag.
    const size_t ownPart = 4 + 24 + 4 + 4;
    std::vector<uint8_t> old(base.begin(), base.end() - static_cast<std::ptrdiff_t>(ownPart));
    kvtest::Bytes tail;
    tail.u32(2).f32(300.0f).f32(-5.0f).f32(120.0f).f32(10.0f);
    old.insert(old.end(), tail.vec().begin(), tail.vec().end());
    SavedSoldier read;
    const kvtest::SLoadResult r = kvtest::Load(old,
                                               [&](CBXArchive& ar)
                                               {
                                                   read.Serialize(ar);
                                                   return 0;
                                               });
    EXPECT_EQ(r.consumed, static_cast<int64_t>(old.size()));
    EXPECT_EQ(read.m_fMoraleReference, 120.0f);
    EXPECT_EQ(read.GetMorale(), 10.0f);
    EXPECT_EQ(read.GetMoraleMax(), 120.0f);
    EXPECT_EQ(read.GetMoraleMin(), 10.0f);

    // Cut short: nothing of the soldier's part changes.
    SavedSoldier cut;
    cut.SetObjStallageFlag(1);
    std::vector<uint8_t> shortBytes(bytes.begin(), bytes.end() - 2);
    EXPECT_EQ(kvtest::Load(shortBytes,
                           [&](CBXArchive& ar)
                           {
                               cut.Serialize(ar);
                               return 0;
                           })
                  .result,
              -2);
    EXPECT_EQ(cut.GetObjStallageFlag(), 1);
    EXPECT_EQ(cut.IsDoingAbility(), 0);
}
}  // namespace

namespace
{
TEST(Soldier, AttachingSetsTheMovingCentreAndTheEnteredFlag)
{
    World world(4, CODE_WORKMODE_CLIENT);
    CSoldier soldier;
    world.Place(&soldier, 5.5f, 6.5f);
    soldier.OnBeAddToNotifyList(&soldier);
    soldier.SetMovingCenter(1.0f, 1.0f);
    soldier.OnAttachToScene();
    EXPECT_EQ(soldier.IsEnterSceneNotMove(), 1);
    EXPECT_EQ(soldier.GetInNotifyListCount(), 0);
    EXPECT_FLOAT_EQ(soldier.GetMovingCenterX(), 5.5f);
    EXPECT_FLOAT_EQ(soldier.GetMovingCenterZ(), 6.5f);
    soldier.OnDetachFromScene();
    EXPECT_EQ(soldier.IsEnterSceneNotMove(), 0);
}
}  // namespace

namespace
{
// Records what the init record hands to the appearance and skill-state slots.
class SlotSoldier : public CSoldier
{
public:
    int UpdataChiBangEffect(int id, int pos) override
    {
        wing = {id, pos};
        return 0;
    }
    int UpdataJiangHunEffect(int id, int pos) override
    {
        soul = {id, pos};
        return 0;
    }
    HRESULT EnableSkillState(DWORD state, int inner, int outer) override
    {
        ++states;
        if (inner) on.push_back({static_cast<int>(state), outer});
        return 0;
    }
    std::pair<int, int> wing{-9, -9}, soul{-9, -9};
    int states = 0;
    std::vector<std::pair<int, int>> on;
};

TEST(Soldier, InitRecordAppliesSkillStatesOnlyWithAnInnerWordAndTheSoulEffect)
{
    World world(4, CODE_WORKMODE_CLIENT);
    SlotSoldier soldier;
    world.Place(&soldier, 5.5f, 5.5f);
    CSlodierInitData rec = Record(soldier.GetSceneID(), 5.5f, 5.5f);
    rec.m_nPlayerValue14[0] = 31;
    rec.m_nPlayerValue14[1] = 32;
    rec.m_nPlayerValue15[0] = 41;
    rec.m_nPlayerValue15[1] = 42;
    rec.SetRulesQWord(4, 0xFFu);  // exterior words alone apply nothing
    std::vector<uint8_t> bytes = Saved(rec);
    ASSERT_EQ(soldier.SetInitData(1, bytes.data(), static_cast<DWORD>(bytes.size())), S_OK);
    EXPECT_EQ(soldier.states, 0);
    EXPECT_EQ(soldier.wing, std::make_pair(31, 32));
    EXPECT_EQ(soldier.soul, std::make_pair(41, 42));

    rec.SetRulesQWord(1, 1u << 2);  // state 66 on, exterior clear
    rec.SetRulesQWord(4, 1u << 3);  // state 3 exterior only
    rec.SetRulesQWord(0, 1u << 3);  // state 3 on with its exterior flag
    bytes = Saved(rec);
    ASSERT_EQ(soldier.SetInitData(1, bytes.data(), static_cast<DWORD>(bytes.size())), S_OK);
    EXPECT_EQ(soldier.states, 256);
    EXPECT_EQ(soldier.on, (std::vector<std::pair<int, int>>{{3, 1}, {66, 0}}));
}
}  // namespace

namespace
{
class FootballChecker : public CChecker
{
public:
    HRESULT StartChangeRoomLoading() override { return 0; }
    HRESULT StopChangeRoomLoading() override { return 0; }
    int IsChangeRoomLoading() override { return 0; }
};

// A football: a monster whose rules attribute 59 is 7.
class Football : public CMonster
{
public:
    Football(kvtest::TestWorld& rules, int kind)
    {
        CKVPerson* person = rules.Person();
        person->SetInt(59, kind);
        SetKVObject(person);
        Build();
    }
    ~Football() override { SetKVObject(nullptr); }
    Football(const Football&) = delete;
    Football& operator=(const Football&) = delete;
    int IsCanBeSelected() const override { return 1; }
};

bool Exempts(const CSoldier& soldier, DWORD crid)
{
    const std::vector<uint32_t>& ids = soldier.GetNoTestBoundObjs();
    return std::find(ids.begin(), ids.end(), crid) != ids.end();
}
}  // namespace

TEST(Soldier, FootballIsPickedUpByTouchAndLostByHardHitsDeathAndRelease)
{
    World world(4, CODE_WORKMODE_CLIENT);
    kvtest::TestWorld rules;
    FootballChecker checker;
    CSoldier me;
    world.Place(&me, 8.5f, 8.5f);
    checker.SetCurrentPlayerCRID(me.GetCRID());
    Football ball(rules, 7), stone(rules, 6);
    world.Place(&ball, 9.5f, 8.5f);
    world.Place(&stone, 7.5f, 8.5f);

    me.OnMBT_SoftBound(&stone, nullptr);
    EXPECT_EQ(me.GetControledFootball(), 0xFFFFFFFFu);
    EXPECT_EQ(stone.GetFollowingObject(), 0xFFFFFFFFu);

    auto pickUp = [&]
    {
        me.OnMBT_SoftBound(&ball, nullptr);
        EXPECT_EQ(me.GetControledFootball(), ball.GetCRID());
        EXPECT_EQ(ball.GetFollowingObject(), me.GetCRID());
        EXPECT_TRUE(Exempts(me, ball.GetCRID()));
    };
    auto lost = [&]
    {
        EXPECT_EQ(me.GetControledFootball(), 0xFFFFFFFFu);
        EXPECT_EQ(ball.GetFollowingObject(), 0xFFFFFFFFu);
        EXPECT_FALSE(Exempts(me, ball.GetCRID()));
    };
    pickUp();
    EXPECT_EQ(checker.GetBeSelectUnitCRID(), ball.GetCRID());  // the local player selects it
    // A football that follows someone is not taken again; one exemption only.
    me.OnMBT_SoftBound(&ball, nullptr);
    EXPECT_EQ(std::count(me.GetNoTestBoundObjs().begin(), me.GetNoTestBoundObjs().end(), ball.GetCRID()), 1);

    for (int kind : {0, 1, 6})
    {
        me.StartBeHit(kind, 1.0f, 0.0f, 0xFFFFFFFFu, 0);
        EXPECT_EQ(me.GetControledFootball(), ball.GetCRID()) << kind;
    }
    for (int kind : {2, 5})
    {
        SCOPED_TRACE(kind);
        me.StartBeHit(kind, 1.0f, 0.0f, 0xFFFFFFFFu, 0);
        lost();
        pickUp();
    }
    me.Release();
    lost();
    stone.Release();
    ball.Release();
}

TEST(Soldier, DyingDropsTheFootball)
{
    World world(4, CODE_WORKMODE_CLIENT);
    kvtest::TestWorld rules;
    CSoldier me;
    world.Place(&me, 8.5f, 8.5f);
    Football ball(rules, 7);
    world.Place(&ball, 9.5f, 8.5f);
    me.OnMBT_SoftBound(&ball, nullptr);
    ASSERT_EQ(me.GetControledFootball(), ball.GetCRID());
    me.Die(static_cast<ENUM_UNITDEATHMODE>(0), 1);
    EXPECT_EQ(me.GetControledFootball(), 0xFFFFFFFFu);
    EXPECT_EQ(ball.GetFollowingObject(), 0xFFFFFFFFu);
    ball.Release();
}

TEST(Soldier, InitRecordPlacesTheFootballAndTheCameraAndTakesRelations)
{
    World world(4, CODE_WORKMODE_CLIENT);
    kvtest::TestWorld rules;
    FootballChecker checker;
    CGameEye eye;
    CPlayerData data;
    data.AddFriend(u"F", 1, 40, 5, 1);
    data.AddEnemy(u"E", 2, 41);
    SComradeInArmsInfoEx mate;
    mate.nInUse = 1;
    mate.nGlobleID = 42;
    mate.SetName(u"M");

    CSoldier me, other;
    world.Place(&me, 5.5f, 5.5f);
    world.Place(&other, 9.5f, 9.5f);
    mate.nCRID = static_cast<int32_t>(other.GetCRID());
    data.AddTeammate(&mate);
    checker.SetCurrentPlayerCRID(me.GetCRID());
    Football ball(rules, 7);
    world.Place(&ball, 2.5f, 2.5f);

    // The local player with a football: it lies in front (heading 0: along +z) and follows.
    CSlodierInitData rec = Record(me.GetSceneID(), 6.5f, 6.5f);
    rec.m_fDir = 0.0f;
    rec.m_dwFootballCRID = ball.GetCRID();
    rec.m_dwIDCard = 40;
    std::vector<uint8_t> bytes = Saved(rec);
    ASSERT_EQ(me.SetInitData(1, bytes.data(), static_cast<DWORD>(bytes.size())), S_OK);
    EXPECT_EQ(me.GetControledFootball(), ball.GetCRID());
    EXPECT_EQ(ball.GetFollowingObject(), me.GetCRID());
    const float r = me.GetSoftRadius() + ball.GetSoftRadius();
    EXPECT_NEAR(ball.GetPos()->x, 6.5f, 0.6f);
    EXPECT_NEAR(ball.GetPos()->z, 6.5f + r, 0.6f);
    EXPECT_EQ(eye.GetLookAtPos().x, 6.5f);
    EXPECT_EQ(eye.GetLookAtPos().z, 6.5f);
    EXPECT_EQ(me.IsFriend(), 0);  // the local player takes no relations to itself

    // Another player: its relations from the player data, by ID card and by CRID.
    struct SCase
    {
        DWORD idCard;
        int isFriend, isEnemy, isComrade;
    };
    for (const SCase& c : {SCase{40, 1, 0, 1}, SCase{41, 0, 1, 1}, SCase{43, 0, 0, 1}})
    {
        SCOPED_TRACE(c.idCard);
        CSlodierInitData theirs = Record(other.GetSceneID(), 9.5f, 9.5f);
        theirs.m_dwIDCard = c.idCard;
        bytes = Saved(theirs);
        ASSERT_EQ(other.SetInitData(1, bytes.data(), static_cast<DWORD>(bytes.size())), S_OK);
        EXPECT_EQ(other.IsFriend(), c.isFriend);
        EXPECT_EQ(other.IsEnemy(), c.isEnemy);
        EXPECT_EQ(other.IsComradeInArms(), c.isComrade);
        EXPECT_EQ(other.IsConsort(), 0);
    }
    EXPECT_EQ(eye.GetLookAtPos().x, 6.5f);  // only the controlled character moves the camera
    me.Release();
    ball.Release();
}

namespace
{
class PlayerRecordCentral : public kvtest::RecordingCentral
{
public:
    SNetUserRecord* GetClientConnection(int netID) override
    {
        asked.push_back(netID);
        return answer ? &record : nullptr;
    }
    SNetUserRecord record;
    bool answer = true;
    std::vector<int> asked;
};

class HostRecordSoldier : public CSoldier
{
public:
    using CSoldier::InitChangePropArray;
};
}  // namespace

TEST(Soldier, TheServerTakesTheBotFlagAndIDCardFromTheHostsRecord)
{
    World world(4, CODE_WORKMODE_SERVER);
    HostRecordSoldier soldier;
    world.Place(&soldier, 5.5f, 5.5f);
    ASSERT_GT(soldier.CreateChangedPropArray(), 0);
    soldier.InitChangePropArray();
    ASSERT_NE(soldier.GetPropInfo(7), nullptr);
    SPlayerInfo info;
    info.m_dwID0 = 77;
    soldier.SetIDCard(5);

    // Without a command central the ID card is unknown.
    soldier.SetPlayerInfo(&info);
    EXPECT_EQ(soldier.GetCharacterID(), 77);
    EXPECT_EQ(soldier.GetIDCard(), 0xFFFFFFFFu);
    EXPECT_NE(soldier.GetPropInfo(7)->m_nStatus, NET_UPDATE_PROP_CHANGED);

    PlayerRecordCentral central;
    central.record.byBot = 1;
    central.record.dwIDCard = 9001;
    soldier.SetPlayerInfo(&info);
    EXPECT_EQ(central.asked, std::vector<int>{77});
    EXPECT_EQ(soldier.IsBot(), 1);
    EXPECT_EQ(soldier.GetIDCard(), 9001u);
    // The ID card is the player's global id, by which chat, friends and views know it.
    EXPECT_EQ(soldier.GetGlobalID(), 9001u);
    EXPECT_EQ(soldier.GetPropInfo(7)->m_nStatus, NET_UPDATE_PROP_CHANGED);

    central.record.byBot = 0;
    soldier.SetPlayerInfo(&info);
    EXPECT_EQ(soldier.IsBot(), 0);
    soldier.SetPlayerInfo(nullptr);
    EXPECT_EQ(soldier.GetCharacterID(), -1);
    EXPECT_EQ(central.asked.size(), 2u);
}

namespace
{
// Records the shapes the init record dresses.
class DressingSoldier : public CSoldier
{
public:
    void ChangeEquipmentShapeID(int pos, DWORD shapeID) override
    {
        dressed.push_back(pos);
        CSoldier::ChangeEquipmentShapeID(pos, shapeID);
    }
    void ChangeRideEquipmentShapeID(int pos, DWORD shapeID) override
    {
        rideDressed.push_back(pos);
        CSoldier::ChangeRideEquipmentShapeID(pos, shapeID);
    }
    std::vector<int> dressed, rideDressed;
};
}  // namespace

TEST(Soldier, InitRecordDressesTheShapesUnlessTheBackgroundLoaderHoldsThem)
{
    World world(4, CODE_WORKMODE_CLIENT);
    DressingSoldier soldier;
    world.Place(&soldier, 5.5f, 5.5f);
    CSlodierInitData rec = Record(soldier.GetSceneID(), 5.5f, 5.5f);
    for (int i = 0; i < 17; ++i) rec.m_dwEquipLook[i] = 100u + static_cast<DWORD>(i);
    for (int i = 0; i < 9; ++i) rec.m_dwRideEquipLook[i] = 200u + static_cast<DWORD>(i);
    const std::vector<uint8_t> bytes = Saved(rec);

    ASSERT_EQ(soldier.SetInitData(1, bytes.data(), static_cast<DWORD>(bytes.size())), S_OK);
    EXPECT_EQ(soldier.dressed, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(soldier.rideDressed, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(soldier.GetEquipmentShapeID(13), 113u);
    EXPECT_EQ(soldier.GetEquipmentShapeID(16), 116u);
    EXPECT_EQ(soldier.GetRideEquipShapeID(2), 0xFFFFFFFFu);  // the dressing skips position 2
    EXPECT_EQ(soldier.GetRideEquipShapeID(8), 208u);

    // Built by the background loader with a current load record: stored, not dressed.
    DressingSoldier loaded;
    world.Place(&loaded, 6.5f, 5.5f);
    loaded.SetMultiThreadLoad(1);
    CRideLoadMng& loads = GetClientRideLoadMng();
    const DWORD lastKey = loads.m_dwLastCRID;
    loads.m_dwLastCRID = loaded.GetCRID();
    ASSERT_NE(loads.AddLoadInfo(loaded.GetCRID(), CRideLoadInfo()), nullptr);
    ASSERT_EQ(loaded.SetInitData(1, bytes.data(), static_cast<DWORD>(bytes.size())), S_OK);
    EXPECT_TRUE(loaded.dressed.empty());
    EXPECT_TRUE(loaded.rideDressed.empty());
    EXPECT_EQ(loaded.GetEquipmentShapeID(13), 113u);
    EXPECT_EQ(loaded.GetRideEquipShapeID(2), 202u);
    loads.RemoveLoadInfo(loaded.GetCRID());
    loads.m_dwLastCRID = lastKey;
    loaded.SetMultiThreadLoad(0);
}

TEST(Soldier, TheReliveMarkerStandsAtTheRelivePointOnlyWhileItIsNear)
{
    World world(4, CODE_WORKMODE_CLIENT);
    CGameObjBuilder builder;
    FootballChecker checker;
    CPlayerData data;
    class MovingSoldier : public CSoldier
    {
    public:
        using CSoldier::OnPositionChanged;
    } me;
    world.Place(&me, 8.5f, 8.5f);
    checker.SetCurrentPlayerCRID(me.GetCRID());
    const float savedRange = g_CfgMirvane.m_DefaultOpt.ui_VisibleRange;
    g_CfgMirvane.m_DefaultOpt.ui_VisibleRange = 10.0f;
    auto marker = [&me]
    { return dynamic_cast<CRelivePtEffect*>(g_CRTable.GetCmdReceiver(me.GetRelivePtEffectCRID())); };
    // Killed markers wait for a scene manager's dead-object pass: the test frees them.
    std::set<CSceneObj*> made;
    auto check = [&]
    {
        me.CheckRelivePoint();
        if (CRelivePtEffect* now = marker()) made.insert(now);
    };

    data.SetReliveSceneID(me.GetSceneID());
    data.SetReliveMuPos(12.2f, 9.7f);
    check();
    CRelivePtEffect* first = marker();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPointX(), 12.2f);
    EXPECT_EQ(first->GetPos()->x, 12.5f);  // the middle of the point's cell
    EXPECT_EQ(first->GetPos()->z, 9.5f);

    data.SetReliveMuPos(14.0f, 11.0f);  // within 5 of the marker: it stays
    check();
    EXPECT_EQ(marker(), first);

    data.SetReliveMuPos(2.0f, 3.0f);  // moved: a new marker once the player changes map block
    me.OnPositionChanged(1, 0);
    EXPECT_EQ(marker(), first);
    me.OnPositionChanged(0, 1);
    ASSERT_NE(marker(), nullptr);
    made.insert(marker());
    EXPECT_NE(me.GetRelivePtEffectCRID(), first->GetCRID());
    EXPECT_EQ(marker()->GetPointX(), 2.0f);

    for (const auto& far : {std::pair<DWORD, float>{me.GetSceneID(), 18.5f},      // out of range on x
                            std::pair<DWORD, float>{me.GetSceneID() + 1, 8.5f}})  // another scene
    {
        data.SetReliveMuPos(2.0f, 3.0f);
        check();
        ASSERT_NE(marker(), nullptr);
        data.SetReliveSceneID(far.first);
        data.SetReliveMuPos(far.second, 8.5f);
        check();
        EXPECT_EQ(me.GetRelivePtEffectCRID(), 0xFFFFFFFFu);
        data.SetReliveSceneID(me.GetSceneID());
    }
    g_CfgMirvane.m_DefaultOpt.ui_VisibleRange = savedRange;
    me.Release();
    for (CSceneObj* obj : made) builder.DeleteObj(obj);
}

TEST(Soldier, TheLocalPlayerHandsTheScenesLightMapToTheSkyWhenItChangesMapBlock)
{
    skytest::SkyTextures textures;  // holds the light texture 168 that a fresh map header names
    World world(4, CODE_WORKMODE_CLIENT);
    FootballChecker checker;
    class MovingSoldier : public CSoldier
    {
    public:
        using CSoldier::OnPositionChanged;
    } me, other;
    world.Place(&me, 8.5f, 8.5f);
    world.Place(&other, 4.5f, 4.5f);
    checker.SetCurrentPlayerCRID(me.GetCRID());
    DWORD texture = 0;
    int32_t row = -1;
    ASSERT_EQ(world.Scene().GetMapInit().GetLightMap(0.0f, 0.0f, &texture, &row), 1);
    me.OnPositionChanged(0, 1);  // no sky: nothing to hand over

    struct Case
    {
        MovingSoldier* who;
        int unitChanged, blockChanged;
        bool handed;
    };
    for (const Case& c :
         {Case{&me, 0, 1, true}, Case{&me, 1, 1, true}, Case{&me, 1, 0, false}, Case{&other, 0, 1, false}})
    {
        CSkyPlane sky;
        c.who->OnPositionChanged(c.unitChanged, c.blockChanged);
        int held = -1;
        EXPECT_EQ(sky.GetLightTextureID(&held), c.handed ? texture : CSkyPlane::kNoTexture)
            << c.unitChanged << c.blockChanged;
        if (c.handed)
        {
            EXPECT_EQ(held, row);
            EXPECT_EQ(sky.GetLightFadeFactor(), 0.0f);  // the colours cross-fade
        }
    }
    me.Release();
    other.Release();
}
