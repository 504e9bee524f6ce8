// GM commands on other players' panels and the GM's room: "lgcopt" and "room".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "gm_cmd_world.h"
#include "rules/front/PrototypeTree.h"
#include "rules/functions/StructCreatePara.h"
#include "rules/records/KVMonsterMaster.h"
#include "rules/services/UserLogon.h"
#include "testing/base/error_log_capture.h"
#include "win32/clock.h"

namespace
{
using kvtest::GMWay;
using testing::ElementsAre;
using testing::IsEmpty;
using Lines = std::vector<std::string>;

std::vector<int> g_PanelsMoves;  // the IDs of the players sent to another room

HRESULT PanelsTestChangeRoom(CKVPlayer* player, const char*, int, int, const int32_t*, int, int, int)
{
    g_PanelsMoves.push_back(player->ID());
    return 0;
}

const char* PanelsTestRoomOfScene(DWORD)
{
    return "room";
}

class PanelsProbe : public CKVPerson
{
public:
    void Create(const StructCreatePara*) override
    {
        SetInt(31, 77);
        SetActorCRID(700 + ID());
    }
};

CKVObject* MakePanelsProbe()
{
    return new PanelsProbe;
}

constexpr time_t kPanelsNow = 1700000000;

class KVCmdPanelsTest : public kvtest::GMCmdWorld
{
protected:
    KVCmdPanelsTest()
    {
        m_clock.SetTime(kPanelsNow);
        m_saved = USER_Steps();
        USER_Steps().pfnRoomOfScene = PanelsTestRoomOfScene;
        USER_Steps().pfnChangeRoom = PanelsTestChangeRoom;
        g_PanelsMoves.clear();
        m_a = m_world.Player(5, 1000, m_room);
        m_a->SetIDUser(77);
        m_b = m_world.Player(6, 2000, m_room);
        m_b->SetIDUser(88);
    }
    ~KVCmdPanelsTest() override
    {
        USER_Steps() = m_saved;
        g_PanelsMoves.clear();
    }

    void Lgc(const std::string& args, GMWay way = GMWay::Typed) { Run(way, 11181, "lgcopt", args); }
    void RoomCmd(const std::string& args) { Run(GMWay::Typed, 11173, "room", args); }

    static bool HasPassword(CKVPlayer* player)
    {
        return (player->GetDepotState().dwFlags & CKVPlayer::DEPOT_FLAG_PASSWORD) != 0;
    }
    static void SetPassword(CKVPlayer* player) { player->GetDepotState().dwFlags |= CKVPlayer::DEPOT_FLAG_PASSWORD; }
    static std::vector<int> Functional(const CKVPlayer* player)
    {
        std::vector<CKVPlayer::SFunctionalItem> items;
        player->GetFunctionalItemArray(items);
        std::vector<int> out;
        for (const auto& item : items) out.push_back(item.nExcelID);
        return out;
    }

    plat::TestClock m_clock;
    SUserLogonSteps m_saved;
    CKVPlayer* m_a = nullptr;
    CKVPlayer* m_b = nullptr;
};

TEST_F(KVCmdPanelsTest, LgcOptFindsTheTargetByNetThenGlobalAndUserID)
{
    struct Case
    {
        const char* args;
        bool a;  // whose password is cleared
        bool b;
    };
    const Case cases[] = {
        {"nid5 clrdptpwd", true, false},
        {"gid1000 uid77 clrdptpwd", true, false},
        {"gid1000 uid78 clrdptpwd", false, false},  // another user ID: no target
        {"nid5 gid1000 clrdptpwd", true, false},
        {"nid5 gid2000 clrdptpwd", false, true},  // net ID 5 has another global ID: the global ID wins
        {"nid9 clrdptpwd", false, false},
        {"nid9 gid2000 clrdptpwd", false, true},
        {"gid2000/clrdptpwdx", false, true},  // slashes divide; words compare by their beginning
        {"optall\tgid2000\\clrdptpwd", false, true},
        {"gid2000", false, false},  // nothing asked
        {"", false, false},
    };
    for (GMWay way : {GMWay::Typed, GMWay::Client})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(kvtest::GMWayName(way)) + " " + c.args);
            SetPassword(m_a);
            SetPassword(m_b);
            Lgc(c.args, way);
            EXPECT_EQ(HasPassword(m_a), !c.a);
            EXPECT_EQ(HasPassword(m_b), !c.b);
            EXPECT_EQ(Replies(), c.a || c.b ? Lines{"Opt Finished"} : Lines{});
        }
    EXPECT_THAT(Logs(), IsEmpty());
}

TEST_F(KVCmdPanelsTest, LgcOptSendsBackOnlyTheMatchingPlayer)
{
    Lgc("gid1000 uid78 back");
    EXPECT_THAT(g_PanelsMoves, IsEmpty());
    Lgc("gid1000 uid77 back");
    EXPECT_THAT(g_PanelsMoves, ElementsAre(m_a->ID()));
    EXPECT_THAT(Replies(), IsEmpty());
}

