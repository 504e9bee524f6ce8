// The friend records: the friend info layout and the lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "recording_host.h"
#include "rules/front/social/KVFriend.h"
#include "rules/operators/OperatorHooks.h"
#include "rules/services/UserLogon.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"

namespace
{
using kvtest::Bytes;
using kvtest::Hex;
using kvtest::HexOf;
using testing::ElementsAre;
}  // namespace

TEST(FriendRecords, FriendInfoAndLists)
{
    SKVFriendInfo info;
    EXPECT_EQ(HexOf(info), Hex(Bytes().i32(-1).i32(-1).fill(0, 45).vec()));
    const SKVFriendInfo built(1, 2, 3, 4, 5, 6.0f);
    EXPECT_EQ(+built.dwGlobleID, 2u);
    EXPECT_EQ(+built.dwUserID, 3u);
    EXPECT_EQ(built.byKind, 5);
    SKVFriendInfo other(9, 2, 99, 9, 9, 9.0f);
    EXPECT_TRUE(other == built);
    other.dwGlobleID = 3;
    EXPECT_FALSE(other == built);

    CKVFriendGroup group;
    EXPECT_EQ(group.GetList(FRIEND_LIST_FRIEND), &group.GetFriendList());
    EXPECT_EQ(group.GetList(FRIEND_LIST_ENEMY), &group.GetEnemyList());
    EXPECT_EQ(group.GetList(FRIEND_LIST_GENERAL), &group.GetGeneralList());
    EXPECT_EQ(group.GetList(FRIEND_LIST_BLACK), &group.GetBlackList());
    for (int t : {-1, 4}) EXPECT_EQ(group.GetList(static_cast<FRIEND_LIST_TYPE>(t)), nullptr);
}

namespace
{
// A player owning its friend group, a friend manager of its own and a recording host.
class FriendGroupTest : public testing::Test
{
protected:
    FriendGroupTest()
    {
        CKVFriendMng::m_pKVFriendMng = &mng;
        owner = world.Player(7, 100);
        owner->SetIDUser(55);
        group().SetBelongPlayer(owner);
    }
    ~FriendGroupTest() override { CKVFriendMng::m_pKVFriendMng = m_previous; }

    CKVFriendGroup& group() { return owner->GetFriendGroup(); }
    static SKVFriendInfo Info(DWORD globalID, DWORD userID, const std::u16string& name = u"", uint8_t kind = 0)
    {
        SKVFriendInfo info;
        info.dwGlobleID = globalID;
        info.dwUserID = userID;
        info.byKind = kind;
        std::memcpy(info.byName, name.data(), std::min<size_t>(name.size(), 20) * 2);
        return info;
    }
    static std::vector<DWORD> IDs(const KVFriendList& list)
    {
        std::vector<DWORD> ids;
        for (const SKVFriendInfo& f : list) ids.push_back(f.dwGlobleID);
        return ids;
    }
    // The watchers' global IDs of a listed character.
    std::vector<DWORD> Watchers(DWORD listedID)
    {
        std::vector<DWORD> ids;
        auto it = mng.find(listedID);
        if (it != mng.end())
            for (const SFriendOnlineInfo& w : it->second) ids.push_back(w.dwGlobleID);
        return ids;
    }
    // {message, p1, p2, p3, body} of each pack sent to a client.
    struct SentPack
    {
        int netID;
        std::vector<WORD> words;
        std::vector<uint8_t> body;
    };
    std::vector<SentPack> Packs() const
    {
        std::vector<SentPack> out;
        for (const auto& pack : host.clientPacks)
        {
            SentPack p{pack.netID, {}, {}};
            for (int i = 0; i < 4; ++i)
                p.words.push_back(static_cast<WORD>(pack.bytes[2 + 2 * i] | pack.bytes[3 + 2 * i] << 8));
            p.body.assign(pack.bytes.begin() + 10, pack.bytes.end());
            out.push_back(p);
        }
        return out;
    }
    // Loads the bytes into the group; the result of Serialize.
    int Load(const Bytes& bytes)
    {
        CBXMemoryFile file;
        EXPECT_EQ(file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size())), S_OK);
        CBXArchive ar(&file, CBXArchive::load);
        return group().Serialize(ar);
    }
    std::vector<uint8_t> Store()
    {
        CBXMemoryFile file;
        EXPECT_EQ(file.Create(256, 256), S_OK);
        {
            CBXArchive ar(&file, CBXArchive::store);
            EXPECT_EQ(group().Serialize(ar), 1);
            ar.Close();
        }
        return std::vector<uint8_t>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
    }

    kvtest::RecordingHost host;
    kvtest::TestWorld world;
    CKVFriendMng* m_previous = CKVFriendMng::m_pKVFriendMng;
    CKVFriendMng mng;
    CKVPlayer* owner = nullptr;
};
}  // namespace

