#include "rules/services/UserLogon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/async/ServerAsyncTaskManager.h"
#include "base/netfile/NetFileMng.h"
#include "base/netfile/OstraSystem.h"
#include "base/records/CharacterRecords.h"
#include "base/records/TravelRecords.h"
#include "brelix/BXArchive.h"
#include "recording_host.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/KVObjList.h"
#include "rules/front/PrototypeTree.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/operators/OperatorHooks.h"
#include "rules/services/UserFileNames.h"
#include "rules/services/UserList.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "win32/clock.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
const char* const kPaths[] = {"QuvOnline/主角/女侠",   "QuvOnline/主角/武将", "QuvOnline/主角/弓箭手",
                              "QuvOnline/主角/抛投士", "QuvOnline/主角/术士", "QuvOnline/主角/谋士"};

CKVObject* MakePlayer()
{
    return new CKVPlayer;
}
void UserLogonReleaseObject(CKVObject*& object)
{
    delete object;
    object = nullptr;
}

int32_t F(float value)
{
    int32_t word = 0;
    std::memcpy(&word, &value, sizeof(word));
    return word;
}

struct ChangeRoomCall
{
    std::string room;
    int notLoaded;
    int kind;
    std::vector<int32_t> block;
    int fromMode;
};
std::vector<ChangeRoomCall> g_changes;
DWORD g_startScene = 5;

DWORD SceneOfRoom(const char* room)
{
    return std::strcmp(room, "Start") == 0 ? g_startScene : 0xFFFFFFFFu;
}
const char* RoomOfScene(DWORD scene)
{
    static std::string name;
    name = "Room" + std::to_string(scene);
    return name.c_str();
}
HRESULT ChangeRoom(CKVPlayer*, const char* room, int notLoaded, int kind, const int32_t* block, int fromMode, int, int)
{
    g_changes.push_back({room ? room : "", notLoaded, kind,
                         block ? std::vector<int32_t>(block, block + 8) : std::vector<int32_t>{}, fromMode});
    return 0;
}

// A character file of `size` bytes 0, 1, 2, ...
int g_saveSize = 32;
HRESULT SaveBytes(CKVPlayer*, CBXArchive& ar, int fileType, int)
{
    for (int i = 0; i < g_saveSize; ++i) ar << static_cast<uint8_t>(i + fileType);
    return 0;
}
std::vector<uint8_t> g_loaded;
HRESULT LoadBytes(CKVPlayer*, CBXArchive& ar, int& errorCode, int, const SEnterGameExtraInfo*, int)
{
    g_loaded.assign(static_cast<size_t>(g_saveSize), 0);
    ar.Read(g_loaded.data(), static_cast<uint32_t>(g_loaded.size()));
    errorCode = 0;
    return 0;
}

class UserLogon : public ::testing::Test
{
protected:
    UserLogon() : objects(64)
    {
        gpKVObjList = &objects;
        g_UserList = &users;
        PT_Begin();
        for (const char* path : kPaths) KV_createPrepareObject(MakePlayer, UserLogonReleaseObject, path, 0, 0);
        USER_Steps() = {};
        USER_Steps().pfnSceneOfRoom = SceneOfRoom;
        USER_Steps().pfnRoomOfScene = RoomOfScene;
        USER_Steps().pfnChangeRoom = ChangeRoom;
        g_changes.clear();
        g_startScene = 5;
        g_saveSize = 32;
        g_loaded.clear();
    }
    ~UserLogon() override
    {
        ClearObjectIDLists();
        USER_Steps() = {};
        PT_End();
        for (int id = 0; id <= objects.GetUpperBound(); ++id)
        {
            CKVObject* object = objects.GetByID(id);
            objects.Remove(id);
            delete object;
        }
        gpKVObjList = nullptr;
        g_UserList = nullptr;
    }

