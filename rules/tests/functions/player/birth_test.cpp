// Births: placing persons in rooms with their host announcements, delayed placements,
// summons, items born on the ground, and the new-character record check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "base/scene/OnlineServerScenes.h"
#include "base/scene/SceneAttrib.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/front/PrototypeTree.h"
#include "rules/front/WordFilter.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/functions/StructCreatePara.h"
#include "rules/functions/player/KVFunc_Birth.h"
#include "rules/functions/player/KVFunc_NewPlayer.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
int g_birthModel = 77;
int g_birthAfter = 0;
int g_birthLifetime = 0;

// A person with a model number and a CRID that counts its births.
class BirthProbe : public CKVPerson
{
public:
    void Create(const StructCreatePara*) override
    {
        SetInt(31, g_birthModel);
        SetActorCRID(900 + ID());
        SetInt(132, g_birthLifetime);
    }
    void OnAfterBirth() override { ++g_birthAfter; }
};

CKVObject* MakeBirthProbe()
{
    return new BirthProbe;
}

int BirthFloat(float f)
{
    return std::bit_cast<int>(f);
}

class BirthTest : public testing::Test
{
protected:
    BirthTest()
    {
        g_birthModel = 77;
        g_birthAfter = 0;
        g_birthLifetime = 0;
        PT_Begin();
        KV_createPrepareObject(MakeBirthProbe, nullptr, "kv/wolf", 0, 0);
        m_room->SetIndex("kv/field");
        CORE_Init();
    }
    // The IDs of the birth messages sent, in order.
    std::vector<int> BirthIDs() const
    {
        std::vector<int> ids;
        for (const auto& m : m_host.messages)
            if (m.id >= KV_MSG_OBJECT_CREATED && m.id <= KV_MSG_SUMMON_APPEARED) ids.push_back(m.id);
        return ids;
    }
    ~BirthTest() override { PT_End(); }
    CKVOperatorMng& Mng() { return *CKVOperatorMng::m_pKVOperatorMng; }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVRoom* m_room = m_world.Room(12);
};

TEST_F(BirthTest, PlacedPersonIsAnnouncedWithEnterModeThree)
{
    CKVObject* wolf = SetObjectInRoomEx(m_room, "kv/wolf", 1.5f, 2.5f, 3.5f, 0.25f, nullptr);
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->GetParent(), m_room->ID());
    EXPECT_EQ(wolf->GetInt(1), 12);
    EXPECT_EQ(g_birthAfter, 1);
    EXPECT_EQ(BirthIDs(), (std::vector<int>{KV_MSG_OBJECT_CREATED, KV_MSG_OBJECT_ENTERED}));
    EXPECT_EQ(m_host.SentWords(KV_MSG_OBJECT_CREATED)[0], (std::vector<int>{wolf->ID(), 77, KV_TYPE_PERSON}));
    EXPECT_EQ(m_host.SentWords(KV_MSG_OBJECT_ENTERED)[0],
              (std::vector<int>{wolf->GetActorCRID(), 12, 3, 1, BirthFloat(1.5f), BirthFloat(2.5f), BirthFloat(3.5f),
                                BirthFloat(0.25f), 0, BirthFloat(1.5f), BirthFloat(2.5f), 1}));

    // The scene form finds the room; an unknown scene is reported.
    EXPECT_NE(SetObjectInRoomEx(12u, "kv/wolf", 1, 2, 3, 0, 0, nullptr), nullptr);
    EXPECT_EQ(SetObjectInRoomEx(13u, "kv/wolf", 1, 2, 3, 0, 0, nullptr), nullptr);
    EXPECT_THAT(m_log.Texts(), testing::ElementsAre("Error： 没有找到该场景id<13>!"));
}

