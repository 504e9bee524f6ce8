#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/packs/ConnectPack.h"
#include "base/packs/PackHeader.h"
#include "client/items/boards/UIAdvertisement.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/social/chat/NUIChatList.h"
#include "client/tests/support/hud_player_world.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"

namespace
{
struct SAdRequest
{
    WORD id, p1, p2, p3;
    size_t size;
};

std::vector<SAdRequest> AdRequests()
{
    std::vector<SAdRequest> out;
    while (BYTE* raw = g_SysMsgQueue.GetPointer())
    {
        HPACK_CLIENT_HEADER header;
        std::memcpy(&header, raw, sizeof header);
        out.push_back({header.wPara[0], header.wPara[1], header.wPara[2], header.wPara[3],
                       static_cast<size_t>(header.wPackSize - HPACK_HEADER_SIZE)});
        DestroyHPack(reinterpret_cast<char*>(raw), 1);
    }
    return out;
}

class AdvertisementBar : public hudtest::HudPlayerWorld
{
protected:
    AdvertisementBar()
    {
        m_savedRunMode = g_SysGobals.nRunMode;
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_chat.GetChatList().ShowWindow(1);
        m_chat.GetChatList().SetWindowPosition(0, 400);
        m_chat.GetChatList().SetWindowSize(296, 100);
        m_player.OnNewObjAttrib();
        m_player.SetLevel(25);
        AdRequests();
    }
    ~AdvertisementBar() override
    {
        AdRequests();
        g_SysGobals.nRunMode = m_savedRunMode;
    }
    // Runs the bar until its current text has passed (300 pixels at 30 per second) and its
    // wait is over.
    void PassOne()
    {
        m_bar.Advance(10.0f);
        m_bar.Advance(0.01f);
        m_bar.Advance(100.0f);
    }
    const std::u16string Current() const { return m_bar.GetCurrent() ? *m_bar.GetCurrent()->text : u"-"; }

    int m_savedRunMode = 0;
    CNUIChatDlgMng m_chat;
    CUIAdvertisement m_bar;
};

// Start asks for the list with the count received; an incomplete list asks again at its end,
// a complete one starts over. Texts scroll at 30 pixels per second across the bar.
TEST_F(AdvertisementBar, RotationRequestsAndRestarts)
{
    int l = 0, t = 0, r = 0, b = 0;
    ASSERT_TRUE(CUIAdvertisement::BarRect(12, l, t, r, b));
    EXPECT_EQ(l, 0);
    EXPECT_EQ(r, 296);
    EXPECT_EQ(b, 400);
    EXPECT_EQ(t, 388);
    m_bar.Start();
    EXPECT_EQ(m_bar.IsActive(), 1);
    auto sent = AdRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4501);
    EXPECT_EQ(sent[0].p1, 0);
    EXPECT_EQ(sent[0].p2, 0xFFFF);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
    EXPECT_EQ(sent[0].size, 0u);
    EXPECT_EQ(m_bar.GetState(), CUIAdvertisement::kRequested);

    EXPECT_EQ(m_bar.AddText(u"A", 2, 1, 99, 0, 0), 1);
    EXPECT_EQ(m_bar.AddText(u"B", 2, 1, 99, 0, 0), 1);
    EXPECT_EQ(m_bar.AddText(u"", 2, 1, 99, 0, 0), 0);
    EXPECT_EQ(m_bar.AddText(u"C", 2, 1, 99, 0, 3), 0);
    m_bar.OnSubNotice4();
    EXPECT_EQ(Current(), u"A");
    EXPECT_EQ(m_bar.GetState(), CUIAdvertisement::kScrolling);
    m_bar.Advance(5.0f);
    EXPECT_FLOAT_EQ(m_bar.GetScroll(), 150.0f);
    m_bar.Advance(5.0f);  // 300 > 296 - 4 + 0: passed
    EXPECT_EQ(m_bar.GetState(), CUIAdvertisement::kWaiting);
    m_bar.Advance(1.0f);
    EXPECT_EQ(Current(), u"A");  // still waiting its 2 seconds
    m_bar.Advance(1.5f);
    EXPECT_EQ(Current(), u"B");
    PassOne();  // the end of an incomplete list: asked again with the two received
    EXPECT_EQ(m_bar.GetCurrent(), nullptr);
    sent = AdRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p1, 2);
    m_bar.OnSubNotice0();  // nothing more: the list is complete
    EXPECT_EQ(m_bar.IsListComplete(), 1);
    m_bar.SelectEntry(1, 1);
    PassOne();
    EXPECT_EQ(Current(), u"A");  // starts over
    EXPECT_TRUE(AdRequests().empty());
}