    static CUserChaInfo Record(const char* profession, int isNew, int net = 7)
    {
        CUserChaInfo record;
        record.SetInitString(profession);
        record.SetAlias("hero");
        record.SetIDNet(net);
        record.SetIDGlobal(1000 + static_cast<DWORD>(net));
        record.SetIDUser(2000 + static_cast<DWORD>(net));
        record.SetStartRoom("Start");
        record.SetSaveFileName("UserSave\\1\\1007\\1007_2007_Cha.use");
        record.SetSaveFriendListFileName("UserSave\\1\\1007\\1007_2007_Friends.use");
        record.SetNew(isNew);
        return record;
    }
    CKVPlayer* Player(const CUserChaInfo& record)
    {
        CKVObject* object = objects.GetByID(record.IDObj());
        return object && object->GetType() == KV_TYPE_PLAYER ? static_cast<CKVPlayer*>(object) : nullptr;
    }
    // Source lines of the logon's log entries.
    std::vector<int> LoggedLines()
    {
        std::vector<int> lines;
        for (const std::string& entry : kvtest::ReportEntries(capture))
        {
            const size_t at = entry.find("|KVUser|");
            if (at != std::string::npos) lines.push_back(std::stoi(entry.substr(at + 8)));
        }
        return lines;
    }
    std::vector<kvtest::RecordingHost::Message> Sent(WORD id) const { return central.Sent(id); }

    kvtest::ErrorLogCapture capture;
    kvtest::RecordingHost central;
    CKVObjList objects;
    CUserList users;
};
}  // namespace

TEST(UserFileNames, PatternsAndAllBitsIDs)
{
    using Fn = int (*)(DWORD, DWORD, char*, size_t);
    const struct
    {
        Fn fn;
        const char* name;
    } cases[] = {{MakeUserChaFileName, "UserSave\\12\\12345\\12345_7_Cha.use"},
                 {MakeUserFriendsFileName, "UserSave\\12\\12345\\12345_7_Friends.use"},
                 {MakeUserMsgFileName, "UserSave\\12\\12345\\12345_7_Msg.use"},
                 {MakeUserMailFileName, "UserSave\\12\\12345\\12345_7_Mail.use"}};
    for (const auto& c : cases)
    {
        char out[64] = "x";
        EXPECT_EQ(c.fn(12345, 7, out, sizeof(out)), 1);
        EXPECT_STREQ(out, c.name);
        std::strcpy(out, "x");
        EXPECT_EQ(c.fn(0xFFFFFFFFu, 7, out, sizeof(out)), 0);
        EXPECT_STREQ(out, "");
        std::strcpy(out, "x");
        EXPECT_EQ(c.fn(3, 0xFFFFFFFFu, out, sizeof(out)), 0);
        EXPECT_STREQ(out, "");
    }
    char small[8];
    EXPECT_EQ(MakeUserChaFileName(999, 1, small, sizeof(small)), 1);
    EXPECT_STREQ(small, "UserSav");
}

TEST_F(UserLogon, ProfessionOutsideRangeCreatesNothing)
{
    for (const char* profession : {"6", "-1"})
    {
        CUserChaInfo record = Record(profession, 1);
        EXPECT_EQ(USER_prepare(&record), -1);
        EXPECT_EQ(objects.Count(), 0);
        EXPECT_EQ(users.Count(), 0);
    }
    EXPECT_THAT(LoggedLines(), ElementsAre(708, 708));
}

TEST_F(UserLogon, PrepareMakesTheProfessionsPlayer)
{
    CUserChaInfo record = Record("4", 0);
    record.SetIndex("idx");
    const int position = USER_prepare(&record);
    ASSERT_EQ(position, 0);
    CKVPlayer* player = Player(record);
    ASSERT_NE(player, nullptr);
    EXPECT_STREQ(player->GetAlias(), "hero");
    EXPECT_STREQ(player->GetIndex(), "idx");
    EXPECT_EQ(player->IDNet(), 7);
    EXPECT_EQ(player->IDGlobal(), 1007);
    EXPECT_EQ(player->IDUser(), 2007u);
    EXPECT_EQ(users.Get(position)->IDObj(), record.IDObj());
    EXPECT_EQ(record.ID(), position);
    // Listed among the persons and players of the server.
    EXPECT_NE(gPlayerList.Find(record.IDObj()), nullptr);
    EXPECT_NE(gPersonList.Find(record.IDObj()), nullptr);
    EXPECT_EQ(USER_GetCurrentPlayer(), player);
}

