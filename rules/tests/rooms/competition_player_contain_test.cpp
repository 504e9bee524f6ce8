#include <gtest/gtest.h>

#include <vector>

#include "competition_world.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SkillRows.h"
#include "rules/rooms/KVRoom.h"
#include "testing/temp_dir.h"

using namespace competition;
using kvtest::CompetitionWorld;
using Record = CCompetitionMng::CCompetitionPlayerInfo;

namespace
{
// A record of the hall in the team.
Record* TeamMember(CompetitionWorld& arena, int net, int team)
{
    Record* record = arena.Competitor(net, 1000 + net);
    record->GetInfo().SetBits(12, 4, static_cast<uint32_t>(team));
    return record;
}
}  // namespace

TEST(CompetitionTeams, RelationsFollowOverridesThenTeams)
{
    CCompetitionPlayerContain contain(2);
    EXPECT_EQ(contain.GetRelation(3, 3), RELATION_FRIEND);
    EXPECT_EQ(contain.GetRelation(3, 4), RELATION_ENEMY);
    contain.SetRelation(3, 4, RELATION_FRIEND);
    EXPECT_EQ(contain.GetRelation(3, 4), RELATION_FRIEND);
    EXPECT_EQ(contain.GetRelation(4, 3), RELATION_ENEMY);
    contain.SetRelation(5, 5, RELATION_ENEMY);
    EXPECT_EQ(contain.GetRelation(5, 5), RELATION_ENEMY);
    EXPECT_EQ(contain.GetCompetitionModel(), 2u);
}

TEST(CompetitionTeams, MembersAreAddedOnceAndFoundByTeam)
{
    CompetitionWorld arena;
    Record* a = TeamMember(arena, 1, 0);
    Record* b = TeamMember(arena, 2, 1);
    Record* c = TeamMember(arena, 3, 1);
    CCompetitionPlayerContain contain(0);
    for (Record* r : {a, b, c, a}) contain.AddPlayer(r);
    EXPECT_EQ(contain.PlayerNumber(), 3u);
    ASSERT_TRUE(contain.at(1));
    EXPECT_EQ(contain.at(1)->Data().size(), 2u);
    EXPECT_EQ(contain.at(7), nullptr);
    int team = -1;
    unsigned position = 9;
    ASSERT_TRUE(contain.FindPlayerPositionByID(c->ID(), team, position));
    EXPECT_EQ(team, 1);
    EXPECT_EQ(position, 1u);
    EXPECT_FALSE(contain.FindPlayerPositionByID(99, team, position));
    EXPECT_FALSE(contain.FindPlayerPositionByPtr(nullptr, team, position));
    ASSERT_TRUE(contain.GetPlayerData(b->ID()));
    EXPECT_EQ(contain.GetPlayerData(b->ID())->GetPlayer(), b);
}

TEST(CompetitionTeams, LivingCountsPlayersInTheJumpSceneAndNeverSubstitutes)
{
    CompetitionWorld arena;
    Record* a = TeamMember(arena, 1, 0);
    Record* b = TeamMember(arena, 2, 0);
    Record* c = TeamMember(arena, 3, 1);
    CCompetitionPlayerContain contain(0);
    for (Record* r : {a, b, c}) contain.AddPlayer(r);
    for (auto& team : contain.Teams()) team.second.SetJumpPosition(CompetitionWorld::kHallScene, 1, 2, 3);
    EXPECT_EQ(contain.PlayerNumberLiving(), 3u);
    auto object = [&](Record* r) { return static_cast<CKVPlayer*>(arena.world.Objects().GetByID(r->GetObjectID())); };
    object(b)->SetHaveKill(1);
    object(c)->SetInt(1, 77);  // stands in another scene
    EXPECT_EQ(contain.PlayerNumberLiving(), 1u);
    EXPECT_EQ(contain.PlayerNumberLiving(0), 1u);
    EXPECT_EQ(contain.PlayerNumberLiving(1), 0u);
    EXPECT_EQ(contain.PlayerNumberLiving(9), 0u);
    std::vector<int> living{42};
    contain.GetPlayerLiving(living);
    EXPECT_EQ(living, std::vector<int>({a->ID()}));
    // A team whose members all left (substitutes) has no living player.
    Record* substitute = arena.mng->MakeSubstitute(a);
    contain.at(0)->Data()[0] = CCompetitionPlayerData(substitute);
    EXPECT_EQ(contain.PlayerNumberLiving(0), 0u);
    EXPECT_EQ(contain.at(0)->Data().size(), 2u);
    // The room hook: fewer than two teams with a living player.
    EXPECT_EQ(arena.hall->PlayerCompetitionChanged(0, PCS_LEFT_SCENE, contain), 3);
    CCompetitionPlayerContain empty(0);
    EXPECT_EQ(arena.hall->PlayerCompetitionChanged(0, PCS_KILLED, empty), 3);
    arena.mng->DestroyRecord(substitute);
    EXPECT_EQ(a->GetSubstituteCount(), 0);
}

