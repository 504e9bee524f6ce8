#include "rules/services/UserList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/social/KVFriend.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/UserChaInfo.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/rules/test_world.h"

using ::testing::ElementsAre;

namespace
{
class UserListTest : public ::testing::Test
{
protected:
    UserListTest() { g_UserList = m_list.get(); }
    ~UserListTest() override { g_UserList = nullptr; }

    std::vector<std::string> Reports() { return kvtest::ReportEntries(m_capture); }

    static CUserChaInfo User(DWORD global, int net, const char* alias = "", const char* index = "")
    {
        CUserChaInfo u;
        u.SetIDGlobal(global);
        u.SetIDNet(net);
        u.SetAlias(alias);
        u.SetIndex(index);
        return u;
    }
    int Add(DWORD global, int net, const char* alias = "", const char* index = "")
    {
        CUserChaInfo u = User(global, net, alias, index);
        return m_list->Add(&u);
    }
    // Global ids in slot order, and that ids and the network index follow the slots.
    std::vector<DWORD> Globals() const
    {
        std::vector<DWORD> globals;
        for (int i = 0; i < m_list->Count(); ++i)
        {
            const CUserChaInfo* u = m_list->Get(i);
            globals.push_back(u->IDGloble());
            EXPECT_EQ(u->ID(), i);
            if (u->IDNet() >= 0)
            {
                EXPECT_EQ(IDNet_To_UserIndex[u->IDNet()], i) << u->IDNet();
            }
        }
        for (int i = m_list->Count(); i < KV_USER_SLOT_COUNT; ++i) EXPECT_EQ(m_list->Get(i)->ID(), -1) << i;
        return globals;
    }

    kvtest::ErrorLogCapture m_capture;
    std::unique_ptr<CUserList> m_list = std::make_unique<CUserList>();
};
}  // namespace

