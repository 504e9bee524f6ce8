#include <gtest/gtest.h>

#include <string>

#include "client/items/bag/DepotDlg.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/forge/NUICompoundDlg.h"
#include "client/items/tooltips/ResultCodeText.h"
#include "client/items/trade/StallBuyItemsDlg.h"
#include "client/notices/MsgBallClick.h"
#include "client/notices/PlayerDataUICallBack.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/notices_fixture.h"

namespace
{
using noticetest::MakeItem;
using noticetest::TextOf;

int OtherMsgCallBack(int, int, int, int, const void*, int, const void*)
{
    return 7;
}

class WindowMng : public noticetest::NoticeFixture
{
protected:
    void TearDown() override
    {
        ClearResultCodeTexts();
        NoticeFixture::TearDown();
    }
};

TEST_F(WindowMng, CreateInstallsIntoTheSingletonsThatExistAndReplaces)
{
    EXPECT_EQ(m_data->GetUICallBackFunc(), &PlayerDataUICallBack);
    EXPECT_EQ(m_data->GetMsgCallBackFunc(), &PlayerDataMsgCallBack);

    m_data->SetMsgCallBackFunc(&OtherMsgCallBack);
    m_balls.reset();
    EXPECT_EQ(m_wnd.Create(), 0);
    EXPECT_EQ(m_data->GetMsgCallBackFunc(), &PlayerDataMsgCallBack);

    m_data.reset();
    EXPECT_EQ(m_wnd.Create(), 0);  // nothing to install into
    EXPECT_EQ(m_wnd.Release(), 0);
}

TEST_F(WindowMng, ProfessionTextsByTable)
{
    const struct
    {
        uint32_t profession;
        int alternative;
        uint32_t text;
    } rows[] = {{0, 0, 18427}, {0, 1, 38582}, {1, 1, 38581}, {2, 1, 38583}, {3, 1, 18430}, {4, 0, 18431},
                {4, 1, 38584}, {5, 1, 18432}, {6, 0, 18433}, {7, 0, 18433}, {7, 1, 18433}, {0xFFFFFFFFu, 1, 18433}};
    for (const auto& r : rows) EXPECT_EQ(GetProfessionTextID(r.profession, r.alternative), r.text) << r.profession;
    LoadTexts({18430, 38582});
    EXPECT_EQ(std::u16string(GetProfessionText(3, 1)), TextOf(18430));
    EXPECT_EQ(std::u16string(GetProfessionText(0, 1)), TextOf(38582));
}

TEST_F(WindowMng, ChatLinesNeedTheChatWindow)
{
    LoadTexts({500});
    AddChatChannelText(u"dropped", 3);
    {
        CNUIChatDlgMng chat;
        AddChatChannelText(u"kept", 3);
        ShowChatSysText(500, 9);
        const auto& lines = chat.GetChatData().GetLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].text, u"kept");
        EXPECT_EQ(lines[0].channel, 3);
        EXPECT_EQ(lines[1].text, TextOf(500));
        EXPECT_EQ(lines[1].channel, 9);
    }
    EXPECT_EQ(CNUIChatDlgMng::GetInstance(), nullptr);
}

TEST_F(WindowMng, ResultCodeBalls)
{
    ShowResultCodeMsgBall(12, 0, 0xFFFFFFFFu, nullptr, -1);  // no text: nothing
    EXPECT_TRUE(Balls().empty());
    SetResultCodeText(12, u"code twelve");
    ShowResultCodeMsgBall(12, 3, 5, nullptr, -1);
    ASSERT_EQ(Balls().size(), 1u);
    EXPECT_EQ(Balls()[0].text, u"code twelve");
    EXPECT_EQ(Balls()[0].type, 3);
    EXPECT_EQ(Balls()[0].data, 5u);

    ShowResultCodeMsgBallEx(0xFFFFFFFFu, u"prefix only", 0, 0xFFFFFFFFu, nullptr, -1);
    ShowResultCodeMsgBallEx(12, u"A:", 0, 0xFFFFFFFFu, nullptr, -1);
    ShowResultCodeMsgBallEx(12, nullptr, 1, 0xFFFFFFFFu, nullptr, -1);
    const auto texts = BallTexts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1], u"prefix only");
    EXPECT_EQ(texts[2], u"A:code twelve");
    EXPECT_EQ(texts[3], u"code twelve");
}

