#include "system/env/CharData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/test_module_mng.h"
#include "system/core/SysGlobals.h"
#include "testing/base/error_log_capture.h"

namespace
{
constexpr auto kRelayKind = static_cast<ENUM_CHAR_TO_PLAYER_TYPE>(0x107);

TEST(CharData, KeepsPairsNewestFirstAndDropsEmptySecondTexts)
{
    CCharData relay;
    EXPECT_EQ(CCharData::m_pCharData, &relay);
    relay.AddItem(kRelayKind, u"only the first", u"");
    relay.AddItem(kRelayKind, u"x", nullptr);
    EXPECT_EQ(relay.GetMsgList()->GetSize(), 0);
    EXPECT_EQ(relay.IsNeedUpdate(), 0);

    relay.AddItem(kRelayKind, u"甲", u"one");
    const std::u16string longText(600, u'w');
    relay.AddItem(static_cast<ENUM_CHAR_TO_PLAYER_TYPE>(2), longText.c_str(), longText.c_str());
    EXPECT_EQ(relay.IsNeedUpdate(), 1);
    ASSERT_EQ(relay.GetMsgList()->GetSize(), 2);
    const auto* newest = static_cast<const CHAR_DATA*>(relay.GetMsgList()->GetAt(0));
    const auto* oldest = static_cast<const CHAR_DATA*>(relay.GetMsgList()->GetAt(1));
    EXPECT_EQ(newest->eType, 2);
    EXPECT_EQ(std::u16string(newest->szFirst).size(), 519u);  // bounded by 520 units
    EXPECT_EQ(std::u16string(newest->szSecond).size(), 519u);
    EXPECT_EQ(std::u16string(oldest->szFirst), u"甲");
    EXPECT_EQ(std::u16string(oldest->szSecond), u"one");
    relay.UpdateSeccess();
    EXPECT_EQ(relay.IsNeedUpdate(), 0);
    relay.Release();
    EXPECT_EQ(relay.GetMsgList()->GetSize(), 0);
}

TEST(CharData, SendsKindLengthsAndTextsWithoutTerminators)
{
    SMirvaneSysGobals saved = g_SysGobals;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    kvtest::ErrorLogCapture capture;
    systest::TestModuleMng modules;
    modules.EnterState(MODULE_GAME);
    systest::DrainSysMsgQueue();

    CCharData relay;
    relay.SendCharToServer(kRelayKind, u"ab", u"甲");
    const std::vector<systest::QueuedPack> packs = systest::DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].id, 18205);
    EXPECT_EQ(packs[0].body, std::string("\x07\x02\x01"
                                         "a\0b\0\x32\x75",
                                         9));

    // 100 and 135 units make a 473-byte body, the largest a pack carries after the kind byte;
    // one unit more, or anything past 250 units, sends nothing and leaves the buffer empty.
    const std::u16string hundred(100, u'a'), fill(135, u'b'), over(136, u'b'), fifty(150, u'b');
    relay.SendCharToServer(kRelayKind, hundred.c_str(), fill.c_str());
    const uint8_t* buffer = relay.GetSendBuffer();
    EXPECT_EQ(buffer[1], 100);
    EXPECT_EQ(buffer[2], 135);
    EXPECT_EQ(buffer[3 + 2 * 99], 'a');
    EXPECT_EQ(buffer[3 + 2 * 100], 'b');
    EXPECT_EQ(buffer[3 + 2 * 234], 'b');
    EXPECT_EQ(buffer[3 + 2 * 235], 0);
    std::vector<systest::QueuedPack> sent = systest::DrainSysMsgQueue();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.size(), 473u);
    for (const std::u16string* second : {&over, &fifty})
    {
        relay.SendCharToServer(kRelayKind, hundred.c_str(), second->c_str());
        EXPECT_EQ(relay.GetSendBuffer()[1], 0);
        EXPECT_TRUE(systest::DrainSysMsgQueue().empty());
    }
    g_SysGobals = saved;
}
}  // namespace