TEST_F(UserLogon, NewCharacterLogOn)
{
    CUserChaInfo record = Record("2", 1);
    record.SetNewUserPower(2);
    record.SetNewUserWisdom(1);
    record.SetFaceType(3);
    record.SetHairType(4);
    ASSERT_EQ(USER_LogOn(&record, nullptr, nullptr, 0), 0);
    CKVPlayer* player = Player(record);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetInt(157), 2);
    EXPECT_EQ(player->GetInt(158), 0);
    EXPECT_EQ(player->GetInt(160), 1);
    EXPECT_EQ(player->GetInt(159), 0);
    EXPECT_EQ(player->GetInt(164), -3);
    EXPECT_EQ(player->GetInt(161), 3);
    EXPECT_EQ(player->GetInt(197), 4);
    EXPECT_EQ(player->GetInt(172), 1);
    EXPECT_EQ(player->GetInt(50), 1);

    const auto made = Sent(KV_MSG_USER_NEW);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].target, 7);
    EXPECT_THAT(made[0].words, ElementsAre(record.IDObj(), player->GetInt(31), player->GetPersonType()));
    const auto enter = Sent(KV_MSG_USER_ENTER_SCENE);
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].words.size(), 3u);
    EXPECT_EQ(enter[0].words[0], 5);
    const auto result = Sent(KV_MSG_USER_LOGON_RESULT);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_THAT(result[0].words, ElementsAre(7, 1, 0, 0, -1));

    ASSERT_EQ(g_changes.size(), 1u);
    EXPECT_EQ(g_changes[0].room, "Start");
    EXPECT_EQ(g_changes[0].kind, 1);
    EXPECT_EQ(g_changes[0].fromMode, 1);
    EXPECT_THAT(g_changes[0].block, ElementsAre(0, F(-1.0f), 0, 0, 0, 0, 0, 0));

    CPointerArray& bar = player->GetShortcutDataList();
    ASSERT_EQ(bar.GetNumber(), 3u);
    const int32_t expected[3][7] = {{-1, 4, 20, 0, 8, 0, 0}, {-1, 4, 20, 0, 5, 0, 0}, {-1, 4, 21, 0, 5, 1, 0}};
    for (DWORD i = 0; i < 3; ++i)
    {
        const auto* d = static_cast<SShortcutData*>(bar.GetPointer(i));
        const int32_t fields[7] = {d->nLinkValue, d->nLinkPanel, d->nLinkX, d->nLinkY, d->nBar, d->nX, d->nY};
        EXPECT_THAT(fields, ElementsAreArray(expected[i])) << i;
    }
}

TEST_F(UserLogon, SpecialScenesPlaceByNation)
{
    const struct
    {
        DWORD scene;
        int nation;
        const char* room;
        float x, z;
    } cases[] = {{282, 1, "Room86", 606, 303},
                 {281, 0, "Room4", 593, 612},
                 {283, 2, "Room60", 402, 331},
                 {294, 9, "Room19", 64, 64},
                 {293, 1, "Room19", 64, 64}};
    for (const auto& c : cases)
    {
        SUserEnterPlace place = USER_GetEnterPlace(c.scene, "Start", nullptr, 0, 0, 12, 1.5f, 2.5f);
        EXPECT_STREQ(place.pRoom, "Room12");
        EXPECT_EQ(USER_ApplySpecialScene(place, c.nation), 1);
        EXPECT_STREQ(place.pRoom, c.room) << c.scene;
        EXPECT_THAT(place.block, ElementsAre(F(c.x), F(c.z), F(-1.0f), F(-1.0f), 0, 0, 0, 1)) << c.scene;
    }
    SUserEnterPlace plain = USER_GetEnterPlace(284, "Start", nullptr, 1, 1, 12, 0, 0);
    EXPECT_EQ(USER_ApplySpecialScene(plain, 1), 0);
    EXPECT_EQ(plain.nEnterKind, 3);
    EXPECT_STREQ(plain.pRoom, "Start");
    float x = 0;
    std::memcpy(&x, &plain.block[0], sizeof(x));
    EXPECT_TRUE(x >= 16.0f && x <= 256.0f);
    EXPECT_THAT(std::vector<int32_t>(plain.block + 2, plain.block + 8), ElementsAre(F(-1.0f), F(32.0f), 0, 0, 0, 1));
}

