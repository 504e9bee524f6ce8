#include "client/hud/system/NUISoftKeyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/hud_layouts.h"
#include "client/tests/support/radar_layouts.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysIme.h"
#include "testing/ui_layout_writer.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "vantor/VantorConfig.h"
#include "win32/cfile.h"
#include "win32/crt.h"

namespace
{
constexpr uint32_t kKeyPicBase = 100;   // picture of keyboard child 5 + k
constexpr uint32_t kFacePicBase = 500;  // picture of face child i

// "NewKeyboardDlg": labels 0..4, key pictures 5..57 in rows, button 58; "NewKeyInfoDlg": 94
// face pictures; "KbdHost": one edit box (child 0) that receives the characters.
std::unique_ptr<CUIResourceFile> LoadKeyboardLayouts(const std::string& path, bool withFaces)
{
    kvtest::LayoutWriter writer;
    const uint32_t label = writer.AddClass(11);
    const uint32_t button = writer.AddClass(1);
    const uint32_t edit = writer.AddClass(13);
    kvtest::LayoutDialog kbd;
    kbd.name = "NewKeyboardDlg";
    kbd.width = 400;
    kbd.height = 200;
    for (int i = 0; i < 5; ++i) kbd.ctrls.push_back({label, 10, 10, 0, 0, 0, 0, "l" + std::to_string(i)});
    for (int k = 0; k < CNUISoftKeyboard::kKeyCount; ++k)
        kbd.ctrls.push_back({writer.AddClass(12, {kKeyPicBase + static_cast<uint32_t>(k)}), 20, 20, 0, 0,
                             10 + 22 * (k % 14), 20 + 22 * (k / 14), "k" + std::to_string(k)});
    kbd.ctrls.push_back({button, 30, 16, 0, 0, 360, 180, "close"});
    writer.AddDialog(kbd);
    if (withFaces)
    {
        kvtest::LayoutDialog faces;
        faces.name = "NewKeyInfoDlg";
        for (int i = 0; i < 2 * CNUISoftKeyboard::kCharKeys; ++i)
            faces.ctrls.push_back(
                {writer.AddClass(12, {kFacePicBase + static_cast<uint32_t>(i)}), 16, 16, 0, 0, 0, 0, "f"});
        writer.AddDialog(faces);
    }
    kvtest::LayoutDialog host;
    host.name = "KbdHost";
    host.width = 200;
    host.ctrls.push_back({edit, 150, 18, 0, 0, 10, 10, "pin"});
    writer.AddDialog(host);
    // A window too tall for the keyboard to fit above or below it at 800x600, with an edit box and buttons at its top
    // and bottom.
    kvtest::LayoutDialog tall;
    tall.name = "KbdTallHost";
    tall.width = 380;
    tall.height = 350;
    tall.ctrls.push_back({edit, 150, 18, 0, 0, 10, 40, "name"});
    tall.ctrls.push_back({button, 22, 20, 0, 0, 354, 4, "close"});
    tall.ctrls.push_back({button, 110, 30, 0, 0, 70, 300, "ok"});
    tall.ctrls.push_back({button, 110, 30, 0, 0, 200, 300, "cancel"});
    writer.AddDialog(tall);
    auto layouts = std::make_unique<CUIResourceFile>();
    CFile file;
    EXPECT_TRUE(file.Open(writer.Write(path).c_str(), CFile::modeRead));
    EXPECT_EQ(1, layouts->ParseUIResourceFile(file));
    return layouts;
}

// What the box hears: character messages and key presses, in order.
struct SBoxEar : ctrlEditBoxEvent
{
    void ReceiveIMEBefore(int msg, uintptr_t data) override
    {
        heard.push_back("c" + std::to_string(msg) + ":" + std::to_string(data));
    }
    void KeyDownBefore(int key) override { heard.push_back("k" + std::to_string(key)); }
    std::vector<std::string> heard;
};

class SoftKeyboardTest : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        LoadTexts({32997, 32998, 32999, 33000, 33001});
        ASSERT_EQ(1, m_core.Build(nullptr));
        m_savedRes = g_CfgMirvane.m_VantorCfg.eResolution;
    }
    void TearDown() override
    {
        CUIWndBase::SetCurEditBox(nullptr);
        g_CfgMirvane.m_VantorCfg.eResolution = m_savedRes;
        HudFixture::TearDown();
    }
    void Build(bool withFaces = true)
    {
        m_layouts = LoadKeyboardLayouts(m_dir.File("UIResource.dat"), withFaces);
        ASSERT_EQ(1, m_kbd.Create());
        ASSERT_EQ(1, m_host.InitUIWindow("KbdHost"));
        m_host.ShowWindow(1);
    }
    // The normal characters of the 47 character keys in their present order.
    std::vector<uint16_t> Arrangement() const
    {
        std::vector<uint16_t> out;
        for (int k = CNUISoftKeyboard::kSpecialKeys; k < CNUISoftKeyboard::kKeyCount; ++k)
            out.push_back(m_kbd.GetKey(k).normalChar);
        return out;
    }
    // Clicks the key that now sends `c`.
    void ClickChar(uint16_t c)
    {
        for (int k = 0; k < CNUISoftKeyboard::kKeyCount; ++k)
            if (m_kbd.GetKey(k).currentChar == c)
            {
                hudtest::ClickChild(m_kbd, CNUISoftKeyboard::kFirstKeyChild + k);
                return;
            }
        ADD_FAILURE() << "no key sends " << c;
    }
    CUICtrlEditBox& Box() { return m_host.GetEditBox(0); }
    std::u16string Typed() { return Box().GetText().GetString(); }

    hudtest::AudioGuard m_audio;
    CUICore m_core;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CNUISoftKeyboard m_kbd;
    CUIWndDialog m_host;
    CSysIme m_ime;  // the edit boxes take characters only with the input method up
    ENUM_VANTOR_RESOLUTION m_savedRes{};
};
}  // namespace

