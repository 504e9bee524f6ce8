#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/hud/team/NUICompetition.h"
#include "client/hud/team/NUIPKPrepare.h"
#include "client/hud/team/NUIPKState.h"
#include "client/player/CompetitionData.h"
#include "client/tests/support/player_world.h"
#include "rules/data/schemas/TaskTables.h"
#include "system/scene/SectionItem.h"
#include "testing/base/table_load.h"
#include "ui/core/ScreenMsg.h"
#include "ui/core/UICore.h"

namespace
{
using playertest::PlayerWorld;
using playertest::TestSoldier;

using CompBytes = std::vector<uint8_t>;

void CompWord(CompBytes& out, uint32_t w)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(w >> (8 * i)));
}

void CompName(CompBytes& out, const std::u16string& name)
{
    for (char16_t c : name)
    {
        out.push_back(static_cast<uint8_t>(c & 0xFF));
        out.push_back(static_cast<uint8_t>(c >> 8));
    }
}

CompBytes CompTeam(uint32_t scene, uint32_t id, const std::u16string& name)
{
    CompBytes out;
    CompWord(out, scene);
    CompWord(out, id);
    CompWord(out, 0x04030201);
    CompWord(out, static_cast<uint32_t>(name.size()) << 12);
    CompName(out, name);
    return out;
}

// keep: bits 10-11; index: the team index; result: bits 24-28.
CompBytes CompPlayer(uint32_t team, uint32_t id, uint32_t state, const std::u16string& name, uint32_t index = 0,
                     uint32_t keep = 1, uint32_t result = 0)
{
    CompBytes out;
    CompWord(out, team);
    for (int i = 0; i < 3; ++i) CompWord(out, 0);
    CompWord(out, id);
    CompWord(out, (keep << 10) | (index << 12) | (static_cast<uint32_t>(name.size()) << 19) | (result << 24));
    CompWord(out, state);
    CompName(out, name);
    return out;
}

CompBytes CompWeek(uint32_t global, uint32_t points, const std::u16string& name)
{
    CompBytes out;
    CompWord(out, global);
    CompWord(out, points);
    CompWord(out, static_cast<uint32_t>(name.size()) << 13);
    CompName(out, name);
    return out;
}