// A rotation entry outside the player's level range is skipped without scrolling.
TEST_F(AdvertisementBar, LevelRangeSkipsRotationEntries)
{
    m_bar.AddText(u"low", 0, 10, 20, 0, 0);
    m_bar.AddText(u"mine", 0, 20, 30, 0, 0);
    m_bar.OnSubNotice0();
    EXPECT_EQ(Current(), u"low");
    m_bar.Advance(0.01f);
    EXPECT_EQ(m_bar.GetState(), CUIAdvertisement::kWaiting);
    EXPECT_FLOAT_EQ(m_bar.GetScroll(), 0.0f);
    m_bar.Advance(0.01f);
    EXPECT_EQ(Current(), u"mine");
    m_bar.Advance(0.01f);
    EXPECT_EQ(m_bar.GetState(), CUIAdvertisement::kScrolling);
    EXPECT_GT(m_bar.GetScroll(), 0.0f);
}

// Chat lines: "/l5 text" inserts a green entry shown five times, then removed; "/l5" with no
// blank adds nothing; a line without the prefix is shown three times. A priority entry
// interrupts, repeats its count, and the rotation resumes after the entry that was current.
TEST_F(AdvertisementBar, InsertedAndPriorityEntriesExpire)
{
    m_bar.AddAdText(u"/l5");
    EXPECT_TRUE(m_bar.GetEntries().empty());
    m_bar.AddAdText(u"/l5 hello there");
    ASSERT_EQ(m_bar.GetEntries().size(), 1u);
    EXPECT_EQ(Current(), u"hello there");
    EXPECT_EQ(m_bar.GetCurrent()->kind, 2);
    EXPECT_EQ(CUIAdvertisement::KindColour(2), 0xFF16F816u);
    EXPECT_EQ(m_bar.GetCurrent()->remaining, 4);
    m_bar.OnSubNotice0();  // the list is complete: the rotation repeats the entry
    int shown = 1;
    while (m_bar.GetCurrent() && shown < 10)
    {
        PassOne();
        if (m_bar.GetCurrent()) ++shown;
    }
    EXPECT_EQ(shown, 5);
    EXPECT_TRUE(m_bar.GetEntries().empty());

    m_bar.ClearList();
    m_bar.AddText(u"R0", 0, 0, 99, 0, 0);
    m_bar.AddText(u"R1", 0, 0, 99, 0, 0);
    m_bar.OnSubNotice0();
    EXPECT_EQ(Current(), u"R0");
    m_bar.AddText(u"P", 0, 0, 0, 2, 1);
    EXPECT_EQ(Current(), u"P");
    PassOne();
    EXPECT_EQ(Current(), u"P");
    PassOne();
    EXPECT_EQ(Current(), u"R1");
    EXPECT_TRUE(m_bar.GetPriorityEntries().empty());

    m_bar.AddAdText(u"plain");  // inserted before the current rotation entry
    EXPECT_EQ(Current(), u"plain");
    EXPECT_EQ(m_bar.GetCurrent()->remaining, 2);
    EXPECT_EQ(*m_bar.GetEntries()[2]->text, u"R1");
}

// ClearList returns the bar to idle with nothing received.
TEST_F(AdvertisementBar, ClearListForgetsEverything)
{
    m_bar.AddText(u"A", 0, 0, 99, 0, 0);
    m_bar.AddText(u"P", 0, 0, 0, 1, 1);
    m_bar.ClearList();
    EXPECT_EQ(m_bar.GetCurrent(), nullptr);
    EXPECT_EQ(m_bar.GetReceived(), 0);
    EXPECT_EQ(m_bar.GetIndex(), -1);
    EXPECT_EQ(m_bar.GetState(), CUIAdvertisement::kIdle);
    EXPECT_TRUE(m_bar.GetEntries().empty());
    EXPECT_TRUE(m_bar.GetPriorityEntries().empty());
}
}  // namespace
