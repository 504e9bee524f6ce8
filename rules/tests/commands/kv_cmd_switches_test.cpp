// GM commands on muting, the guard ban, announcements, the multiplier and the fault test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "gm_cmd_world.h"
#include "rules/front/HostMessageQueue.h"
#include "rules/functions/KVFunc_Housecarl.h"

namespace
{
using kvtest::GMWay;
using testing::ElementsAre;
using testing::IsEmpty;
using Lines = std::vector<std::string>;
using LogLines = std::vector<std::pair<int, std::string>>;

class KVCmdSwitchesTest : public kvtest::GMCmdWorld
{
protected:
    KVCmdSwitchesTest() { KV_ReleaseMessageQueue(); }
    ~KVCmdSwitchesTest() override
    {
        gGMForbidGuard = 0;
        KV_ReleaseMessageQueue();
    }
    // The texts queued for the current player since the last call.
    Lines Queued()
    {
        Lines out;
        for (CKVMsgItem* item = KV_FirstMessage(); item; item = KV_NextMessage()) out.push_back(item->m_szBody);
        KV_ReleaseMessageQueue();
        return out;
    }
    // The rolling texts sent to a net ID, as GBK.
    std::vector<std::u16string> Rolls(int netID)
    {
        std::vector<std::u16string> out;
        for (const auto& pack : m_host.PacksOf(13372))
        {
            if (pack.netID != netID || pack.body.size() < 4) continue;
            std::u16string text;
            for (size_t i = 4; i + 1 < pack.body.size(); i += 2)
            {
                const char16_t c = static_cast<char16_t>(pack.body[i] | pack.body[i + 1] << 8);
                if (!c) break;
                text.push_back(c);
            }
            out.push_back(text);
        }
        m_host.clientPacks.clear();
        return out;
    }
};

TEST_F(KVCmdSwitchesTest, AnExcuseMutesForHoursFromNow)
{
    CKVPlayer* target = m_world.Player(21, 210, m_room);
    target->SetName(u"张三");
    for (GMWay way : {GMWay::Typed, GMWay::Client})
    {
        SCOPED_TRACE(kvtest::GMWayName(way));
        const int64_t before = std::time(nullptr);
        Run(way, 11097, "AnExcuse", "张三 2");
        EXPECT_EQ(target->GetAnExcuseTime(), 7200);
        EXPECT_GE(target->GetAnExcuseDate(), before);
        EXPECT_LE(target->GetAnExcuseDate(), std::time(nullptr));
        EXPECT_THAT(Replies(), ElementsAre("对张三禁言2个小时！"));
        EXPECT_THAT(Rolls(21), ElementsAre(u"你被禁言2个小时！"));
        EXPECT_THAT(Logs(),
                    ElementsAre(std::pair<int, std::string>(68, Prefix() + "使用\"AnExcuse\"指令,对张三禁言2小时")));
    }
    // A huge number of hours stays inside the 32-bit duration.
    Run(GMWay::Typed, 11097, "AnExcuse", "张三 2000000000");
    EXPECT_EQ(target->GetAnExcuseTime(), INT32_MAX);
    Replies();
    Logs();

    target->SetAnExcuseTime(5);
    Run(GMWay::Typed, 11097, "AnExcuse", "李四 2");
    EXPECT_THAT(Replies(), ElementsAre("李四 isn't near by here"));
    Run(GMWay::Typed, 11097, "AnExcuse", "张三 2 3");
    EXPECT_THAT(Queued(), ElementsAre("[u信息数量错误！]"));
    m_gm->SetRights(8, 0);
    Run(GMWay::Typed, 11097, "AnExcuse", "张三 2");
    EXPECT_THAT(Rolls(kGMNet), ElementsAre(u"你的权限不够!"));
    EXPECT_EQ(target->GetAnExcuseTime(), 5);
    EXPECT_THAT(Logs(), IsEmpty());
}

TEST_F(KVCmdSwitchesTest, GMForbidSwitchesTheGuardBan)
{
    struct Case
    {
        const char* args;
        int guard;
        Lines queued;
        Lines replies;
    };
    const Case cases[] = {
        {"1 1", 1, {"[uGM禁令：侍卫功能关闭！]"}, {"GM禁令：侍卫功能关闭"}},
        {"2 0", 1, {"[u操作类型不对！]"}, {}},
        {"1", 1, {"[u信息数量错误！]"}, {}},
        {"1 0", 0, {"[uGM禁令：侍卫功能打开！]"}, {"GM禁令：侍卫功能打开！"}},
    };
    for (const Case& c : cases)
    {
        Run(GMWay::Typed, 11098, "gmforbid", c.args);
        EXPECT_EQ(gGMForbidGuard, c.guard) << c.args;
        EXPECT_EQ(Queued(), c.queued) << c.args;
        EXPECT_EQ(Replies(), c.replies) << c.args;
    }
    m_gm->SetRights(8, 0);
    Run(GMWay::Typed, 11098, "gmforbid", "1 1");
    EXPECT_EQ(gGMForbidGuard, 0);
    EXPECT_THAT(Rolls(kGMNet), ElementsAre(u"你的权限不够!"));
    EXPECT_THAT(Logs(), IsEmpty());
}

TEST_F(KVCmdSwitchesTest, SendMessageAnnouncesOneWordToEveryPlayer)
{
    m_world.Player(21, 210, m_room);
    Run(GMWay::Typed, 11094, "SendMessage", "开服 啦");
    EXPECT_THAT(m_host.PacksOf(13256), IsEmpty());
    Run(GMWay::Typed, 11094, "SendMessage", "开服");
    const auto packs = m_host.PacksOf(13256);
    ASSERT_EQ(packs.size(), 2u);
    for (const auto& pack : packs)
    {
        EXPECT_EQ(pack.p1, 0);
        EXPECT_EQ(pack.p2, 2);
        EXPECT_EQ(pack.p3, 0);
        const std::u16string text = u"开服";
        std::vector<uint8_t> body;
        for (char16_t c : std::u16string_view(text.c_str(), text.size() + 1))  // with its terminator
            body.insert(body.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8)});
        EXPECT_EQ(pack.body, body);
    }
    EXPECT_THAT(Replies(), IsEmpty());
    EXPECT_THAT(Logs(), IsEmpty());
}