TEST_F(UserLogon, ExistingCharacterEnteringScene282GoesToScene86)
{
    CUserChaInfo record = Record("1", 0);
    ASSERT_GE(USER_prepare(&record), 0);
    CKVPlayer* player = Player(record);
    player->SetInt(135, 1);
    g_startScene = 282;
    ASSERT_EQ(USER_EnterRoom(&record, nullptr, 0), 0);
    ASSERT_EQ(g_changes.size(), 1u);
    EXPECT_EQ(g_changes[0].room, "Room86");
    EXPECT_EQ(g_changes[0].kind, 3);
    EXPECT_THAT(g_changes[0].block, ElementsAre(F(606), F(303), F(-1.0f), F(-1.0f), 0, 0, 0, 1));
    EXPECT_EQ(player->GetInt(50), 1);

    USER_LeaveRoom(&record);
    const auto left = Sent(KV_MSG_USER_LEAVE_ROOM);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_THAT(left[0].words, ElementsAre(record.IDObj(), 3));
    EXPECT_EQ(g_changes.back().room, "");
}

// The logon and the operator manager's scene lookups share one switch and one creation.
TEST_F(UserLogon, SceneOnDemandIsCreatedAtTheFirstEntry)
{
    CUserChaInfo record = Record("1", 1, 11);
    ASSERT_GE(USER_prepare(&record), 0);
    InstallOperatorHooks();
    USER_Steps().pfnSceneOfRoom = SceneOfRoom;
    USER_Steps().pfnRoomOfScene = RoomOfScene;
    CKVOperatorMng* mng = central.GetKVOperatorMng();
    ASSERT_NE(mng, nullptr);
    mng->LoadScene(5);
    central.answers[KV_MSG_USER_CREATE_SCENE] = [](const std::vector<int>& w)
    { *kvtest::RecordingHost::Address<DWORD>(w, 1) = static_cast<DWORD>(w[0]); };

    gFormulaParaSet.Optimize.OptimizeSwitch = 0;
    EXPECT_EQ(USER_EnterRoom(&record, nullptr, 1), 0);
    EXPECT_TRUE(central.Sent(KV_MSG_USER_CREATE_SCENE).empty());
    gFormulaParaSet.Optimize.OptimizeSwitch = 1;
    EXPECT_EQ(USER_EnterRoom(&record, nullptr, 1), 0);
    EXPECT_EQ(mng->GetSceneState(5), 2);
    EXPECT_EQ(USER_EnterRoom(&record, nullptr, 1), 0);  // created: not again
    gFormulaParaSet.Optimize.OptimizeSwitch = 0;

    const auto created = central.Sent(KV_MSG_USER_CREATE_SCENE);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].target, 11);
    ASSERT_EQ(created[0].words.size(), 4u);  // scene, answer address (two words), 0
    EXPECT_EQ(created[0].words[0], 5);
    EXPECT_EQ(created[0].words[3], 0);
}

std::vector<const SEnterGameExtraInfo*> g_afterRoom;
void AfterRoomStep(CKVPlayer*, const SEnterGameExtraInfo* extra)
{
    g_afterRoom.push_back(extra);
}

