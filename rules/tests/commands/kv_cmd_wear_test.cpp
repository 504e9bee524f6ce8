// GM commands on item wear, soul jars and skill levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gm_cmd_world.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"

namespace
{
using kvtest::GMWay;
using Lines = std::vector<std::string>;
using LogLines = std::vector<std::pair<int, std::string>>;

class KVCmdWearTest : public kvtest::GMCmdWorld
{
protected:
    // A soul jar of the kind in the main bag: capacity, count.
    CKVItem* Jar(int kind, int capacity, int count)
    {
        CKVItem* jar = m_world.ItemAt(m_gm, 570001, 1, m_nextX++, 0);
        jar->SetInt(67, kind);
        jar->SetInt(38, capacity);
        jar->SetInt(97, count);
        return jar;
    }
    int m_nextX = 0;
};

TEST_F(KVCmdWearTest, WearFormsAndSkillLevelRefusals)
{
    const std::string log = Prefix() + "使用\"wear\"指令,view equipment ]";
    for (GMWay way : {GMWay::Typed, GMWay::Client})
    {
        SCOPED_TRACE(kvtest::GMWayName(way));
        Run(way, 11080, "wear", "");
        EXPECT_EQ(Replies(),
                  (Lines{"list : show all things", "modi <KVID> <wear> change wear value",
                         "modi <KVID> <num> 2 change count", "modi <KVID> <repair intension> 3 change intension"}));
        for (const char* bad : {"foo", "modi 99999 5", "LIST"})
        {
            Run(way, 11080, "wear", bad);
            EXPECT_EQ(Replies(), Lines{"invalid para"}) << bad;
        }
        Run(way, 11080, "wear", "list more fields");
        EXPECT_EQ(Replies().size(), 16u);
        EXPECT_EQ(Logs(), (LogLines{{49, log}}));

        for (const char* bad : {"3", "1 2 3"})
        {
            Run(way, 11071, "skilllevel", bad);
            EXPECT_EQ(Replies(), Lines{"incorrect cmd fmt"}) << bad;
        }
        Run(way, 11071, "skilllevel", "24 1");
        EXPECT_EQ(Replies(), Lines{"incorrect skill index"});
        Run(way, 11071, "skilllevel", "-1 1");
        EXPECT_EQ(Replies(), Lines{"incorrect skill index"});
        Run(way, 11071, "skilllevel", "3 -1");
        EXPECT_EQ(Replies(), Lines{"incorrect skill level"});
        EXPECT_TRUE(Logs().empty());
        Run(way, 11071, "skilllevel", "");
        const Lines listing = Replies();
        ASSERT_EQ(listing.size(), 26u);
        EXPECT_EQ(listing[0], "=== Player: 巫师甲    =====  Skill Data =======");
        EXPECT_EQ(listing[1], "No.0    SkillID:     -1     SkillLevel:  0");
        EXPECT_EQ(Logs(),
                  (LogLines{{36, Prefix(kGMScene, true) + "使用\"skilllevel\"指令将技能 0 等级由 0 修改为 0 ]"}}));
    }
}

TEST_F(KVCmdWearTest, SkillLevelStoresOneLessAndTellsTheClient)
{
    kvtest::ScopedTableLoad<CExcelSkillMaxLevel> levels(g_ExcelSkillMaxLevel,
                                                        kvtest::TableRow(3, {{0, "1"}, {1, "1000023"}, {2, "12"}}));
    SSkillData& skills = m_gm->GetSkillData();
    skills.SetSkillID(3, 1000023);
    skills.SetSkillLv(3, 4);
    m_gm->SetInt(172, 6);
    m_gm->SetInt(182, 9);
    Run(GMWay::Typed, 11071, "skilllevel", "3 12");
    EXPECT_EQ(Replies(), Lines{"incorrect skill level"});
    EXPECT_EQ(skills.GetSkillLv(3), 4);
    struct Case
    {
        int level;
        int old;
        WORD stored;
    };
    for (const Case& c : {Case{1, 5, 0}, Case{11, 1, 10}, Case{0, 11, 0xFFFF}})
    {
        SCOPED_TRACE(c.level);
        m_host.clientPacks.clear();
        Run(GMWay::Client, 11071, "skilllevel", "3 " + std::to_string(c.level));
        EXPECT_EQ(skills.GetSkillLv(3), c.level - 1);
        const Lines listing = Replies();
        ASSERT_EQ(listing.size(), 26u);
        EXPECT_EQ(listing[4], "No.3    SkillID: 1000023     SkillLevel: " + std::string(c.level < 10 ? " " : "") +
                                  std::to_string(c.level));
        const auto packs = m_host.PacksOf(13013);
        ASSERT_EQ(packs.size(), 1u);
        EXPECT_EQ(packs[0].p1, 4);
        EXPECT_EQ(packs[0].p2, c.stored);
        EXPECT_EQ(packs[0].p3, 6);
        EXPECT_EQ(packs[0].body, kvtest::Bytes().i32(3).i32(0).i32(9).vec());
        EXPECT_EQ(Logs(), (LogLines{{36, Prefix(kGMScene, true) + "使用\"skilllevel\"指令将技能 3 等级由 " +
                                             std::to_string(c.old) + " 修改为 " + std::to_string(c.level) + " ]"}}));
    }
}

TEST_F(KVCmdWearTest, WearModiCapsTheWearAndSetsTheCount)
{
    CKVOperatorMng mng;
    CKVItem* item = m_world.ItemAt(m_gm, 440001, 1, 0, 0);
    const int max = item->GetWearMax();
    Run(GMWay::Typed, 11080, "wear", "modi " + std::to_string(item->ID()) + " 999");
    EXPECT_EQ(item->GetInt(25), std::min(999, max));
    Run(GMWay::Typed, 11080, "wear", "modi " + std::to_string(item->ID()) + " -7");
    EXPECT_EQ(item->GetInt(25), -7);
    Run(GMWay::Client, 11080, "wear", "modi " + std::to_string(item->ID()) + " 123456 2");
    EXPECT_EQ(item->GetInt(97), 123456);
    const LogLines logs = Logs();
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[2].second, Prefix() + "使用\"wear\"指令,(ID:440001)COUNTAIN:123456<modi 2> ]");
}

