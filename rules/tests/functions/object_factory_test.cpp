// Rules objects made from prototypes, persons and items, freed and destroyed; the typed ID
// lists; the low-level move with its hooks; the object lookups and the text functions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "recording_host.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/front/HostMessageQueue.h"
#include "rules/front/PrototypeTree.h"
#include "rules/front/person/PersonStack.h"
#include "rules/functions/KVFunc_Activity.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/KVFunc_Write.h"
#include "rules/functions/StructCreatePara.h"
#include "rules/records/KVMonsterMaster.h"
#include "rules/rooms/RadarVipInfoList.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"

namespace
{
using testing::ElementsAre;

std::vector<std::string> g_log;
int g_released = 0;

// A person that reports its hooks and may refuse them.
class Probe : public CKVPerson
{
public:
    void Create(const StructCreatePara* para) override
    {
        const bool listed = gpKVObjList && gpKVObjList->GetByID(ID()) == this;
        const bool typed = gPersonList.Find(ID()) != nullptr;
        g_log.push_back("create " + std::to_string(listed) + std::to_string(typed) + std::to_string(IsUserCreated()) +
                        " " + std::to_string(para ? para->nExcelID : -1));
    }
    void Init(CKVObject*) override { g_log.push_back("init"); }
    int OnDestroy() override { return allowDestroy; }
    int ValidLeave(CKVObject*, CKVObject*) override
    {
        g_log.push_back("leave " + GetStrAlias().str());
        return allowLeave;
    }
    int AcceptObject(CKVObject* child, CKVObject*) override
    {
        g_log.push_back("accept " + GetStrAlias().str());
        if (nestedChild) MoveObjectWithoutNotifyGS(nestedParent, nestedChild);
        return allowAccept && child;
    }
    void Init2(CKVObject*) override { g_log.push_back("init2 " + GetStrAlias().str()); }
    int OnBelong(CKVObject*, CKVObject*) override
    {
        g_log.push_back("belong " + GetStrAlias().str());
        return 1;
    }

    int allowDestroy = 1;
    int allowLeave = 1;
    int allowAccept = 1;
    CKVObject* nestedParent = nullptr;
    CKVObject* nestedChild = nullptr;
};

CKVObject* MakeProbe()
{
    return new Probe;
}
CKVObject* MakeRoom()
{
    return new CKVRoom;
}
void Release(CKVObject*& object)
{
    ++g_released;
    delete object;
    object = nullptr;
}

class ObjectFactoryTest : public testing::Test
{
protected:
    ObjectFactoryTest()
    {
        g_log.clear();
        g_released = 0;
        PT_Begin();
        KV_createPrepareObject(MakeProbe, Release, "kv/npc", 0, 0);
        KV_createPrepareObject(MakeRoom, nullptr, "kv/room", 0, 0);
        KV_createPrepareObject(MakeRoom, nullptr, "kv/a#b/c", 0, 0);
    }
    ~ObjectFactoryTest() override { PT_End(); }

    std::vector<std::string> Reports() { return kvtest::ReportEntries(m_capture); }