TEST_F(KVCmdPanelsTest, LgcOptNeedsRightsFourAndNineForPanels)
{
    // Rights 3 pass the table's gate but not the command's own test.
    m_gm->SetRights(3, 0);
    SetPassword(m_a);
    for (GMWay way : {GMWay::Typed, GMWay::Client}) Lgc("nid5 clrdptpwd back panel i3", way);
    EXPECT_TRUE(HasPassword(m_a));
    EXPECT_THAT(g_PanelsMoves, IsEmpty());
    EXPECT_THAT(Functional(m_a), IsEmpty());
    EXPECT_THAT(Replies(), IsEmpty());

    // Rights 4: the panel token and its counts are ignored, the rest works.
    m_gm->SetRights(4, 0);
    Lgc("nid5 panel i3-p2 clrdptpwd");
    EXPECT_FALSE(HasPassword(m_a));
    EXPECT_THAT(Functional(m_a), IsEmpty());
    EXPECT_THAT(Replies(), ElementsAre("Opt Finished"));
}

TEST_F(KVCmdPanelsTest, LgcOptGivesBagAndDepotPanelsAndRepliesTheNumbersRead)
{
    struct Case
    {
        const char* args;
        bool depotOpen;
        std::vector<int> items;
        Lines replies;
    };
    const Case cases[] = {
        {"gid1000 panel i3",
         false,
         {440013, 440010},
         {"operator success, new num. is 3", "operator lost: old panel num: 0"}},
        {"gid1000 panel p3",
         true,
         {440014, 440011},
         {"operator success, new num. is 1", "operator success, new num. is 3"}},
        {"gid1000 panel p3",
         false,
         {440014, 440011},
         {"operator success, new num. is 1", "operator lost: old panel num: 0"}},
        {"gid1000 panel i5-p2",
         true,
         {440017, 440015, 440013, 440010, 440011},
         {"operator success, new num. is 5", "operator success, new num. is 2"}},
        {"gid1000 panel i1", true, {}, {"operator success, new num. is 1", "operator success, new num. is 1"}},
        {"gid1000 panel i9", true, {}, {"operator success, new num. is 1"}},           // no bag step
        {"gid1000 panel i2 p4", true, {440010}, {"operator success, new num. is 2"}},  // no depot step
        {"gid1000 panel i0-p0", true, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args);
        for (const int item : Functional(m_a)) m_a->RemoveFunctionalItem(item);
        if (c.depotOpen)
            m_a->GetDepotState().dwFlags |= CKVPlayer::DEPOT_FLAG_OPEN;
        else
            m_a->GetDepotState().dwFlags &= ~CKVPlayer::DEPOT_FLAG_OPEN;
        Lgc(c.args);
        EXPECT_EQ(Functional(m_a), c.items);
        EXPECT_EQ(Replies(), c.replies);
    }
    // Each record: one item from now, for good.
    Lgc("gid1000 panel i2");
    Replies();
    const CKVPlayer::SFunctionalItem* item = m_a->GetFunctionalItem(440010);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->dwCount, 1u);
    EXPECT_EQ(item->tStart, kPanelsNow);
    EXPECT_EQ(item->tEnd, 0);
    EXPECT_EQ(item->nState, 0);
    // A bag of 3 already: the old number is replied as it is read.
    for (const int owned : Functional(m_a)) m_a->RemoveFunctionalItem(owned);
    CKVPlayer::SFunctionalItem five;
    five.nExcelID = 440017;
    m_a->AddFunctionalItem(five);
    Lgc("gid1000 panel i3 back");
    EXPECT_THAT(Replies(), ElementsAre("operator lost : old panel num: 5", "operator success, new num. is 1"));
    // The token that ends the counts is read again: "back" still sends the player back.
    EXPECT_THAT(g_PanelsMoves, ElementsAre(m_a->ID()));
    EXPECT_THAT(Functional(m_b), IsEmpty());
}

TEST_F(KVCmdPanelsTest, RoomShowsItsSettingsAndTheHelp)
{
    m_room->SetLockPKType(ROOM_LOCK_PK_2);
    RoomCmd("");
    EXPECT_THAT(Replies(),
                ElementsAre("Current status of area:", "Effect of area on relationship between states<0>",
                            "Effect of area on PK switch<2>", "Effect of area on teamwork requirement<0>",
                            "r [0/1] {Effect of area on relationship between states, 0 not activated, 1 activated}",
                            "p [0/1/2] {Effect of area on PK switch, 0 Default, 1 Locked to open, 2 Locked to close}",
                            "m Fill all the monsters in this area", "b_log Memory usage: Record begins",
                            "w_log Memory usage included to files"));
    EXPECT_THAT(Logs(), IsEmpty());
}