TEST_F(FriendGroupTest, AddFriendRefusals)
{
    struct Case
    {
        DWORD globalID, userID;
        int type;
    };
    for (const Case& c :
         {Case{100, 1, 0}, Case{0xFFFFFFFFu, 1, 0}, Case{200, 0xFFFFFFFFu, 0}, Case{200, 1, -1}, Case{200, 1, 4}})
        EXPECT_EQ(group().AddFriend(Info(c.globalID, c.userID), static_cast<FRIEND_LIST_TYPE>(c.type), 1, 1), 0)
            << c.globalID << " " << c.type;
    CKVFriendGroup ownerless;
    EXPECT_EQ(ownerless.AddFriend(Info(200, 1), FRIEND_LIST_FRIEND, 0, 0), 0);
    EXPECT_EQ(ownerless.DelFriend(200, FRIEND_LIST_FRIEND, 0), 0);
    EXPECT_EQ(ownerless.DelAllFriend(0), 0);
    EXPECT_FALSE(group().IsHaveFriendAllList(200));
    EXPECT_TRUE(mng.empty());
}

TEST_F(FriendGroupTest, FullListsRefuseOrReplaceTheOldest)
{
    for (int type = 0; type < 4; ++type)
    {
        const auto t = static_cast<FRIEND_LIST_TYPE>(type);
        const int capacity = KV_FRIEND_LIST_CAPACITY[type];
        const DWORD base = 1000u * static_cast<DWORD>(type + 1);
        for (int i = 0; i < capacity; ++i) ASSERT_EQ(group().AddFriend(Info(base + i, 1), t, 0, 0), 1);
        EXPECT_EQ(group().IsFullFriend(t), 1);
        EXPECT_EQ(group().AddFriend(Info(base + 500, 1), t, 0, 0), 0);
        host.clientPacks.clear();
        EXPECT_EQ(group().AddFriend(Info(base + 500, 1), t, 0, 1), 1);
        const std::vector<DWORD> ids = IDs(*group().GetList(t));
        ASSERT_EQ(ids.size(), static_cast<size_t>(capacity));
        EXPECT_EQ(ids.front(), base + 1);
        EXPECT_EQ(ids.back(), base + 500);
        EXPECT_TRUE(Watchers(base).empty());
        ASSERT_EQ(Packs().size(), 1u);
        EXPECT_THAT(Packs()[0].words, ElementsAre(13381, 0xFFFF, 0xFFFF, type));
        EXPECT_EQ(Hex(Packs()[0].body), Hex(Bytes().u32(base).vec()));
        EXPECT_EQ(Packs()[0].netID, 7);
    }
    EXPECT_EQ(group().IsFullFriend(static_cast<FRIEND_LIST_TYPE>(4)), 0);
}

TEST_F(FriendGroupTest, ExclusiveAddRemovesFromTheOtherListsAndWatchersFollowTheLastEntry)
{
    for (FRIEND_LIST_TYPE t : {FRIEND_LIST_BLACK, FRIEND_LIST_GENERAL, FRIEND_LIST_FRIEND})
        ASSERT_EQ(group().AddFriend(Info(200, 2), t, 0, 0), 1);
    EXPECT_THAT(Watchers(200), ElementsAre(100u));
    ASSERT_EQ(group().AddFriend(Info(200, 2, u"Zed"), FRIEND_LIST_ENEMY, 1, 0), 1);
    std::vector<WORD> types;
    for (const SentPack& p : Packs()) types.push_back(p.words[3]);
    EXPECT_THAT(types, ElementsAre(0, 2, 3));
    EXPECT_EQ(group().IsHaveFriend(200, FRIEND_LIST_ENEMY), 1);
    EXPECT_EQ(group().IsHaveFriendOtherList(200, FRIEND_LIST_ENEMY), 0);
    EXPECT_THAT(Watchers(200), ElementsAre(100u));

    // Listed twice: the watcher stays until the second entry goes.
    ASSERT_EQ(group().AddFriend(Info(200, 2), FRIEND_LIST_FRIEND, 0, 0), 1);
    EXPECT_EQ(group().DelFriend(200, FRIEND_LIST_ENEMY, 0), 1);
    EXPECT_THAT(Watchers(200), ElementsAre(100u));
    EXPECT_EQ(group().DelFriend(200, FRIEND_LIST_FRIEND, 0), 1);
    EXPECT_EQ(mng.count(200), 0u);
    EXPECT_EQ(group().DelFriend(200, FRIEND_LIST_FRIEND, 0), 1);  // absent
    EXPECT_EQ(group().DelFriend(0xFFFFFFFFu, FRIEND_LIST_FRIEND, 0), 0);
    EXPECT_EQ(group().DelFirstFriend(FRIEND_LIST_FRIEND, 0), 0);
}

