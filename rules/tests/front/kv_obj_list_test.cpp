#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "recording_host.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVQuest.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/rooms/KVRoom.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"

namespace
{
// Objects owned by the test; the list only points at them.
class ObjListTest : public ::testing::Test
{
protected:
    std::vector<std::string> Reports() { return kvtest::ReportEntries(m_capture); }

    template <class T = CKVObject>
    T* Make()
    {
        auto object = std::make_unique<T>();
        T* raw = object.get();
        m_objects.push_back(std::move(object));
        return raw;
    }
    CKVObject* MakeWith(const char* index, const char16_t* name, const char* alias)
    {
        CKVObject* o = Make();
        o->SetIndex(index);
        o->SetName(name);
        o->SetAlias(alias);
        return o;
    }

    kvtest::ErrorLogCapture m_capture;
    std::vector<std::unique_ptr<CKVObject>> m_objects;
};

TEST_F(ObjListTest, HoldsAtMostFifteenSixteenthsOfItsCapacity)
{
    CKVObjList list(16);
    for (int i = 0; i < 15; ++i) ASSERT_NE(list.Add(Make(), -1), -1) << i;
    EXPECT_EQ(list.Add(Make(), -1), -1);
    EXPECT_EQ(list.Add(Make(), 0), -1);
    EXPECT_EQ(list.Count(), 15);
    const std::string full = "Error： 物体的数量超过预先设置的最大值<15>!|0x4|4|KVList|137";
    EXPECT_THAT(Reports(), testing::ElementsAre(full, full));
}

TEST_F(ObjListTest, AutomaticIDsRotateFromTheLastOne)
{
    struct Case
    {
        bool keepSlot0;
        std::vector<int> removed;
        std::vector<int> next;
    };
    // Slots 1 to 5 filled automatically (last ID 5), then some emptied again.
    const Case cases[] = {
        {false, {1, 2, 3, 4, 5}, {6, 7, 0, 1}},
        {true, {1, 3}, {6, 7, 1, 3}},
    };
    for (const Case& c : cases)
    {
        CKVObjList list(8);
        if (c.keepSlot0)
        {
            ASSERT_EQ(list.Add(Make(), 0), 0);
        }
        for (int id = 1; id <= 5; ++id) ASSERT_EQ(list.Add(Make(), -1), id);
        EXPECT_EQ(list.GetUpperBound(), 5);
        for (int id : c.removed) list.Remove(id);
        std::vector<int> got;
        for (size_t i = 0; i < c.next.size(); ++i) got.push_back(list.Add(Make(), -1));
        EXPECT_EQ(got, c.next);
        EXPECT_EQ(list.GetWrapCount(), 1);
        EXPECT_EQ(list.GetUpperBound(), c.next.back());
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ObjListTest, AsksTheHostWithMessage1096)
{
    kvtest::RecordingHost host;
    std::vector<bool> answerPreset;  // whether each answer variable read 0 before the host wrote it
    host.answers[1096] = [&](const std::vector<int>& w)
    {
        int* out = kvtest::RecordingHost::Address<int>(w, 1);
        answerPreset.push_back(*out == 0);
        *out = w[0] == 2 ? 1 : 0;
    };
    CKVObjList list(64);
    EXPECT_EQ(list.Add(Make(), -1), 1);
    EXPECT_EQ(list.Add(Make(), -1), 3);  // the host holds 2
    ASSERT_EQ(host.messages.size(), 3u);
    for (const auto& s : host.messages)
    {
        EXPECT_EQ(s.scope, MSG_SCOPE_HOST);
        EXPECT_EQ(s.id, 1096);
        EXPECT_EQ(s.words.size(), 3u);  // the candidate and an address in two words
        EXPECT_EQ(s.target, -1);
    }
    EXPECT_EQ(host.messages[1].words[0], 2);
    EXPECT_EQ(host.messages[2].words[0], 3);
    EXPECT_EQ(answerPreset, (std::vector<bool>{true, true, true}));
    EXPECT_THAT(Reports(),
                testing::ElementsAre("Error： KV端分配出一个CRID，但是GS端该ID已经存在物品，这是不正常的，CRID<2>！"
                                     "服务器安全忽略次问题！|0x4|4|KVList|152"));

    // No host: no message.
    host.messages.clear();
    gpKVCmdCentral = nullptr;
    EXPECT_EQ(list.Add(Make(), -1), 4);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ObjListTest, HostAddressWordsRoundTrip)
{
    int answer = 0;
    int words[2] = {};
    SetHostParamAddress(words, &answer);
    EXPECT_EQ(static_cast<uint32_t>(words[0]), static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&answer)));
    EXPECT_EQ(static_cast<uint32_t>(words[1]), static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&answer) >> 32));
    EXPECT_EQ(GetHostParamAddress<int>(words), &answer);
}

