#include "client/items/bag/UISettingPWDStoragePinDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/hud/system/NUISoftKeyboard.h"
#include "client/tests/items/bag/storage_pin_layouts.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/hud_layouts.h"
#include "client/tests/support/radar_layouts.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysIme.h"
#include "system/tests/core/test_module_mng.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/core/UICore.h"
#include "ui/text/UIMessageBoxDlg.h"

namespace
{
using PinSetDlg = CUISettingPWDStoragePinDlg;

class PinSettingTest : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_mng.EnterState(MODULE_GAME);
        systest::DrainSysMsgQueue();
        LoadTexts({18766, 34798, 34840, 34924, 34991, 34992, 34994, 35088, 35381, 35382, 35383, 35480});
        ASSERT_EQ(1, m_core.Build(nullptr));
        m_boxes = std::make_unique<CUIMessageBoxDlg>();  // after the core, which has its own
        m_boxes->Build();
        m_layouts = pintest::LoadPinLayouts(m_dir.File("UIResource.dat"));
        ASSERT_EQ(1, m_kbd.Create());
        ASSERT_EQ(1, m_dlg.Create());
    }
    void TearDown() override
    {
        CUIWndBase::SetCurEditBox(nullptr);
        systest::DrainSysMsgQueue();
        g_SysGobals.nRunMode = m_savedMode;
        HudFixture::TearDown();
    }
    int Checked(int id) { return m_dlg.GetCheckBox(static_cast<DWORD>(id)).IsSelect(); }
    // A click on a check box: it toggles itself, then the dialog hears the click.
    void Toggle(int id)
    {
        m_dlg.GetCheckBox(static_cast<DWORD>(id)).Click(1, 0, 0);
        hudtest::ClickChild(m_dlg, id);
    }
    CUICtrlEditBox& Box(int id) { return m_dlg.GetEditBox(static_cast<DWORD>(id)); }
    std::u16string Text(int id) { return Box(id).GetText().GetString(); }
    void TypePins(const char16_t* current, const char16_t* fresh, const char16_t* repeat)
    {
        Box(PinSetDlg::kCurrentPin).SetText(current, -1);
        Box(PinSetDlg::kNewPin).SetText(fresh, -1);
        Box(PinSetDlg::kRepeatPin).SetText(repeat, -1);
    }
    void ExpectPinBoxesEmpty()
    {
        for (int id : {PinSetDlg::kCurrentPin, PinSetDlg::kNewPin, PinSetDlg::kRepeatPin})
            EXPECT_EQ(Text(id), u"") << id;
    }
    // The one 4264 queued since the last call; its body.
    std::string SentSetting()
    {
        const std::vector<hudtest::SSentMsg> sent = hudtest::DrainSysMessages();
        if (sent.size() != 1u) return "count " + std::to_string(sent.size());
        EXPECT_EQ(sent[0].id, 4264);
        EXPECT_EQ(sent[0].p1, 65535);
        EXPECT_EQ(sent[0].p2, 65535);
        EXPECT_EQ(sent[0].p3, 65535);
        return sent[0].body;
    }

    systest::TestModuleMng m_mng;
    const int m_savedMode = g_SysGobals.nRunMode;
    hudtest::AudioGuard m_audio;
    CSysIme m_ime;
    CUICore m_core;
    std::unique_ptr<CUIMessageBoxDlg> m_boxes;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CNUISoftKeyboard m_kbd;
    PinSetDlg m_dlg;
};

const SStoragePinDigest kNoDigest{};
}  // namespace

// Building checks "never" (mode 3) and the hours box holds 1; showing writes the texts and
// tooltips once and greys the PIN labels while box 37 is clear.
TEST_F(PinSettingTest, BuildAndShowStartInModeThree)
{
    EXPECT_EQ(m_dlg.GetMode(), 3);
    EXPECT_EQ(Checked(PinSetDlg::kNeverCheck), 1);
    for (int id : {PinSetDlg::kHoursCheck, PinSetDlg::kAlwaysCheck, PinSetDlg::kChangeCheck})
        EXPECT_EQ(Checked(id), 0) << id;
    EXPECT_EQ(Box(PinSetDlg::kHoursEdit).GetInputType(), static_cast<DWORD>(EDIT_INPUT_NUMBER));
    EXPECT_EQ(Box(PinSetDlg::kHoursEdit).GetNumb(), 1);
    EXPECT_EQ(Box(PinSetDlg::kNewPin).GetInputType(), static_cast<DWORD>(EDIT_INPUT_PASSWORD));
    m_dlg.ShowWindow(1);
    EXPECT_EQ(m_dlg.IsShown(), 1);
    EXPECT_EQ(std::u16string(m_dlg.GetLabel(7).GetCaption()), hudtest::TextOf(34840));
    EXPECT_EQ(std::u16string(m_dlg.GetLabel(34).GetCaption()), hudtest::TextOf(35480));
    EXPECT_EQ(std::u16string(m_dlg.GetCheckBox(PinSetDlg::kHoursCheck).GetTootips().GetString()),
              hudtest::TextOf(35383));
    EXPECT_EQ(m_dlg.GetLabel(17).GetTextColor(), PinSetDlg::kGreyLabel);
    EXPECT_EQ(Box(PinSetDlg::kHoursEdit).IsActive(), 0);
    EXPECT_EQ(m_kbd.IsShown(), 0);
}

