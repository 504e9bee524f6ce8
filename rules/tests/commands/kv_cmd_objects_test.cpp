// GM commands that look at scenes, persons, items, inventories and mines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gm_cmd_world.h"

namespace
{
using kvtest::GMWay;
using Lines = std::vector<std::string>;
using LogLines = std::vector<std::pair<int, std::string>>;

class KVCmdObjectsTest : public kvtest::GMCmdWorld
{
};

const char* const kObjectsTestNation = "NationValue: [Wei:0]_[Shu:0]_[Wu:0]";

TEST_F(KVCmdObjectsTest, LookDescribesTheRoomItsGroupsAndOthers)
{
    const std::string blank = Prefix(kGMScene, true);
    const std::string header = "长安 (changan:" + std::to_string(m_room->ID()) + ")";
    for (GMWay way : {GMWay::Typed, GMWay::Client})
    {
        SCOPED_TRACE(kvtest::GMWayName(way));
        // A room holding only the GM: no contents.
        Run(way, 11035, "look", "");
        EXPECT_EQ(Replies(), (Lines{header, "  ----------------------- ", kObjectsTestNation}));
        EXPECT_EQ(Logs(), (LogLines{{2, blank + "使用\"look\"指令查看scene(ID: 12) ]"}}));
        Run(way, 11035, "look", "nothing here");
        EXPECT_EQ(Replies().size(), 3u);
        Logs();
        // The GM itself: only the nation line, no log line.
        Run(way, 11035, "look", "gm");
        EXPECT_EQ(Replies(), Lines{kObjectsTestNation});
        EXPECT_TRUE(Logs().empty());
    }
    for (int i = 0; i < 3; ++i)
    {
        CKVItem* stone = m_world.Item(440001, m_room);
        stone->SetAlias("stone");
        stone->SetName(u"石");
    }
    Run(GMWay::Typed, 11035, "look", "");
    EXPECT_EQ(Replies(),
              (Lines{header, "  ----------------------- ", "here it is: (3)", "    巫师甲 (gm)", "    石 (stone) x 3",
                     "  NPC    :  0", "  ITEM   :  3", "  PLAYER :  1", kObjectsTestNation}));
    Logs();
    Run(GMWay::Typed, 11035, "look", "stone");
    const Lines item = Replies();
    ASSERT_EQ(item.size(), 3u);
    EXPECT_EQ(item[2], kObjectsTestNation);
    EXPECT_EQ(Logs(), (LogLines{{2, blank + "使用\"look\"指令查看Item(ID:stone) ]"}}));
}

TEST_F(KVCmdObjectsTest, InventoryAttributeAndMinestate)
{
    const std::string blank = Prefix(kGMScene, true);
    const Lines mineHelp = {"minestate mine_name * : show which named mine_name's state",
                            "minestate mine_name ! state_id: change which named mine_name's state",
                            "mine_name == ^ , then opt the you mining just now",
                            "state_id -> [0, 3] : [dead, sleep, wakeup, active]"};
    for (GMWay way : {GMWay::Typed, GMWay::Client})
    {
        SCOPED_TRACE(kvtest::GMWayName(way));
        Run(way, 11027, "inventory", "");
        EXPECT_EQ(Replies(), (Lines{" you have:", "  item panel:  0", "  sp item panel:  0", "  equip panel:  0",
                                    "     home:  0", "    mouse:  0", "  compound:  0", "    horse:  0"}));
        EXPECT_EQ(Logs(), (LogLines{{7, blank + "使用\"inventory\"指令查看The Item that be owned by '巫师甲'(uid:700,"
                                                "gid:70) which at Scene 12 ]"}}));
        Run(way, 11027, "inventory", "%s");
        EXPECT_EQ(Replies(), Lines{"(%s) isn't near here"});
        Run(way, 11044, "attribute", "");
        EXPECT_EQ(Replies(), Lines{"which thing you want see?"});
        Run(way, 11044, "attribute", "nobody");
        EXPECT_EQ(Replies(), Lines{"nobody not near by."});
        Run(way, 11044, "attribute", "changan");
        const Lines attr = Replies();
        ASSERT_EQ(attr.size(), 18u);
        EXPECT_EQ(attr[0], "长安(changan) - ");
        EXPECT_EQ(attr[1], "int attrib: ");
        EXPECT_EQ(attr[2], "     157 : -1");
        for (const char* args : {"", "x", "x ?", "x ! 4", "x * 1"})
        {
            Run(way, 11180, "minestate", args);
            EXPECT_EQ(Replies(), mineHelp) << args;
        }
        Run(way, 11180, "minestate", "a b c d");
        EXPECT_TRUE(Replies().empty());
        Run(way, 11180, "minestate", "nomine *");
        EXPECT_EQ(Replies(), Lines{"find nothing with named nomine"});
        Run(way, 11180, "minestate", "^ *");
        EXPECT_TRUE(Replies().empty());
        EXPECT_TRUE(Logs().empty());
    }
    CKVPerson* mine = m_world.Person(m_room, 9);
    mine->SetAlias("ore");
    mine->SetInt(137, 3);
    Run(GMWay::Typed, 11180, "minestate", "ore ! 2");
    EXPECT_EQ(mine->GetMineCycle(), static_cast<ENUM_MINE_CYCLE>(2));
    Run(GMWay::Typed, 11180, "minestate", "ore *");
    EXPECT_EQ(Replies(), Lines{"ore : 2"});
}
}  // namespace