TEST_F(ObjListTest, ExhaustedSearchIsRefused)
{
    kvtest::RecordingHost host;
    host.answers[1096] = [](const std::vector<int>& w) { *kvtest::RecordingHost::Address<int>(w, 1) = 1; };
    CKVObjList list(16);
    EXPECT_EQ(list.Add(Make(), -1), -1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetUpperBound(), 0);
    EXPECT_EQ(host.messages.size(), 15u);
    const std::vector<std::string> errors = Reports();
    ASSERT_EQ(errors.size(), 17u);
    EXPECT_EQ(errors[15],
              "Error： 物品列表中存在无效的物品，不然怎么会循环这么多次！物品数<0>，循环次数<16>|0x4|4|KVList|168");
    EXPECT_EQ(errors[16], "Error： 物品列表已经分配满了！无法分配出KV对象！物品数<0>|0x4|4|KVList|173");
}

TEST_F(ObjListTest, ExplicitIDs)
{
    CKVObjList list(16);
    CKVObject* first = Make();
    first->SetName(u"甲");
    CKVObject* second = Make();
    second->SetName(u"乙");
    EXPECT_EQ(list.Add(first, 3), 3);
    EXPECT_EQ(first->ID(), 3);
    EXPECT_EQ(list.Add(second, 3), -1);
    EXPECT_THAT(Reports(),
                testing::ElementsAre(
                    "Error： 本物体已经存在，不能被覆盖<3>! 原来的物体是<甲>，现在的物体是<乙>|0x12|4|KVList|188"));
    // IDs outside the slots are refused.
    EXPECT_EQ(list.Add(second, 16), -1);
    EXPECT_EQ(list.Add(second, 1000000), -1);
    EXPECT_EQ(list.Add(second, -2), -1);
    EXPECT_EQ(list.Add(nullptr, -1), -1);
    EXPECT_EQ(second->ID(), -1);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(ObjListTest, CountersAndSaveCount)
{
    CKVObjList list(64);
    std::vector<CKVObject*> objects = {Make<CKVRoom>(),   Make<CKVItem>(),  Make<CKVItem>(), Make<CKVPerson>(),
                                       Make<CKVPlayer>(), Make<CKVQuest>(), Make()};
    for (int type = 109; type <= 113; ++type)
    {
        objects.push_back(Make());
        objects.back()->SetType(type);
    }
    for (CKVObject* o : objects) ASSERT_NE(list.Add(o, -1), -1);
    EXPECT_EQ(list.Count(), 12);
    const int counters[] = {list.RoomCount,        list.ItemCount,        list.PersonCount,    list.EPlayerCount,
                            list.EqestCount,       list.SkillCount,       list.SkillUnitCount, list.SkillAttackCount,
                            list.SkillBullteCount, list.SkillDamageCount, list.MonsterCount};
    const int expected[] = {1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(counters[i], expected[i]) << i;
    EXPECT_EQ(list.GetSaveCount(), 11);  // all but the player
    EXPECT_EQ(objects[4]->IfShouldBeSaved(), 0);

    list.Remove(objects[4]->ID());  // the player
    EXPECT_EQ(list.GetSaveCount(), 11);
    EXPECT_EQ(list.EPlayerCount, 0);
    list.Remove(objects[1]->ID());
    EXPECT_EQ(list.GetSaveCount(), 10);
    EXPECT_EQ(list.ItemCount, 1);
    EXPECT_EQ(objects[1]->IfShouldBeSaved(), 0);
    EXPECT_EQ(objects[1]->ID(), -1);
    EXPECT_EQ(list.Count(), 10);

    list.ShouldSave(objects[2], 0);
    EXPECT_EQ(list.GetSaveCount(), 9);
    list.ShouldSave(objects[2], 0);
    EXPECT_EQ(list.GetSaveCount(), 9);
}

TEST_F(ObjListTest, ChildrenOfAPlayerAreSavedWithIt)
{
    CKVObjList list(64);
    CKVPlayer* player = Make<CKVPlayer>();
    CKVRoom* room = Make<CKVRoom>();
    CKVItem* item = Make<CKVItem>();
    for (CKVObject* o : std::vector<CKVObject*>{player, room, item}) list.Add(o, -1);
    EXPECT_EQ(list.GetSaveCount(), 2);

    EXPECT_EQ(list.AddAsChild(player, item), 1);
    EXPECT_EQ(item->GetParent(), player->ID());
    EXPECT_EQ(item->IfShouldBeSaved(), 0);
    EXPECT_EQ(list.GetSaveCount(), 1);

    list.RemoveFromParent(item);
    EXPECT_EQ(player->ChildCount(), 0);
    EXPECT_EQ(item->GetParent(), -1);
    EXPECT_EQ(item->GetOldParent(), player->ID());
    EXPECT_EQ(item->IfShouldBeSaved(), 1);
    EXPECT_EQ(list.GetSaveCount(), 2);

    EXPECT_EQ(list.AddAsChild(room, item), 1);
    EXPECT_EQ(item->IfShouldBeSaved(), 1);
    list.RemoveFromParent(item);
    EXPECT_EQ(item->IfShouldBeSaved(), 1);
    EXPECT_EQ(list.GetSaveCount(), 2);

    // No parent: only the old parent changes.
    list.RemoveFromParent(item);
    EXPECT_EQ(item->GetOldParent(), -1);

    // Removing an item held by a player: saved flag back to 1, then cleared with the slot.
    list.AddAsChild(player, item);
    EXPECT_EQ(list.GetSaveCount(), 1);
    const int id = item->ID();
    list.Remove(id);
    EXPECT_EQ(player->ChildCount(), 0);
    EXPECT_EQ(item->IfShouldBeSaved(), 0);
    EXPECT_EQ(list.GetSaveCount(), 1);
    EXPECT_EQ(list.GetByID(id), nullptr);

    EXPECT_EQ(list.AddAsChild(nullptr, item), 0);
}

TEST_F(ObjListTest, RemoveIgnoresIDsThatNameNoListedObject)
{
    CKVObjList list(64);
    CKVObject* a = Make();
    CKVObject* b = Make();
    list.Add(a, 5);
    list.Add(b, 6);
    for (int id : {-1, 7, 0xFFF00, 1 << 30}) list.Remove(id);
    b->SetID(9);  // no longer carries its slot
    list.Remove(6);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetByIndex(6), b);
    EXPECT_EQ(list.GetByID(6), nullptr);
    EXPECT_EQ(list.Find(b), 6);
    EXPECT_EQ(list.GetSaveCount(), 2);
    list.Remove(5);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetByIndex(5), nullptr);
    EXPECT_EQ(list.GetByIndex(64), nullptr);
    EXPECT_EQ(list.GetByIndex(-1), nullptr);
    EXPECT_EQ(list.Find(a), -1);
    EXPECT_EQ(list.Find(nullptr), -1);
}