TEST(CompetitionMarks, RatesFollowStrengthAndOutcome)
{
    // Strength 10 a member: team 0 one member (10), team 1 three (30). Each revival costs
    // 10 experience (factor 1) or nothing (factor 0: equal shares).
    for (float factor : {1.0f, 0.0f})
    {
        SCOPED_TRACE(factor);
        CompetitionWorld arena;
        gFormulaParaSet.KVF_Fight_Calc_PKExpCoeff.C1 = 10.0f;
        gFormulaParaSet.KVF_Fight_Calc_PKExpCoeff.C2 = 0.0f;
        gFormulaParaSet.KVF_Fight_Calc_PKExpCoeff.C3 = 0.0f;
        gFormulaParaSet.KVF_Attrib_Calc_ReliveCostExp.C1 = factor;
        Record* a = TeamMember(arena, 1, 0);
        std::vector<Record*> losers = {TeamMember(arena, 2, 1), TeamMember(arena, 3, 1), TeamMember(arena, 4, 1)};
        CCompetitionPlayerContain contain(0);
        contain.AddPlayer(a);
        for (Record* r : losers) contain.AddPlayer(r);
        contain.at(0)->DoMark(1, 4);
        contain.at(1)->DoMark(-1, 0);
        arena.host.clientPacks.clear();
        contain.CptMark();
        // rate(0) = (30 / 10 + 0) x 10 = 30, plus mark 2 over one member; rate(1) = (10 / 30 - 2) x 10 = -16,
        // a third each.
        EXPECT_EQ(a->GetInfo().nPoints, 34);
        EXPECT_EQ(a->GetWins(), 1u);
        for (Record* r : losers)
        {
            EXPECT_EQ(r->GetInfo().nPoints, -5);
            EXPECT_EQ(r->GetLosses(), 1u);
        }
        // The result reaches the player: 13580 (-1, 1, 1) with result kind 1 (win).
        const auto result = arena.PacksTo(CCompetitionMng::PACK_PLAYER_INFO, 1);
        ASSERT_EQ(result.size(), 1u);
        EXPECT_EQ(result[0].p1, 0xFFFF);
        EXPECT_EQ(result[0].body.size(), 32u);
        EXPECT_EQ((result[0].body[23] >> 0) & 0x1F, 1);
    }
}

TEST(CompetitionMarks, OneTeamOrNoStrengthMakesNoDivisionByZero)
{
    CompetitionWorld arena;
    gFormulaParaSet.KVF_Fight_Calc_PKExpCoeff.C1 = 10.0f;
    gFormulaParaSet.KVF_Fight_Calc_PKExpCoeff.C2 = 0.0f;
    gFormulaParaSet.KVF_Attrib_Calc_ReliveCostExp.C1 = 0.0f;
    Record* a = TeamMember(arena, 1, 0);
    CCompetitionPlayerContain contain(0);
    contain.AddPlayer(a);
    contain.at(0)->DoMark(1, 0);
    contain.CptMark();
    // T = 1: the strength term counts 0, the bonus 0.
    EXPECT_EQ(a->GetInfo().nPoints, 0);
    EXPECT_EQ(a->GetWins(), 1u);

    gFormulaParaSet.KVF_Fight_Calc_PKExpCoeff.C1 = 0.0f;
    Record* b = TeamMember(arena, 2, 1);
    Record* c = TeamMember(arena, 3, 2);
    CCompetitionPlayerContain weak(0);
    weak.AddPlayer(b);
    weak.AddPlayer(c);
    weak.at(1)->DoMark(0, 6);
    weak.CptMark();
    // Strength 0: rate 0, only mark 2 over the team size; a draw.
    EXPECT_EQ(b->GetInfo().nPoints, 6);
    EXPECT_EQ(b->GetDraws(), 1u);
}