    kvtest::ErrorLogCapture m_capture;
    kvtest::TestWorld m_world;
};

TEST_F(ObjectFactoryTest, NewObjectListsThenCreatesInOrder)
{
    StructCreatePara para;
    para.nExcelID = 77;
    CKVRoom* room = m_world.Room(1001);
    CKVObject* npc = newobject("kv/npc#2", 1, -1, room, &para, 1001);
    ASSERT_NE(npc, nullptr);
    EXPECT_THAT(g_log, ElementsAre("create 111 77", "init"));  // listed, typed, user-created before Create
    EXPECT_STREQ(npc->GetIndex(), "kv/npc#2");
    EXPECT_EQ(npc->GetInt(1), 1001);
    EXPECT_EQ(static_cast<CKVPerson*>(npc)->ThisRoom(), room);
    EXPECT_EQ(npc->GetTimerCount(), 1);
    EXPECT_NE(gPersonList.Find(npc->ID()), nullptr);

    // No scene ID: index and scene untouched; a timer only for scenes 1000 to 99999.
    CKVObject* plain = newobject("kv/npc", 0, -1, nullptr, nullptr);
    EXPECT_STREQ(plain->GetIndex(), "");
    EXPECT_EQ(plain->GetInt(1), 0);
    for (DWORD scene : {999u, 1000u, 99999u, 100000u})
        EXPECT_EQ(newobject("kv/npc", 0, -1, nullptr, nullptr, scene)->GetTimerCount(),
                  scene == 1000u || scene == 99999u ? 1 : 0)
            << scene;

    // '#' followed by '/' is not cut; a wanted ID is taken.
    CKVObject* wanted = newobject("kv/a#b/c", 0, 200, nullptr, nullptr);
    ASSERT_NE(wanted, nullptr);
    EXPECT_EQ(wanted->ID(), 200);
    EXPECT_NE(gRoomList.Find(200), nullptr);
    EXPECT_TRUE(Reports().empty());

    // Scene 0 is a damaged save that still creates.
    EXPECT_NE(newobject("kv/npc", 0, -1, nullptr, nullptr, 0), nullptr);
    EXPECT_THAT(Reports(),
                ElementsAre(testing::StartsWith("BadlyError：  场景ID: <0> (newobject())此角色存档有误!|0x15|")));
}

TEST_F(ObjectFactoryTest, FailedCreationsLeaveNothingBehind)
{
    const int persons = gPersonList.GetCount();
    const int count = m_world.Objects().Count();
    EXPECT_EQ(newobject("kv/ghost#1", 0, -1, nullptr, nullptr), nullptr);
    EXPECT_EQ(newobject("kv/npc", 0, 0xFFF00, nullptr, nullptr, 40), nullptr);  // the list refuses the ID
    ASSERT_NE(newobject("kv/npc", 0, 5, nullptr, nullptr), nullptr);
    EXPECT_EQ(newobject("kv/npc", 0, 5, nullptr, nullptr, 40), nullptr);  // taken
    EXPECT_EQ(newpersonex("wolf", 0, 0), nullptr);                        // no alias from any row
    EXPECT_EQ(SetObject(nullptr, "kv/npc", 0, 1, nullptr), nullptr);
    EXPECT_EQ(SetObject(nullptr, "kv/ghost", 2, 1, nullptr), nullptr);
    EXPECT_EQ(m_world.Objects().Count(), count + 1);
    EXPECT_EQ(gPersonList.GetCount(), persons + 1);
    const std::vector<std::string> reports = Reports();
    EXPECT_THAT(
        reports,
        testing::Contains(testing::StartsWith("Error： newobject()：创建游戏对象时，没有找到索引<kv/ghost#1>!|0x7|")));
    EXPECT_THAT(reports, testing::Contains(testing::StartsWith("Error： [3]没有找到物体类型<wolf>!|0x8|")));
    EXPECT_THAT(reports,
                testing::Contains(testing::StartsWith("Error： 怪物没有刷出来<6>！创建物体失败<kv/ghost>!|0xA|")));
    EXPECT_EQ(g_released, 2);  // the refused objects, indexed "kv/npc", went back through their release

    CKVObject* item = newitemex(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ID(), -1);
    FreeObject(item);
    CKVObject* listed = newitemex(1);
    EXPECT_TRUE(m_world.Holds(listed));
}

TEST_F(ObjectFactoryTest, SetObjectPlacesEveryObjectUnderTheParent)
{
    CKVRoom* room = m_world.Room(30);
    CKVObject* last = SetObject(room, "kv/npc", 3, 4, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(room->ChildCount(), 3);
    EXPECT_EQ(last->GetInt(42), 4);
    EXPECT_EQ(last->GetParent(), room->ID());
    EXPECT_TRUE(Reports().empty());
    CreateObject(room, "kv/room");  // no person, no group: reported
    CreateObject(room, "kv/npc");   // group -1: reported
    EXPECT_EQ(room->ChildCount(), 5);
    EXPECT_THAT(Reports(), ElementsAre(testing::StartsWith("Error： 怪物没有刷出来<5>！怪物<kv/room>!|0xC|"),
                                       testing::StartsWith("Error： 怪物没有刷出来<5>！怪物<kv/npc>!|0xC|")));
}

TEST_F(ObjectFactoryTest, FreeAndClearLeaveTheTypedLists)
{
    CKVObject* npc = newobject("kv/npc", 0, -1, nullptr, nullptr);
    CKVPlayer* player = m_world.Player(7, 1007);
    CKVRoom* room = m_world.Room(30);
    gPlayerList.m_posCursor = gPlayerList.Find(player->ID());
    const int npcID = npc->ID();
    FreeObject(npc);
    EXPECT_EQ(g_released, 0);  // no index: no prototype, deleted
    EXPECT_EQ(gPersonList.Find(npcID), nullptr);
    FreeObject(player);
    EXPECT_EQ(gPlayerList.GetCount(), 0);
    EXPECT_EQ(gPlayerList.m_posCursor, nullptr);  // the cursor's node went
    CKVObject* indexed = newobject("kv/npc#3", 0, -1, nullptr, nullptr, 40);
    FreeObject(indexed);  // "kv/npc#3" names no prototype: deleted too
    CKVObject* byPrototype = newobject("kv/npc", 0, -1, nullptr, nullptr, 40);
    FreeObject(byPrototype);
    EXPECT_EQ(g_released, 1);
    FreeObject(nullptr);

    gRoomList.m_posCursor = gRoomList.Find(room->ID());
    ClearObjectIDLists();
    for (CKVObjIDList* list : {&gRoomList, &gPersonList, &gSummonPersonList, &gPlayerList})
    {
        EXPECT_EQ(list->GetCount(), 0);
        EXPECT_EQ(list->GetHeadPosition(), nullptr);
        EXPECT_EQ(list->m_posCursor, nullptr);
    }
}

TEST_F(ObjectFactoryTest, DestroyHandsChildrenToTheParentUnlessRefused)
{
    CKVRoom* room = m_world.Room(30);
    auto* box = m_world.List(new Probe);
    m_world.Move(room, box);
    CKVItem* a = m_world.Item(1, box);
    CKVItem* b = m_world.Item(2, box);
    box->allowDestroy = 0;
    EXPECT_EQ(DestroyObject(box), 0);
    EXPECT_EQ(box->ChildCount(), 2);
    box->allowDestroy = 1;
    const int boxID = box->ID();
    EXPECT_EQ(DestroyObject(box), 1);
    EXPECT_EQ(m_world.Objects().GetByID(boxID), nullptr);
    EXPECT_EQ(a->GetParent(), room->ID());
    EXPECT_EQ(b->GetParent(), room->ID());
    EXPECT_EQ(room->ChildCount(), 2);
    EXPECT_EQ(DestroyObject(nullptr), 0);
}

TEST_F(ObjectFactoryTest, DestroyedMonsterLeavesItsMasterAndTheRadar)
{
    kvtest::RecordingHost host;
    CKVRoom* room = m_world.Room(30);
    struct Master : CKVMonsterMaster
    {
        void Live(int n) { m_nCurNum = n; }
    } master;
    master.Live(2);
    CKVPerson* wolf = m_world.Person(room);
    CKVPerson* quiet = m_world.Person(room);
    CKVPerson* stray = m_world.Person();  // not in a room: its master keeps counting it
    wolf->SetRecruitMaster(&master);
    quiet->SetRecruitMaster(&master);
    stray->SetRecruitMaster(&master);
    SRadarVipInfo marker;
    marker.nID = wolf->ID();
    room->GetRadarVipInfoList()->AddTail(marker);
    wolf->SetInt(104, 1);
    const int wolfID = wolf->ID();
    EXPECT_EQ(DestroyObject(wolf), 1);
    EXPECT_EQ(master.GetCurNum(), 1);
    EXPECT_EQ(room->GetRadarVipInfoList()->GetCount(), 0);
    ASSERT_EQ(host.allClientPacks.size(), 1u);
    const kvtest::Bytes pack = kvtest::Bytes().u16(14).u16(13375).u16(30).u16(0).u16(0).i32(wolfID);
    EXPECT_EQ(kvtest::Hex(host.allClientPacks[0].bytes), kvtest::Hex(pack.vec()));
    EXPECT_EQ(host.allClientPacks[0].flag, 1);
    EXPECT_EQ(DestroyObject(stray), 1);
    EXPECT_EQ(master.GetCurNum(), 1);
    EXPECT_EQ(DestroyObject(quiet), 1);  // not announced: no pack
    EXPECT_EQ(master.GetCurNum(), 0);
    EXPECT_EQ(host.allClientPacks.size(), 1u);
}

TEST_F(ObjectFactoryTest, MoveRunsTheHooksAndStopsAtDepthFive)
{
    auto* from = m_world.List(new Probe);
    auto* to = m_world.List(new Probe);
    from->SetAlias("from");
    to->SetAlias("to");
    CKVItem* item = m_world.Item(1);
    CKVPlayer* player = m_world.Player(7, 1007);

    // An item between two persons: leave, accept, init2, the move, belong.
    EXPECT_EQ(MoveObjectWithoutNotifyGS(from, item), 1);
    EXPECT_TRUE(g_log.empty());  // no old parent, not a player: no hook
    EXPECT_EQ(MoveObjectWithoutNotifyGS(to, item), 1);
    EXPECT_THAT(g_log, ElementsAre("leave from", "accept to", "init2 to"));
    EXPECT_EQ(item->GetParent(), to->ID());
    EXPECT_EQ(MoveObjectToParent(item, to), 0);  // already there

    // A player always meets the hooks; its own OnBelong follows the move.
    g_log.clear();
    EXPECT_EQ(MoveObjectWithoutNotifyGS(from, player), 1);
    EXPECT_THAT(g_log, ElementsAre("accept from", "init2 from"));
    to->allowAccept = 0;
    EXPECT_EQ(MoveObjectWithoutNotifyGS(to, player), 0);
    from->allowLeave = 0;
    EXPECT_EQ(MoveObjectWithoutNotifyGS(to, player), 0);
    EXPECT_EQ(player->GetParent(), from->ID());
    EXPECT_EQ(MoveObjectWithoutNotifyGS(nullptr, player), 1);  // detaching asks nobody
    EXPECT_EQ(player->GetParent(), -1);
    from->allowLeave = 1;
    to->allowAccept = 1;
    EXPECT_THAT(
        Reports(),
        ElementsAre(testing::StartsWith("Warning： Func MoveObjectWithoutNotifyGS():   pParent->AcceptObject"),
                    testing::StartsWith("Warning： Func MoveObjectWithoutNotifyGS():   pParentOld->ValidLeave")));

    // Each accept moves the player again: the sixth nested move is refused.
    auto* chain = m_world.List(new Probe);
    chain->SetAlias("chain");
    chain->nestedParent = chain;
    chain->nestedChild = player;
    g_log.clear();
    EXPECT_EQ(MoveObjectWithoutNotifyGS(chain, player), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "accept chain"), 5);
    EXPECT_EQ(player->GetParent(), chain->ID());
    std::vector<std::string> reports = Reports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_THAT(reports[2],
                testing::StartsWith("Warning： Func MoveObjectWithoutNotifyGS():   Error (0) : 递归嵌套！"));
    EXPECT_THAT(reports[2], testing::HasSubstr("|0x4|2|KVFunc_Ascription|"));

    // A person or player put under a person is warned of, an item not.
    MoveEx(player, from, "test");
    MoveEx(item, from, "test");
    reports = Reports();
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_THAT(reports[3], testing::StartsWith("Warning： MoveEx() Warning! \"test\" <P:(from)> <C:()>"));
}

TEST_F(ObjectFactoryTest, LookupsByIndexNameAliasAndInventory)
{
    CKVRoom* room = m_world.Room(30);
    room->SetName(u"Town");
    room->SetAlias("TownAlias");
    CKVPlayer* player = m_world.Player(7, 1007, room);
    CKVPerson* smith = m_world.Person(room);
    smith->SetIndex("npc/smith");
    smith->SetName(u"Smith");
    smith->SetAlias("Smith");
    CKVItem* sword = m_world.Item(1, smith);
    sword->SetAlias("Sword");
    CKVItem* lost = m_world.Item(2, smith);

    EXPECT_EQ(FindObjectByIndex("npc/smith"), smith);
    EXPECT_EQ(FindObjectByIndex("npc/none"), nullptr);
    EXPECT_EQ(FindObjectByName(u"Smith", 0), nullptr);  // no current player
    EXPECT_EQ(FindObjectByAlias("smith", 0), smith);
    {
        CPersonStack current(player);
        EXPECT_EQ(ThisRoom(), room);
        EXPECT_EQ(FindObjectByName(u"Smith", 0), smith);
        EXPECT_EQ(FindObjectByName(u"Smith", 1), smith);
        EXPECT_EQ(FindObjectByName(u"Town", 1), room);
        EXPECT_EQ(FindObjectByAlias("townalias", 1), room);
    }
    EXPECT_EQ(Environment(sword), smith);
    EXPECT_EQ(Environment(room), nullptr);
    EXPECT_EQ(Environment(nullptr), nullptr);

    // A child that no longer resolves gives null, but the walk goes on.
    const int lostID = lost->ID();
    lost->SetID(lostID + 100);
    POSITION pos = nullptr;
    std::vector<CKVObject*> walked{FirstInventory(smith, pos)};
    while (pos) walked.push_back(NextInventory(smith, pos));
    EXPECT_THAT(walked, ElementsAre(sword, nullptr));
    EXPECT_EQ(NextInventory(smith, pos), nullptr);
    lost->SetID(lostID);

    EXPECT_EQ(FindInventoryByAlias(smith, "SWORD"), sword);
    EXPECT_EQ(FindInventoryByAlias(smith, "Axe"), nullptr);
    EXPECT_EQ(FindInventoryByAlias(nullptr, "Sword"), nullptr);
    EXPECT_EQ(FindItemByAliasInTeam(smith, "sword"), sword);
    EXPECT_EQ(IsValidObject(sword), 1);
    EXPECT_EQ(IsValidObject(nullptr), 0);
}

TEST_F(ObjectFactoryTest, TextFunctionsQueueForTheHost)
{
    KV_ReleaseMessageQueue();
    kvtest::RecordingHost host;
    WriteEx(7, "hp %d", 12);
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_EQ(host.texts[0].text, "hp 12");
    EXPECT_EQ(host.texts[0].length, 5);
    EXPECT_EQ(host.texts[0].netID, 7);

    EXPECT_EQ(PushMsgPrintf("nobody %d", 1), 0);  // no target, no current player
    EXPECT_EQ(WriteMsg("nobody"), 1);
    CKVPlayer* player = m_world.Player(7, 1007);
    {
        CPersonStack current(player);
        EXPECT_EQ(PushMsgPrintf("to %s", "you"), 1);
        EXPECT_EQ(WriteMsg("%d", 3), 1);
    }
    std::vector<std::string> queued;
    for (CKVMsgItem* item = KV_FirstMessage(); item; item = KV_NextMessage())
    {
        EXPECT_EQ(item->m_nScope, 0);
        EXPECT_EQ(item->m_nTarget, 7);
        queued.push_back(item->m_szBody);
    }
    EXPECT_THAT(queued, ElementsAre("to you", "3"));
    KV_ReleaseMessageQueue();

    EXPECT_FALSE(AchieveActivityMissoin(player, 1, 2, 0, 0, 10));  // no ranking database
    ClearActivityMissionResult(1);
}
}  // namespace
