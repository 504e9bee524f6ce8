#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "system/core/PathMng.h"
#include "testing/temp_dir.h"
#include "ui/core/UICore.h"
#include "ui/core/UIWndBase.h"
#include "ui/render/UIGfxMng.h"
#include "ui/tests/controls/ui_controls_fixture.h"
#include "ui/text/UIMessageBallMng.h"
#include "win32ui/messages.h"

namespace
{
DWORD g_ballClock = 100000;
DWORD BallClock()
{
    return g_ballClock;
}

struct SBallClick
{
    int kind;
    DWORD data;
    std::u16string link;
};
std::vector<SBallClick> g_ballClicks;
void RecordBallClick(int kind, DWORD data, const char16_t* link, int linkLen)
{
    g_ballClicks.push_back({kind, data, std::u16string(link ? link : u"", size_t(linkLen))});
}

class CBallEventRecorder : public CMsgBallEvent
{
public:
    void ClickMsgBall(CUICtrlMessageBallDesc* ball) override { clicked.push_back(ball->m_strText.GetString()); }
    int AddChatListText(const char16_t* text, int a, int b, int c, int flag) override
    {
        chat.push_back(text);
        return a + b + c + flag;
    }
    std::vector<std::u16string> clicked, chat;
};

TEST(MsgBallText, ColourCodesAndPictures)
{
    const struct
    {
        DWORD color;
        const char16_t* code;
    } colors[] = {{0xFFFF8000u, u"&2255128000"}, {0x00010203u, u"&2001002003"}, {0x80000000u, u"&2000000000"}};
    for (const auto& c : colors)
    {
        char16_t buffer[12];
        EXPECT_EQ(std::u16string(UI_D3DCOLOR_TO_CTRLSTR(buffer, c.color)), c.code);
        CUIEditString s(u"x");
        EXPECT_EQ(std::u16string(UI_D3DCOLOR_TO_CTRLSTR(s, c.color).GetString()), std::u16string(u"x") + c.code);
    }
    EXPECT_EQ(UI_D3DCOLOR_TO_CTRLSTR(static_cast<char16_t*>(nullptr), 0), nullptr);
    const struct
    {
        int type;
        DWORD gfx;
    } pics[] = {{-1, 5}, {0, 5}, {1, 8}, {6, 1}, {9, 7}, {10, 0}, {12, 0}, {13, 5}};
    for (const auto& p : pics) EXPECT_EQ(GetMsgBallGfxIDByType(p.type), p.gfx) << p.type;
}

// The manager over a built UI server (screen 640 x 480: the column's base is at y 330) with
// a clock the test moves.
class MsgBalls : public uitest::UIControls
{
protected:
    void SetUp() override
    {
        UIControls::SetUp();
        saved = CUIMessageBallMng::s_pMsgBallDlg;
        mng = std::make_unique<CUIMessageBallMng>();
        mng->SetClock(&BallClock);
        mng->SetMsgRallCallBackFunc(&RecordBallClick);
        mng->SetMsgBallEvent(&events);
        g_ballClicks.clear();
        g_ballClock = 100000;
    }
    void TearDown() override
    {
        mng.reset();
        CUIMessageBallMng::s_pMsgBallDlg = saved;
        CUIMessageBallMng::SetShowTime(0, 5000);
        UIControls::TearDown();
    }
    // The UI frame clock follows the test's.
    void Step(DWORD ms)
    {
        g_ballClock += ms;
        if (CUICore* core = CUICore::GetUICore()) core->m_dwCurFrameTick = g_ballClock;
        mng->Logic();
    }
    int Add(const char16_t* text, int type = 1, DWORD data = 3) { return mng->AddMsgBall(text, type, data, text, -1); }
    std::u16string ReceivedText(int i) { return mng->GetReceiveBall(i)->m_strText.GetString(); }
    void Consistent()
    {
        EXPECT_EQ(mng->GetTotleMsgNumb(), mng->GetReceiveMsgNumb() + mng->GetFlyMsgNumb() + mng->GetWaitMsgNumb());
        EXPECT_LE(mng->GetTotleMsgNumb(), 16);
    }
    void Click(int height, LONG event)
    {
        SMOUSEINFO m;
        m.x = 20;
        m.y = 330 - height + 10;
        m.eMouseType = event;
        CUIWndBase::SetMouseOnWindow(0);  // no window under the mouse
        mng->Logic(m);
    }

