// GM commands that create items and give experience, money and base attributes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gm_cmd_world.h"
#include "rules/commands/KVCmd.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/person/AutoPanel.h"
#include "rules/front/person/PersonStack.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/table_load.h"

namespace
{
using kvtest::GMWay;
using Lines = std::vector<std::string>;
using LogLines = std::vector<std::pair<int, std::string>>;

constexpr int kCmdItemCols = 93;

class KVCmdItemsTest : public kvtest::GMCmdWorld
{
protected:
    KVCmdItemsTest()
        : m_equip(g_EquipTable,
                  kvtest::TableRow(kCmdItemCols, {{1, "200001"}, {10, "0"}, {12, "-1"}, {16, "1"}, {18, "400"}}))
    {
    }
    // The items in the GM's main bag.
    std::vector<CKVItem*> Carried()
    {
        std::vector<CKVItem*> out;
        const CAutoPanel bag = m_gm->GetItemPanel(1);
        const CKVChildren* list = bag.get();
        for (POSITION pos = list ? list->GetHeadPosChild() : nullptr; pos;)
            if (CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(pos))) out.push_back(item);
        return out;
    }

    kvtest::ScopedTableLoad<CItemAttribTable> m_equip;
};

TEST_F(KVCmdItemsTest, BirthItemUsageLimitsAndLostItems)
{
    const Lines usage = {
        "--------------- create a item, fill cmd as below -----------------",
        " <Excel ID> {a default item, with random enduringness and normal effect}",
        " <Excel ID> <count> {count items with random enduringness and normal effect",
        " <Excel ID> <count> <enduringness> <star> {count items with definite wear and normal effect",
        " <Excel ID> <count> <wear> 1 {count items, with wear, base effect, and random advanced effect",
        " <Excel ID> <count> <wear> 3 <star> {count items, with wear, base effect, and all advanced effect} star only "
        "used in this model ",
        " <Excel ID> <count> <wear> 2 <append 1st effect?> <effect id> ...<append 8th effect?> <effect id> {definite "
        "advance effect}"};
    for (GMWay way : {GMWay::Typed, GMWay::Client})
    {
        SCOPED_TRACE(kvtest::GMWayName(way));
        Run(way, 11074, "birthitem", "");
        EXPECT_EQ(Replies(), usage);
        Run(way, 11074, "birthitem", "200001 101");
        EXPECT_EQ(Replies(), Lines{"can create 100 or below items at once"});
        Run(way, 11074, "birthitem", "999999 3");
        EXPECT_EQ(Replies(), Lines{"create item lost!  ExcelID<999999>"});
        Run(way, 11074, "birthitem", std::string(1500, '9'));
        EXPECT_EQ(Replies().size(), 1u);
        EXPECT_TRUE(Logs().empty());
        EXPECT_TRUE(Carried().empty());
    }
    // Rights below the table's 9: nothing (the typed way), the refusal (the client way).
    m_gm->SetRights(8, 0);
    Run(GMWay::Typed, 11074, "birthitem", "");
    EXPECT_TRUE(Replies().empty());
    Run(GMWay::Client, 11074, "birthitem", "");
    EXPECT_EQ(Replies(), Lines{"您没有权限执行此命令！请先激活GM权限！"});
}

TEST_F(KVCmdItemsTest, BirthItemCapsTheWearAndPlaces)
{
    Run(GMWay::Typed, 11074, "birthitem", "200001 0 500");
    std::vector<CKVItem*> items = Carried();
    const Lines replies = Replies();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].rfind("create ok:<", 0), 0u);
    ASSERT_EQ(items.size(), 1u);
    const int max = items[0]->GetWearMax();
    ASSERT_GT(max, 0);
    ASSERT_LT(max, 500);
    EXPECT_EQ(items[0]->GetInt(25), max);
    EXPECT_EQ(Logs(), (LogLines{{28, Prefix() + "使用\"birthitem\"指令, 创建了1个耐久度为" + std::to_string(max) +
                                         "的道具 200001 ]"}}));
}

int CountListed(CKVObjList& list)
{
    int count = 0;
    for (int id = 0; id < static_cast<int>(list.GetMaxMaxKvObjs()); ++id) count += list.GetByID(id) ? 1 : 0;
    return count;
}

// Neither the bags (no operator manager places anything) nor a room take the item: it is
// destroyed, not left in the world without a place; the log line is still written.
TEST_F(KVCmdItemsTest, BirthItemWithoutBagOrRoomDestroysTheItem)
{
    CKVOperatorMng* const mng = CKVOperatorMng::m_pKVOperatorMng;
    CKVPlayer* homeless = m_world.Player(9, 90);
    homeless->SetRights(9, 0);
    const int before = CountListed(m_world.Objects());
    CKVOperatorMng::m_pKVOperatorMng = nullptr;
    {
        CPersonStack current(homeless);
        EXPECT_EQ(do_birthitem("200001 3"), 1);
    }
    CKVOperatorMng::m_pKVOperatorMng = mng;
    EXPECT_EQ(CountListed(m_world.Objects()), before);
    EXPECT_TRUE(Replies().empty());
}

