// GM command "award": money and items for the players of one country in the GM's scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gm_cmd_world.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/person/AutoPanel.h"
#include "rules/functions/player/KVFunc_Birth.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/table_load.h"

namespace
{
using kvtest::GMWay;
using testing::ElementsAre;
using testing::IsEmpty;
using Lines = std::vector<std::string>;
using LogLines = std::vector<std::pair<int, std::string>>;

constexpr int kAwardItemCols = 93;
constexpr int kAwardExcel = 200001;

class KVCmdAwardTest : public kvtest::GMCmdWorld
{
protected:
    KVCmdAwardTest()
        : m_equip(g_EquipTable,
                  kvtest::TableRow(kAwardItemCols,
                                   {{1, std::to_string(kAwardExcel)}, {10, "0"}, {12, "-1"}, {16, "1"}, {18, "400"}}))
    {
        m_gm->SetInt(135, 1);
        // Country 1 here (two players), country 1 elsewhere, country 2 here.
        m_first = Player(21, 210, 2100, 1, m_room, u"甲");
        m_second = Player(22, 220, 2200, 1, m_room, u"乙");
        m_away = Player(23, 230, 2300, 1, m_world.Room(13), u"丙");
        m_other = Player(24, 240, 2400, 2, m_room, u"丁");
    }
    CKVPlayer* Player(int net, int global, DWORD user, int country, CKVRoom* room, const char16_t* name)
    {
        CKVPlayer* player = m_world.Player(net, global, room);
        player->SetIDUser(user);
        player->SetInt(135, country);
        player->SetName(name);
        return player;
    }
    // The texts sent to each net ID since the last call.
    std::map<int, Lines> Sent()
    {
        std::map<int, Lines> out;
        for (const auto& t : m_host.texts) out[t.netID].push_back(t.text);
        m_host.texts.clear();
        return out;
    }
    std::vector<CKVItem*> Bag(CKVPlayer* player)
    {
        std::vector<CKVItem*> out;
        const CAutoPanel bag = player->GetItemPanel(1);
        const CKVChildren* list = bag.get();
        for (POSITION pos = list ? list->GetHeadPosChild() : nullptr; pos;)
            if (CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(pos))) out.push_back(item);
        return out;
    }
    static std::string Line58(const std::string& what, const char* user, const char* global)
    {
        return Prefix() + "使用\"award\"指令, " + what + " ],得到装备的用户ID:" + user + "(角色ID: " + global + "), ";
    }

    kvtest::ScopedTableLoad<CItemAttribTable> m_equip;
    CKVPlayer* m_first = nullptr;
    CKVPlayer* m_second = nullptr;
    CKVPlayer* m_away = nullptr;
    CKVPlayer* m_other = nullptr;
};

TEST_F(KVCmdAwardTest, MoneyGoesToTheCountryInTheScene)
{
    m_first->SetInt(156, 50);
    for (GMWay way : {GMWay::Typed, GMWay::Client})
    {
        SCOPED_TRACE(kvtest::GMWayName(way));
        const int before = m_first->GetInt(156);
        Run(way, 11176, "award", "1 -m 1000");
        EXPECT_EQ(m_first->GetInt(156), before + 1000);
        EXPECT_EQ(m_second->GetInt(156), m_first->GetInt(156) - 50);
        EXPECT_EQ(m_away->GetInt(156), 0);
        EXPECT_EQ(m_other->GetInt(156), 0);
        const std::string total = std::to_string(m_first->GetInt(156));
        const std::string second = std::to_string(m_second->GetInt(156));
        // The GM is of country 1 too and stands in the scene.
        const std::string gm = std::to_string(m_gm->GetInt(156));
        EXPECT_EQ(Sent(), (std::map<int, Lines>{{kGMNet, {"change money ok. 巫师甲 have " + gm + "$ now."}},
                                                {21, {"change money ok. 甲 have " + total + "$ now."}},
                                                {22, {"change money ok. 乙 have " + second + "$ now."}}}));
        EXPECT_EQ(Logs(), (LogLines{{57, "award:" + Prefix() + ",指令内容:1 -m 1000"},
                                    {58, Line58("增加金钱数量 1000", "700", "70")},
                                    {58, Line58("增加金钱数量 1000", "2100", "210")},
                                    {58, Line58("增加金钱数量 1000", "2200", "220")}}));
    }
}