TEST_F(KVCmdWearTest, LoadGhostCollectsUntilTheCountAndPours)
{
    // Without the operator manager nothing happens.
    CKVOperatorMng* const mng = CKVOperatorMng::m_pKVOperatorMng;
    ASSERT_NE(mng, nullptr);
    CKVOperatorMng::m_pKVOperatorMng = nullptr;
    Run(GMWay::Typed, 11069, "loadghost", "");
    CKVOperatorMng::m_pKVOperatorMng = mng;
    EXPECT_TRUE(Replies().empty());
    EXPECT_TRUE(Logs().empty());

    CKVItem* a = Jar(2, 10, 6);  // 4 free
    CKVItem* odd = Jar(7, 10, 0);
    CKVItem* b = Jar(2, 4, 0);  // 4 free
    CKVItem* c = Jar(2, 9, 4);  // 5 free
    CKVItem* d = Jar(2, 3, 0);  // 3 free
    const std::string log = Prefix(kGMScene, true) + "使用\"loadghost\"指令填装灵魂 ]";
    for (GMWay way : {GMWay::Typed, GMWay::Client})
    {
        SCOPED_TRACE(kvtest::GMWayName(way));
        Run(way, 11069, "loadghost", "2 100");
        EXPECT_EQ(Replies(), Lines{"Not Enough Space, Space:16"});
        Run(way, 11069, "loadghost", "-1 5");
        EXPECT_EQ(Replies(), Lines{"invalid argument"});
        Run(way, 11069, "loadghost", "1 2 3");
        EXPECT_EQ(Replies(), Lines{"Invalid argument"});
        EXPECT_TRUE(Logs().empty());
        Run(way, 11069, "loadghost", "2 0");
        EXPECT_EQ(Replies(), Lines{"create ghost success"});
        EXPECT_EQ(Logs(), (LogLines{{55, log}}));
    }
    Run(GMWay::Typed, 11069, "loadghost", "2 10");
    EXPECT_EQ(Replies(), Lines{"create ghost success"});
    EXPECT_EQ(a->GetInt(97), 10);
    EXPECT_EQ(b->GetInt(97), 4);
    EXPECT_EQ(c->GetInt(97), 6);
    EXPECT_EQ(d->GetInt(97), 0);
    EXPECT_EQ(odd->GetInt(97), 0);
    Run(GMWay::Typed, 11069, "loadghost", "");
    for (CKVItem* jar : {a, odd, b, c, d}) EXPECT_EQ(jar->GetInt(97), jar->GetInt(38));
}
}  // namespace
