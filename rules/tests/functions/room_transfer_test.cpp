// Room transfer and scene entry: entering, handing over, refusals, copies, team-forbidding
// scenes, paid and copy scenes, the personal dungeon, entry windows and the ticket check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <ctime>
#include <map>
#include <string>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/functions/KVFunc_SceneEntry.h"
#include "rules/functions/KVFunc_Switch.h"
#include "rules/records/TeamMng.h"
#include "rules/records/Variant32.h"
#include "rules/services/UserLogon.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/time_zone_guard.h"
#include "win32/clock.h"

namespace
{
using kvtest::RecordingHost;
using ::testing::ElementsAre;

std::map<std::string, DWORD> g_TransferScenes;

DWORD TransferSceneOfRoom(const char* room)
{
    auto it = g_TransferScenes.find(room ? room : "");
    return it == g_TransferScenes.end() ? 0xFFFFFFFFu : it->second;
}

const char* TransferRoomOfScene(DWORD scene)
{
    for (const auto& [name, id] : g_TransferScenes)
        if (id == scene) return name.c_str();
    return nullptr;
}

time_t TransferLocalTime(int year, int month, int day, int hour, int minute)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return timegm(&t);
}

class RoomTransferTest : public testing::Test
{
protected:
    RoomTransferTest()
    {
        m_zoneGuard.Set("UTC");
        m_saved = USER_Steps();
        USER_Steps() = SUserLogonSteps();
        USER_Steps().pfnSceneOfRoom = TransferSceneOfRoom;
        USER_Steps().pfnRoomOfScene = TransferRoomOfScene;
        m_clock.SetTime(TransferLocalTime(2024, 1, 1, 12, 0));  // a Monday
    }
    ~RoomTransferTest() override
    {
        USER_Steps() = m_saved;
        g_TransferScenes.clear();
    }

    CKVRoom* Room(int scene)
    {
        CKVRoom* room = m_world.Room(scene);
        const std::string name = "r" + std::to_string(scene);
        room->SetIndex(name.c_str());
        g_TransferScenes[name] = static_cast<DWORD>(scene);
        return room;
    }
    // The 1-word answer the host writes at words [at, at + 1].
    void Answer(WORD id, int value, size_t at = 1)
    {
        m_host.answers[id] = [value, at](const std::vector<int>& w) { *RecordingHost::Address<int>(w, at) = value; };
    }

    SUserLogonSteps m_saved;
    plat::TestClock m_clock;
    kvtest::FormulaParaGuard m_para;
    kvtest::TestWorld m_world;
    RecordingHost m_host;
    CKVRoom* m_from = Room(30);
    CKVRoom* m_to = Room(31);
    CKVPlayer* m_player = m_world.Player(7, 700, m_from);
    kvtest::TimeZoneGuard m_zoneGuard;
};

TEST_F(RoomTransferTest, EnteringSendsTheEntryWordsAndTheArrival)
{
    SVariant32 words;
    words.nWords[0] = 11;
    words.nWords[1] = 12;
    words.nWords[2] = 13;
    words.nWords[3] = 99;  // mode 0 carries three words
    ASSERT_EQ(ChangeRoom(m_player, "r31", 0, 0, &words, 0, 0xFFFFFFFFu, 0), 0);
    EXPECT_EQ(m_player->GetParent(), m_to->ID());
    EXPECT_EQ(m_player->GetInt(1), 31);
    EXPECT_EQ(m_player->GetLastSceneID(), 30u);
    ASSERT_EQ(m_host.Sent(1061).size(), 1u);
    EXPECT_EQ(m_host.Sent(1061)[0].words[0], 31);
    ASSERT_EQ(m_host.Sent(1005).size(), 1u);
    EXPECT_THAT(m_host.Sent(1005)[0].words, ElementsAre(m_player->ID(), 31, 0, 0, 11, 12, 13, 0, 0, 0, 0, 0));
    EXPECT_EQ(m_host.Sent(1005)[0].target, 7);
    ASSERT_EQ(m_host.Sent(1063).size(), 1u);
    EXPECT_THAT(m_host.Sent(1063)[0].words, ElementsAre(7, 31, m_player->ID()));
    ASSERT_EQ(m_host.Sent(1029).size(), 1u);
    EXPECT_THAT(m_host.Sent(1029)[0].words, ElementsAre(0, 0, 0));
}

