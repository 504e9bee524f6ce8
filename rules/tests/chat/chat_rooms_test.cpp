#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <vector>

#include "chat_world.h"
#include "rules/chat/ChatRoomInfo.h"
#include "rules/commands/WorldPackBase.h"

namespace
{
using kvtest::ChatWorld;

class ChatRooms : public ChatWorld
{
protected:
    ChatRooms()
    {
        master = Speaker(1, 100, u"Ann");
        SChatRoomInfo room;
        room.nType = 2;
        room.nRoomID = 7;
        room.dwMasterID = 100;
        room.wMaxMember = 3;
        chat_text::Copy(room.wszRoomName, 10, u"tea");
        chat_text::Copy(room.wszMasterName, 20, u"Ann");
        chat.AddChatRoom(room);
        gFormulaParaSet.IS_OPEN_WORLDSERVER = 1;
    }
    SChatRoomInfo* Room() { return chat.FindChatRoom(7); }
    std::vector<WORD> WorldCommands() const
    {
        std::vector<WORD> out;
        for (const auto& pack : host.worldPacks)
        {
            SWorldPackBase head;
            std::memcpy(&head, pack.bytes.data(), sizeof(head));
            out.push_back(head.wCommand);
        }
        return out;
    }
    struct Reply
    {
        WORD p1, p2, p3;
    };
    std::vector<Reply> RepliesOf(WORD id, int netID) const
    {
        std::vector<Reply> out;
        for (const auto& pack : host.PacksOf(id))
            if (pack.netID == netID) out.push_back({pack.p1, pack.p2, pack.p3});
        return out;
    }

    CKVPlayer* master = nullptr;
};

TEST_F(ChatRooms, JoiningFollowsTheRoomsLimitsAndMovesAPlayerOutOfOtherRooms)
{
    CKVPlayer* bob = Speaker(2, 200, u"Bob");
    CKVPlayer* cid = Speaker(3, 300, u"Cid");
    CKVPlayer* dan = Speaker(4, 400, u"Dan");
    chat.JoinChatRoom(bob, 7);
    chat.JoinChatRoom(cid, 7);
    Room()->wMaxMember = 2;
    chat.JoinChatRoom(dan, 7);
    EXPECT_EQ(Room()->wMemberNum, 2);
    // The third is refused as full, the master joins his full room anyway.
    ASSERT_EQ(RepliesOf(13734, 4).size(), 1u);
    EXPECT_EQ(RepliesOf(13734, 4)[0].p2, 1);
    chat.JoinChatRoom(master, 7);
    EXPECT_EQ(Room()->wMemberNum, 3);
    Room()->wMaxMember = 10;
    // Bob saw Cid join (kind 7); joining again sends nothing.
    bool sawCid = false;
    for (const auto& pack : host.PacksOf(13736))
        if (pack.netID == 2 && pack.p1 == 7) sawCid = true;
    EXPECT_TRUE(sawCid);
    const size_t before = host.clientPacks.size();
    chat.JoinChatRoom(bob, 7);
    EXPECT_EQ(host.clientPacks.size(), before);
    // No such room: code 2.
    chat.JoinChatRoom(bob, 99);
    EXPECT_EQ(RepliesOf(13734, 2).back().p2, 2);

    // A second room takes Bob out of the first, with notice 8 and pack 10002.
    SChatRoomInfo other;
    other.nRoomID = 8;
    other.dwMasterID = 900;
    other.wMaxMember = 5;
    chat.AddChatRoom(other);
    host.worldPacks.clear();
    chat.JoinChatRoom(bob, 8);
    EXPECT_FALSE(Room()->IsMember(200));
    EXPECT_TRUE(chat.FindChatRoom(8)->IsMember(200));
    const std::vector<WORD> commands = WorldCommands();
    EXPECT_NE(std::find(commands.begin(), commands.end(), 10002), commands.end());
}

TEST_F(ChatRooms, MemberListsArriveInPagesOfTenAndBlacklistingAStrangerWorks)
{
    Room()->wMaxMember = 100;
    for (int i = 0; i < 23; ++i)
    {
        SChatRoomMemberInfo member;
        member.dwGlobalID = static_cast<DWORD>(1000 + i);
        Room()->AddMember(member);
    }
    chat.GetMemberInfo(master, 7);
    std::vector<Reply> pages = RepliesOf(13755, 1);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0].p2, 10);
    EXPECT_EQ(pages[1].p2, 10);
    EXPECT_EQ(pages[2].p1, 1);
    EXPECT_EQ(pages[2].p2, 3);
    EXPECT_EQ(pages[3].p1, 1);
    EXPECT_EQ(pages[3].p2, 0);
    EXPECT_EQ(pages[3].p3, 1);
    EXPECT_EQ(host.PacksOf(13755).back().body.size(), 4u);

    // Blacklisting someone who is no member: (2, 0, 2), then (2, 1, -1), and he is blacklisted.
    chat.ManagerMember(master, 7, 555, 2);
    std::vector<Reply> answers = RepliesOf(13736, 1);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].p2, 0);
    EXPECT_EQ(answers[0].p3, 2);
    EXPECT_EQ(answers[1].p2, 1);
    EXPECT_TRUE(Room()->IsBlack(555));
    // Taking him off leaves the member count alone.
    const WORD members = Room()->wMemberNum;
    chat.ManagerMember(master, 7, 555, 3);
    EXPECT_FALSE(Room()->IsBlack(555));
    EXPECT_EQ(Room()->wMemberNum, members);
    // A blacklisted member cannot join again: code 3.
    CKVPlayer* eve = Speaker(5, 1000, u"Eve");
    chat.ManagerMember(master, 7, 1000, 2);
    chat.JoinChatRoom(eve, 7);
    EXPECT_EQ(RepliesOf(13734, 5).back().p2, 3);
    // Managing oneself: code 1.
    chat.ManagerMember(master, 7, 100, 1);
    EXPECT_EQ(RepliesOf(13736, 1).back().p3, 1);
}

