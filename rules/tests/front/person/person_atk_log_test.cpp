// The custom-log picture of a player whose added physical attack is implausibly large.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/log/LogKinds.h"
#include "rules/front/KVCore.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
const std::string kAtkLogTabs(15, '\t');

class PersonAtkLogTest : public testing::Test
{
protected:
    PersonAtkLogTest()
    {
        CORE_Init();
        EXPECT_EQ(InitCustomLogSystem("atk"), 1);
    }
    ~PersonAtkLogTest() override { ReleaseCustomLogSystem(); }

    // The custom log's lines so far (the log is released to have them written).
    std::vector<std::string> Lines()
    {
        ReleaseCustomLogSystem();
        std::vector<std::string> lines = m_log.LinesOf("CustomLog");
        EXPECT_EQ(InitCustomLogSystem("atk"), 1);
        return lines;
    }
    static int CountStarting(const std::vector<std::string>& lines, const std::string& start)
    {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    plat::TestClock m_clock;
    kvtest::TestWorld m_world;
};

TEST_F(PersonAtkLogTest, OnlyLargeAttacksWriteAtMostOnceInSixSeconds)
{
    m_clock.SetTickCount(0xFFFFFFFFull - 999);  // the pacing runs across the counter's wrap
    CKVPlayer* player = m_world.Player(3, 30);
    player->SetRights(2, 0);
    player->SetInt(3, 77);
    player->SetInt(157, 7);
    player->SetInt(60, 3);
    player->SetFloat(12, 10.5f);
    player->SetInt(205, 1);
    CKVItem* talisman = m_world.ItemAt(player, 300001, 3, 13, 0);
    SKVSubEffect effect;
    effect.nEffectID = 55;
    effect.nParam = 4;
    talisman->SetItemEffect(2, &effect);
    talisman->SetInt(66, 1 << 2);
    SKVPersonSubEffect record;
    record.sEffect.nEffectID = 9;
    player->GetPersonSubEffectList().push_back(record);
    record.sEffect.nEffectID = -1;
    player->GetPersonSubEffectList().push_back(record);

    CKVPerson* npc = m_world.Person();
    npc->SetFloat(64, 30000.0f);
    npc->OutPutLogWhenPATK0Exception(1, 2, 3, 4, 5, 6);
    player->SetFloat(64, 22999.9f);
    player->OutPutLogWhenPATK0Exception(1, 2, 3, 4, 5, 6);
    EXPECT_TRUE(Lines().empty());

    player->SetFloat(64, 23000.5f);
    player->OutPutLogWhenPATK0Exception(1, 2, 3, 4, 5, 6);
    CKVPlayer* second = m_world.Player(4, 40);
    second->SetFloat(64, 50000.0f);
    m_clock.Advance(5000);
    second->OutPutLogWhenPATK0Exception(0, 0, 0, 0, 0, 0);

    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(CountStarting(lines, "玩家附加物理攻击力异常信息"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "属性信息"), 1);  // its tabs follow the line end
    EXPECT_EQ(CountStarting(lines,
                            "GlobleID: 30, 权限: 2, 等级: 77, nResPanel: 1, nResPosX: 2, nResPosY: 3, "
                            "nDesPanel: 4, nDesPosX: 5, nDesPosY: 6, Time: 4294966296."),
              1);
    EXPECT_EQ(CountStarting(lines, "力量        : 7,\t\t附加力量: 3" + kAtkLogTabs), 1);
    EXPECT_EQ(CountStarting(lines, "物理攻击力  : 10.50,\t\t附加物理攻击力  : 23000.50" + kAtkLogTabs), 1);
    EXPECT_EQ(CountStarting(lines, "当前玩家身上共有2条附加属性"), 1);
    EXPECT_EQ(CountStarting(lines, "EffectSource:"), 1);
    EXPECT_EQ(CountStarting(lines, "当前正使用第1套武器"), 1);
    EXPECT_EQ(CountStarting(lines, "背旗  : -" + kAtkLogTabs), 1);
    EXPECT_EQ(CountStarting(lines, "法宝  : 300001(" + std::to_string(talisman->ID()) + ")" + kAtkLogTabs), 1);
    EXPECT_EQ(CountStarting(lines, "法宝:" + kAtkLogTabs), 1);
    EXPECT_EQ(CountStarting(lines, "Index: 2\tEffectId: 55\tLevel: 4\t"), 1);
    EXPECT_EQ(CountStarting(lines, "头:"), 0);  // no header for an empty slot
    EXPECT_EQ(CountStarting(lines, "Information End"), 1);

    // Six seconds after the first log the next one is written.
    m_clock.Advance(1000);
    second->OutPutLogWhenPATK0Exception(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(CountStarting(Lines(), "GlobleID: 40,"), 1);
}
}  // namespace