TEST_F(UserListTest, KeepsUsersInGlobalIdOrderWithIdsAndNetworkIndexFollowing)
{
    CUserChaInfo first = User(30, 3);
    EXPECT_EQ(m_list->Add(&first), 0);
    EXPECT_EQ(first.GetListIndex(), 0);
    CUserChaInfo second = User(10, 1);
    EXPECT_EQ(m_list->Add(&second), 0);
    EXPECT_EQ(second.GetListIndex(), 0);
    EXPECT_EQ(Add(20, 2), 1);
    EXPECT_EQ(Globals(), (std::vector<DWORD>{10, 20, 30}));
    EXPECT_EQ(Add(0xFFFFFFF0u, 4), 3);  // compared unsigned
    EXPECT_EQ(Add(20, 5), 2);           // an equal id goes behind
    EXPECT_EQ(m_list->Get(2)->IDNet(), 5);
    EXPECT_EQ(Globals(), (std::vector<DWORD>{10, 20, 20, 30, 0xFFFFFFF0u}));

    m_list->Remove(0);
    EXPECT_EQ(m_list->Count(), 4);
    EXPECT_EQ(IDNet_To_UserIndex[1], -1);
    EXPECT_EQ(Globals(), (std::vector<DWORD>{20, 20, 30, 0xFFFFFFF0u}));
    m_list->Remove(3);
    EXPECT_EQ(IDNet_To_UserIndex[4], -1);
    EXPECT_EQ(Globals(), (std::vector<DWORD>{20, 20, 30}));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(UserListTest, HoldsAtMost3840UsersAndFindsEachByGlobalId)
{
    // Added in falling order, so every add moves all users up.
    for (int i = KV_MAX_USER_COUNT; i >= 1; --i) ASSERT_EQ(Add(static_cast<DWORD>(i * 2), i), 0) << i;
    EXPECT_EQ(Add(1, 0), -1);
    EXPECT_EQ(m_list->Count(), KV_MAX_USER_COUNT);
    EXPECT_THAT(Reports(), ElementsAre("Error： 用户数量超过最大值<3840>!|0x4|4|KVUser|439"));

    CUserChaInfo out;
    for (int i = 1; i <= KV_MAX_USER_COUNT; ++i)
    {
        ASSERT_EQ(USER_FindByGlobleID(static_cast<DWORD>(i * 2), &out), 1) << i;
        ASSERT_EQ(out.ID(), i - 1);
        ASSERT_EQ(IDNet_To_UserIndex[i], i - 1);
    }
    for (DWORD missing : {0u, 1u, 3u, 7681u, 0xFFFFFFFFu}) EXPECT_EQ(USER_FindByGlobleID(missing, &out), 0) << missing;
    EXPECT_EQ(USER_FindByGlobleID(2, nullptr), 0);
}

TEST_F(UserListTest, RemoveOfAFreeSlotOrOutsideIsRefusedAndChangesNothing)
{
    m_list->Remove(0);  // empty list
    Add(10, 1);
    Add(20, 2);
    for (int position : {2, 3, 4095, 4096, -1}) m_list->Remove(position);
    EXPECT_EQ(m_list->Count(), 2);
    EXPECT_EQ(Globals(), (std::vector<DWORD>{10, 20}));
    const auto line = [](int count, int position)
    {
        return "Error： Remove出错，用户数量超过最大值<" + std::to_string(count) + ">! nID <" +
               std::to_string(position) + ">|0x4|4|KVUser|572";
    };
    EXPECT_THAT(Reports(), ElementsAre(line(0, 0), line(2, 2), line(2, 3), line(2, 4095), line(2, 4096), line(2, -1)));
}

TEST_F(UserListTest, AliasLookupsIgnoreCaseIndexLookupsDoNot)
{
    Add(10, 1, "Hero", "Room_A");
    Add(20, 2, "Other", "room_b");
    CUserChaInfo out;
    struct Case
    {
        const char* text;
        int alias;
        int index;
    };
    for (const Case& c : {Case{"hero", 1, 0}, Case{"HERO", 1, 0}, Case{"Room_A", 0, 1}, Case{"ROOM_A", 0, 0},
                          Case{"room_b", 0, 1}, Case{"", 0, 0}, Case{nullptr, 0, 0}})
    {
        EXPECT_EQ(USER_FindByAlias(c.text, &out), c.alias) << (c.text ? c.text : "null");
        EXPECT_EQ(USER_FindByIndex(c.text, &out), c.index) << (c.text ? c.text : "null");
    }
    ASSERT_EQ(USER_FindByAlias("oTHER", &out), 1);
    EXPECT_EQ(out.IDGloble(), 20u);
    EXPECT_EQ(USER_FindByAlias("Hero", nullptr), 0);

    g_UserList = nullptr;  // no list on a client
    EXPECT_EQ(USER_FindByAlias("Hero", &out), 0);
    EXPECT_EQ(USER_Get(0), nullptr);
    EXPECT_EQ(USER_ChangeRights("Hero", 1), 0);
}

TEST_F(UserListTest, ChangeRightsBelowFiveReachesTheListAndThePlayer)
{
    CKVObjList objects(64);
    gpKVObjList = &objects;
    CKVPlayer player;
    CUserChaInfo u = User(10, 1, "Hero");
    u.SetIDObj(objects.Add(&player, -1));
    m_list->Add(&u);

    EXPECT_EQ(USER_ChangeRights("hero", 5), 0);
    EXPECT_EQ(USER_ChangeRights("hero", 100), 0);
    EXPECT_EQ(m_list->Get(0)->Rights(), 0);
    EXPECT_EQ(player.GetRights(), 0);
    EXPECT_EQ(USER_ChangeRights("nobody", 1), 0);
    EXPECT_EQ(USER_ChangeRights("hero", 4), 1);
    EXPECT_EQ(m_list->Get(0)->Rights(), 4);
    EXPECT_EQ(player.GetRights(), 4);

    objects.Remove(player.ID());
    gpKVObjList = nullptr;
    EXPECT_EQ(USER_ChangeRights("hero", 2), 1);  // no object: the list alone
    EXPECT_EQ(m_list->Get(0)->Rights(), 2);
}

TEST_F(UserListTest, GetAndNetworkLookupsStayInsideTheirArrays)
{
    Add(10, 7);
    EXPECT_EQ(USER_Get(0), m_list->Get(0));
    EXPECT_EQ(USER_Get(4095)->ID(), -1);
    for (int position : {-1, 4096, 100000}) EXPECT_EQ(USER_Get(position), nullptr) << position;

    CUserChaInfo out;
    EXPECT_EQ(USER_FindByIDNet(7, &out), 1);
    EXPECT_EQ(out.IDGloble(), 10u);
    for (int net : {-1, 10001, 8}) EXPECT_EQ(USER_FindByIDNet(net, &out), 0) << net;
    EXPECT_EQ(USER_FindByIDNet(7, nullptr), 0);
    EXPECT_TRUE(Reports().empty());

    IDNet_To_UserIndex[8] = 4096;
    EXPECT_EQ(USER_FindByIDNet(8, &out), 0);
    IDNet_To_UserIndex[8] = -1;
    EXPECT_THAT(Reports(), ElementsAre("Error： Error: in USER_FindByIDNet() IDNet_To_UserIndex[8]=4096 invalid!!!\n"
                                       "|0x0|4|KVUser|2069"));
}

TEST_F(UserListTest, AStaleUserWithTheSameNetworkIdNeverTakesItBack)
{
    Add(50, 9);                // the old user, not removed in time
    EXPECT_EQ(Add(40, 9), 0);  // the new one, ahead of it
    EXPECT_EQ(IDNet_To_UserIndex[9], 0);
    Add(10, 1);  // moves both up
    EXPECT_EQ(IDNet_To_UserIndex[9], 1);
    EXPECT_EQ(m_list->Get(1)->IDGloble(), 40u);
    m_list->Remove(2);  // the old one goes
    EXPECT_EQ(IDNet_To_UserIndex[9], 1);
    m_list->Remove(0);
    EXPECT_EQ(IDNet_To_UserIndex[9], 0);
    CUserChaInfo out;
    ASSERT_EQ(USER_FindByIDNet(9, &out), 1);
    EXPECT_EQ(out.IDGloble(), 40u);
    // The text ends in CRLF, so the entry's columns follow on a line of their own.
    EXPECT_THAT(Reports(), ElementsAre("Warning： 添加新用户时，老用户没有及时删除，IDNet:9，IDGloble:40，Index:0",
                                       "0x0|2|KVUser|500"));
}

TEST_F(UserListTest, DeleteReportsAMissingOrForeignObjectAndRemovesTheUser)
{
    CKVObjList objects(64);
    gpKVObjList = &objects;
    auto* player = new CKVPlayer;
    auto* thing = new CKVObject;
    CUserChaInfo a = User(10, 1);
    a.SetIDObj(objects.Add(player, -1));
    CUserChaInfo b = User(20, 2);
    b.SetIDObj(objects.Add(thing, -1));
    CUserChaInfo c = User(30, 3);
    m_list->Add(&a);
    m_list->Add(&b);
    m_list->Add(&c);

    USER_Delete(m_list->Get(2));
    USER_Delete(m_list->Get(1));
    USER_LogOff(m_list->Get(0));
    EXPECT_EQ(m_list->Count(), 0);
    for (int net : {1, 2, 3}) EXPECT_EQ(IDNet_To_UserIndex[net], -1);
    // Both objects were destroyed with their users.
    EXPECT_EQ(objects.GetByID(a.IDObj()), nullptr);
    EXPECT_EQ(objects.GetByID(b.IDObj()), nullptr);
    gpKVObjList = nullptr;
    const auto entries = Reports();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_THAT(entries[0], ::testing::EndsWith(
                                "USER_Delete():删除角色时，在对象列表中没有找到相应的对象，IDNet:3|0x0|4|KVUser|939"));
    EXPECT_THAT(entries[1],
                ::testing::EndsWith("USER_Delete():删除角色时，在对象不是KVPlayer对象，IDNet:2|0x0|4|KVUser|946"));
}

// Two players in one room; the first has a friend and an item in its bag.
TEST(UserListPlayerTest, DeleteDropsTheFriendsPassesOnTheCurrentPlayerAndDestroysThePlayer)
{
    kvtest::ErrorLogCapture capture;
    kvtest::TestWorld world;
    CKVFriendMng friends;
    CKVFriendMng* const previousFriends = CKVFriendMng::m_pKVFriendMng;
    CKVFriendMng::m_pKVFriendMng = &friends;
    CKVOperatorMng mng;
    CKVOperatorMng::m_pKVOperatorMng = &mng;
    CKVRoom* room = world.Room(7);
    CKVPlayer* first = world.Player(1, 101, room);
    CKVPlayer* second = world.Player(2, 102, room);
    const int firstID = first->ID();
    first->GetFriendGroup().SetBelongPlayer(first);
    SKVFriendInfo info;
    info.dwGlobleID = 555;
    info.dwUserID = 9;
    ASSERT_EQ(first->GetFriendGroup().AddFriend(info, FRIEND_LIST_FRIEND, 0, 0), 1);
    ASSERT_EQ(friends.count(555), 1u);
    const int itemID = world.ItemAt(first, 400001, 1, 0, 0)->ID();

    USER_SetCurrentPlayer(first);
    EXPECT_EQ(USER_FindObjectInUserList(1), second);
    USER_Delete(USER_Get(IDNet_To_UserIndex[1]));
    EXPECT_EQ(friends.count(555), 0u);  // no longer watched
    EXPECT_EQ(USER_GetCurrentPlayer(), second);
    EXPECT_EQ(gpKVObjList->GetByID(firstID), nullptr);
    EXPECT_EQ(gpKVObjList->GetByID(itemID), nullptr);
    // The item went with the player and left nothing behind in the room.
    for (POSITION pos = room->GetHeadPosChild(); pos;) EXPECT_NE(room->GetNextChild(pos), itemID);
    EXPECT_EQ(world.Users().Count(), 1);

    USER_LogOff(USER_Get(IDNet_To_UserIndex[2]));
    EXPECT_EQ(USER_GetCurrentPlayer(), nullptr);
    EXPECT_EQ(world.Users().Count(), 0);
    EXPECT_EQ(room->ChildCount(), 0);
    EXPECT_TRUE(kvtest::ReportEntries(capture).empty());
    CKVOperatorMng::m_pKVOperatorMng = nullptr;
    CKVFriendMng::m_pKVFriendMng = previousFriends;
}