// The key records: codes of the two sets, faces from the keyboard's own pictures (special
// keys) or "NewKeyInfoDlg" (child k - 6 and k - 6 + 47); consecutive window numbers; the
// tooltips of the special keys, the shift key's following the set.
TEST_F(SoftKeyboardTest, BuildsTheKeysWithTheirCodesFacesAndTooltips)
{
    Build();
    const struct
    {
        int k;
        uint16_t normal, shifted;
        uint32_t normalPic, shiftPic;
    } cases[] = {{0, 17, 17, kKeyPicBase, kKeyPicBase},
                 {1, 8, 8, kKeyPicBase + 1, kKeyPicBase + 1},
                 {2, 9, 9, kKeyPicBase + 2, kKeyPicBase + 2},
                 {3, 16, 16, kKeyPicBase + 3, kKeyPicBase + 3},
                 {4, 32, 32, kKeyPicBase + 4, kKeyPicBase + 4},
                 {5, 13, 13, kKeyPicBase + 5, kKeyPicBase + 5},
                 {6, u'`', u'~', kFacePicBase, kFacePicBase + 47},
                 {16, u'/', u'?', kFacePicBase + 10, kFacePicBase + 57},
                 {17, u'1', u'!', kFacePicBase + 11, kFacePicBase + 58},
                 {26, u'0', u')', kFacePicBase + 20, kFacePicBase + 67},
                 {27, u'Q', u'q', kFacePicBase + 21, kFacePicBase + 68},
                 {52, u'M', u'm', kFacePicBase + 46, kFacePicBase + 93}};
    for (const auto& c : cases)
    {
        const CNUISoftKeyboard::SKey& key = m_kbd.GetKey(c.k);
        EXPECT_EQ(key.normalChar, c.normal) << c.k;
        EXPECT_EQ(key.shiftChar, c.shifted) << c.k;
        EXPECT_EQ(key.currentChar, c.normal) << c.k;
        EXPECT_EQ(key.normalPic, c.normalPic) << c.k;
        EXPECT_EQ(key.shiftPic, c.shiftPic) << c.k;
    }
    // Every printable character of a US keyboard appears exactly once in each set.
    std::vector<uint16_t> all;
    for (int k = 6; k < CNUISoftKeyboard::kKeyCount; ++k)
    {
        all.push_back(m_kbd.GetKey(k).normalChar);
        all.push_back(m_kbd.GetKey(k).shiftChar);
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.size(), 94u);
    EXPECT_EQ(all.front(), u'!');
    EXPECT_EQ(all.back(), u'~');

    const DWORD first = m_kbd.GetChild(5)->GetWindowHandle();
    EXPECT_NE(first, 0u);
    EXPECT_EQ(m_kbd.GetChild(57)->GetWindowHandle(), first + 52);
    EXPECT_EQ(std::u16string(m_kbd.GetChild(9)->GetTootips().GetString()), hudtest::TextOf(32997));
    EXPECT_EQ(std::u16string(m_kbd.GetChild(6)->GetTootips().GetString()), hudtest::TextOf(32998));
    EXPECT_EQ(std::u16string(m_kbd.GetChild(5)->GetTootips().GetString()), hudtest::TextOf(32999));
    EXPECT_EQ(std::u16string(m_kbd.GetChild(8)->GetTootips().GetString()), hudtest::TextOf(33001));
    m_kbd.SetShift(1);
    EXPECT_EQ(std::u16string(m_kbd.GetChild(8)->GetTootips().GetString()), hudtest::TextOf(33000));
    EXPECT_EQ(m_kbd.GetKey(27).currentChar, u'q');
    EXPECT_EQ(m_kbd.GetKey(27).currentPic, kFacePicBase + 68);
}

