#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/UICtrlMessageBox.h"
#include "ui/core/UICore.h"
#include "ui/tests/controls/ui_controls_fixture.h"
#include "ui/tests/core/ui_test_windows.h"
#include "ui/text/UIMessageBoxDlg.h"

namespace
{
using Log = std::vector<std::string>;

class CRecordingCall : public CMessageBase
{
public:
    CRecordingCall(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    ~CRecordingCall() override { m_log.push_back(m_name + ":released"); }
    void Run() override { m_log.push_back(m_name + ":run"); }

private:
    Log& m_log;
    std::string m_name;
};

class CRecordingEvent : public ctrlMessageBoxEvent
{
public:
    explicit CRecordingEvent(Log& log) : m_log(log) {}
    void OnMessageBoxClose(CUICtrlMessageBox*) override { m_log.push_back("event:close"); }
    void OnMessageBoxOK(CUICtrlMessageBox*) override { m_log.push_back("event:ok"); }
    void OnMessageBoxCancel(CUICtrlMessageBox*) override { m_log.push_back("event:cancel"); }

private:
    Log& m_log;
};

class UIMessageBox : public uitest::UIControls
{
protected:
    void SetUp() override
    {
        UIControls::SetUp();
        dlg = CUIMessageBoxDlg::GetMessageBoxDlg();
        ASSERT_NE(dlg, nullptr);
        ASSERT_EQ(dlg, server->svrGetUICore().GetMessageBoxDlg());
    }
    void Bind(CUICtrlMessageBox* box, const std::string& name)
    {
        box->SetOnOKFunction(new CRecordingCall(log, name + ".ok"));
        box->SetOnCancelFunction(new CRecordingCall(log, name + ".cancel"));
    }
    CUIMessageBoxDlg* dlg = nullptr;
    Log log;
};

TEST_F(UIMessageBox, LayoutFollowsTheTextTheStyleAndTheCaption)
{
    const int okW = 78, okH = 29;  // the server's OK picture
    CUICtrlMessageBox* box = dlg->MessageBoxA(nullptr, u"One line", nullptr, 1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(CUIWndBase::GetMessageBox(), box);
    EXPECT_EQ(box->IsRender(), 1);
    EXPECT_EQ(box->GetWindowWidth(), 277u);
    EXPECT_EQ(box->GetWindowHeight(), DWORD(okH + 42 + 40));  // one line: the least text height
    EXPECT_EQ(box->IsTitleShown(), 0);
    EXPECT_EQ(box->IsCancelShown(), 0);
    EXPECT_EQ(box->GetOkButon()->GetX(), 138 - okW / 2);
    EXPECT_EQ(box->GetOkButon()->GetY(), 42 + 28);
    EXPECT_EQ(box->GetLabel()->GetX(), 36);
    EXPECT_EQ(box->GetLabel()->GetY(), 17);
    EXPECT_EQ(box->IsModelDialog(), 1);
    EXPECT_NE(CUIWndBase::GetScreenFocus(), box);  // the mouse is at (0, 0), outside the centred box
    box->KeyDown(13);
    CUICore::s_info.x = 320;  // the mouse over the centre of the 640 x 480 screen
    CUICore::s_info.y = 240;
    box = dlg->MessageBoxA(nullptr, u"One line", nullptr, 1);
    EXPECT_EQ(CUIWndBase::GetScreenFocus(), box);
    box->KeyDown(13);
    EXPECT_EQ(CUIWndBase::GetMessageBox(), nullptr);

    // Style 2 has a title and two buttons; many lines make the box taller.
    std::u16string text;
    for (int i = 0; i < 8; ++i) text += u"line\n";
    box = dlg->MessageBoxA(nullptr, text.c_str(), nullptr, 2);
    const int fh = Drv().GetFontHeight();
    DWORD lines = 0;
    Drv().GetLines(text.c_str(), int(text.size()), 205, lines, 2, CUIDriver::s_nDefLineGap);
    // The lines, and below the last one the rows its letters reach past the line's gap.
    const int h = std::max(42, (fh + 2) * int(lines) + std::max(0, Drv().GetTextRowsBelow() - 2));
    ASSERT_GT(h, 42);
    EXPECT_EQ(box->GetWindowHeight(), DWORD(okH + h + 40));
    EXPECT_EQ(box->IsTitleShown(), 1);
    EXPECT_EQ(box->IsCancelShown(), 1);
    EXPECT_EQ(box->GetCancelButton()->GetX(), 36);
    EXPECT_EQ(box->GetOkButon()->GetX(), 241 - okW);
    EXPECT_EQ(box->GetOkButon()->GetY(), 22 + h + 28);
    EXPECT_EQ(box->GetLabel()->GetY(), 22 + 17);
    box->KeyDown(27);

    // An empty text shows the caption as the text, without a title.
    box = dlg->MessageBoxA(nullptr, u"", u"Caption", 0);
    EXPECT_EQ(std::u16string(box->GetLabel()->GetLabelString().GetString()), u"Caption");
    EXPECT_EQ(box->IsTitleShown(), 0);
    EXPECT_EQ(box->GetTitle()->IsHaveTitle(), 0);
    box->KeyDown(27);
    box = dlg->MessageBoxA(nullptr, u"Text", u"Caption", 0);
    EXPECT_EQ(box->IsTitleShown(), 1);
    box->KeyDown(13);
    EXPECT_EQ(dlg->GetMessageBoxNumb(), 0);
}

TEST_F(UIMessageBox, KeysAndButtonsAnswerAndRunTheirCallbacks)
{
    CRecordingEvent ev(log);
    struct Case
    {
        DWORD key;  // 0: the title's close button is clicked
        int style;
        const char16_t* caption;
        Log expect;
    };
    const Case cases[] = {
        {13, 0, nullptr, {"event:ok", "b.ok:run", "b.ok:released", "b.cancel:released"}},
        {89, 0, nullptr, {"event:ok", "b.ok:run", "b.ok:released", "b.cancel:released"}},
        {27, 0, nullptr, {"event:cancel", "b.cancel:run", "b.ok:released", "b.cancel:released"}},
        {78, 0, nullptr, {"event:cancel", "b.cancel:run", "b.ok:released", "b.cancel:released"}},
        {27, 2, nullptr, {"event:cancel", "b.cancel:run", "event:close", "b.ok:released", "b.cancel:released"}},
        {0, 0, u"Title", {"b.cancel:run", "event:close", "b.ok:released", "b.cancel:released"}},
        {65, 0, nullptr, {}},
    };
    for (const Case& c : cases)
    {
        log.clear();
        CUICtrlMessageBox* box = dlg->MessageBoxA(&ev, 7, nullptr, u"Question?", c.caption, c.style);
        EXPECT_EQ(box->GetData(), 7u);
        Bind(box, "b");
        if (c.key)
            box->KeyDown(c.key);
        else
        {
            CUICtrlTitle* title = box->GetTitle();
            title->SetWindowFocus(title->GetCloseButton().GetWindowHandle());
            title->Click(1, 0, 0);
        }
        EXPECT_EQ(log, c.expect) << c.key << " " << c.style;
        if (c.key == 65)
        {
            EXPECT_EQ(box->IsRender(), 1);
            log.clear();
            box->ClearOnOKFunction();
            EXPECT_EQ(log, (Log{"b.ok:released"}));
            box->KeyDown(13);
            EXPECT_EQ(log, (Log{"b.ok:released", "event:ok", "b.cancel:released"}));  // no OK call any more
        }
        EXPECT_EQ(dlg->GetMessageBoxNumb(), 0);
    }

    // Clicks that went to the OK and Cancel buttons answer the same way.
    for (bool ok : {true, false})
    {
        log.clear();
        CUICtrlMessageBox* box = dlg->MessageBoxA(&ev, 0, nullptr, u"Question?", nullptr, 0);
        Bind(box, "b");
        box->SetWindowFocus(ok ? box->GetOkButon()->GetWindowHandle() : box->GetCancelButton()->GetWindowHandle());
        box->Click(1, 0, 0);
        EXPECT_EQ(log.front(), ok ? "event:ok" : "event:cancel");
        EXPECT_EQ(log[1], ok ? "b.ok:run" : "b.cancel:run");
    }
}

TEST_F(UIMessageBox, RequestsAreShownOneAtATimeInOrder)
{
    CUICtrlMessageBox* a = dlg->MessageBoxA(nullptr, u"a", nullptr, 1);
    CUICtrlMessageBox* b = dlg->MessageBoxA(nullptr, u"b", nullptr, 1);
    CUICtrlMessageBox* c = dlg->MessageBoxA(nullptr, u"c", nullptr, 1);
    Bind(a, "a");
    Bind(b, "b");
    Bind(c, "c");
    EXPECT_EQ(dlg->GetMessageBoxNumb(), 3);
    EXPECT_EQ(CUIWndBase::GetMessageBox(), a);
    EXPECT_EQ(b->IsRender(), 0);
    EXPECT_EQ(c->IsRender(), 0);
    a->KeyDown(13);
    EXPECT_EQ(CUIWndBase::GetMessageBox(), b);
    EXPECT_EQ(b->IsRender(), 1);
    EXPECT_EQ(dlg->GetMessageBoxNumb(), 2);
    b->KeyDown(27);
    EXPECT_EQ(CUIWndBase::GetMessageBox(), c);
    c->KeyDown(13);
    EXPECT_EQ(CUIWndBase::GetMessageBox(), nullptr);
    EXPECT_EQ(dlg->GetMessageBoxNumb(), 0);
    const Log runs = [&]
    {
        Log r;
        for (const std::string& s : log)
            if (s.find(":run") != std::string::npos) r.push_back(s);
        return r;
    }();
    EXPECT_EQ(runs, (Log{"a.ok:run", "b.cancel:run", "c.ok:run"}));
}

// A box put on top goes on screen at once; the question on screen waits behind it, unanswered,
// and comes back when the box on top is answered; the queue behind keeps its order. With no box
// open it is an ordinary request.
TEST_F(UIMessageBox, ABoxOnTopGoesBeforeTheOpenOnes)
{
    CRecordingEvent event(log);
    CUICtrlMessageBox* alone = dlg->MessageBoxOnTop(&event, u"alone", 1);
    EXPECT_EQ(CUIWndBase::GetMessageBox(), alone);
    alone->KeyDown(13);
    EXPECT_EQ(log, (Log{"event:ok"}));
    EXPECT_EQ(dlg->GetMessageBoxNumb(), 0);

    log.clear();
    CUICtrlMessageBox* question = dlg->MessageBoxA(nullptr, u"quit?", nullptr, 0);
    CUICtrlMessageBox* later = dlg->MessageBoxA(nullptr, u"later", nullptr, 1);
    Bind(question, "question");
    Bind(later, "later");
    CUICtrlMessageBox* top = dlg->MessageBoxOnTop(&event, u"lost", 1);
    EXPECT_EQ(CUIWndBase::GetMessageBox(), top);
    EXPECT_EQ(dlg->GetLogicMessageBox(), top);
    EXPECT_EQ(top->IsRender(), 1);
    EXPECT_EQ(top->IsCancelShown(), 0);
    EXPECT_EQ(question->IsRender(), 0);
    EXPECT_EQ(dlg->GetMessageBoxNumb(), 3);
    EXPECT_TRUE(log.empty());  // the question was not answered
    top->KeyDown(27);
    EXPECT_EQ(log, (Log{"event:cancel"}));
    EXPECT_EQ(CUIWndBase::GetMessageBox(), question);
    EXPECT_EQ(question->IsRender(), 1);
    question->KeyDown(13);
    EXPECT_EQ(CUIWndBase::GetMessageBox(), later);
    later->KeyDown(13);
    EXPECT_EQ(dlg->GetMessageBoxNumb(), 0);
    EXPECT_EQ(CUIWndBase::GetMessageBox(), nullptr);
    Log runs;
    for (const std::string& s : log)
        if (s.find(":run") != std::string::npos) runs.push_back(s);
    EXPECT_EQ(runs, (Log{"question.ok:run", "later.ok:run"}));
}

// At most 15 boxes are open. A request that would fill the ring never answers a box: it drops
// the oldest open box that asks nothing (OK alone, nothing bound to it), unanswered, wherever it
// waits, or is refused when every open box asks something; the queue keeps its order.
TEST_F(UIMessageBox, TheSixteenthRequestDropsTheOldestNoticeOrIsRefusedAndCloseAllAnswersEveryBox)
{
    ctrlMessageBoxEvent plain;
    CRecordingEvent event(log);
    std::vector<CUICtrlMessageBox*> boxes;
    for (int i = 0; i < 15; ++i)
    {
        if (i == 3)
            boxes.push_back(dlg->MessageBoxA(nullptr, u"notice", nullptr, 1));
        else if (i == 6)
            boxes.push_back(dlg->MessageBoxA(&plain, 0, nullptr, u"plain", nullptr, 1));
        else if (i == 8)
            boxes.push_back(dlg->MessageBoxA(&event, 0, nullptr, u"told", nullptr, 1));  // its OK is heard
        else
        {
            boxes.push_back(dlg->MessageBoxA(nullptr, u"q", nullptr, 0));
            Bind(boxes.back(), std::to_string(i));
        }
        ASSERT_NE(boxes.back(), nullptr);
    }
    EXPECT_EQ(boxes[3]->AsksNothing(), 1);
    EXPECT_EQ(boxes[6]->AsksNothing(), 1);
    EXPECT_EQ(boxes[8]->AsksNothing(), 0);
    EXPECT_EQ(boxes[0]->AsksNothing(), 0);
    EXPECT_EQ(dlg->GetMessageBoxNumb(), 15);
    log.clear();
    CUICtrlMessageBox* last = dlg->MessageBoxA(nullptr, u"last", nullptr, 0);
    ASSERT_NE(last, nullptr);
    Bind(last, "last");
    EXPECT_TRUE(log.empty());  // nothing answered
    EXPECT_EQ(dlg->GetMessageBoxNumb(), 15);
    EXPECT_EQ(CUIWndBase::GetMessageBox(), boxes[0]);  // the question stays on screen
    EXPECT_EQ(dlg->GetOpenBox(3), boxes[4]);           // the notice is gone, the queue closes up
    EXPECT_EQ(dlg->GetOpenBox(14), last);
    EXPECT_EQ(last->IsRender(), 0);
    // The next request drops the plain box; then every open box asks something: refused, also
    // on top.
    CUICtrlMessageBox* more = dlg->MessageBoxA(nullptr, u"more", nullptr, 0);
    ASSERT_NE(more, nullptr);
    Bind(more, "more");
    EXPECT_EQ(dlg->GetOpenBox(5), boxes[7]);
    EXPECT_EQ(dlg->MessageBoxA(nullptr, u"refused", nullptr, 1), nullptr);
    EXPECT_EQ(dlg->MessageBoxOnTop(&event, u"refused", 1), nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(dlg->GetMessageBoxNumb(), 15);
    EXPECT_EQ(CUIWndBase::GetMessageBox(), boxes[0]);

    dlg->CloseAllMessageBox();
    EXPECT_EQ(dlg->GetMessageBoxNumb(), 0);
    Log runs;
    for (const std::string& s : log)
        if (s.find(":run") != std::string::npos || s == "event:ok") runs.push_back(s);
    ASSERT_EQ(runs.size(), 15u);
    EXPECT_EQ(runs.front(), "0.ok:run");
    EXPECT_EQ(runs[3], "4.ok:run");
    EXPECT_EQ(runs[6], "event:ok");
    EXPECT_EQ(runs[12], "14.ok:run");
    EXPECT_EQ(runs[13], "last.ok:run");
    EXPECT_EQ(runs.back(), "more.ok:run");
    EXPECT_EQ(CUIWndBase::GetMessageBox(), nullptr);

    // A notice on screen is the oldest: it goes unanswered and the next box comes; a box put on
    // top in a full ring takes its room and goes over every window.
    log.clear();
    boxes.assign(1, dlg->MessageBoxA(nullptr, u"notice", nullptr, 1));
    for (int i = 1; i < 15; ++i)
    {
        boxes.push_back(dlg->MessageBoxA(nullptr, u"q", nullptr, 0));
        Bind(boxes.back(), std::to_string(i));
    }
    CUICtrlMessageBox* top = dlg->MessageBoxOnTop(&event, u"lost", 1);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(CUIWndBase::GetMessageBox(), top);
    EXPECT_EQ(top->IsOverEveryWindow(), 1);
    EXPECT_EQ(dlg->GetOpenBox(1), boxes[1]);
    EXPECT_EQ(dlg->GetMessageBoxNumb(), 15);
    EXPECT_TRUE(log.empty());
    top->KeyDown(13);
    EXPECT_EQ(log, (Log{"event:ok"}));
    EXPECT_EQ(CUIWndBase::GetMessageBox(), boxes[1]);
    dlg->CloseAllMessageBox();
    // A box asked for again is an ordinary one.
    CUICtrlMessageBox* again = dlg->MessageBoxA(nullptr, u"again", nullptr, 1);
    EXPECT_EQ(again->IsOverEveryWindow(), 0);
    again->KeyDown(13);
}

TEST_F(UIMessageBox, ABoxWithAFatherJoinsTheFathersLayer)
{
    uitest::EventLog wlog;
    uitest::CTestWnd father(&wlog, "dlg", 10, 10, 400, 300);
    father.ShowWindow(1);
    ASSERT_NE(father.GetWindowLayer(), 0u);
    CUICtrlMessageBox* a = dlg->MessageBoxA(&father, u"a", nullptr, 1);
    EXPECT_EQ(CUIWndBase::GetMessageBox(), nullptr);
    EXPECT_EQ(a->GetFatherWnd(), &father);
    EXPECT_EQ(a->GetWindowLayer(), father.GetWindowLayer());
    EXPECT_EQ(CUIWndBase::GetKeyFocusWnd(), a);
    // A second parented request waits without closing the first.
    CUICtrlMessageBox* b = dlg->MessageBoxA(&father, u"b", nullptr, 1);
    EXPECT_EQ(dlg->GetMessageBoxNumb(), 2);
    EXPECT_EQ(b->IsRender(), 0);
    EXPECT_EQ(b->GetWindowLayer(), 0u);
    EXPECT_EQ(a->IsRender(), 1);
    a->KeyDown(13);
    EXPECT_EQ(a->GetFatherWnd(), nullptr);
    EXPECT_EQ(a->GetWindowLayer(), 0u);
    EXPECT_EQ(b->IsRender(), 1);
    EXPECT_EQ(b->GetWindowLayer(), father.GetWindowLayer());
    b->KeyDown(13);
    EXPECT_EQ(dlg->GetMessageBoxNumb(), 0);
    father.ShowWindow(0);
}

// A box of three lines shows them whole inside its text's black: the lowest of the last line's
// letters (descenders too) lies above the label's last row, where the label would cut them.
TEST_F(UIMessageBox, ItsLastLineShowsWhole)
{
    const std::u16string text = u"The connection to the server was lost. The game will quietly go.";
    CUICtrlMessageBox* box = dlg->MessageBoxA(nullptr, text.c_str(), nullptr, 1);
    DWORD lines = 0;
    Drv().GetLines(text.c_str(), int(text.size()), 205, lines, 2, CUIDriver::s_nDefLineGap);
    ASSERT_GE(lines, 3u);
    Clear();
    box->Render(0, 0);
    const auto px = Pixels();
    const CUIWndBase* label = box->GetLabel();
    const int left = box->GetX() + label->GetX(), top = box->GetY() + label->GetY();
    const int w = static_cast<int>(label->GetWindowWidth()), h = static_cast<int>(label->GetWindowHeight());
    int lowest = -1;
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x)
            if (At(px, x, y) != 0xFF000000u) lowest = y;
    EXPECT_GT(lowest, top + h - Drv().GetFontHeight()) << "the last line is not at the bottom";
    EXPECT_LT(lowest, top + h - 1) << "the last line's letters reach the label's edge";
    box->KeyDown(13);
}

TEST_F(UIMessageBox, RenderDrawsTheBoxThroughTheCore)
{
    CUICtrlMessageBox* box = dlg->MessageBoxA(nullptr, u"Hello", u"Title", 0);
    box->Render(0, 0);
    const auto px = Pixels();
    const int x = box->GetX(), y = box->GetY();
    // The button frame's inside is filled black over the background; the OK button shows its picture.
    EXPECT_NE(At(px, x + 2, y + 40), 0xFF000000u);
    CUICtrlButton* ok = box->GetOkButon();
    EXPECT_NE(At(px, x + ok->GetX() + 5, y + ok->GetY() + 5), 0xFF000000u);
    box->KeyDown(13);
}
}  // namespace