TEST_F(ObjListTest, MoveReparentsAndLeavesTheTraceEmpty)
{
    CKVObjList list(64);
    CKVObject* from = MakeWith("", u"源", "src");
    CKVObject* to = MakeWith("", u"目标", "dst");
    CKVObject* child = MakeWith("", u"子", "kid");
    for (CKVObject* o : {from, to, child}) list.Add(o, -1);
    list.AddAsChild(from, child);
    std::strcpy(g_szKVObjListTrace, "stale");
    EXPECT_EQ(list.Move(to, child), 1);
    EXPECT_EQ(from->ChildCount(), 0);
    EXPECT_EQ(to->ChildCount(), 1);
    EXPECT_EQ(child->GetParent(), to->ID());
    EXPECT_EQ(child->GetOldParent(), from->ID());
    EXPECT_STREQ(g_szKVObjListTrace, "");
}

TEST_F(ObjListTest, SearchesBySlotOrderOrAmongChildren)
{
    CKVObjList list(64);
    CKVObject* a = MakeWith("i1", u"n1", "AB");
    CKVObject* b = MakeWith("i2", u"n2", "ab");
    CKVObject* c = MakeWith("i1", u"n2", "cd");
    CKVObject* parent = MakeWith("p", u"p", "p");
    for (CKVObject* o : {a, b, c, parent}) list.Add(o, -1);

    EXPECT_EQ(list.FindByIndex("i1", nullptr), a->ID());
    EXPECT_EQ(list.FindByIndex("I1", nullptr), -1);
    EXPECT_EQ(list.FindByIndex("", nullptr), -1);
    EXPECT_EQ(list.FindByIndex(nullptr, nullptr), -1);
    EXPECT_EQ(list.FindByName(u"n2", nullptr), b->ID());
    EXPECT_EQ(list.FindByName(u"", nullptr), -1);
    EXPECT_EQ(list.FindByAlias("ab", nullptr), b->ID());  // exact before folded
    EXPECT_EQ(list.FindByAlias("Ab", nullptr), a->ID());
    EXPECT_EQ(list.FindByAlias("zz", nullptr), -1);

    // Among a parent's children, in child order; IDs naming no listed object are skipped.
    parent->AddChild(40);
    parent->AddChild(100000);
    parent->AddChild(c->ID());
    parent->AddChild(a->ID());
    EXPECT_EQ(list.FindByIndex("i1", parent), c->ID());
    EXPECT_EQ(list.FindByName(u"n2", parent), c->ID());
    EXPECT_EQ(list.FindByName(u"n1", parent), a->ID());
    EXPECT_EQ(list.FindByAlias("CD", parent), c->ID());
    EXPECT_EQ(list.FindByIndex("i2", parent), -1);
}