TEST(CompetitionVips, TheFirstOfEachTeamIsItsVip)
{
    CompetitionWorld arena({901});
    Record* a = arena.Competitor(1, 101);
    Record* b = arena.Competitor(2, 102);
    arena.StartMatch(a, b);
    CCompetitionMng::CCompetitionSceneInfo* scene = arena.mng->FindScene(901);
    ASSERT_TRUE(scene);
    EXPECT_EQ(GetCompetitionModel(CKVOperatorMng::GetRoomBySceneID(901)), 0);
    EXPECT_EQ(GetCompetitionModel(arena.hall), -1);
    EXPECT_EQ(GetCompetitionTeamVipID(901, 0), a->ID());
    EXPECT_EQ(GetCompetitionTeamVipID(901, 1), b->ID());
    EXPECT_TRUE(IfHaveTeamHaveVip(901, 0));
    EXPECT_FALSE(IfHaveTeamHaveVip(901, 2));
    EXPECT_FALSE(IfHaveTeamHaveVip(902, 0));
    CKVPlayer* aPlayer = static_cast<CKVPlayer*>(arena.world.Objects().GetByID(a->GetObjectID()));
    EXPECT_EQ(GetCompetitionTeamVipKVPlayer(901, 0), aPlayer);
    EXPECT_FALSE(IfPlayerIsTeamVip(aPlayer));  // still in the hall scene
    aPlayer->SetInt(1, 901);
    EXPECT_TRUE(IfPlayerIsTeamVip(aPlayer));
    EXPECT_FALSE(IfPlayerIsTeamVip(nullptr));
    EXPECT_FALSE(IfPlayerIsTeamVip(arena.Player(9, 109)));
    // Without the VIP skill row no buff message goes out.
    EXPECT_TRUE(arena.host.Sent(1084).empty());
}

TEST(CompetitionVips, TheVipBuffGoesToTheHostWithTheSkillRow)
{
    CompetitionWorld arena({901});
    CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
    ASSERT_TRUE(skills);
    kvtest::TempDir dir;
    const std::string row = std::to_string(sFormulaParamenter_SSK_CompetitionTeamVip);
    ASSERT_NO_FATAL_FAILURE(
        kvtest::ReadRowsThroughBinary(skills->GetSkillTable(), dir, kvtest::TableRow(67, {{0, row}})));
    const CKVNewSkill* skill = skills->GetSkillByExcelID(static_cast<DWORD>(sFormulaParamenter_SSK_CompetitionTeamVip));
    ASSERT_TRUE(skill);
    Record* a = arena.Competitor(1, 101);
    Record* b = arena.Competitor(2, 102);
    arena.StartMatch(a, b);
    const auto on = arena.host.Sent(1084);
    ASSERT_EQ(on.size(), 2u);
    EXPECT_EQ(on[0].words, std::vector<int>({skill->ID(), 0, a->GetObjectID(), a->GetObjectID(), -1, -1}));
    EXPECT_EQ(on[0].target, 1);
    EXPECT_EQ(on[1].target, 2);
    arena.host.messages.clear();
    ClearCompetitionVip(901);
    const auto off = arena.host.Sent(1084);
    ASSERT_EQ(off.size(), 2u);
    EXPECT_EQ(off[1].words, std::vector<int>({-skill->ID(), 0, b->GetObjectID(), b->GetObjectID(), -1, -1}));
    skills->ReleaseTables();
}