TEST_F(KVCmdItemsTest, ExperienceMoneyAndAttributes)
{
    CKVPlayer* other = m_world.Player(8, 80, m_room);
    other->SetAlias("other");
    other->SetName(u"乙");
    CKVPerson* npc = m_world.Person(m_room, 5);
    npc->SetAlias("npc");
    for (GMWay way : {GMWay::Typed, GMWay::Client})
    {
        SCOPED_TRACE(kvtest::GMWayName(way));
        // Wrong field counts and unknown names change nothing.
        const struct
        {
            DWORD id;
            const char* word;
            const char* args;
            Lines replies;
        } refusals[] = {
            {11048, "experience", "a b c", {}},
            {11048, "experience", "", {}},
            {11048, "experience", "nobody 5", {"nobody isn't near by here"}},
            {11075, "money", "a b c", {}},
            {11075, "money", "npc 5", {"npc doesn't near here"}},
            {11075, "money", "%n%s 5", {"%n%s doesn't near here"}},
            {11076, "attrchange", "1 2 3", {}},
            {11076, "attrchange", "nobody 1 2 3 4", {"nobody isn't near by here"}},
            {11076, "attrchange", "npc 1 2 3 4", {"npc isn't player"}},
            {11077, "subeffectflag", "RCU 0", {"unknow flag!!!"}},
            {11077, "subeffectflag", "rcu", {"incorrect cmd fmt"}},
        };
        for (const auto& r : refusals)
        {
            Run(way, r.id, r.word, r.args);
            EXPECT_EQ(Replies(), r.replies) << r.word << " " << r.args;
        }
        EXPECT_TRUE(Logs().empty());
    }

    // attrchange: bases raised to 0, shown with their bonuses.
    m_gm->SetInt(157, 10);
    m_gm->SetInt(160, 20);
    m_gm->SetInt(159, 30);
    m_gm->SetInt(158, 40);
    Run(GMWay::Client, 11076, "attrchange", "-999 5 abc 1");
    EXPECT_EQ(m_gm->GetInt(157), 0);
    EXPECT_EQ(m_gm->GetInt(160), 25);
    EXPECT_EQ(m_gm->GetInt(159), 30);
    EXPECT_EQ(m_gm->GetInt(158), 41);
    const std::string shown = "change success. 巫师甲 now: STR(" + std::to_string(m_gm->GetInt(60)) + ") WIS(" +
                              std::to_string(25 + m_gm->GetInt(61)) + ") DEX(" + std::to_string(30 + m_gm->GetInt(62)) +
                              ") HEL(" + std::to_string(41 + m_gm->GetInt(63)) + ")";
    EXPECT_EQ(Replies(), Lines{shown});
    const LogLines attrLog = Logs();
    ASSERT_EQ(attrLog.size(), 1u);
    EXPECT_EQ(attrLog[0].first, 33);
    EXPECT_EQ(attrLog[0].second.rfind(Prefix() + "使用\"attrchang\"指令,更改自己属性\n(力量:更改前10,", 0), 0u);

    // subeffectflag: the recovery switch, by its exact name.
    Run(GMWay::Typed, 11077, "subeffectflag", "");
    EXPECT_EQ(Replies(), Lines{"rcu: 1"});
    Run(GMWay::Typed, 11077, "subeffectflag", "rcu 256");
    EXPECT_EQ(Replies(), Lines{"rcu: 0"});
    EXPECT_EQ(m_gm->GetRecoverSwitch(), 0);
    EXPECT_EQ(Logs(), (LogLines{{38, Prefix() + "使用\"subeffectflag\"指令更该附加效果标志为 0 ]"}}));

    // experience to the GM and to an NPC nearby (no player: user and global ID 0).
    Run(GMWay::Client, 11048, "experience", "100");
    const std::string exp = std::to_string(m_gm->GetExp());
    EXPECT_EQ(Replies(), Lines{"change ok, 巫师甲 level (" + std::to_string(m_gm->GetInt(3)) + "), exp(" + exp + ")"});
    EXPECT_EQ(Logs(), (LogLines{{24, Prefix() +
                                         "使用\"experience\"指令,给场景12内玩家\"巫师甲\"(用户ID:700,角色ID:70)增加"
                                         "100点经验值,现在经验值" +
                                         exp + " ]"}}));
    EXPECT_EQ(m_host.SentWords(1011).back(), (std::vector<int>{4, m_gm->GetActorCRID()}));
    Run(GMWay::Typed, 11048, "exp", "npc 5");
    EXPECT_EQ(Replies().size(), 1u);
    const LogLines npcLog = Logs();
    ASSERT_EQ(npcLog.size(), 1u);
    EXPECT_NE(npcLog[0].second.find("(用户ID:0,角色ID:0)增加5点经验值"), std::string::npos);

    // money to a named player nearby.
    other->SetInt(156, 100);
    Run(GMWay::Typed, 11075, "money", "other 50");
    EXPECT_EQ(Replies(), Lines{"change money ok, 乙 have money " + std::to_string(other->GetInt(156))});
    EXPECT_EQ(Logs().size(), 1u);
}
}  // namespace