TEST_F(RoomTransferTest, ARefusedSceneKeepsThePlayerAndTellsTheClient)
{
    Answer(1061, 1);
    SVariant32 words;
    EXPECT_EQ(ChangeRoom(m_player, "r31", 0, 0, &words, 0, 0xFFFFFFFFu, 0), static_cast<HRESULT>(E_FAIL));
    EXPECT_EQ(m_player->GetParent(), m_from->ID());
    const auto refused = m_host.PacksOf(12127);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].p1, 31);
    EXPECT_EQ(refused[0].p2, 0xFFFF);
    EXPECT_EQ(refused[0].p3, 0xFFFF);
    EXPECT_TRUE(refused[0].body.empty());
    EXPECT_TRUE(m_host.Sent(1005).empty());

    // Enter mode 3 with word 7 set asks nothing.
    m_host.messages.clear();
    words.nWords[7] = 1;
    EXPECT_EQ(ChangeRoom(m_player, "r31", 0, 3, &words, 0, 0xFFFFFFFFu, 0), 0);
    EXPECT_TRUE(m_host.Sent(1061).empty());
    EXPECT_EQ(m_player->GetParent(), m_to->ID());
}

TEST_F(RoomTransferTest, ARemoteSceneHandsThePlayerOverWithTheDestinationRecord)
{
    std::vector<int32_t> record;
    m_host.answers[1029] = [&record](const std::vector<int>& w)
    {
        if (const int32_t* r = RecordingHost::Address<const int32_t>(w, 0)) record.assign(r, r + 12);
    };
    SVariant32 words;
    words.nWords[0] = 5;
    words.nWords[1] = 6;
    words.nWords[2] = 7;
    EXPECT_EQ(ChangeRoom(m_player, "r31", 1, 0, &words, 0, 0xFFFFFFFFu, 0), 1);
    EXPECT_EQ(m_player->GetParent(), m_from->ID());
    EXPECT_EQ(m_player->IsChangingRoom(), 0);
    ASSERT_EQ(m_host.Sent(1034).size(), 1u);
    EXPECT_THAT(m_host.Sent(1034)[0].words, ElementsAre(-1, -1));
    const auto announced = m_host.PacksOf(13739);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].p1, 0xFFFF);
    ASSERT_EQ(m_host.Sent(1029).size(), 1u);
    EXPECT_EQ(m_host.Sent(1029)[0].words.size(), 3u);
    EXPECT_EQ(m_host.Sent(1029)[0].words[2], 0);
    EXPECT_THAT(record, ElementsAre(m_player->ID(), 31, 0, 0, 5, 6, 7, 0, 0, 0, 0, 0));
    EXPECT_TRUE(m_host.Sent(1005).empty());
}

TEST_F(RoomTransferTest, ACopyNeedsASceneIDOfAThousand)
{
    CKVRoom* copy = m_world.Room(1000);
    SVariant32 words;
    EXPECT_EQ(ChangeRoom(m_player, "r31#a", 0, 0, &words, 0, 0xFFFFFFFFu, 999), static_cast<HRESULT>(E_FAIL));
    EXPECT_EQ(m_player->GetParent(), m_from->ID());
    EXPECT_EQ(ChangeRoom(m_player, "r31#a", 0, 0, &words, 0, 0xFFFFFFFFu, 1000), 0);
    EXPECT_EQ(m_player->GetParent(), copy->ID());
    EXPECT_EQ(m_player->GetInt(1), 1000);
}

TEST_F(RoomTransferTest, UnknownScenesAndTargetsFail)
{
    EXPECT_EQ(ChangeRoomEx(m_player, 77, 1.0f, 2.0f, 3.0f, 0, -1), static_cast<HRESULT>(E_FAIL));
    EXPECT_EQ(ChangeRoomEx(nullptr, 31, 1.0f, 2.0f, 3.0f, 0, -1), static_cast<HRESULT>(E_FAIL));
    EXPECT_EQ(ChangeRoom(nullptr, "r31", 0, 0, nullptr, 0, 0, 0), static_cast<HRESULT>(E_FAIL));
    EXPECT_EQ(m_player->GetParent(), m_from->ID());
}