CompBytes CompJoin(std::initializer_list<CompBytes> parts)
{
    CompBytes out;
    for (const CompBytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class CompetitionDataTest : public PlayerWorld
{
protected:
    CompetitionDataTest()
    {
        EXPECT_EQ(m_core.Build(nullptr), 1);  // a shown window is one on a layer of the core
        m_player.SetNameText(u"Me");
        GetCompetitionData().Reset();
    }
    ~CompetitionDataTest() override { GetCompetitionData().Reset(); }

    CUICore m_core;
    CCompetitionData m_data;
};

TEST_F(CompetitionDataTest, TeamsKeepOneRecordPerIdWithNamesCut)
{
    CNUICompetition window;
    m_data.OnTeamsUpdated(2, 0, CompJoin({CompTeam(7, 1, u"Red"), CompTeam(7, 2, u"ABCDEFGHIJ")}).data(), 0);
    EXPECT_TRUE(m_data.GetTeams().empty());  // no data length: nothing read
    const CompBytes two = CompJoin({CompTeam(7, 1, u"Red"), CompTeam(7, 2, u"ABCDEFGHIJ")});
    m_data.OnTeamsUpdated(2, 0, two.data(), static_cast<int>(two.size()));
    const CompBytes again = CompTeam(8, 1, u"Blue");
    m_data.OnTeamsUpdated(1, 0, again.data(), static_cast<int>(again.size()));
    ASSERT_EQ(m_data.GetTeams().size(), 2u);
    EXPECT_EQ(std::u16string(m_data.GetTeams()[0].szName), u"Blue");
    EXPECT_EQ(m_data.GetTeams()[0].dwSceneID, 8u);
    EXPECT_EQ(std::u16string(m_data.GetTeams()[1].szName), u"ABCDEFG");
    EXPECT_EQ(m_data.GetTeams()[1].byValue[3], 4);

    // A record one name unit short ends the walk; the ones before it stay.
    CompBytes cut = CompJoin({CompTeam(7, 3, u"C"), CompTeam(7, 4, u"Dd")});
    cut.pop_back();
    m_data.OnTeamsUpdated(2, 1, cut.data(), static_cast<int>(cut.size()));
    ASSERT_EQ(m_data.GetTeams().size(), 1u);
    EXPECT_EQ(m_data.GetTeams()[0].dwTeamID, 3u);

    // Removal: listed ids, absent ones ignored; 0xFFFF empties the list.
    m_data.OnTeamsUpdated(1, 0, two.data(), static_cast<int>(two.size()));
    const CompBytes ids = {3, 0, 0, 0, 99, 0, 0, 0};
    m_data.OnTeamsRemoved(2, ids.data(), static_cast<int>(ids.size()));
    ASSERT_EQ(m_data.GetTeams().size(), 1u);
    EXPECT_EQ(window.IsShown(), 1);  // hidden with teams left: shown
    m_data.OnTeamsRemoved(0xFFFF, nullptr, 0);
    EXPECT_TRUE(m_data.GetTeams().empty());
}

TEST_F(CompetitionDataTest, PlayersByNameGatherAtTheirTeamAndDriveTheWindows)
{
    CNUICompetition window;
    CNUIPKPrepare prepare;
    CNUIPKState state;
    const CompBytes first =
        CompJoin({CompPlayer(1, 10, 1, u"Ann"), CompPlayer(2, 11, 1, u"Bob"), CompPlayer(1, 12, 1, u"Cat", 0, 0)});
    m_data.OnPlayersNotice(0, 3, 1, first.data(), static_cast<int>(first.size()));
    ASSERT_EQ(m_data.GetPlayers().size(), 3u);
    // Cat, not kept in place, swapped places with Ann, the first of team 1.
    EXPECT_EQ(std::u16string(m_data.GetPlayers()[0].szName), u"Cat");
    EXPECT_EQ(std::u16string(m_data.GetPlayers()[2].szName), u"Ann");

    // The same name updates in place.
    const CompBytes bob = CompPlayer(2, 11, 3, u"Bob");
    m_data.OnPlayersNotice(0, 1, 1, bob.data(), static_cast<int>(bob.size()));
    EXPECT_EQ(m_data.GetPlayers().size(), 3u);
    EXPECT_EQ(m_data.FindPlayerByName(u"Bob")->State(), 3u);
    EXPECT_EQ(m_data.FindLocalPlayer(), nullptr);

    // The local player waiting: the preparation window gets its team.
    const CompBytes me = CompPlayer(2, 13, 4, u"Me", 1);
    m_data.OnPlayersNotice(0, 1, 1, me.data(), static_cast<int>(me.size()));
    ASSERT_NE(m_data.FindLocalPlayer(), nullptr);
    EXPECT_EQ(prepare.GetTeamID(), 2u);
    EXPECT_EQ(prepare.IsShown(), 1);
    EXPECT_EQ(state.IsShown(), 0);

    // Fighting: the first fighting record is kept, the state window shown.
    const CompBytes fight = CompPlayer(2, 13, 7, u"Me", 1);
    m_data.OnPlayersNotice(0, 1, 1, fight.data(), static_cast<int>(fight.size()));
    const CompBytes fight2 = CompPlayer(2, 13, 8, u"Me", 1);
    m_data.OnPlayersNotice(0, 1, 1, fight2.data(), static_cast<int>(fight2.size()));
    EXPECT_EQ(m_data.HasLocalFightRecord(), 1u);
    EXPECT_EQ(m_data.GetLocalFightRecord().State(), 7u);
    EXPECT_EQ(prepare.IsShown(), 0);
    EXPECT_EQ(state.IsShown(), 1);

    // State 1: both hidden, the competition window shown.
    const CompBytes idle = CompPlayer(2, 13, 1, u"Me", 1);
    m_data.OnPlayersNotice(0, 1, 1, idle.data(), static_cast<int>(idle.size()));
    EXPECT_EQ(state.IsShown(), 0);
    EXPECT_EQ(window.IsShown(), 1);

    // Removal by id; ClearPlayers forgets the fighting copy.
    const CompBytes ids = {11, 0, 0, 0, 77, 0, 0, 0};
    m_data.OnPlayersNotice(0, 2, 0, ids.data(), static_cast<int>(ids.size()));
    EXPECT_EQ(m_data.FindPlayerByName(u"Bob"), nullptr);
    EXPECT_EQ(m_data.GetPlayers().size(), 3u);
    m_data.ClearPlayers();
    EXPECT_TRUE(m_data.GetPlayers().empty());
    EXPECT_EQ(m_data.HasLocalFightRecord(), 0u);
}

TEST_F(CompetitionDataTest, NamesCutAtNineteenAndResultsAnnounced)
{
    CScreenMsg screen;
    const CompBytes longName = CompPlayer(1, 5, 1, u"ABCDEFGHIJKLMNOPQRSTUV", 0, 1, 2);
    m_data.OnPlayersNotice(0, 1, 1, longName.data(), static_cast<int>(longName.size()));
    ASSERT_EQ(m_data.GetPlayers().size(), 1u);
    EXPECT_EQ(std::u16string(m_data.GetPlayers()[0].szName), u"ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(std::u16string(screen.GetSlot(0).strText.c_str()), u"竞技结束：败北");
}

TEST_F(CompetitionDataTest, WeekPointsOnePerPlayer)
{
    ASSERT_EQ(CPlayerData::GetPlayerData(), &m_checker);
    const int me = m_checker.GetGlobleID();
    const CompBytes monday = CompJoin({CompWeek(static_cast<uint32_t>(me), 40, u"Me"), CompWeek(99, 3, u"Other")});
    m_data.OnPlayersNotice(1, 2, 2, monday.data(), static_cast<int>(monday.size()));
    ASSERT_NE(m_data.FindLocalWeekInfo(1), nullptr);
    EXPECT_EQ(m_data.FindLocalWeekInfo(1)->dwPoints, 40u);
    EXPECT_EQ(m_data.GetWeekPoints()[1].dwPosition, 2u);
    const CompBytes tuesday = CompWeek(static_cast<uint32_t>(me), 41, u"Me");
    m_data.OnPlayersNotice(2, 1, 2, tuesday.data(), static_cast<int>(tuesday.size()));
    EXPECT_EQ(m_data.FindLocalWeekInfo(1), nullptr);
    ASSERT_NE(m_data.FindLocalWeekInfo(2), nullptr);
    EXPECT_EQ(m_data.FindLocalWeekInfo(2)->dwPosition, 1u);
    EXPECT_EQ(m_data.GetWeekPoints().size(), 2u);
}

TEST_F(CompetitionDataTest, RelationTable)
{
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) EXPECT_EQ(m_data.GetRelationCell(r, c), r == c ? 1 : 2);
    const CompBytes cells = {0x12, 0x33, 0x18, 0x81, 0x35};
    m_data.SetTeamRelations(0, cells.data(), 5);
    EXPECT_EQ(m_data.GetRelationCell(1, 2), 2);
    m_data.SetTeamRelations(9, cells.data(), 5);  // a count past the data reads only the data
    EXPECT_EQ(m_data.GetRelationCell(1, 2), 1);
    EXPECT_EQ(m_data.GetRelationCell(3, 3), 2);
    EXPECT_EQ(m_data.GetRelationCell(3, 5), 1);
    EXPECT_EQ(m_data.GetRelationCell(1, 0), 2);  // 0x18 and 0x81 skipped
    EXPECT_EQ(m_data.GetRelationCell(0, 1), 2);
}

TEST_F(CompetitionDataTest, ScenesPackTheirStartPoints)
{
    CCompetitionSceneData table;
    std::map<int, std::string> cells{{0, "31"}, {1, "500"}, {2, "6"}, {47, "47"}, {48, "48"}};
    for (int k = 0; k < 8; ++k) cells[5 * k + 7] = "-1";
    cells[5 * 2 + 7] = "200";
    cells[5 * 2 + 11] = "211";
    cells[5 * 5 + 7] = "500";
    std::map<int, std::string> empty{{0, "32"}};
    for (int k = 0; k < 8; ++k) empty[5 * k + 7] = "-1";
    kvtest::ScopedTableLoad<CCompetitionSceneData> load(
        table, kvtest::TableRow(49, cells) + kvtest::TableRow(49, empty), kvtest::TABLE_TEXT);
    m_data.LoadScenes(&table);
    ASSERT_EQ(m_data.GetScenes().size(), 2u);
    const SCompetitionScene* scene = m_data.FindScene(31);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->dwNameTextID, 500u);
    EXPECT_EQ(scene->dwColumn47, 47u);
    EXPECT_EQ(scene->dwStartPointCount, 2u);
    EXPECT_EQ(scene->dwSlot[0], 2u);
    EXPECT_EQ(scene->dwSlot[1], 5u);
    EXPECT_EQ(scene->dwStartPoint[0][0], 200u);
    EXPECT_EQ(scene->dwStartPoint[4][0], 211u);
    EXPECT_EQ(scene->dwStartPoint[0][1], 500u);
    EXPECT_EQ(m_data.FindScene(32)->dwStartPointCount, 0u);
    EXPECT_EQ(m_data.FindScene(33), nullptr);
}

// Words 54 and 55: the scene's place in its section, truncated; nothing when not placed.
TEST_F(CompetitionDataTest, ScenesTakeTheirSectionPosition)
{
    SSectionItem section;
    section.AddScene(9);
    *section.GetSectionUnitByIndex(0) = SSectionUnit{9, 1, 120.75f, 33.5f, 8.0f, 8.0f};
    SCompetitionScene scene;
    CCompetitionData::SetSectionPos(scene, 9, &section);
    EXPECT_EQ(scene.nSectionPos[0], 120);
    EXPECT_EQ(scene.nSectionPos[1], 33);
    SCompetitionScene other;
    CCompetitionData::SetSectionPos(other, 8, &section);
    CCompetitionData::SetSectionPos(other, 9, nullptr);
    EXPECT_EQ(other.nSectionPos[0], 0);
    EXPECT_EQ(other.nSectionPos[1], 0);
}

// Two fighting players: the competition's team relation wins over the unit's own rule.
TEST_F(CompetitionDataTest, ControllerRelationFollowsTheTeams)
{
    TestSoldier other;
    other.SetNameText(u"Foe");
    m_world.Place(&other, 12.5f, 10.5f);
    m_player.relation = 1;
    CCompetitionData& shared = GetCompetitionData();
    const CompBytes both = CompJoin({CompPlayer(1, 1, 7, u"Me", 2), CompPlayer(2, 2, 7, u"Foe", 3)});
    shared.OnPlayersNotice(0, 2, 1, both.data(), static_cast<int>(both.size()));
    EXPECT_EQ(m_checker.GetRelation(&other), 2);
    const CompBytes friendly = {0x23};
    shared.SetTeamRelations(1, friendly.data(), 1);
    EXPECT_EQ(m_checker.GetRelation(&other), 1);
    // Not fighting: the unit's rule again.
    m_player.relation = 0;
    const CompBytes waiting = CompPlayer(2, 2, 3, u"Foe", 3);
    shared.OnPlayersNotice(0, 1, 1, waiting.data(), static_cast<int>(waiting.size()));
    EXPECT_EQ(m_checker.GetRelation(&other), 0);
}
}  // namespace