TEST_F(ObjListTest, FindByAliasEx)
{
    struct Case
    {
        std::vector<const char*> aliases;
        const char* text;
        int ignoreCase;
        std::vector<int> hits;  // positions in the walk
    };
    const Case cases[] = {
        {{"abc", "ab", "xy", "ab"}, "ab", 0, {1, 3}},
        {{"abc", "ab", "xy"}, "a", 0, {0, 1}},
        {{"", "xy", "abc"}, "ab", 0, {0, 2}},
        {{"", "ab"}, "ab", 0, {1}},
        {{"ABc", "Ab"}, "ab", 1, {1}},
        {{"ABc", "Ab"}, "ab", 0, {}},
        {{"ABc", "x"}, "ab", 1, {0}},
        {{"ab"}, "", 0, {}},
        {{"ab"}, nullptr, 0, {}},
    };
    for (const Case& c : cases)
    {
        for (bool underParent : {false, true})
        {
            CKVObjList list(64);
            CKVObject* parent = underParent ? MakeWith("", u"", "\x01") : nullptr;
            if (parent) list.Add(parent, 60);
            std::vector<int> ids;
            for (const char* alias : c.aliases)
            {
                CKVObject* o = MakeWith("", u"", alias);
                ids.push_back(list.Add(o, -1));
                if (parent) parent->AddChild(o->ID());
            }
            if (parent) parent->AddChild(ids.front());  // a duplicate child ID counts once
            std::vector<int> expected;
            for (int h : c.hits) expected.push_back(ids[static_cast<size_t>(h)]);
            std::vector<int> found = {999};
            EXPECT_EQ(list.FindByAliasEx(found, c.text, c.ignoreCase, parent), static_cast<int>(expected.size()));
            EXPECT_EQ(found, expected) << (c.text ? c.text : "(null)") << " parent " << underParent;
        }
    }
}

TEST_F(ObjListTest, NameClearAndRefresh)
{
    struct Room : CKVRoom
    {
        int inits = 0;
        void Init(CKVObject* o) override { inits += o == nullptr; }
    };
    CKVObjList list(32);
    EXPECT_STREQ(list.Name(), "KORVATH");
    list.SetName("ABCDEFGHIJ");
    EXPECT_STREQ(list.Name(), "ABCDEFG");
    list.CreateMode(0);
    Room* room = Make<Room>();
    list.Add(room, -1);
    list.Add(Make<CKVItem>(), -1);
    list.Refresh();
    EXPECT_EQ(room->inits, 1);
    EXPECT_EQ(list.GetMaxMaxErObjs(), 32u);

    list.Clear();
    EXPECT_STREQ(list.Name(), "KORVATH");
    EXPECT_EQ(list.GetCreateMode(), 1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.RoomCount, 0);
    EXPECT_EQ(list.GetUpperBound(), 0);
    EXPECT_EQ(list.GetByIndex(1), nullptr);
}
}  // namespace