TEST_F(KVCmdAwardTest, RefusalsChangeNothing)
{
    m_gm->SetInt(135, 2);
    const struct
    {
        const char* args;
        bool logged;
    } cases[] = {{"1", false},      {"", false}, {"1 -x 5", true}, {"1 -M 5", true}, {"1 -i 200001 101", true},
                 {"7 -m 100", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.args);
        Run(GMWay::Client, 11176, "award", c.args);
        const std::map<int, Lines> sent = Sent();
        if (std::string(c.args) == "1 -i 200001 101")
            EXPECT_EQ(sent, (std::map<int, Lines>{{21, {"It can only create 100 items during one query."}}}));
        else
            EXPECT_THAT(sent, IsEmpty());
        const LogLines logs = Logs();
        if (c.logged)
            EXPECT_EQ(logs, (LogLines{{57, "award:" + Prefix() + ",指令内容:" + c.args}}));
        else
            EXPECT_THAT(logs, IsEmpty());
        EXPECT_THAT(Bag(m_first), IsEmpty());
        EXPECT_EQ(m_first->GetInt(156), 0);
    }
    // Below rights 9, or outside a room.
    m_gm->SetRights(8, 0);
    Run(GMWay::Typed, 11176, "award", "1 -m 5");
    m_gm->SetRights(9, 0);
    m_world.Move(m_first, m_gm);
    Run(GMWay::Typed, 11176, "award", "1 -m 5");
    EXPECT_EQ(Sent(), (std::map<int, Lines>{{kGMNet, {"ThisRoom() == null"}}}));
    EXPECT_THAT(Logs(), IsEmpty());
    EXPECT_EQ(m_second->GetInt(156), 0);
}

TEST_F(KVCmdAwardTest, ItemsGoToTheBagsOrTheGround)
{
    m_gm->SetInt(135, 2);
    // The second player's bag is full.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 10; ++c) m_world.ItemAt(m_second, 500000, 1, c, r)->SetInt(34, 1);
    Run(GMWay::Typed, 11176, "award", "1 -i 200001 2");
    const std::vector<CKVItem*> got = Bag(m_first);
    ASSERT_EQ(got.size(), 2u);
    for (CKVItem* item : got)
    {
        EXPECT_EQ(item->GetInt(3), kAwardExcel);
        EXPECT_EQ(item->GetInt(25), item->GetWearMax());
    }
    const std::string alias = got[0]->GetAlias();
    const std::string drop = "There is no space in the Item Inventory, and it drops to the ground.<" + alias + ">";
    EXPECT_EQ(Sent(), (std::map<int, Lines>{
                          {21, {"create item<" + alias + ">success！", "create item<" + alias + ">success！"}},
                          {22, {drop, drop}}}));
    // Two items born on the ground beside the second player.
    int beside = 0;
    for (const auto& words : m_host.SentWords(KV_MSG_OBJECT_PLACED)) beside += words.at(1) == m_second->ID() ? 1 : 0;
    EXPECT_EQ(beside, 2);
    EXPECT_EQ(Logs(), (LogLines{{57, "award:" + Prefix() + ",指令内容:1 -i 200001 2"},
                                {58, Line58("创建了2个道具 200001", "2100", "210")},
                                {58, Line58("创建了2个道具 200001", "2200", "220")}}));
    // A count of 0 makes nothing but logs each recipient.
    Run(GMWay::Typed, 11176, "award", "1 -i 200001 0");
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_EQ(Logs(), (LogLines{{57, "award:" + Prefix() + ",指令内容:1 -i 200001 0"},
                                {58, Line58("创建了0个道具 200001", "2100", "210")},
                                {58, Line58("创建了0个道具 200001", "2200", "220")}}));
    // A table ID that makes no item ends the whole award at the first recipient.
    Run(GMWay::Typed, 11176, "award", "1 -i 999999 1");
    EXPECT_EQ(Sent(), (std::map<int, Lines>{{21, {"it's created lost.  ExcelID<999999>"}}}));
    EXPECT_EQ(Logs(), (LogLines{{57, "award:" + Prefix() + ",指令内容:1 -i 999999 1"}}));
    EXPECT_EQ(Bag(m_first).size(), 2u);
}
}  // namespace