TEST_F(ChatRooms, TheRoomListComesInBatchesOfAtMost450Bytes)
{
    for (int i = 0; i < 20; ++i)
    {
        SChatRoomInfo room;
        room.nRoomID = 100 + i;
        chat_text::Copy(room.wszRoomName, 10, u"r");
        chat.AddChatRoom(room);
    }
    chat.GetRoomList(master);
    const auto batches = host.PacksOf(13756);
    ASSERT_GT(batches.size(), 1u);
    int rooms = 0;
    for (size_t i = 0; i < batches.size(); ++i)
    {
        EXPECT_LE(batches[i].body.size(), 450u);
        EXPECT_EQ(batches[i].p1, i + 1 == batches.size() ? 1 : 0);
        rooms += batches[i].p2;
    }
    EXPECT_EQ(rooms, 21);
}

TEST_F(ChatRooms, LeavingDissolvingAndTheFreeRoomUpkeep)
{
    CKVPlayer* bob = Speaker(2, 200, u"Bob");
    chat.JoinChatRoom(bob, 7);
    chat.LeaveChatRoom(bob, 7, 2);
    EXPECT_EQ(RepliesOf(13735, 2).back().p2, 0);
    chat.LeaveChatRoom(bob, 7, 1);
    EXPECT_EQ(RepliesOf(13735, 2).back().p2, 1);
    EXPECT_EQ(Room()->wMemberNum, 0);

    // The upkeep looks at the minutes part of the offline time only.
    clock.SetTime(1700000000);
    chat.ChatRoomOfflineDeal(
        *[]
        {
            static SChatRoomMemberInfo ann;
            ann.dwGlobalID = 100;
            return &ann;
        }(),
        -1);
    EXPECT_EQ(Room()->byMasterOnline, 0);
    online.erase(100);
    Room()->llMasterOfflineTime = 1700000000 - 65 * 60;
    chat.ChatRoomLogicCheckData();
    ASSERT_NE(Room(), nullptr);
    Room()->llMasterOfflineTime = 1700000000 - 11 * 60;
    host.worldPacks.clear();
    chat.ChatRoomLogicCheckData();
    EXPECT_EQ(Room(), nullptr);
    EXPECT_EQ(WorldCommands(), (std::vector<WORD>{10004}));
}

