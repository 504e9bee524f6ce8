#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/items/bag/NUIEquip.h"
#include "client/items/boards/PresentMng.h"
#include "client/items/forge/NUIConSolBookDlg.h"
#include "client/items/forge/NUIFaBaoDlg.h"
#include "client/items/forge/NUIFuWenShengJiDlg.h"
#include "client/tests/support/notices_fixture.h"
#include "client/tests/support/sys_msg_drain.h"

namespace
{
using noticetest::CallsOf;
using noticetest::MakeItem;
using noticetest::TextOf;
using noticetest::Words;

using ItemNotices = noticetest::NoticeFixture;

TEST_F(ItemNotices, UpgradeTextsGoToChatOrBalls)
{
    CNUIChatDlgMng chat;
    for (int p1 : {0, 1, 2, 3, 4, 5, 6}) Send(13252, p1, 0, 0, {});
    const auto& lines = chat.GetChatData().GetLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, u"升级成功");
    EXPECT_EQ(lines[2].text, u"所选位置无装备");
    for (const auto& line : lines) EXPECT_EQ(line.channel, 9);
    EXPECT_EQ(BallTexts(), (std::vector<std::u16string>{u"装备升级失败！！！", u"点卡不足"}));
}

TEST_F(ItemNotices, SwitchesTakeExactlyFourBytes)
{
    Send(13258, 0, 0, 0, Words({1, 2}));
    Send(13278, 0, 0, 0, Words({5, 6}));
    Send(13258, 0, 0, 0, {1, 0, 0});
    EXPECT_EQ(m_data->GetEquipShowSwitch(), 0);
    EXPECT_EQ(m_data->GetAuguryNum(), 0);
    Send(13258, 0, 0, 0, Words({1}));
    Send(13278, 0, 0, 0, Words({7}));
    EXPECT_EQ(m_data->GetEquipShowSwitch(), 1);
    EXPECT_EQ(m_data->GetAuguryNum(), 7);
}

TEST_F(ItemNotices, SkillItemStateEnds)
{
    SPDItem skill = MakeItem(41, 88, 1, 0, 0);
    ASSERT_EQ(m_data->InsertItem(&skill), S_OK);
    SPDItem* held = m_data->GetPDItemByKVID(88);
    ASSERT_NE(held, nullptr);
    const struct
    {
        int state, p1;
        bool withData;
        int after;
    } rows[] = {{2, 0, true, 2}, {7, 1, true, 7}, {7, 0, false, 7}, {1, 0, true, 0}, {8, 0, true, 0}};
    for (const auto& r : rows)
    {
        held->SetState(r.state, 1.0f);
        Send(13561, r.p1, 0, 0, r.withData ? Words({88}) : std::vector<uint8_t>{});
        EXPECT_EQ(held->GetState(), r.after) << r.state << " " << r.p1;
    }
}

TEST_F(ItemNotices, ResultsGoToTheirDialogs)
{
    // The enchant-book and magic-treasure windows answer with their texts.
    CNUIConSolBookDlg book;
    CNUIFaBaoDlg treasure;
    // Only as the answer to a request each sent: unasked, and a second time, nothing shows.
    Send(13812, 1, 44, 3, {});
    Send(13818, 0, 1, 3, {});
    EXPECT_TRUE(BallTexts().empty());
    book.Awaited().Asked();
    treasure.Awaited().Asked();
    Send(13812, 1, 44, 3, {});
    Send(13818, 0, 1, 3, {});
    Send(13812, 1, 44, 3, {});
    Send(13818, 0, 1, 3, {});
    EXPECT_EQ(BallTexts(), (std::vector<std::u16string>{u"强化成功", u"升级成功"}));
    // The rune upgrade page: its result and its limit.
    LoadTexts({54908});
    CNUIFuWenShengJiDlg upgrade;
    Send(13816, 1, 0, 0, {});
    EXPECT_EQ(upgrade.GetLevelCap(), 3);
    Send(13814, 1, 2, 3, {});
    ASSERT_FALSE(BallTexts().empty());
    EXPECT_EQ(BallTexts().back(), TextOf(54908));
}

TEST_F(ItemNotices, Gifts)
{
    Send(13727, 1, 0, 0, Words({7, 31}));  // no gift manager: nothing
    CPresentMng gifts;
    Send(13727, 1, 0, 0, Words({7, 31}));
    ASSERT_EQ(gifts.GetGifts().size(), 1u);
    EXPECT_EQ(gifts.GetGifts()[0].dwID, 31u);
    Send(13727, 2, 0, 0, Words({7, 31}));  // two records in one record's bytes: dropped
    EXPECT_TRUE(gifts.GetGifts().empty());
    Send(13727, 1, 0, 0, Words({7, 31}));
    hudtest::DrainSysMessages();
    std::vector<uint8_t> names = Words({7, 2});
    for (char16_t c : std::u16string(u"Ax")) names.insert(names.end(), {static_cast<uint8_t>(c), 0});
    Send(13760, 1, 0, 0, names);
    Send(13726, 4, 0, 0, {});  // no gift id: dropped
    Send(13726, 1, 0, 0, Words({31}));
    EXPECT_EQ(BallTexts(), (std::vector<std::u16string>{u"Ax", u"Ax"}));
}
}  // namespace
