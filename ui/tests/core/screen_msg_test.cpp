#include <gtest/gtest.h>

#include <string>

#include "base/time/GameClock.h"
#include "system/core/ModuleMng.h"
#include "system/core/PathMng.h"
#include "ui/core/ScreenMsg.h"
#include "ui/tests/controls/ui_controls_fixture.h"

namespace
{
TEST(ScreenMsgText, CountdownFormatsOneFloatAndNothingElse)
{
    const struct
    {
        const char16_t* text;
        double seconds;
        const char16_t* shown;
    } cases[] = {
        {u"%.1f s", 3.5, u"3.5 s"},      {u"剩余%.0f秒", 4.0, u"剩余4秒"}, {u"%d left %.0f", 4.0, u"%d left 4"},
        {u"%n%s%.2f", 1.5, u"%n%s1.50"}, {u"%f %f", 1.5, u"1.500000 %f"},  {u"100%% %5.1f", 2.25, u"100%   2.2"},
        {u"%999999f", 1.0, u"%999999f"}, {u"%.99999f", 1.0, u"%.99999f"},  {u"%", 1.0, u"%"},
        {u"plain", 1.0, u"plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CScreenMsg::FormatCountdown(c.text, c.seconds), std::u16string(c.shown))
            << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)).size();
}

// A module manager whose state can be set: modules for the loading and game states only.
class CScreenMsgModules : public CModuleMng
{
public:
    class CPlainModule : public CModule
    {
    public:
        explicit CPlainModule(ENUM_MODULE_STATE s) : m_eState(s) {}
        HRESULT Release() override { return S_OK; }
        HRESULT Build() override { return S_OK; }
        ENUM_MODULE_STATE GetState() override { return m_eState; }

    private:
        ENUM_MODULE_STATE m_eState;
    };
    CModule* GetModule(ENUM_MODULE_STATE state) override
    {
        return state == MODULE_GAME ? &game : state == MODULE_LOADING ? &loading : nullptr;
    }
    HRESULT Build() override { return S_OK; }
    void Enter(ENUM_MODULE_STATE state) { ChangeModuleState(state); }

    CPlainModule game{MODULE_GAME};
    CPlainModule loading{MODULE_LOADING};
};

// Screen messages over a built UI server (screen 640 x 480); no game clock, so every frame
// counts as a very long one.
class ScreenMsgs : public uitest::UIControls
{
protected:
    void SetUp() override
    {
        UIControls::SetUp();
        savedPaths = g_PathMng;
        modules = std::make_unique<CScreenMsgModules>();
        savedClock = CGameClock::m_pClock;
        CGameClock::m_pClock = nullptr;
    }
    void TearDown() override
    {
        CGameClock::m_pClock = savedClock;
        modules.reset();
        g_PathMng = savedPaths;
        UIControls::TearDown();
    }
    int Phase(int kind) const { return msg.GetSlot(kind).Fader.nPhase; }