TEST_F(FriendGroupTest, EntriesMoveUpdateAndCarryNamesAndPrestige)
{
    ASSERT_EQ(group().AddFriend(Info(200, 2, u"Ann", 4), FRIEND_LIST_FRIEND, 0, 0), 1);
    ASSERT_EQ(group().AddFriend(Info(201, 3), FRIEND_LIST_FRIEND, 0, 0), 1);
    ASSERT_EQ(group().AddFriend(Info(200, 9, u"Ann", 5), FRIEND_LIST_FRIEND, 0, 0), 1);  // overwritten in place
    EXPECT_THAT(IDs(group().GetFriendList()), ElementsAre(200u, 201u));

    EXPECT_EQ(group().SetFriendPrestige(200, 2.5f), 1);
    EXPECT_EQ(group().SetFriendPrestige(999, 1.0f), 1);
    EXPECT_EQ(group().SetFriendPrestige(0xFFFFFFFFu, 1.0f), 0);
    EXPECT_FLOAT_EQ(group().GetFriendPrestige(200), 2.5f);
    EXPECT_FLOAT_EQ(group().GetFriendPrestige(999), 0.0f);
    group().SetFriendPrestige(201, -4.0f);
    EXPECT_FLOAT_EQ(group().GetAllFriendPrestige(), 0.0f);
    group().SetFriendPrestige(201, 1.25f);
    EXPECT_FLOAT_EQ(group().GetAllFriendPrestige(), 3.75f);

    // A name of 20 units without a terminator is cut to 19 and terminated.
    SKVFriendInfo renamed = Info(200, 0, std::u16string(20, u'w'));
    group().SetFriendInfo(&renamed);
    group().SetFriendInfo(nullptr);
    SKVFriendInfo got = Info(200, 0);
    ASSERT_EQ(group().GetFriend(got, FRIEND_LIST_FRIEND), 1);
    EXPECT_EQ(+got.dwUserID, 9u);
    EXPECT_EQ(got.byKind, 5);
    EXPECT_EQ(Hex(got.byName, 40), Hex(Bytes().raw(std::u16string(19, u'w').data(), 38).u16(0).vec()));

    EXPECT_EQ(group().MoveFriend(200, FRIEND_LIST_FRIEND, FRIEND_LIST_BLACK), 1);
    EXPECT_EQ(group().MoveFriend(200, FRIEND_LIST_FRIEND, FRIEND_LIST_BLACK), 0);
    SKVFriendInfo moved = Info(200, 0);
    ASSERT_EQ(group().GetFriend(moved, FRIEND_LIST_BLACK), 1);
    EXPECT_EQ(HexOf(moved), HexOf(got));
    EXPECT_EQ(group().IsHaveFriendOtherList(200, FRIEND_LIST_BLACK), 0);
    EXPECT_EQ(group().IsHaveFriendAllList(200), 1);

    EXPECT_EQ(group().DelAllFriend(1), 1);
    EXPECT_EQ(Packs().size(), 3u);  // the move's removal and the two entries
    EXPECT_TRUE(mng.empty());
    group().AddFriend(Info(202, 2), FRIEND_LIST_GENERAL, 0, 0);
    group().Clear();
    EXPECT_EQ(group().GetBelongPlayer(), nullptr);
    EXPECT_TRUE(group().GetGeneralList().empty());
}