TEST_F(RoomTransferTest, ChangeRoomExMovesInModeThreeAndDissolvesTeamsOfForbiddingScenes)
{
    CKVRoom* arena = Room(282);
    CTeamMng own;  // the team manager of the rules, unless the host made one
    CTeamMng& teams = *CTeamMng::m_pTeamMng;
    CTeam* team = teams.AddTeam(1, 0x03000001u);
    team->SetLeaderGlobleID(700);
    ASSERT_EQ(team->AddMember(700, 7, 0), 1);
    ASSERT_NE(teams.GetTeamByMember(m_player), nullptr);
    EXPECT_EQ(ChangeRoomEx(m_player, 282, 10.0f, 20.0f, 4.0f, 0, -1), 0);
    EXPECT_EQ(teams.GetTeamByID(0x03000001u), nullptr);
    EXPECT_EQ(m_player->GetParent(), arena->ID());
    ASSERT_EQ(m_host.Sent(1054).size(), 1u);
    EXPECT_EQ(m_host.Sent(1054)[0].words.size(), 3u);
    const auto entered = m_host.Sent(1005);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].words[2], 3);
    EXPECT_EQ(std::bit_cast<float>(entered[0].words[4]), 10.0f);
    EXPECT_EQ(std::bit_cast<float>(entered[0].words[5]), 20.0f);
    EXPECT_EQ(std::bit_cast<float>(entered[0].words[6]), -1.0f);
    EXPECT_EQ(std::bit_cast<float>(entered[0].words[7]), 4.0f);

    // A scene of another server: handed over.
    Answer(1054, 0);
    EXPECT_EQ(ChangeRoomEx(m_player, 31, 1.0f, 2.0f, 3.0f, 0, -1), 1);
    EXPECT_EQ(m_player->GetParent(), arena->ID());
}

TEST_F(RoomTransferTest, APaidSceneChargesThroughThePurchaseChannel)
{
    gFormulaParaSet.g_CustomVersion = 9;
    m_player->SetCurrentPoint(0);
    EXPECT_EQ(ChangeScene(m_player, 0), 1);
    EXPECT_TRUE(m_host.worldCmds.empty());
    EXPECT_TRUE(m_host.PacksOf(13701).empty());

    EXPECT_EQ(ChangeScene(m_player, 1), 0);  // above the balance
    EXPECT_TRUE(m_host.worldCmds.empty());

    m_player->SetCurrentPoint(150);
    EXPECT_EQ(ChangeScene(m_player, 100), 1);
    EXPECT_EQ(m_player->GetCurrentPoint(), 50);
    EXPECT_EQ(m_player->GetPointChargeFlag(), 1);
    ASSERT_EQ(m_host.worldCmds.size(), 1u);
    EXPECT_THAT(m_host.worldCmds[0].header, ElementsAre(319, 2, 2, 0));
    const auto& request = m_host.worldCmds[0].bytes;
    ASSERT_EQ(request.size(), 44u);
    auto word = [&request](size_t at)
    {
        int32_t v;
        std::memcpy(&v, request.data() + at, 4);
        return v;
    };
    EXPECT_EQ(word(0), 44);
    EXPECT_EQ(word(12), 700);
    EXPECT_EQ(word(20), 421002);
    EXPECT_EQ(word(24), 4);
    EXPECT_EQ(word(28), 1);
    EXPECT_EQ(word(36), 100);
    const auto balance = m_host.PacksOf(13701);
    ASSERT_EQ(balance.size(), 1u);
    EXPECT_EQ(balance[0].p1, 0);
    ASSERT_EQ(m_host.Sent(1029).size(), 1u);
}