    CPathMng savedPaths;
    CGameClock* savedClock = nullptr;
    std::unique_ptr<CScreenMsgModules> modules;
    CScreenMsg msg;
};

TEST_F(ScreenMsgs, KindsTimesAndRectangles)
{
    CScreenMsg* const server = CScreenMsg::s_pScreenMsg;
    {
        CScreenMsg other;
        EXPECT_EQ(CScreenMsg::s_pScreenMsg, &other);
    }
    CScreenMsg::s_pScreenMsg = server;
    const float defaults[4] = {15.0f, 10.0f, 5.0f, 10.0f};
    for (int kind = 0; kind < 4; ++kind)
    {
        msg.ShowMessage(kind, u"%.1f", -1.0f);
        const SScreenMsgSlot& s = msg.GetSlot(kind);
        EXPECT_EQ(s.bCountdown, 0) << kind;
        EXPECT_EQ(s.fRemain, defaults[kind]) << kind;
        EXPECT_EQ(s.Fader.fHoldTime, defaults[kind]) << kind;
        EXPECT_EQ(s.Fader.nPhase, SCREENMSG_FADE_IN) << kind;
        EXPECT_EQ(CScreenMsg::ShownText(s), u"%.1f") << kind;
        msg.ShowMessage(kind, u"%.1f", 2.0f);
        EXPECT_EQ(msg.GetSlot(kind).bCountdown, 1) << kind;
        EXPECT_EQ(CScreenMsg::ShownText(msg.GetSlot(kind)), u"2.0") << kind;
    }
    msg.ShowMessage(9, u"x", 1.0f);
    const RECT box = msg.GetSlot(0).Attrib.rcClip;
    EXPECT_EQ(box.left, 320 - 135);
    EXPECT_EQ(box.right, 320 + 135);
    EXPECT_EQ(box.top, 140);
    const std::u16string wide(80, u'W');
    msg.ShowMessage(1, wide.c_str(), -1.0f);
    msg.ShowMessage(3, wide.c_str(), -1.0f);
    for (int kind : {1, 3})
    {
        const RECT r = msg.GetSlot(kind).Attrib.rcClip;
        EXPECT_EQ(r.left, 320 - 175) << kind;
        EXPECT_EQ(r.right, 320 + 175) << kind;
        EXPECT_EQ(r.top, kind == 1 ? 140 : 165) << kind;
    }
    msg.ShowMessage(2, u"right", -1.0f);
    EXPECT_EQ(msg.GetSlot(2).Attrib.rcClip.right, 630);
    EXPECT_EQ(msg.GetSlot(2).Attrib.dwFormat, 1032u);
}

TEST_F(ScreenMsgs, FadesOnlyInTheGameStateAndLinesWaitForTheBox)
{
    msg.ShowMessage(0, u"notice", -1.0f);
    msg.ShowMessage(1, u"line", 3.0f);
    modules->Enter(MODULE_LOADING);
    msg.task_after_render_window();
    EXPECT_EQ(Phase(0), SCREENMSG_FADE_IN);
    EXPECT_EQ(msg.GetSlot(0).Fader.Alpha.GetVal(), 0.0f);
    modules->Enter(MODULE_GAME);
    // In, hold, out: one phase a frame with a frame this long; the line waits.
    const int phases[] = {SCREENMSG_FADE_IN, SCREENMSG_HOLD, SCREENMSG_FADE_OUT, SCREENMSG_FADE_OUT};
    for (int expected : phases)
    {
        msg.task_after_render_window();
        EXPECT_EQ(Phase(0), expected);
        EXPECT_EQ(Phase(1), SCREENMSG_FADE_IN);
        EXPECT_EQ(msg.GetSlot(1).fRemain, 3.0f);
    }
    // The box goes off and the line is drawn in the same frame; its countdown never shows
    // below 0.
    msg.task_after_render_window();
    EXPECT_EQ(Phase(0), SCREENMSG_OFF);
    EXPECT_EQ(msg.GetSlot(0).Fader.Alpha.GetVal(), 0.0f);
    EXPECT_LT(msg.GetSlot(1).fRemain, 0.0f);
    EXPECT_EQ(CScreenMsg::ShownText(msg.GetSlot(1)), u"line");
    msg.ShowMessage(1, u"%.0f", 3.0f);
    msg.task_after_render_window();
    EXPECT_EQ(CScreenMsg::ShownText(msg.GetSlot(1)), u"0");
}

TEST_F(ScreenMsgs, NoticeBoxIsFilled)
{
    modules->Enter(MODULE_GAME);
    msg.ShowMessage(0, u"notice", -1.0f);
    const SScreenMsgSlot& s = msg.GetSlot(0);
    EXPECT_GT(s.nBoxWidth, 2);
    EXPECT_EQ(s.nBoxHeight, Drv().GetFontHeight() + 3);
    msg.task_after_render_window();  // drawn at alpha 0, then fully in
    Clear();
    msg.task_after_render_window();
    const std::vector<uint32_t> px = Pixels();
    // The box's colour at a third of full alpha over black, beside the text.
    const int x = s.Attrib.rcClip.left + s.nBoxWidth - 1, y = s.Attrib.rcClip.top + s.nBoxHeight - 1;
    const uint32_t c = At(px, x, y);
    EXPECT_GT((c >> 16) & 0xFF, 0x30u);
    EXPECT_LT((c >> 16) & 0xFF, 0x50u);
    EXPECT_EQ(At(px, x + 2, y + 2), 0xFF000000u);
}
}  // namespace