TEST_F(ChatRooms, WorldPacksApplySilentlyAndShortOnesAreDropped)
{
    auto pack = [](WORD command, std::vector<uint8_t> body)
    {
        SWorldPackBase head;
        head.wCommand = command;
        head.wLength = static_cast<WORD>(body.size());
        head.wTotalLength = head.wLength;
        std::vector<uint8_t> bytes(sizeof(head));
        std::memcpy(bytes.data(), &head, sizeof(head));
        bytes.insert(bytes.end(), body.begin(), body.end());
        return bytes;
    };
    std::vector<uint8_t> add(48, 0);
    const int room = 7;
    const DWORD member = 300;
    std::memcpy(add.data(), &room, 4);
    std::memcpy(add.data() + 4, &member, 4);
    std::vector<uint8_t> bytes = pack(10001, add);
    EXPECT_EQ(chat.OnChatRoomWorldPack(bytes.data(), static_cast<int>(bytes.size())), 1);
    EXPECT_TRUE(Room()->IsMember(300));
    bytes = pack(10001, std::vector<uint8_t>(add.begin(), add.begin() + 20));
    EXPECT_EQ(chat.OnChatRoomWorldPack(bytes.data(), static_cast<int>(bytes.size())), 0);
    bytes = pack(10002, std::vector<uint8_t>(add.begin(), add.begin() + 8));
    EXPECT_EQ(chat.OnChatRoomWorldPack(bytes.data(), static_cast<int>(bytes.size())), 1);
    EXPECT_FALSE(Room()->IsMember(300));
    // A truncated header, or a body shorter than the header says.
    EXPECT_EQ(chat.OnChatRoomWorldPack(bytes.data(), 10), 0);
    EXPECT_EQ(chat.OnChatRoomWorldPack(bytes.data(), static_cast<int>(bytes.size()) - 1), 0);
    EXPECT_TRUE(Lines().empty());

    // A room that arrives once is added and asks the main server for its members; twice, nothing.
    SChatRoomInfo room9;
    room9.nRoomID = 9;
    chat_text::Copy(room9.wszNotice, 128, std::u16string(100, u'n').c_str());
    std::vector<uint8_t> saved(462);
    const int n = room9.SaveToBuffer(saved.data(), 462);
    ASSERT_GT(n, 0);
    saved.resize(static_cast<size_t>(n));
    bytes = pack(10003, saved);
    host.worldPacks.clear();
    EXPECT_EQ(chat.OnChatRoomWorldPack(bytes.data(), static_cast<int>(bytes.size())), 1);
    ASSERT_NE(chat.FindChatRoom(9), nullptr);
    EXPECT_EQ(std::u16string(chat.FindChatRoom(9)->wszNotice).size(), 100u);
    EXPECT_EQ(host.worldPacks.size(), 1u);
    EXPECT_EQ(chat.OnChatRoomWorldPack(bytes.data(), static_cast<int>(bytes.size())), 1);
    EXPECT_EQ(host.worldPacks.size(), 1u);
    EXPECT_EQ(chat.GetChatRoomCount(), 2);
}

TEST_F(ChatRooms, CreatingAndChangingAreCheckedBeforeAnyTask)
{
    SCTOSChatRoomCreateInfo request;
    request.nType = 2;
    request.wFlag = 4;
    chat_text::Copy(request.wszRoomName, 10, u"tea");
    CKVPlayer* bob = Speaker(2, 200, u"Bob");
    chat.UpdateChatRoom(bob, &request, 1);
    EXPECT_EQ(RepliesOf(13758, 2).back().p2, 19);
    chat.UpdateChatRoom(master, &request, 1);
    EXPECT_EQ(RepliesOf(13758, 1).back().p2, 19);
    chat_text::Copy(request.wszRoomName, 10, u"new");
    chat.UpdateChatRoom(master, &request, 1);
    EXPECT_EQ(RepliesOf(13758, 1).back().p2, 20);
    // A change of the own room to too many members, then a good one (another room's name is fine).
    request.nRoomID = 7;
    request.wFlag = 9;
    chat.UpdateChatRoom(master, &request, 2);
    EXPECT_EQ(RepliesOf(13758, 1).back().p2, 3);
    request.wFlag = 8;
    chat.UpdateChatRoom(master, &request, 2);
    EXPECT_EQ(RepliesOf(13758, 1).back().p1, 1);
    EXPECT_EQ(Room()->wMaxMember, 8);
    EXPECT_EQ(std::u16string(Room()->wszRoomName), u"new");
    // Another server does not take a maximum equal to "FreeMemberNum".
    SCTOSChatRoomCreateInfo change = request;
    change.wFlag = 8;
    Room()->wMaxMember = 3;
    chat.ChangeRoomFromOtherGS(&change);
    EXPECT_EQ(Room()->wMaxMember, 3);
}
}  // namespace
