#include "client/items/bag/UIEnterStoragePinDlg.h"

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
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/core/UICore.h"

namespace
{
class EnterPinTest : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_mng.EnterState(MODULE_GAME);
        systest::DrainSysMsgQueue();
        LoadTexts({34993, 64101});
        ASSERT_EQ(1, m_core.Build(nullptr));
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
    CUICtrlEditBox& Pin() { return m_dlg.GetEditBox(CUIEnterStoragePinDlg::kPinEdit); }
    std::u16string PinText() { return Pin().GetText().GetString(); }

    systest::TestModuleMng m_mng;
    const int m_savedMode = g_SysGobals.nRunMode;
    hudtest::AudioGuard m_audio;
    CSysIme m_ime;
    CUICore m_core;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CNUISoftKeyboard m_kbd;
    CUIEnterStoragePinDlg m_dlg;
};
}  // namespace

// Showing fills the prompt, makes the box a password box and brings the keyboard; confirm
// sends 4215 (9, 65535, 65535) with the 16-byte digest of the PIN, an empty PIN the digest of
// no bytes; the dialog, its keyboard and the PIN's text go.
TEST_F(EnterPinTest, ConfirmSendsTheDigestOnly)
{
    for (const std::u16string pin : {u"1234", u"Ab", u""})
    {
        m_dlg.ShowWindow(1);
        EXPECT_EQ(m_dlg.IsShown(), 1);
        EXPECT_EQ(m_kbd.IsShown(), 1);
        EXPECT_EQ(std::u16string(m_dlg.GetLabel(CUIEnterStoragePinDlg::kLabel).GetCaption()), hudtest::TextOf(34993));
        EXPECT_EQ(Pin().GetInputType(), static_cast<DWORD>(EDIT_INPUT_PASSWORD));
        EXPECT_EQ(PinText(), u"");
        Pin().SetText(pin.c_str(), -1);
        ASSERT_EQ(PinText(), pin);
        hudtest::ClickChild(m_dlg, CUIEnterStoragePinDlg::kConfirm);
        const std::vector<hudtest::SSentMsg> sent = hudtest::DrainSysMessages();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, 4215);
        EXPECT_EQ(sent[0].p1, 9);
        EXPECT_EQ(sent[0].p2, 65535);
        EXPECT_EQ(sent[0].p3, 65535);
        EXPECT_EQ(sent[0].body, pintest::PinBytes(pintest::PinWords(pin)));
        EXPECT_EQ(sent[0].body.find(std::string(pin.begin(), pin.end())), pin.empty() ? 0u : std::string::npos);
        EXPECT_EQ(m_dlg.IsShown(), 0);
        EXPECT_EQ(m_kbd.IsShown(), 0);
        EXPECT_EQ(PinText(), u"");
        m_dlg.PinAccepted();  // the depot opened
    }
}

// The PIN box takes the keyboard each time the dialog shows, and the soft keyboard types into
// it. Shown again after a PIN was sent (the server asks again: the PIN was wrong), the prompt
// says so; after a cancel, or once the depot opened, it asks plainly again.
TEST_F(EnterPinTest, TheBoxHasTheKeyboardAndAWrongPinIsToldInWords)
{
    const auto label = [&] { return std::u16string(m_dlg.GetLabel(CUIEnterStoragePinDlg::kLabel).GetCaption()); };
    m_dlg.ShowWindow(1);
    EXPECT_EQ(CUIWndBase::GetCurEditBox(), &Pin());
    m_kbd.PressKey(u'7');
    EXPECT_EQ(PinText(), u"7");
    hudtest::ClickChild(m_dlg, CUIEnterStoragePinDlg::kConfirm);
    hudtest::DrainSysMessages();
    EXPECT_EQ(CUIWndBase::GetCurEditBox(), nullptr);
    m_dlg.ShowWindow(1);
    EXPECT_EQ(label(), hudtest::TextOf(64101));
    EXPECT_EQ(CUIWndBase::GetCurEditBox(), &Pin());
    hudtest::ClickChild(m_dlg, CUIEnterStoragePinDlg::kCancel);
    m_dlg.ShowWindow(1);
    EXPECT_EQ(label(), hudtest::TextOf(34993));
    hudtest::ClickChild(m_dlg, CUIEnterStoragePinDlg::kConfirm);
    m_dlg.PinAccepted();
    m_dlg.ShowWindow(1);
    EXPECT_EQ(label(), hudtest::TextOf(34993));
    m_dlg.ShowWindow(0);
    hudtest::DrainSysMessages();
}

// Cancel and close refuse with (9, 0, 65535) and no body; any close empties the box.
TEST_F(EnterPinTest, CancelAndCloseRefuseWithoutBody)
{
    for (int child : {CUIEnterStoragePinDlg::kCancel, CUIEnterStoragePinDlg::kClose})
    {
        m_dlg.ShowWindow(1);
        Pin().SetText(u"9999", -1);
        hudtest::ClickChild(m_dlg, child);
        const std::vector<hudtest::SSentMsg> sent = hudtest::DrainSysMessages();
        ASSERT_EQ(sent.size(), 1u) << child;
        EXPECT_EQ(sent[0].id, 4215);
        EXPECT_EQ(sent[0].p1, 9);
        EXPECT_EQ(sent[0].p2, 0);
        EXPECT_EQ(sent[0].p3, 65535);
        EXPECT_TRUE(sent[0].body.empty());
        EXPECT_EQ(m_dlg.IsShown(), 0);
        EXPECT_EQ(PinText(), u"");
    }
    m_dlg.ShowWindow(1);
    Pin().SetText(u"4321", -1);
    hudtest::ClickChild(m_dlg, CUIEnterStoragePinDlg::kLabel);  // another child: nothing
    EXPECT_TRUE(hudtest::DrainSysMessages().empty());
    m_dlg.ShowWindow(0);  // closed from outside (the shell's close-all)
    EXPECT_EQ(PinText(), u"");
}