TEST_F(WindowMng, LongPrefixesAreCutTo254AndTheCodeTextToWhatFits)
{
    SetResultCodeText(40, u"0123456789");
    const std::u16string longPrefix(300, u'p');
    ShowResultCodeMsgBallEx(40, longPrefix.c_str(), 0, 0xFFFFFFFFu, nullptr, -1);
    const std::u16string prefix250(250, u'q');
    ShowResultCodeMsgBallEx(40, prefix250.c_str(), 1, 0xFFFFFFFFu, nullptr, -1);
    const auto texts = BallTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], std::u16string(254, u'p'));
    EXPECT_EQ(texts[1], prefix250 + u"0123");
}

TEST_F(WindowMng, ItemCopiesRedrawByPanel)
{
    kvtest::LayoutWriter layouts;
    bagtest::AddBagLayout(layouts);
    bagtest::BagUI ui;
    ui.Build(layouts, m_dir.File("UIResource.dat"));
    CNUIItem bag;
    ASSERT_EQ(bag.Create(), 1);
    CNUIEquip equip;
    CNUICompoundDlg compound;
    CDepotDlg depot;
    bag.ShowWindow(1);
    equip.ShowWindow(1);
    compound.ShowWindow(1);  // the depot stays hidden
    m_data->SetUICallBackFunc(nullptr);
    const SPDItem items[] = {
        MakeItem(0, 77, 1, 2, 3),   // bag cell
        MakeItem(0, 77, 3, 16, 0),  // equipment slot 16
        MakeItem(0, 77, 3, 17, 0),  // beyond the equipment slots
        MakeItem(0, 77, 9, 1, 1),   // depot: hidden
        MakeItem(0, -1, 1, 5, 5),   // no server id on the bag: never redrawn
        MakeItem(0, -1, 12, 4, 4),  // no server id in the compound grid: redrawn
        MakeItem(7, 78, 12, 6, 6),  // a local kind in the compound grid
        MakeItem(1, 79, 1, 7, 4),   // a local kind on the bag
        MakeItem(0, 90, 1, 8, 1),   // another server item
    };
    for (const SPDItem& item : items) ASSERT_EQ(m_data->InsertItem(&item), S_OK);
    CUICtrlGrid& grid = bag.GetGrid(12);
    CTexture marker;
    // The bag cells redrawn since the markers were laid, in the order (2,3) (5,5) (7,4) (8,1).
    const auto redrawn = [&]
    {
        std::string out;
        for (const auto& [x, y] : {std::pair{2, 3}, {5, 5}, {7, 4}, {8, 1}})
        {
            out += bagtest::IsMarked(grid, x, y) ? '-' : 'R';
            bagtest::MarkCell(grid, marker, x, y);
        }
        return out;
    };
    redrawn();

    RefreshItemCopies(nullptr);
    EXPECT_EQ(redrawn(), "R--R");
    EXPECT_EQ(depot.GetChildNumb(), 0);  // never built, never drawn

    const SPDItem probe = MakeItem(0, 90, 0, 0, 0);
    RefreshItemCopies(&probe);
    EXPECT_EQ(redrawn(), "---R");

    // At a cell: the item there, its copies; an invalid item at the cell does nothing.
    RefreshItemCopiesAt(1, 2, 3);
    EXPECT_EQ(redrawn(), "R---");
    RefreshItemCopiesAt(1, 5, 5);
    RefreshItemCopiesAt(1, 7, 4);
    EXPECT_EQ(redrawn(), "----");
    grid.DelAll();
}
}  // namespace