TEST_F(UserLogon, EntryTakesTheHostsTitleThenRunsTheStepsAfterTheRoom)
{
    USER_Steps().pfnAfterEnterRoom = AfterRoomStep;
    const SEnterGameExtraInfo extra;
    SNetUserRecord full;  // nine units and no terminator: eight are read
    for (int i = 0; i < 9; ++i) full.wszTitle[i] = static_cast<char16_t>(u'A' + i);
    full.byTitleKind = 7;
    SNetUserRecord shortTitle;
    std::memcpy(shortTitle.wszTitle, u"勇者", sizeof(u"勇者"));
    shortTitle.byTitleKind = 2;
    const struct
    {
        const char* name;
        const SNetUserRecord* connection;
        const char* startRoom;
        HRESULT result;
        int errorCode;
        std::u16string title;
        int kind;
        std::vector<int> lines;
    } cases[] = {
        {"full title", &full, "Start", 0, 0, u"ABCDEFGH", 7, {}},
        {"short title", &shortTitle, "Start", 0, 0, u"勇者", 2, {}},
        {"no connection record", nullptr, "Start", 0, 0, u"loaded", 1, {1505}},
        {"room refused", &shortTitle, "", E_FAIL, 1102, u"勇者", 2, {1059}},
    };
    int net = 20;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_afterRoom.clear();
        const size_t logged = LoggedLines().size();
        CUserChaInfo record = Record("1", 0, ++net);
        record.SetStartRoom(c.startRoom);
        ASSERT_GE(USER_prepare(&record), 0);
        CKVPlayer* player = Player(record);
        player->SetMonicker(u"loaded");
        player->SetMonickerType(1);
        if (c.connection) central.connections[net] = *c.connection;
        int errorCode = 0;
        EXPECT_EQ(USER_AfterEnterGame(&record, nullptr, &extra, player, errorCode), c.result);
        EXPECT_EQ(errorCode, c.errorCode);
        EXPECT_EQ(std::u16string(player->GetMonicker()), c.title);
        EXPECT_EQ(player->GetMonickerType(), c.kind);
        const std::vector<int> lines = LoggedLines();
        EXPECT_EQ(std::vector<int>(lines.begin() + static_cast<std::ptrdiff_t>(logged), lines.end()), c.lines);
        // The steps run once after a room entry, with the extra information, and never after
        // a refused one.
        EXPECT_EQ(g_afterRoom, SUCCEEDED(c.result) ? std::vector<const SEnterGameExtraInfo*>{&extra}
                                                   : std::vector<const SEnterGameExtraInfo*>{});
    }
    CUserChaInfo record = Record("1", 0, 40);
    int errorCode = 0;
    EXPECT_EQ(USER_AfterEnterGame(&record, nullptr, nullptr, nullptr, errorCode), E_FAIL);
    EXPECT_EQ(errorCode, 1101);
}

TEST_F(UserLogon, SkillPointCheckCorrectsTheRemainder)
{
    const struct
    {
        std::vector<int> levels;
        int level, reborn, stored, expected;
    } cases[] = {{{}, 10, 1, 3, 16}, {{}, 10, 1, 16, 16}, {{2, -1, 0}, 10, 0, 9, 6}, {{4}, 0, 0, 0, -5}};
    int corrected = 0;
    for (const auto& c : cases)
    {
        CKVPlayer player;
        for (int slot = 0; slot < 20; ++slot) player.GetSkillData().SetSkillLv(static_cast<DWORD>(slot), -1);
        for (size_t i = 0; i < c.levels.size(); ++i)
            player.GetSkillData().SetSkillLv(static_cast<DWORD>(i), c.levels[i]);
        player.SetInt(3, c.level);
        player.SetInt(211, c.reborn);
        player.SetInt(172, c.stored);
        USER_CheckSkillPoint(&player);
        EXPECT_EQ(player.GetInt(172), c.expected);
        corrected += c.stored != c.expected;
    }
    EXPECT_EQ(LoggedLines(), std::vector<int>(static_cast<size_t>(corrected), 1422));
}