// Without "NewKeyInfoDlg" the keys stay unbuilt and a later restore request tries again.
TEST_F(SoftKeyboardTest, MissingFacesLeaveTheKeysUnbuilt)
{
    Build(false);
    EXPECT_EQ(m_kbd.IsKeysBuilt(), 0);
    EXPECT_EQ(m_kbd.GetKey(6).normalChar, 0);
    m_layouts = LoadKeyboardLayouts(m_dir.File("UIResource2.dat"), true);
    m_kbd.BuildKeys();
    EXPECT_EQ(m_kbd.IsKeysBuilt(), 1);
    EXPECT_EQ(m_kbd.GetKey(6).normalChar, u'`');
}

// Each opening places the keyboard at (W / 2 - 170, H / 2 - 200) and shuffles the 47
// character keys afresh; the six special keys never move; the restore key puts the build
// order back in the current set; the set survives hiding.
TEST_F(SoftKeyboardTest, OpeningShufflesAndRestoreGivesTheBuildOrderBack)
{
    g_CfgMirvane.m_VantorCfg.eResolution = static_cast<ENUM_VANTOR_RESOLUTION>(0);
    Build();
    const std::vector<uint16_t> built = Arrangement();
    msvc_srand(11);
    m_kbd.ShowWindow(1);
    EXPECT_EQ(m_kbd.IsShown(), 1);
    const int w = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    const int h = Vantor_GetWinCyByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    EXPECT_EQ(m_kbd.GetX(), w / 2 - 170);
    EXPECT_EQ(m_kbd.GetY(), h / 2 - 200);
    const std::vector<uint16_t> first = Arrangement();
    EXPECT_NE(first, built);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), built.begin()));
    m_kbd.ShowWindow(1);  // already shown: no new arrangement
    EXPECT_EQ(Arrangement(), first);
    m_kbd.ShowWindow(0);
    m_kbd.ShowWindow(1);
    const std::vector<uint16_t> second = Arrangement();
    EXPECT_NE(second, first);
    EXPECT_TRUE(std::is_permutation(second.begin(), second.end(), built.begin()));
    for (int k = 0; k < CNUISoftKeyboard::kSpecialKeys; ++k)
        EXPECT_EQ(m_kbd.GetKey(k).normalPic, kKeyPicBase + static_cast<uint32_t>(k));

    CUIWndBase::SetCurEditBox(&Box());
    m_kbd.ShowWindow(0);
    m_kbd.ShowWindow(1);
    ClickChar(16);  // shift
    EXPECT_EQ(m_kbd.IsShifted(), 1);
    ClickChar(17);  // restore
    EXPECT_EQ(Arrangement(), built);
    EXPECT_EQ(m_kbd.GetKey(27).currentChar, u'q');
    ClickChar(32);  // shuffle
    EXPECT_NE(Arrangement(), built);
    m_kbd.ShowWindow(0);
    m_kbd.ShowWindow(1);
    EXPECT_EQ(m_kbd.IsShifted(), 1);
}