TEST_F(BirthTest, PersonWithoutModelIsRefusedAndFreed)
{
    g_birthModel = -1;
    const int before = m_world.Objects().Count();
    EXPECT_EQ(SetObjectInRoomEx(m_room, "kv/wolf", 1, 2, 3, 0, nullptr), nullptr);
    EXPECT_EQ(m_world.Objects().Count(), before);
    EXPECT_TRUE(BirthIDs().empty());
    EXPECT_THAT(m_log.Texts(), testing::ElementsAre("Error： <kv/wolf>的角色ID设置错误 ActorID = 4294967295!"));
}

TEST_F(BirthTest, DelayedPlacementsAreQueuedForTheFrame)
{
    const std::string longIndex(600, 'x');
    EXPECT_EQ(SetObjectInRoomEx(m_room, "kv/wolf", 1, 2, 3, 4, 1500, nullptr), nullptr);
    EXPECT_EQ(SetObjectInRoomEx(12u, longIndex.c_str(), 5, 6, 7, 8, 20, nullptr), nullptr);
    EXPECT_TRUE(BirthIDs().empty());
    const auto& queued = Mng().GetSetObjectInRoomExDelayList();
    ASSERT_EQ(queued.size(), 2u);
    const SSetObjectInRoomExPara& first = queued.front();
    EXPECT_EQ(first.nRoomID, m_room->ID());
    EXPECT_STREQ(first.szIndex, "kv/wolf");
    EXPECT_EQ(first.fX, 1.0f);
    EXPECT_EQ(first.fDir, 4.0f);
    EXPECT_EQ(first.nDelay, 1500);
    EXPECT_EQ(std::strlen(queued.back().szIndex), 500u);  // cut to 500 characters
    // Delay 0 places at once.
    EXPECT_NE(SetObjectInRoomEx(m_room, "kv/wolf", 1, 2, 3, 4, 0, nullptr), nullptr);
    EXPECT_EQ(queued.size(), 2u);
}

TEST_F(BirthTest, SpawnOfAMonsterMasterCarriesItsGroupWords)
{
    CKVObject* wolf = SetObjectInRoom(m_room, "kv/wolf", 4, 5, 6, 7, nullptr);
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->GetInt(42), 4);
    EXPECT_EQ(m_host.SentWords(KV_MSG_OBJECT_ENTERED),
              (std::vector<std::vector<int>>{{wolf->GetActorCRID(), 12, 2, 1, 4, 5, 7, 6, 1, 0, 0, 0}}));
    EXPECT_EQ(SetObjectInRoom(nullptr, "kv/wolf", 4, 5, 6, 7, nullptr), nullptr);
    EXPECT_EQ(SetObjectInRoom(m_room, "kv/none", 4, 5, 6, 7, nullptr), nullptr);
    EXPECT_THAT(m_log.Texts(),
                testing::Contains("Error： 怪物没有刷出来<3>！::SetObject(kv/none)失败 在 <kv/field>场景!"));
}

TEST_F(BirthTest, SummonIsAnnouncedAndDiesAfterItsLifetime)
{
    kvtest::ScopedTableLoad<CSummonIndexTable> summons(g_SummonIndexTable,
                                                       kvtest::TableRow(2, {{0, "500101"}, {1, "kv/wolf"}}));
    CKVPlayer* master = m_world.Player(31, 9001, m_room);
    EXPECT_EQ(CreateSummonSys(master, 500101, 10.0f, 20.0f), 1);
    const auto created = m_host.SentWords(KV_MSG_OBJECT_CREATED);
    ASSERT_EQ(created.size(), 1u);
    CKVObject* summon = gpKVObjList->GetByID(created[0][0]);
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(summon->GetInt(27), 1);
    EXPECT_EQ(summon->GetInt(131), master->GetActorCRID());
    EXPECT_EQ(summon->GetInt(1), 12);
    EXPECT_EQ(m_host.SentWords(KV_MSG_SUMMON_APPEARED),
              (std::vector<std::vector<int>>{{master->GetActorCRID(), 12, summon->GetActorCRID(), BirthFloat(10.0f),
                                              BirthFloat(20.0f), BirthFloat(-1.0f)}}));
    EXPECT_TRUE(Mng().GetNeedKillPersonList().empty());  // no lifetime

    EXPECT_EQ(CreateSummonSys(master, 500109, 10.0f, 20.0f), 0);
    EXPECT_EQ(CreateSummonSys(master, 500101, 0.0f, 20.0f), 0);
    EXPECT_EQ(CreateSummonSys(nullptr, 500101, 1.0f, 20.0f), 0);
    EXPECT_THAT(m_log.Texts(), testing::ElementsAre("Error： 创建系统托管召唤兽<500109>失败!索引找不到！",
                                                    "Error： 创建系统托管召唤兽<500101>失败!",
                                                    "Error： 创建系统托管召唤兽<500101>失败!"));
}