TEST_F(UserLogon, DefaultShortcutAddedOnlyWhenMissing)
{
    CKVPlayer player;
    SShortcutData other;
    other.nBar = 8;
    other.nX = 1;
    other.nY = 0;
    player.AddShortcutData(&other);
    USER_CheckDefaultShortcut(&player);
    ASSERT_EQ(player.GetShortcutDataList().GetNumber(), 2u);
    USER_CheckDefaultShortcut(&player);
    EXPECT_EQ(player.GetShortcutDataList().GetNumber(), 2u);
}

TEST_F(UserLogon, SaveRefusals)
{
    CUserChaInfo record = Record("0", 0);
    ASSERT_GE(USER_prepare(&record), 0);
    USER_Steps().pfnSavePlayerFile = SaveBytes;
    CKVPlayer* player = Player(record);

    CUserChaInfo noAlias = record;
    noAlias.SetAlias("");
    CUserChaInfo noFile = record;
    noFile.SetSaveFileName("");
    CUserChaInfo noPlayer = record;
    noPlayer.SetIDObj(40);
    EXPECT_EQ(USER_SaveNew(&noAlias, nullptr, 0, 0), E_FAIL);
    EXPECT_EQ(USER_SaveNew(&noFile, nullptr, 0, 0), E_FAIL);
    EXPECT_EQ(USER_SaveNew(&noPlayer, nullptr, 0, 0), E_FAIL);
    player->SetInt(1, 1000000001);
    EXPECT_EQ(USER_SaveNew(&record, nullptr, 0, 0), E_FAIL);
    player->SetInt(1, 1000000000);
    g_saveSize = 15;
    EXPECT_EQ(USER_SaveNew(&record, nullptr, 0, 0), E_FAIL);
    EXPECT_THAT(LoggedLines(), ElementsAre(2099, 2099, 2107, 2116, 2142));
    g_saveSize = 16;
    EXPECT_EQ(USER_SaveNew(&record, nullptr, 0, 0), 0);  // the store is not open: nothing written
}

// A packed-file store under the capture's folder and a running task worker.
class UserFiles : public UserLogon
{
protected:
    void SetUp() override
    {
        capture.Dir().WriteFile("data/gameserver.ini", "[Ostra]\r\nRoot=" + capture.Dir().File("store") + "\r\n");
        ASSERT_EQ(InitOstraSystem(), 0);
        ASSERT_EQ(tasks.Build(0, 0), S_OK);
        USER_Steps().pfnSavePlayerFile = SaveBytes;
        USER_Steps().pfnLoadPlayerFile = LoadBytes;
    }
    void TearDown() override
    {
        tasks.Release();
        CloseOstraSystem();
    }
    // Runs finish functions until a message `id` arrives (bounded).
    void FinishUntil(WORD id)
    {
        for (int i = 0; i < 5000 && Sent(id).empty(); ++i)
        {
            tasks.LogicFrame();
            if (Sent(id).empty()) Sleep(1);
        }
    }
    CServerAsyncTaskManager tasks;
};

TEST_F(UserFiles, DirectSaveThenAsyncLoadRoundTrip)
{
    CUserChaInfo record = Record("3", 0);
    ASSERT_GE(USER_prepare(&record), 0);
    EXPECT_EQ(USER_SaveNew(&record, nullptr, 0, 0), 1);
    const std::string stored = capture.Dir().ReadFile("store/UserSave/1/1007/1007_2007_Cha.use");
    ASSERT_EQ(stored.size(), 32u);
    EXPECT_EQ(static_cast<uint8_t>(stored[31]), 31);
    USER_Delete(&record);
    CKVObject* old = objects.GetByID(record.IDObj());
    objects.Remove(record.IDObj());
    delete old;

    CUserChaInfo again = Record("3", 0);
    ASSERT_EQ(USER_LogOn(&again, nullptr, nullptr, 0), 0);
    FinishUntil(KV_MSG_USER_LOGON_RESULT);
    ASSERT_EQ(g_loaded.size(), 32u);
    EXPECT_EQ(std::string(g_loaded.begin(), g_loaded.end()), stored);
    const auto result = Sent(KV_MSG_USER_LOGON_RESULT);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].words[1], 1);
    EXPECT_TRUE(Sent(KV_MSG_USER_KICK).empty());
}