TEST_F(FriendGroupTest, ManagerKeepsWatchersAndAnnouncesChanges)
{
    EXPECT_EQ(mng.AddFriendOnlineList(0xFFFFFFFFu, {1, 1}), 0);
    EXPECT_EQ(mng.AddFriendOnlineList(300, {0xFFFFFFFFu, 1}), 0);
    EXPECT_EQ(mng.AddFriendOnlineList(300, {300, 1}), 0);
    EXPECT_EQ(mng.AddFriendOnlineList(300, {100, 7}), 1);
    EXPECT_EQ(mng.AddFriendOnlineList(300, {101, 8}), 1);
    EXPECT_EQ(mng.AddFriendOnlineList(300, {100, 17}), 1);  // new net ID
    EXPECT_THAT(Watchers(300), ElementsAre(100u, 101u));

    kvtest::ErrorLogCapture capture;
    EXPECT_EQ(mng.SendAllFriendMyChange(300, nullptr, 1), 0);
    EXPECT_EQ(mng.SendAllFriendMyChange(0xFFFFFFFFu, u"x", 1), 0);
    const std::u16string longName(25, u'q');
    EXPECT_EQ(mng.SendAllFriendMyChange(300, longName.c_str(), 1), 1);
    const auto packs = Packs();
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].netID, 17);
    EXPECT_EQ(packs[1].netID, 8);
    EXPECT_THAT(packs[0].words, ElementsAre(13362, 1, 0xFFFF, 0xFFFF));
    EXPECT_EQ(Hex(packs[0].body), Hex(Bytes().u32(300).raw(longName.data(), 38).u16(0).vec()));
    const auto texts = capture.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].rfind("Info： <101>的好友<300>上下线！bOnline<1> a<", 0), 0u) << texts[1];

    EXPECT_EQ(mng.RemoveFriendOnlineList(300, 0xFFFFFFFFu), 0);
    EXPECT_EQ(mng.RemoveFriendOnlineList(999, 100), 1);
    EXPECT_EQ(mng.RemoveFriendOnlineList(300, 100), 1);
    EXPECT_EQ(mng.RemoveFriendOnlineList(300, 101), 1);
    EXPECT_TRUE(mng.empty());
}

namespace
{
Bytes FriendFileHead(DWORD version, DWORD globalID = 100, DWORD userID = 55)
{
    Bytes b;
    b.u32(version).u32(globalID).u32(userID);
    return b;
}
}  // namespace

TEST_F(FriendGroupTest, FileStoresVersion1003WithCountedNames)
{
    group().AddFriend(Info(200, 2, u"abcde", 1), FRIEND_LIST_FRIEND, 0, 0);
    group().AddFriend(Info(201, 3, std::u16string(20, u'z')), FRIEND_LIST_BLACK, 0, 0);
    group().AddFriend(Info(202, 4), FRIEND_LIST_GENERAL, 0, 0);
    Bytes expected = FriendFileHead(1003);
    expected.i32(1).u32(200).u32(2).u8(1).u8(6).raw(u"abcde", 12);
    expected.i32(0);
    expected.i32(1).u32(202).u32(4).u8(0).u8(1).u16(0);
    expected.i32(1).u32(201).u32(3).u8(0).u8(20).raw(std::u16string(20, u'z').data(), 40);
    const std::vector<uint8_t> stored = Store();
    EXPECT_EQ(Hex(stored), Hex(expected.vec()));

    // And back, into a fresh group of the same owner.
    group().Clear();
    group().SetBelongPlayer(owner);
    ASSERT_EQ(Load(expected), 1);
    SKVFriendInfo got = Info(200, 0);
    ASSERT_EQ(group().GetFriend(got, FRIEND_LIST_FRIEND), 1);
    EXPECT_EQ(HexOf(got), HexOf(Info(200, 2, u"abcde", 1)));
    got = Info(201, 0);
    ASSERT_EQ(group().GetFriend(got, FRIEND_LIST_BLACK), 1);
    EXPECT_EQ(Hex(got.byName, 40), Hex(Bytes().raw(std::u16string(20, u'z').data(), 40).vec()));
    EXPECT_EQ(Store(), stored);
}

TEST_F(FriendGroupTest, FileReadsOlderVersions)
{
    struct Case
    {
        DWORD version;
        Bytes file;
        size_t black;
        uint8_t kind;
    };
    Bytes v1001 = FriendFileHead(1001);
    v1001.i32(1).u32(200).u32(2).i32(1).u32(201).u32(3).i32(1).u32(202).u32(4);
    Bytes v1002 = FriendFileHead(1002);
    v1002.i32(1).u32(200).u32(2).u8(7).i32(1).u32(201).u32(3).u8(7).i32(1).u32(202).u32(4).u8(7);
    v1002.i32(1).u32(203).u32(5).u8(7);
    for (const Case& c : {Case{1001, v1001, 0, 0}, Case{1002, v1002, 1, 7}})
    {
        group().DelAllFriend(0);
        ASSERT_EQ(Load(c.file), 1) << c.version;
        EXPECT_THAT(IDs(group().GetFriendList()), ElementsAre(200u));
        EXPECT_THAT(IDs(group().GetEnemyList()), ElementsAre(201u));
        EXPECT_THAT(IDs(group().GetGeneralList()), ElementsAre(202u));
        EXPECT_EQ(group().GetBlackList().size(), c.black);
        EXPECT_EQ(group().GetFriendList().front().byKind, c.kind);
        EXPECT_THAT(Watchers(201), ElementsAre(100u));
    }
}