TEST_F(RoomTransferTest, CopyScenesChargeStrengthAloneAndInTeams)
{
    using kvtest::TableRow;
    kvtest::ScopedTableLoad<CCopySceneDataTable> table(
        g_CopySceneDataTable,
        TableRow(8, {{0, "1"}, {1, "31"}, {2, "20"}, {3, "1"}, {5, "5"}, {6, "6"}, {7, "1"}}) +
            TableRow(8, {{0, "2"}, {1, "40"}, {2, "10"}, {3, "2"}, {5, "5"}, {6, "6"}, {7, "1"}}));
    EXPECT_EQ(IsCopyScene(31), 1);
    EXPECT_EQ(IsCopyScene(30), 0);

    gFormulaParaSet.Strength.MaxStrength = 100;
    gFormulaParaSet.Optimize.FuBenSwitch = 0;
    EXPECT_EQ(EnterCopyScene(m_player, 31), 0);
    gFormulaParaSet.Optimize.FuBenSwitch = 1;
    EXPECT_EQ(EnterCopyScene(m_player, 30), 0);

    m_player->SetCopyScenenStrength(19 - m_player->GetCopyScenenStrength());
    EXPECT_EQ(EnterCopyScene(m_player, 31), 0);
    EXPECT_EQ(m_player->GetCopyScenenStrength(), 19);
    m_player->SetCopyScenenStrength(1);
    EXPECT_EQ(EnterCopyScene(m_player, 31), 1);
    EXPECT_EQ(m_player->GetCopyScenenStrength(), 0);

    // A team scene: the leader opens it, a member without strength is refused and not
    // recorded, a charged member enters again for free.
    CKVRoom* copy = Room(40);
    CKVPlayer* member = m_world.Player(8, 800, m_from);
    CTeamMng own;
    CTeamMng& teams = *CTeamMng::m_pTeamMng;
    CTeam* team = teams.AddTeam(1, 0x03000002u);
    team->SetLeaderGlobleID(700);
    ASSERT_EQ(team->AddMember(700, 7, 0), 1);
    ASSERT_EQ(team->AddMember(800, 8, 0), 1);
    EXPECT_EQ(EnterCopyScene(member, 40), 0);  // the leader goes first
    m_player->SetCopyScenenStrength(10);
    EXPECT_EQ(EnterCopyScene(m_player, 40), 1);
    EXPECT_EQ(m_player->GetCopyScenenStrength(), 0);
    EXPECT_EQ(team->GetCopySceneID(), 40u);
    EXPECT_EQ(m_player->GetParent(), copy->ID());
    EXPECT_EQ(EnterCopyScene(member, 40), 0);
    EXPECT_EQ(team->IsConsumeStr_Role(800), 0);
    member->SetCopyScenenStrength(15);
    EXPECT_EQ(EnterCopyScene(member, 40), 1);
    EXPECT_EQ(member->GetCopyScenenStrength(), 5);
    EXPECT_EQ(EnterCopyScene(member, 40), 1);
    EXPECT_EQ(member->GetCopyScenenStrength(), 5);
    EXPECT_EQ(EnterCopyScene(m_player, 40), 1);  // the leader is charged once
    EXPECT_EQ(m_player->GetCopyScenenStrength(), 0);
}

TEST_F(RoomTransferTest, ThePersonalDungeonRefusesUntilTheThirdDay)
{
    gFormulaParaSet.g_CustomVersion = 9;
    m_player->SetCurrentPoint(1000);
    EXPECT_EQ(IsGeRenFuBenOpenTime(m_player), 1);
    EXPECT_EQ(m_player->GetCurrentPoint(), 850);
    m_clock.SetTime(TransferLocalTime(2024, 1, 1, 13, 0));  // within two hours: charged again
    EXPECT_EQ(IsGeRenFuBenOpenTime(m_player), 1);
    EXPECT_EQ(m_player->GetCurrentPoint(), 700);
    m_clock.SetTime(TransferLocalTime(2024, 1, 1, 15, 0));
    EXPECT_EQ(IsGeRenFuBenOpenTime(m_player), 0);
    m_clock.SetTime(TransferLocalTime(2024, 1, 2, 12, 0));
    EXPECT_EQ(IsGeRenFuBenOpenTime(m_player), 0);
    m_clock.SetTime(TransferLocalTime(2024, 1, 3, 12, 0));
    EXPECT_EQ(IsGeRenFuBenOpenTime(m_player), 0);
    m_clock.SetTime(TransferLocalTime(2024, 1, 4, 12, 0));
    EXPECT_EQ(IsGeRenFuBenOpenTime(m_player), 1);
    EXPECT_EQ(m_player->GetCurrentPoint(), 550);

    // The xuan-tian scene charges once a day.
    EXPECT_EQ(IsXuanTianOpenTime(m_player), 1);
    EXPECT_EQ(IsXuanTianOpenTime(m_player), 1);
    EXPECT_EQ(m_player->GetCurrentPoint(), 350);
}