TEST_F(UserFiles, FailedLoadKicksTheUser)
{
    CUserChaInfo record = Record("5", 0, 9);
    record.SetPassword("pw-9f3k");
    record.SetSaveFileName("UserSave\\missing.use");
    ASSERT_EQ(USER_LogOn(&record, nullptr, nullptr, 0), 0);
    FinishUntil(KV_MSG_USER_KICK);
    const auto kick = Sent(KV_MSG_USER_KICK);
    ASSERT_EQ(kick.size(), 1u);
    EXPECT_THAT(kick[0].words, ElementsAre(9, 1, 0, 10));
    const auto result = Sent(KV_MSG_USER_LOGON_RESULT);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].words[1], 0);
    EXPECT_THAT(LoggedLines(), testing::Contains(1740));
    for (const std::string& line : capture.Lines()) EXPECT_EQ(line.find("pw-9f3k"), std::string::npos) << line;
}

std::vector<int32_t> g_finishedChange;
void SaveFinish(const void* data)
{
    const auto* para = static_cast<const SAsyncTaskSavePlayerPara*>(data);
    g_finishedChange.assign(para->change, para->change + 11);
}

TEST_F(UserFiles, AsyncSaveWritesOnTheWorkerAndReportsTheServerChange)
{
    CUserChaInfo record = Record("0", 1);
    ASSERT_GE(USER_prepare(&record), 0);
    USER_Steps().pfnSaveFinish = SaveFinish;
    g_finishedChange.clear();
    int32_t change[11];
    for (int i = 0; i < 11; ++i) change[i] = 100 + i;
    ASSERT_EQ(USER_SaveNew(&record, change, 1, 0), 0);
    EXPECT_EQ(Player(record)->IsLoadPlayerData(), 1);
    for (int i = 0; i < 5000 && g_finishedChange.empty(); ++i)
    {
        tasks.LogicFrame();
        if (g_finishedChange.empty()) Sleep(1);
    }
    EXPECT_THAT(g_finishedChange, ElementsAre(100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110));
    EXPECT_EQ(capture.Dir().ReadFile("store/UserSave/1/1007/1007_2007_Cha.use").size(), 32u);
}

TEST(LogonPara, SetUserDataCopiesAtMostTheRecord)
{
    SGoToSceneInAnotherGameServerInfo change;
    change.sCore.wSceneID = 321;
    // A block that says 10 bytes, one that claims more than the record, and none.
    std::vector<uint8_t> shortBlock(10, 0xAB);
    shortBlock[0] = 10;
    shortBlock[1] = 0;
    std::vector<uint8_t> longBlock(sizeof(SEnterGameExtraInfo), 0xCD);
    longBlock[0] = 0xFF;
    longBlock[1] = 0x7F;
    SLogonPara para;
    ASSERT_EQ(para.SetUserData(reinterpret_cast<const uint16_t*>(shortBlock.data()), &change), 0);
    ASSERT_NE(para.pChange, nullptr);
    EXPECT_EQ(para.bHasChange, 1);
    EXPECT_EQ(para.pChange->sCore.wSceneID, 321);
    ASSERT_NE(para.pExtra, nullptr);
    const auto* bytes = reinterpret_cast<const uint8_t*>(para.pExtra);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 10), shortBlock);
    EXPECT_TRUE(std::all_of(bytes + 10, bytes + sizeof(SEnterGameExtraInfo), [](uint8_t b) { return b == 0; }));

    ASSERT_EQ(para.SetUserData(reinterpret_cast<const uint16_t*>(longBlock.data()), nullptr), 0);
    EXPECT_EQ(para.pChange, nullptr);
    EXPECT_EQ(para.bHasChange, 0);
    bytes = reinterpret_cast<const uint8_t*>(para.pExtra);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + sizeof(SEnterGameExtraInfo)), longBlock);

    const uint16_t empty = 0;
    ASSERT_EQ(para.SetUserData(&empty, nullptr), 0);
    EXPECT_EQ(para.pExtra, nullptr);
}