TEST_F(BirthTest, SummonLifetimeQueuesItsDeath)
{
    kvtest::ScopedTableLoad<CSummonIndexTable> summons(g_SummonIndexTable,
                                                       kvtest::TableRow(2, {{0, "500101"}, {1, "kv/wolf"}}));
    CKVPlayer* master = m_world.Player(31, 9001, m_room);
    g_birthLifetime = 3;
    const DWORD before = GetTickCount();
    EXPECT_EQ(CreateSummonSys(master, 500101, 10.0f, 20.0f), 1);
    ASSERT_EQ(Mng().GetNeedKillPersonList().size(), 1u);
    const SNeedKillPerson& kill = Mng().GetNeedKillPersonList().front();
    EXPECT_EQ(kill.nKiller, -1);
    EXPECT_EQ(kill.nKillType, 0);
    EXPECT_GE(kill.dwDue - before, 3000u);
    EXPECT_LT(kill.dwDue - before, 4000u);
}

TEST_F(BirthTest, BornObjectsAreAnnouncedAtTheHoldersPlace)
{
    CKVPerson* holder = m_world.Person(m_room);
    CKVItem* item = m_world.Item(440001);
    EXPECT_EQ(BirthObject(nullptr, holder, item), 0);
    EXPECT_EQ(BirthObject(m_room, nullptr, item), 0);
    EXPECT_TRUE(BirthIDs().empty());
    const DWORD before = GetTickCount();
    EXPECT_EQ(BirthObject(m_room, holder, item), 1);
    EXPECT_EQ(item->GetParent(), m_room->ID());
    EXPECT_LE(static_cast<DWORD>(item->GetInt(4)) - before, 1000u);
    EXPECT_EQ(m_host.SentWords(KV_MSG_OBJECT_BORN), (std::vector<std::vector<int>>{{item->ID()}}));
    EXPECT_EQ(m_host.SentWords(KV_MSG_OBJECT_PLACED),
              (std::vector<std::vector<int>>{{item->ID(), holder->ID(), 12, BirthFloat(1.0f)}}));
}

class BirthItemTest : public BirthTest
{
protected:
    BirthItemTest() : m_equip(g_EquipTable, kvtest::TableRow(93, {{1, "200003"}, {18, "50"}, {42, "1"}}))
    {
        CORE_Init();
    }
    // The wear of every item born so far, in order.
    std::vector<int> BornWear()
    {
        std::vector<int> wear;
        for (const auto& w : m_host.SentWords(KV_MSG_OBJECT_BORN))
            wear.push_back(gpKVObjList->GetByID(w[0])->GetInt(25));
        return wear;
    }
    kvtest::ScopedTableLoad<CItemAttribTable> m_equip;
    CKVPerson* m_holder = m_world.Person(m_room);
};