// The keyboard lies beside the window of the box it types into, over none of it and inside the
// screen, whether that window shows before the keyboard or after it; where no place beside is
// free, it takes the one covering least of the window.
TEST_F(SoftKeyboardTest, PlacesItselfBesideTheWindowOfItsBox)
{
    g_CfgMirvane.m_VantorCfg.eResolution = static_cast<ENUM_VANTOR_RESOLUTION>(0);
    const int sw = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    const int sh = Vantor_GetWinCyByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    Build();
    const auto overlap = [&]
    {
        const LONG w = std::min(m_kbd.GetX() + static_cast<LONG>(m_kbd.GetWindowWidth()),
                                m_host.GetX() + static_cast<LONG>(m_host.GetWindowWidth())) -
                       std::max(m_kbd.GetX(), m_host.GetX());
        const LONG h = std::min(m_kbd.GetY() + static_cast<LONG>(m_kbd.GetWindowHeight()),
                                m_host.GetY() + static_cast<LONG>(m_host.GetWindowHeight())) -
                       std::max(m_kbd.GetY(), m_host.GetY());
        return w > 0 && h > 0 ? w * h : 0;
    };
    const auto inside = [&]
    {
        return m_kbd.GetX() >= 0 && m_kbd.GetY() >= 0 &&
               m_kbd.GetX() + static_cast<LONG>(m_kbd.GetWindowWidth()) <= sw &&
               m_kbd.GetY() + static_cast<LONG>(m_kbd.GetWindowHeight()) <= sh;
    };
    // The window in the screen's middle, shown first; then at the top left, shown after.
    m_host.SetWindowPosition(sw / 2 - 100, sh / 2 - 20);
    CUIWndBase::SetCurEditBox(&Box());
    m_kbd.ShowWindow(1);
    EXPECT_EQ(overlap(), 0);
    EXPECT_TRUE(inside());
    m_kbd.ShowWindow(0);
    m_host.ShowWindow(0);
    m_host.SetWindowPosition(0, 0);
    m_kbd.Show(1, &Box());
    m_host.ShowWindow(1);
    EXPECT_EQ(m_kbd.PlaceBeside(), 1);
    EXPECT_EQ(overlap(), 0);
    EXPECT_TRUE(inside());
    EXPECT_EQ(m_kbd.PlaceBeside(), 0);  // placed once an opening: the player may move it
    // A window as large as the screen: the keyboard covers it, inside the screen.
    m_kbd.ShowWindow(0);
    m_host.SetWindowSize(static_cast<DWORD>(sw), static_cast<DWORD>(sh));
    m_kbd.ShowWindow(1);
    EXPECT_TRUE(inside());
    m_kbd.ShowWindow(0);
}

// A window centred on an 800x600 screen that leaves the keyboard no side (every place covers one of its buttons)
// moves the least that makes room: up, so that the keyboard lies below it, neither over the other, both inside.
TEST_F(SoftKeyboardTest, ATallWindowMakesRoomForTheKeyboard)
{
    g_CfgMirvane.m_VantorCfg.eResolution = Vantor_GetResByWinCxCyColorDepth(800, 600, 32);
    const int sw = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    const int sh = Vantor_GetWinCyByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    ASSERT_EQ(sw, 800);
    ASSERT_EQ(sh, 600);
    Build();
    CUIWndDialog tall;
    ASSERT_EQ(1, tall.InitUIWindow("KbdTallHost"));
    tall.SetWindowPosition(210, 125);
    tall.ShowWindow(1);
    m_kbd.Show(1, &tall.GetEditBox(0));
    EXPECT_EQ(tall.GetX(), 210);
    EXPECT_EQ(tall.GetY(), sh - 200 - 4 - 350);
    EXPECT_EQ(m_kbd.GetX(), 210);
    EXPECT_EQ(m_kbd.GetY(), sh - 200);
    m_kbd.ShowWindow(0);
    tall.ShowWindow(0);
}