TEST_F(RoomTransferTest, EntryWindowsCountWeekdaysFromMonday)
{
    for (int i = 0; i < 14; ++i) gFormulaParaSet.SceneActivity._254SceneBeginTime[i] = 0;
    gFormulaParaSet.SceneActivity._254SceneBeginTime[0] = 1100;  // Monday 11:00-12:30
    gFormulaParaSet.SceneActivity._254SceneBeginTime[1] = 1230;
    gFormulaParaSet.SceneActivity._254SceneBeginTime[12] = 900;  // Sunday 9:00-9:30
    gFormulaParaSet.SceneActivity._254SceneBeginTime[13] = 930;
    struct Case
    {
        int day, hour, minute;
        DWORD scene;
        int open;
    };
    const Case cases[] = {
        {1, 12, 0, 255, 1}, {1, 12, 30, 258, 1}, {1, 12, 31, 255, 0}, {1, 12, 0, 259, 0},
        {1, 12, 0, 284, 0}, {7, 9, 15, 254, 1},  {7, 12, 0, 254, 0},  {2, 12, 0, 254, 0},
    };
    for (const Case& c : cases)
    {
        m_clock.SetTime(TransferLocalTime(2024, 1, c.day, c.hour, c.minute));
        EXPECT_EQ(IsUseEnterSceneItem(c.scene), c.open) << c.day << " " << c.hour << ":" << c.minute << " " << c.scene;
    }
}

TEST_F(RoomTransferTest, APlayerWithoutTicketGoesToSceneNineteen)
{
    CKVRoom* expel = Room(19);
    m_world.ItemAt(m_player, KV_ENTRY_TICKET_ITEM, 1, 0, 0)->SetInt(97, 1);
    EXPECT_EQ(IshaveItemChangeroom(m_player), 1);
    EXPECT_EQ(m_player->GetParent(), m_from->ID());
    CKVPlayer* other = m_world.Player(9, 900, m_from);
    EXPECT_EQ(IshaveItemChangeroom(other), 0);
    EXPECT_EQ(other->GetParent(), expel->ID());
    const auto entered = m_host.Sent(1005);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(std::bit_cast<float>(entered[0].words[4]), 55.0f);
    EXPECT_EQ(std::bit_cast<float>(entered[0].words[5]), 50.0f);
    EXPECT_EQ(std::bit_cast<float>(entered[0].words[7]), 4.0f);
    EXPECT_EQ(IshaveItemChangeroom(nullptr), 1);
}

TEST_F(RoomTransferTest, ResurrectionPointsComeFromTheHost)
{
    m_host.answers[1047] = [](const std::vector<int>& w)
    {
        *RecordingHost::Address<int>(w, 2) = w[1] == 3 ? 1 : -1;
        *RecordingHost::Address<float>(w, 4) = 12.5f;
        *RecordingHost::Address<float>(w, 6) = 7.5f;
    };
    EXPECT_EQ(SetResurrectPoint(m_player, 31, 3, 0), 1);
    EXPECT_EQ(m_player->GetGSSaveInfo().nBackSceneID, 31);
    EXPECT_EQ(m_player->GetGSSaveInfo().fBackX, 12.5f);
    EXPECT_EQ(m_player->GetGSSaveInfo().fBackY, 7.5f);
    EXPECT_EQ(SetResurrectPoint(m_player, 32, 4, 0), 0);
    EXPECT_EQ(SetResurrectPoint(m_player, 32, 4, 1), 1);
    EXPECT_EQ(m_player->GetPendingResurrectScene(), 32);
    EXPECT_EQ(m_player->GetPendingResurrectPoint(), 4);
    EXPECT_EQ(SetResurrectPoint(m_player, 0xFFFFFFFFu, 4, 1), 0);
    EXPECT_EQ(SetResurrectPoint(m_player, 32, -1, 1), 0);
    EXPECT_EQ(m_host.Sent(1047).size(), 3u);
}

TEST_F(RoomTransferTest, TournamentListsAnswerInsideTheirSize)
{
    gFormulaParaSet.m_n16Team[15] = 5;
    gFormulaParaSet.m_n2Team[1] = 9;
    EXPECT_EQ(Test16GameList(15), 5);
    EXPECT_EQ(Test16GameList(16), -1);
    EXPECT_EQ(Test2GameList(1), 9);
    EXPECT_EQ(Test2GameList(-1), -1);
}
}  // namespace