TEST_F(BirthItemTest, WearFollowsTheRateOrTheValueWithinTheMaximum)
{
    EXPECT_EQ(BirthItemToRoom(m_room, m_holder, 200003, 1, 1.5f, nullptr, nullptr), 1);
    EXPECT_EQ(BirthItemToRoom(m_room, m_holder, 200003, 1, 0.51f, nullptr, nullptr), 1);
    EXPECT_EQ(BirthItemToRoom(m_room, m_holder, 200003, 1, 0, nullptr, nullptr), 1);
    EXPECT_EQ(BirthItemToRoom(m_room, m_holder, 200003, 1, 999, nullptr, nullptr), 1);
    EXPECT_EQ(BirthItemToRoom(m_room, m_holder, 200003, 1, 30, nullptr, nullptr), 1);
    const auto wear = BornWear();
    ASSERT_EQ(wear.size(), 5u);
    const int max =
        static_cast<CKVItem*>(gpKVObjList->GetByID(m_host.SentWords(KV_MSG_OBJECT_BORN)[0][0]))->GetWearMax();
    ASSERT_GT(max, 30);
    EXPECT_EQ(wear, (std::vector<int>{max, (max * 51 + 50) / 100, 0, max, 30}));
}

TEST_F(BirthItemTest, DropModeSetsTheThresholdAndThePlayerGetsPriority)
{
    CKVPlayer* player = m_world.Player(31, 9001, m_room);
    gFormulaParaSet.ItemLimitPickTime = 60000;
    player->SetInt(210, 2);
    EXPECT_EQ(BirthItemToRoom(m_room, m_holder, 200003, 4, 1.0f, player, nullptr), 0);
    EXPECT_TRUE(BirthIDs().empty());

    player->SetInt(210, 0);
    const DWORD before = GetTickCount();
    EXPECT_EQ(BirthItemToRoom(m_room, m_holder, 200003, 4, 1.0f, player, nullptr), 1);
    const auto born = m_host.SentWords(KV_MSG_OBJECT_BORN);
    ASSERT_EQ(born.size(), 4u);
    const CKVObject* item = gpKVObjList->GetByID(born[0][0]);
    EXPECT_EQ(item->GetInt(101), 9001);
    EXPECT_LE(static_cast<DWORD>(item->GetInt(102)) - before - 60000u, 1000u);

    player->SetInt(210, 1);
    m_host.messages.clear();
    EXPECT_EQ(BirthItemToRoom(m_room, m_holder, 200003, 40, 1.0f, player, nullptr), 1);
    const size_t half = m_host.SentWords(KV_MSG_OBJECT_BORN).size();
    EXPECT_GT(half, 0u);
    EXPECT_LT(half, 40u);

    EXPECT_EQ(BirthItemToRoom(nullptr, m_holder, 200003, 1, 1.0f, nullptr, nullptr), -1);
    EXPECT_EQ(BirthItemToRoom(m_room, m_world.Item(1), 200003, 1, 1.0f, nullptr, nullptr), -1);
    EXPECT_EQ(BirthItemToRoom(m_room, m_holder, 999999, 1, 1.0f, nullptr, nullptr), -1);
}

TEST(BirthNoHost, ItemsNeedTheHost)
{
    kvtest::TestWorld world;
    CKVRoom* room = world.Room(12);
    EXPECT_EQ(BirthItemToRoom(room, world.Person(room), 200003, 1, 1.0f, nullptr, nullptr), -1);
}
}  // namespace

TEST_F(BirthTest, TheFramePlacesADelayOfDOnItsRunDPlusOne)
{
    EXPECT_EQ(SetObjectInRoomEx(m_room, "kv/wolf", 1, 2, 3, 4, 2, nullptr), nullptr);
    CKVRoom* gone = m_world.Room(13);
    EXPECT_EQ(SetObjectInRoomEx(gone, "kv/wolf", 1, 2, 3, 4, 1, nullptr), nullptr);
    m_world.Objects().Remove(gone->ID());
    delete gone;
    const auto& queued = Mng().GetSetObjectInRoomExDelayList();
    Mng().Logic_SetObjectInRoomEx();
    EXPECT_EQ(queued.size(), 2u);
    // Run 2: the placement whose room is gone leaves the list unplaced.
    Mng().Logic_SetObjectInRoomEx();
    EXPECT_EQ(queued.size(), 1u);
    EXPECT_TRUE(BirthIDs().empty());
    Mng().Logic_SetObjectInRoomEx();
    EXPECT_TRUE(queued.empty());
    EXPECT_FALSE(BirthIDs().empty());
}