TEST_F(FriendGroupTest, FileFailuresKeepWhatWasRead)
{
    Bytes mismatch = FriendFileHead(1003, 100, 56);
    mismatch.i32(1).u32(200).u32(2).u8(0).u8(0);
    Bytes longList = FriendFileHead(1003);
    longList.i32(1).u32(200).u32(2).u8(0).u8(0).i32(101);
    Bytes longName = FriendFileHead(1003);
    longName.i32(2).u32(200).u32(2).u8(0).u8(0).u32(201).u32(3).u8(0).u8(21).fill(0x41, 42);
    // Dropped by AddFriend: the owner, user -1, the eleventh enemy.
    Bytes dropped = FriendFileHead(1003);
    dropped.i32(2).u32(100).u32(2).u8(0).u8(0).u32(201).u32(0xFFFFFFFFu).u8(0).u8(0);
    dropped.i32(11);
    for (DWORD i = 0; i < 11; ++i) dropped.u32(300 + i).u32(1).u8(0).u8(0);
    dropped.i32(0).i32(0);
    struct Case
    {
        const char* name;
        const Bytes& file;
        int result;
        size_t friends, enemies;
        std::string text;
    };
    const Case cases[] = {
        {"mismatch", mismatch, 0, 0, 0,
         "角色好友文件读取失败[2]！ 对象的数据和存盘文件不符！角色：GlobleID<100> UserID<55> 存盘文件：GlobleID<100> "
         "UserID<56> 。"},
        {"long list", longList, 0, 1, 0,
         "角色好友文件读取失败[3]！ 好友列表过长！角色：GlobleID<100> UserID<55> 长度：<101> 。"},
        {"long name", longName, 0, 1, 0,
         "角色好友文件读取失败[3]！ 名称过长！角色：GlobleID<100> UserID<55> 长度：<21> 。"},
        {"dropped", dropped, 1, 0, 10, ""},
    };
    for (const Case& c : cases)
    {
        group().DelAllFriend(0);
        kvtest::ErrorLogCapture capture;
        EXPECT_EQ(Load(c.file), c.result) << c.name;
        EXPECT_EQ(group().GetFriendList().size(), c.friends) << c.name;
        EXPECT_EQ(group().GetEnemyList().size(), c.enemies) << c.name;
        const auto texts = capture.Texts();
        if (c.text.empty())
            EXPECT_TRUE(texts.empty()) << c.name;
        else
            EXPECT_THAT(texts, ElementsAre("BadlyError： " + c.text)) << c.name;
    }

    // A cut file throws the archive's end-of-data at its end, keeping the entries before.
    group().DelAllFriend(0);
    Bytes cut = FriendFileHead(1003);
    cut.i32(2).u32(200).u32(2).u8(0).u8(3).u16('a').u16('b').u16(0).u32(201).u32(3).u8(0).u8(5).u16('c');
    EXPECT_THROW(Load(cut), CBXArchiveException);
    EXPECT_THAT(IDs(group().GetFriendList()), ElementsAre(200u));

    // Without an owner neither way works.
    kvtest::ErrorLogCapture capture;
    group().SetBelongPlayer(nullptr);
    EXPECT_EQ(Load(FriendFileHead(1003)), 0);
    EXPECT_THAT(capture.Texts(), ElementsAre("BadlyError： 角色好友文件读取失败[1]！ m_pPlayer对象未找到！"));
}

TEST_F(FriendGroupTest, ServerStepsReadAndWriteTheFriendFile)
{
    const SUserLogonSteps saved = USER_Steps();
    InstallOperatorHooks();
    ASSERT_NE(USER_Steps().pfnSerializeFriends, nullptr);
    group().AddFriend(Info(200, 2, u"Bo"), FRIEND_LIST_ENEMY, 0, 0);
    CBXMemoryFile file;
    ASSERT_EQ(file.Create(64, 64), S_OK);
    {
        CBXArchive ar(&file, CBXArchive::store);
        EXPECT_EQ(USER_Steps().pfnSerializeFriends(group(), ar), 1);
    }
    USER_Steps() = saved;
    Bytes expected = FriendFileHead(1003);
    expected.i32(0).i32(1).u32(200).u32(2).u8(0).u8(3).raw(u"Bo", 6).i32(0).i32(0);
    EXPECT_EQ(Hex(file.GetBuffer(), static_cast<size_t>(file.GetLength())), Hex(expected.vec()));
}