TEST_F(KVCmdPanelsTest, RoomSetsTheRelationSwitchAndThePKLock)
{
    struct Case
    {
        const char* args;
        int relation;
        int lock;
        Lines replies;
        size_t relationPacks;  // 13567 to each of the three players
        size_t lockPacks;      // 13372 (19, 7) to each
    };
    const Case cases[] = {
        {"r 1", 1, 0, {}, 3, 0},
        {"r 2", 1, 0, {"parameter out of range！"}, 0, 0},
        {"r -1", 1, 0, {"parameter out of range！"}, 0, 0},
        {"r 0", 0, 0, {}, 3, 0},
        {"p 1", 0, 1, {}, 0, 3},
        {"p 3", 0, 1, {"parameter out of range！"}, 0, 0},
        {"p 2", 0, 2, {}, 0, 3},
        {"p", 0, 0, {}, 0, 3},  // a missing value reads 0
        {"t 1", 0, 0, {}, 0, 0},
        {"R 1", 0, 0, {"invalid para"}, 0, 0},  // words compare exactly
        {"x", 0, 0, {"invalid para"}, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args);
        m_host.clientPacks.clear();
        RoomCmd(c.args);
        EXPECT_EQ(m_room->IsCountryRelationActive(), c.relation);
        EXPECT_EQ(m_room->GetLockPKType(), c.lock);
        EXPECT_EQ(Replies(), c.replies);
        EXPECT_EQ(m_host.PacksOf(13567).size(), c.relationPacks);
        size_t lockPacks = 0;
        for (const auto& pack : m_host.PacksOf(13372))
            if (pack.p1 == 19 && pack.p2 == 7) ++lockPacks;
        EXPECT_EQ(lockPacks, c.lockPacks);
    }
}

TEST_F(KVCmdPanelsTest, RoomNeedsRightsNineAndARoom)
{
    m_gm->SetRights(8, 0);
    RoomCmd("r 1");
    EXPECT_EQ(m_room->IsCountryRelationActive(), 0);
    EXPECT_THAT(Replies(), IsEmpty());
    m_gm->SetRights(9, 0);
    m_world.Move(m_world.Person(), m_gm);  // a parent that is no room
    RoomCmd("r 1");
    EXPECT_EQ(m_room->IsCountryRelationActive(), 0);
    EXPECT_THAT(Replies(), ElementsAre("ThisRoom() is null"));
}

TEST_F(KVCmdPanelsTest, RoomFillsTheMonstersOfItsMaster)
{
    PT_Begin();
    KV_createPrepareObject(MakePanelsProbe, nullptr, "kv/wolf", 0, 0);
    m_room->SetIndex("kv/field");
    {
        CKvRoomMonsterMaster master(m_room);
        const CKVString wolf("kv/wolf");
        ASSERT_EQ(master.AddMonsterMasterSettings(wolf, 1, 2, 50.0f, 1, 0, -1, -1, 0, 0), 1);
        m_room->SetRoomMonsterMaster(&master);
        kvtest::ErrorLogCapture capture;
        const size_t before = m_host.Sent(1005).size();
        RoomCmd("m");
        EXPECT_EQ(m_host.Sent(1005).size(), before + 2);
        EXPECT_THAT(capture.Texts(), IsEmpty());
        EXPECT_TRUE(master.GetNeedRecruitList().empty());
        EXPECT_THAT(Replies(), IsEmpty());
        m_room->SetRoomMonsterMaster(nullptr);
    }
    PT_End();
    RoomCmd("m");  // without a master: nothing
    EXPECT_THAT(Replies(), IsEmpty());
}

TEST_F(KVCmdPanelsTest, RoomMemoryRecordAndItsFileUnderTheWorkingFolder)
{
    char cwd[4096] = {};
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    ASSERT_EQ(chdir(m_dir.Path().c_str()), 0);
    RoomCmd("b_log");
    RoomCmd("b_log 5");
    EXPECT_THAT(Replies(), ElementsAre("Record of memory information begins!", "Record of memory information begins!"));
    RoomCmd("w_log");
    EXPECT_THAT(Replies(), ElementsAre("output memory data info success"));
    EXPECT_TRUE(m_dir.Exists("drive_c/MemoryUse.txt"));
    m_dir.WriteFile("drive_c/MemoryUse.txt", "old");
    RoomCmd("w_log");
    EXPECT_EQ(m_dir.ReadFile("drive_c/MemoryUse.txt"), "");
    Replies();
    // Where the file cannot be made the reply is the same.
    std::filesystem::remove_all(m_dir.File("drive_c"));
    m_dir.WriteFile("drive_c", "a file where the folder would be");
    RoomCmd("w_log");
    EXPECT_THAT(Replies(), ElementsAre("output memory data info success"));
    EXPECT_EQ(chdir(cwd), 0);
}
}  // namespace