// Characters reach the box as typed text (message 258), the shifted set's once shifted;
// tab is an ordinary character, backspace and enter key presses; the focus returns to the box
// after each click; the close button hides the keyboard.
TEST_F(SoftKeyboardTest, KeysTypeIntoTheFocusedBoxAndKeepItsFocus)
{
    Build();
    SBoxEar ear;
    Box().AttachEditBoxEvent(&ear);
    Box().SetInputType(EDIT_INPUT_PASSWORD);
    ClickChar(u'A');  // no box remembered yet: nothing
    EXPECT_TRUE(ear.heard.empty());
    CUIWndBase::SetCurEditBox(&Box());
    m_kbd.ShowWindow(1);
    EXPECT_EQ(m_kbd.GetTarget(), &Box());
    CUIWndBase::SetCurEditBox(nullptr);  // the UI core drops the focus on a click
    ClickChar(u'A');
    EXPECT_EQ(CUIWndBase::GetCurEditBox(), &Box());
    ClickChar(u'7');
    ClickChar(16);
    ClickChar(u'b');
    ClickChar(u'%');
    EXPECT_EQ(Typed(), u"A7b%");
    ClickChar(8);
    EXPECT_EQ(Typed(), u"A7b");
    ear.heard.clear();
    ClickChar(9);
    ClickChar(13);
    EXPECT_EQ(ear.heard, (std::vector<std::string>{"c258:9", "k13"}));

    hudtest::ClickChild(m_kbd, CNUISoftKeyboard::kCloseChild);
    EXPECT_EQ(m_kbd.IsShown(), 0);
    EXPECT_EQ(m_kbd.GetTarget(), &Box());  // kept while hidden
    Box().AttachEditBoxEvent(nullptr);
}

// The shuffle's generator is seeded once per run from the system's entropy: the constructor
// of a later keyboard does not seed again (tests fix the draws after it), and two runs draw
// different seeds and so different arrangements.
TEST_F(SoftKeyboardTest, ShuffleIsSeededOncePerRunFromEntropy)
{
    EXPECT_EQ(CNUISoftKeyboard::SeedShuffleOnce(), 0);
    Build();
    const unsigned a = CNUISoftKeyboard::DrawShuffleSeed();
    const unsigned b = CNUISoftKeyboard::DrawShuffleSeed();
    EXPECT_NE(a, b);
    msvc_srand(a);
    m_kbd.Shuffle();
    const std::vector<uint16_t> runA = Arrangement();
    m_kbd.BuildKeys();
    msvc_srand(b);
    m_kbd.Shuffle();
    EXPECT_NE(Arrangement(), runA);
    m_kbd.BuildKeys();
    msvc_srand(a);
    m_kbd.Shuffle();
    EXPECT_EQ(Arrangement(), runA);
}

// The hover and press marks follow the key under the mouse; leaving clears both.
TEST_F(SoftKeyboardTest, MouseMarksFollowTheKeys)
{
    Build();
    m_kbd.ShowWindow(1);
    const CUIWndBase* key = m_kbd.GetChild(20);
    hudtest::MouseOver(m_kbd, m_kbd.GetX() + key->GetX() + 5, m_kbd.GetY() + key->GetY() + 5);
    m_kbd.MouseOn(0, 0, 0);
    EXPECT_EQ(m_kbd.GetHoverKey(), 20);
    m_kbd.MouseDown(1, 0, 0);
    EXPECT_EQ(m_kbd.GetPressedKey(), 20);
    EXPECT_EQ(m_kbd.GetHoverKey(), -1);
    m_kbd.MouseUp(1, 0, 0);
    EXPECT_EQ(m_kbd.GetPressedKey(), -1);
    hudtest::MouseOver(m_kbd, m_kbd.GetX() + 365, m_kbd.GetY() + 185);  // the close button
    m_kbd.MouseOn(0, 0, 0);
    EXPECT_EQ(m_kbd.GetHoverKey(), -1);
    m_kbd.MouseDown(1, 0, 0);
    m_kbd.MouseOut();
    EXPECT_EQ(m_kbd.GetPressedKey(), -1);
}