    CUIMessageBallMng* saved = nullptr;
    std::unique_ptr<CUIMessageBallMng> mng;
    CBallEventRecorder events;
};

TEST_F(MsgBalls, ShowTimesFromRollMsg)
{
    const CPathMng savedPaths = g_PathMng;
    kvtest::TempDir dir;
    g_PathMng = CPathMng(dir.Path().c_str(), "System");
    mng->LoadMsgShowTimeFromCfg();  // no file: the defaults
    std::filesystem::create_directories(dir.File("System"));
    const DWORD defaults[13] = {5000, 5000, 5000, 15000, 15000, 15000, 25000, 25000, 268435455, 268435455, 0, 0, 0};
    for (int t = 0; t < 13; ++t) EXPECT_EQ(CUIMessageBallMng::GetShowTime(t), defaults[t]) << t;
    std::ofstream(dir.File("System/System.cfg")) << "[RollMsg]\nLevel1=1234\nLevel9=7\n[Other]\nLevel2=9\n";
    mng->LoadMsgShowTimeFromCfg();
    EXPECT_EQ(CUIMessageBallMng::GetShowTime(0), 1234u);
    EXPECT_EQ(CUIMessageBallMng::GetShowTime(1), 5000u);
    EXPECT_EQ(CUIMessageBallMng::GetShowTime(8), 7u);
    EXPECT_EQ(CUIMessageBallMng::GetShowTime(13), 1234u);  // as type 0
    std::ofstream(dir.File("System/System.cfg")) << "";
    mng->LoadMsgShowTimeFromCfg();
    for (int t = 0; t < 13; ++t) EXPECT_EQ(CUIMessageBallMng::GetShowTime(t), defaults[t]) << t;
    g_PathMng = savedPaths;
}

TEST_F(MsgBalls, BallsWaitThenLandAndStackThirtyApartTenHigh)
{
    EXPECT_EQ(Add(u"one"), 0);
    EXPECT_EQ(mng->GetWaitMsgNumb(), 1);
    const CUICtrlMessageBallDesc* waiting = mng->GetWaitBall(0);
    EXPECT_EQ(waiting->m_nState, MSGBALL_WAIT);
    EXPECT_EQ(waiting->m_dwPic, 8u);
    EXPECT_EQ(waiting->m_Gfx.bLoop, 1);
    EXPECT_GT(waiting->m_nTextWidth, 0);
    Step(60);  // it leaves the queue at the screen's width and lands at once
    ASSERT_EQ(mng->GetReceiveMsgNumb(), 1);
    EXPECT_EQ(mng->GetReceiveBall(0)->m_nState, MSGBALL_RECEIVE);
    EXPECT_EQ(mng->GetReceiveBall(0)->m_nDistance, 0);
    for (int i = 0; i < 11; ++i)
    {
        const std::u16string text = u"ball" + std::u16string(1, char16_t(u'a' + i));
        Add(text.c_str());
        Step(60);
        Consistent();
    }
    ASSERT_EQ(mng->GetReceiveMsgNumb(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(mng->GetReceiveBall(i)->m_nDistance, 270 - 30 * i) << i;
    EXPECT_EQ(ReceivedText(9), u"ballk");
    EXPECT_EQ(ReceivedText(0), u"ballb");  // "one" and "balla" went over the top
    EXPECT_TRUE(g_ballClicks.empty());
}

TEST_F(MsgBalls, ManyBallsAtOnceKeepTheRingWhole)
{
    for (int i = 0; i < 40; ++i)
    {
        const std::u16string text = u"n" + std::u16string(1, char16_t(u'A' + i));
        Add(text.c_str(), i % 12);
        Consistent();
    }
    EXPECT_LE(mng->GetReceiveMsgNumb(), 10);
    EXPECT_GT(mng->GetWaitMsgNumb(), 0);
    for (int i = 0; i < 40; ++i) Step(60);
    Consistent();
    EXPECT_EQ(mng->GetWaitMsgNumb(), 0);
    EXPECT_EQ(mng->GetFlyMsgNumb(), 0);
}

TEST_F(MsgBalls, SameTypeZeroTextIsRefusedOrMovedToTheEndAndFlickers)
{
    Add(u"dup", 0);
    EXPECT_EQ(Add(u"dup", 0), 0);
    EXPECT_EQ(mng->GetTotleMsgNumb(), 1);
    Add(u"dup", 1);  // other types are not compared
    EXPECT_EQ(mng->GetTotleMsgNumb(), 2);
    Step(60);
    Step(60);
    Add(u"other", 2);
    Step(60);
    ASSERT_EQ(mng->GetReceiveMsgNumb(), 3);
    EXPECT_EQ(ReceivedText(0), u"dup");
    EXPECT_EQ(mng->GetFlickBall(), -1);
    EXPECT_EQ(Add(u"dup", 0), 0);
    EXPECT_EQ(mng->GetTotleMsgNumb(), 3);
    EXPECT_EQ(ReceivedText(2), u"dup");
    EXPECT_EQ(&mng->GetSlot(mng->GetFlickBall()), mng->GetReceiveBall(2));
    Step(1000);
    EXPECT_NE(mng->GetFlickBall(), -1);
    // The column's texts are drawn in white at x 12 past the (missing) picture.
    Clear();
    mng->Render();
    const std::vector<uint32_t> px = Pixels();
    EXPECT_GT(CountColor(px, 12, 330 - 60, 60, 80, 0xFF000000u), 0);
    EXPECT_LT(CountColor(px, 12, 330 - 60, 60, 80, 0xFF000000u), 60 * 80);
    Step(1100);
    EXPECT_EQ(mng->GetFlickBall(), -1);
}

// Short notices without data are drawn after the windows, over them; a ball a click takes, and a notice that stays
// for long, are drawn under them, so that they never cover a window.
TEST_F(MsgBalls, ShortNoticesGoOverTheWindowsAndClickableBallsUnder)
{
    const struct
    {
        const char16_t* text;
        int type;
        DWORD data;
        bool over;
    } balls[] = {
        {u"At most 40", 0, 0xFFFFFFFFu, true},
        {u"Welcome gift", 9, 19, false},
        {u"Online 1 hour", 9, 0xFFFFFFFFu, false},
        {u"Team asks", 0, 5, false},
    };
    for (const auto& b : balls)
    {
        SCOPED_TRACE(testing::Message() << "type " << b.type << " data " << b.data);
        mng->Empty();
        Add(b.text, b.type, b.data);
        Step(60);
        ASSERT_EQ(mng->GetReceiveMsgNumb(), 1);
        EXPECT_EQ(CUIMessageBallMng::IsOverWindows(*mng->GetReceiveBall(0)), b.over ? 1 : 0);
        const auto inkIn = [&](int layer)
        {
            Clear();
            mng->Render(layer);
            const std::vector<uint32_t> px = Pixels();
            return CountColor(px, 12, 330, 60, 28, 0xFF000000u) < 60 * 28;
        };
        EXPECT_EQ(inkIn(CUIMessageBallMng::kBallsOverWindows), b.over);
        EXPECT_EQ(inkIn(CUIMessageBallMng::kBallsUnderWindows), !b.over);
        EXPECT_TRUE(inkIn(CUIMessageBallMng::kBallsAll));
    }
}

TEST_F(MsgBalls, ShowTimesEndReceivedBalls)
{
    Add(u"forever", 8);
    Add(u"gone", 10);
    Add(u"short", 0);
    Step(60);
    Step(60);
    Step(60);
    ASSERT_EQ(mng->GetReceiveMsgNumb(), 3);
    Step(500);  // type 10 shows for 0 ms
    ASSERT_EQ(mng->GetReceiveMsgNumb(), 2);
    Step(5000);
    ASSERT_EQ(mng->GetReceiveMsgNumb(), 1);
    EXPECT_EQ(ReceivedText(0), u"forever");
    Step(1000000);
    EXPECT_EQ(mng->GetReceiveMsgNumb(), 1);
    EXPECT_TRUE(g_ballClicks.empty());
}

TEST_F(MsgBalls, ClicksCallBackWithTheBoundedLink)
{
    struct Link
    {
        const char16_t* link;
        int len;
        std::u16string expect;
    };
    // A counted link keeps its zero units: the words 501, 2, 3 as six units.
    const char16_t words[6] = {0x01F5, 0, 2, 0, 3, 0};
    const std::u16string wordsLink(words, 6);
    const Link links[] = {{words, 6, wordsLink},  {u"abc", 2, u"ab"}, {u"abc", -1, u"abc"},
                          {u"abc", 1024, u"abc"}, {u" ", 1, u""},     {nullptr, 5, u""}};
    for (const auto& l : links)
    {
        mng->AddMsgBall(u"t", 3, 77, l.link, l.len);
        Step(60);
        ASSERT_EQ(mng->GetReceiveMsgNumb(), 1);
        Click(0, 2);
        ASSERT_EQ(mng->GetReceiveMsgNumb(), 0);
        ASSERT_FALSE(g_ballClicks.empty());
        EXPECT_EQ(g_ballClicks.back().kind, 2);
        EXPECT_EQ(g_ballClicks.back().data, 77u);
        EXPECT_EQ(g_ballClicks.back().link, l.expect);
    }
    EXPECT_EQ(events.clicked.size(), std::size(links));
    // Kind 8 removes without the event; a miss does nothing; data from 1024 on is none.
    mng->AddMsgBall(u"low", 3, 5000, nullptr, 0);
    mng->AddMsgBall(u"high", 3, 1, nullptr, 0);
    Step(60);
    Step(60);
    Click(60, 8);
    EXPECT_EQ(mng->GetReceiveMsgNumb(), 2);
    Click(30, 8);
    ASSERT_EQ(mng->GetReceiveMsgNumb(), 1);
    EXPECT_EQ(g_ballClicks.back().kind, 8);
    EXPECT_EQ(g_ballClicks.back().data, 0xFFFFFFFFu);
    EXPECT_EQ(events.clicked.size(), std::size(links));
    // The UI core hands every mouse record it dispatches to the balls.
    mng->AddMsgBall(u"core", 3, 9, nullptr, 0);
    Step(60);
    ASSERT_EQ(mng->GetReceiveMsgNumb(), 2);
    CUICore::GetUICore()->ReceiveMsg(WM_RBUTTONUP, 0, (330 + 10) << 16 | 20);  // event 8
    EXPECT_EQ(mng->GetReceiveMsgNumb(), 1);
    EXPECT_EQ(g_ballClicks.back().data, 9u);
    CUIWndBase::SetMouseOnWindow(0);
    Click(0, 0);
    EXPECT_EQ(CUIWndBase::IsMouseOnWindow(), 1);
    CUIWndBase::SetMouseOnWindow(0);
}

// A ball takes a click anywhere on its picture and its words, which stand in the middle of its box (28 high
// without a picture), and none past its words or from under a window.
TEST_F(MsgBalls, ClickOnTheWordsTakesTheBall)
{
    mng->AddMsgBall(u"Rowan proposes to you!", 10, 4, nullptr, 0);
    Step(60);
    ASSERT_EQ(mng->GetReceiveMsgNumb(), 1);
    const CUICtrlMessageBallDesc* ball = mng->GetReceiveBall(0);
    ASSERT_GT(ball->m_nTextWidth, 60);
    const CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    const int right =
        12 + (gfx && ball->m_dwPic ? static_cast<int>(gfx->GetGfxWidth(ball->m_dwPic)) : 0) + ball->m_nTextWidth;
    const auto at = [&](int x, int y, int onWindow)
    {
        SMOUSEINFO m;
        m.x = x;
        m.y = y;
        m.eMouseType = 2;
        CUIWndBase::SetMouseOnWindow(onWindow);
        mng->Logic(m);
        CUIWndBase::SetMouseOnWindow(0);
    };
    at(right + 4, 330 + 14, 0);
    at(right - 30, 330 + 14, 1);
    EXPECT_EQ(mng->GetReceiveMsgNumb(), 1);
    at(right - 30, 330 + 14, 0);
    EXPECT_EQ(mng->GetReceiveMsgNumb(), 0);
    ASSERT_FALSE(g_ballClicks.empty());
    EXPECT_EQ(g_ballClicks.back().data, 4u);
}

TEST_F(MsgBalls, DeleteTakeAwayAndChatList)
{
    Add(u"a");
    Step(60);
    Add(u"b");
    EXPECT_EQ(mng->DelMsgBall(u"b"), 1);  // waiting: stays
    EXPECT_EQ(mng->GetWaitMsgNumb(), 1);
    EXPECT_EQ(mng->DelMsgBall(u"a"), 1);
    EXPECT_EQ(mng->GetReceiveMsgNumb(), 0);
    EXPECT_EQ(mng->DelMsgBall(u"zz"), 0);
    Step(60);
    mng->TakeAwayFirstMsgBall(1);
    EXPECT_EQ(mng->GetTotleMsgNumb(), 0);
    ASSERT_EQ(events.clicked.size(), 1u);
    EXPECT_EQ(events.clicked[0], u"b");
    // With a data named, only a ball that carries it is taken: a help ball stays, the gift ball goes.
    Add(u"help", 1, 18);
    Step(60);
    Add(u"gift", 9, 19);
    Step(60);
    mng->TakeAwayFirstMsgBall(1, 19);
    ASSERT_EQ(mng->GetReceiveMsgNumb(), 1);
    EXPECT_EQ(ReceivedText(0), u"help");
    EXPECT_EQ(events.clicked.back(), u"gift");
    mng->TakeAwayFirstMsgBall(1, 19);
    EXPECT_EQ(mng->GetReceiveMsgNumb(), 1);
    mng->TakeAwayFirstMsgBall(0);
    EXPECT_EQ(mng->GetTotleMsgNumb(), 0);
    events.clicked.clear();
    EXPECT_EQ(AddSystemMsgToChatList(u"hi", 1, 2, 3), 6);
    EXPECT_EQ(mng->AddMsgToChatList(u"yo", 1, 1, 1), 3);
    EXPECT_EQ(events.chat, (std::vector<std::u16string>{u"hi", u"yo"}));
    mng->SetMsgBallEvent(nullptr);
    EXPECT_EQ(AddSystemMsgToChatList(u"hi", 1, 2, 3), -1);
    Add(u"c");
    mng->ChangeModel(0);
    EXPECT_EQ(mng->GetTotleMsgNumb(), 1);
    mng->ChangeModel(2);
    EXPECT_EQ(mng->GetTotleMsgNumb(), 0);
}
}  // namespace