TEST_F(KVCmdSwitchesTest, MultipleStoresTheFactorAndLogsIt)
{
    struct Case
    {
        const char* args;
        int stored;
        Lines replies;
        LogLines logs;
    };
    const Case cases[] = {
        {"0", 1, {}, {{67, "巫师甲关闭杀怪经验倍增指令70"}}},
        {"3", 3, {}, {{67, "巫师甲激活杀怪3倍经验倍增指令70"}}},
        {"-1", 3, {"参数错误"}, {}},
        {"2 3", 3, {"格式不对 "}, {}},
    };
    for (const Case& c : cases)
    {
        Run(GMWay::Typed, 11092, "multiple", c.args);
        EXPECT_EQ(gFormulaParaSet.m_nMultipleExp, c.stored) << c.args;
        EXPECT_EQ(Replies(), c.replies) << c.args;
        EXPECT_EQ(Logs(), c.logs) << c.args;
    }
    m_gm->SetRights(3, 0);
    Run(GMWay::Typed, 11092, "multiple", "5");
    EXPECT_EQ(gFormulaParaSet.m_nMultipleExp, 3);
    EXPECT_THAT(Replies(), IsEmpty());
}

TEST_F(KVCmdSwitchesTest, CrashOnlyLogsAndChecksItsArguments)
{
    Run(GMWay::Typed, 11192, "crash", "11");
    EXPECT_THAT(Replies(), ElementsAre("您设置的的参数为11参数设置错误"));
    for (const char* type : {"0", "3", "8"})
    {
        Run(GMWay::Typed, 11192, "crash", type);
        EXPECT_THAT(Logs(), ElementsAre(std::pair<int, std::string>(
                                2006, Prefix() + "使用\"crash_" + type + "\"指令,让服务器崩溃]")));
    }
    Run(GMWay::Typed, 11192, "crash", "1 2");
    const Lines usage = Replies();
    ASSERT_EQ(usage.size(), 9u);
    EXPECT_EQ(usage[0], " crash <crash type> ");
    m_gm->SetRights(8, 0);
    Run(GMWay::Typed, 11192, "crash", "1");
    EXPECT_THAT(Replies(), IsEmpty());
    EXPECT_THAT(Logs(), IsEmpty());
}
}  // namespace