// Apply without box 37 sends only the lock value: hours x 60 (hours clamped to 1..24 and
// written back), all ones, or zero; a mode box clicked while checked stays checked.
TEST_F(PinSettingTest, ApplySendsTheLockModeAlone)
{
    const struct
    {
        int box;
        const char16_t* hours;
        uint32_t lock;
        int mode;
        int shownHours;
    } cases[] = {{PinSetDlg::kHoursCheck, u"30", 1440, 1, 24},
                 {PinSetDlg::kHoursCheck, u"0", 60, 1, 1},
                 {PinSetDlg::kHoursCheck, u"5", 300, 1, 5},
                 {PinSetDlg::kAlwaysCheck, u"7", 0xFFFFFu, 2, 7},
                 {PinSetDlg::kNeverCheck, u"7", 0, 3, 7}};
    for (const auto& c : cases)
    {
        m_dlg.ShowWindow(1);
        Toggle(c.box);
        if (!Checked(c.box)) Toggle(c.box);
        for (int id : {PinSetDlg::kHoursCheck, PinSetDlg::kAlwaysCheck, PinSetDlg::kNeverCheck})
            EXPECT_EQ(Checked(id), id == c.box ? 1 : 0) << c.box << " " << id;
        Box(PinSetDlg::kHoursEdit).SetText(c.hours, -1);
        hudtest::ClickChild(m_dlg, PinSetDlg::kApply);
        EXPECT_EQ(SentSetting(), pintest::SettingBytes(c.lock << 2, kNoDigest, kNoDigest)) << c.box;
        EXPECT_EQ(m_dlg.GetMode(), c.mode);
        EXPECT_EQ(Box(PinSetDlg::kHoursEdit).GetNumb(), c.shownHours);
        EXPECT_EQ(m_dlg.IsShown(), 0);
    }
    m_dlg.ShowWindow(1);
    Toggle(PinSetDlg::kNeverCheck);  // checked: clicking it cannot clear it
    EXPECT_EQ(Checked(PinSetDlg::kNeverCheck), 1);
    m_dlg.ResetMode();
    EXPECT_EQ(m_dlg.GetMode() * 100 + m_dlg.GetHours(), 301);
}

// With box 37: a new and a current PIN set bits 0 and 1 with the new digest first; only a
// current PIN sets bit 1 with its digest first; the boxes are emptied after sending.
TEST_F(PinSettingTest, ApplyCarriesThePinDigests)
{
    const struct
    {
        const char16_t *current, *fresh;
        uint32_t flags;
        SStoragePinDigest first, second;
    } cases[] = {
        {u"s3cret", u"new1", 3u, pintest::PinWords(u"new1"), pintest::PinWords(u"s3cret")},
        {u"s3cret", u"", 2u, pintest::PinWords(u"s3cret"), kNoDigest},
        {u"", u"new1", 1u, pintest::PinWords(u"new1"), kNoDigest},
    };
    for (const auto& c : cases)
    {
        m_dlg.ShowWindow(1);
        Toggle(PinSetDlg::kChangeCheck);
        EXPECT_EQ(m_kbd.IsShown(), 1);
        EXPECT_EQ(Box(PinSetDlg::kNewPin).IsActive(), 1);
        EXPECT_EQ(m_dlg.GetLabel(21).GetTextColor(), m_dlg.GetNormalLabelColour());
        TypePins(c.current, c.fresh, c.fresh);
        hudtest::ClickChild(m_dlg, PinSetDlg::kApply);
        EXPECT_EQ(SentSetting(), pintest::SettingBytes(c.flags, c.first, c.second));
        EXPECT_EQ(m_dlg.IsShown(), 0);
        EXPECT_EQ(m_kbd.IsShown(), 0);
        EXPECT_EQ(Checked(PinSetDlg::kChangeCheck), 0);
        ExpectPinBoxesEmpty();
    }
}

// A repetition that differs refuses with box 34924, sends nothing and keeps the dialog open
// with the PIN boxes emptied; closing by button or from outside empties them too.
TEST_F(PinSettingTest, MismatchAndClosingLeaveNoPinBehind)
{
    m_dlg.ShowWindow(1);
    Toggle(PinSetDlg::kChangeCheck);
    TypePins(u"s3cret", u"new1", u"New1");
    hudtest::ClickChild(m_dlg, PinSetDlg::kApply);
    EXPECT_TRUE(hudtest::DrainSysMessages().empty());
    ASSERT_EQ(m_boxes->GetMessageBoxNumb(), 1);
    EXPECT_EQ(std::u16string(m_boxes->GetLogicMessageBox()->GetLabel()->GetCaption()), hudtest::TextOf(34924));
    EXPECT_EQ(m_dlg.IsShown(), 1);
    EXPECT_EQ(Checked(PinSetDlg::kChangeCheck), 0);
    ExpectPinBoxesEmpty();
    m_boxes->CloseAllMessageBox();

    for (int close : {PinSetDlg::kClose, PinSetDlg::kClose0, -1})
    {
        m_dlg.ShowWindow(1);
        Toggle(PinSetDlg::kChangeCheck);
        TypePins(u"s3cret", u"new1", u"new1");
        if (close < 0)
            m_dlg.ShowWindow(0);
        else
            hudtest::ClickChild(m_dlg, close);
        EXPECT_EQ(m_dlg.IsShown(), 0) << close;
        EXPECT_EQ(Checked(PinSetDlg::kChangeCheck), 0);
        EXPECT_EQ(Box(PinSetDlg::kNewPin).IsActive(), 0);
        ExpectPinBoxesEmpty();
        m_kbd.ShowWindow(0);
    }
    EXPECT_TRUE(hudtest::DrainSysMessages().empty());
}
