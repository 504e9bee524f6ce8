// The client kit's interface as the program fills it: every text the program writes into a
// control of the kit's layouts fits the control at the program's font, with the kit's texts and
// with the program's own Chinese words where the texts give none; every window the program places
// lies on the 800 x 600 screen (but the quick bar's last row, which the program puts below it), and
// every control it shows lies within its window and on the screen.
//
// The dialogs are built and driven while no UI driver exists: a label then keeps the whole text it
// is given (with a driver it cuts what does not fit), so the texts gathered are those the program
// wrote. The driver is made afterwards, with the program's first font, to measure them.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/common/CaptionTexts.h"
#include "client/common/CheckedFormatW.h"
#include "client/common/ClientAccessors.h"
#include "client/common/HelpCaptionTexts.h"
#include "client/common/NUIGuide.h"
#include "client/hud/HudCaptionTexts.h"
#include "client/hud/map/NUIBigRaderMap.h"
#include "client/hud/map/NUIProclaimBar.h"
#include "client/hud/map/NUIPushpinEdit.h"
#include "client/hud/map/NUIPushpinList.h"
#include "client/hud/map/NUIRadar.h"
#include "client/hud/player/NUIPlayerState.h"
#include "client/hud/player/NUIReLive.h"
#include "client/hud/player/UIStimulate.h"
#include "client/hud/prizes/NUITreasureBoxDlg.h"
#include "client/hud/prizes/NUITurnTable.h"
#include "client/hud/quickbar/NUIFaceTab.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/NUISkill.h"
#include "client/hud/quickbar/NUISkillEx.h"
#include "client/hud/quickbar/NUISkillTab.h"
#include "client/hud/quickbar/NUISuicide.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/system/NUIExitCountdown.h"
#include "client/hud/system/NUIOptionWnd.h"
#include "client/hud/system/NUISoftKeyboard.h"
#include "client/hud/system/NUISystemMenu.h"
#include "client/hud/tasks/NUITaskList.h"
#include "client/hud/tasks/NUITxtLook.h"
#include "client/hud/tasks/TaskCaptionTexts.h"
#include "client/hud/team/NUICityBattleInfo.h"
#include "client/hud/team/NUICompetition.h"
#include "client/hud/team/NUIPKPrepare.h"
#include "client/hud/team/NUIPKRoomCreate.h"
#include "client/hud/team/NUIPKState.h"
#include "client/hud/team/NUITally.h"
#include "client/hud/team/NUITeamAsk.h"
#include "client/hud/team/NUITeamCtrl.h"
#include "client/items/EquipCaptionTexts.h"
#include "client/items/ShopCaptionTexts.h"
#include "client/items/TradeCaptionTexts.h"
#include "client/items/bag/DepotDlg.h"
#include "client/items/bag/HorseEquip.h"
#include "client/items/bag/InputNumDlg.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIHorsePack.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/bag/NUIItemEx.h"
#include "client/items/bag/PlayerBingHunEquip.h"
#include "client/items/bag/UIEnterStoragePinDlg.h"
#include "client/items/bag/UISettingPWDStoragePinDlg.h"
#include "client/items/boards/CallboardDlg.h"
#include "client/items/boards/NUIHuangBang.h"
#include "client/items/boards/NUIHuodongPaihang.h"
#include "client/items/boards/NUIPaiHangRenWuLingQuDlg.h"
#include "client/items/boards/NUIPaiHangRenWuPaiHangDlg.h"
#include "client/items/boards/NUIPeopleRewardSortDlg.h"
#include "client/items/boards/NUIRewardTaskDlg.h"
#include "client/items/forge/LookStarDlg.h"
#include "client/items/forge/NUICompoundDlg.h"
#include "client/items/forge/NUIConSolBookDlg.h"
#include "client/items/forge/NUIEquipForgeGroup.h"
#include "client/items/forge/NUIFaBaoDlg.h"
#include "client/items/forge/NUIFuWenGroup.h"
#include "client/items/forge/NUIFuWenPage.h"
#include "client/items/forge/NUIInlayDlg.h"
#include "client/items/forge/NUIJiangHunUpdateLevelDlg.h"
#include "client/items/forge/NUISoldEffectInherit.h"
#include "client/items/forge/NUISoldierIntensify.h"
#include "client/items/forge/StarPlateDlg.h"
#include "client/items/shops/NUIChangeGold.h"
#include "client/items/shops/NUIGameshop.h"
#include "client/items/shops/NUIListConfirm.h"
#include "client/items/shops/NUIRechargeActivity.h"
#include "client/items/shops/NpcChatDlg.h"
#include "client/items/shops/NpcTradeBlacksmithDlg.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/shops/WeiXinSaoMaTabDlg.h"
#include "client/items/trade/NUIStallInput.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/items/trade/StallBuyItemsDlg.h"
#include "client/items/trade/StallInfoDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/modules/CharacterInfoDlg.h"
#include "client/modules/CommandBnDlg.h"
#include "client/modules/CreateCharacterAttributeDlg.h"
#include "client/modules/CreateCharacterCommandDlg.h"
#include "client/modules/OuterCreateCharacterEditNameDlg.h"
#include "client/modules/OuterCreateCharacterProtectPasswordDlg.h"
#include "client/modules/OuterSelConfirmDlg.h"
#include "client/modules/OuterSelDelInfoDlg.h"
#include "client/modules/OuterSelMessageInfoDlg.h"
#include "client/modules/OuterSelPasswordConfirmDlg.h"
#include "client/social/CorpsCaptionTexts.h"
#include "client/social/SocialCaptionTexts.h"
#include "client/social/character/ChengHao.h"
#include "client/social/character/NUIAttribute.h"
#include "client/social/character/NUIOtherPlayerMng.h"
#include "client/social/chat/ChatRoomDlg.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/social/chat/NUILookChat.h"
#include "client/social/corps/NUIAppellationList.h"
#include "client/social/corps/NUICorps.h"
#include "client/social/corps/NUICreateFaction.h"
#include "client/social/corps/NUIFactionPasswdDlg.h"
#include "client/social/corps/NUIListFaction.h"
#include "client/social/corps/NUIPlaceList.h"
#include "client/social/friends/NUIBirthdayInput.h"
#include "client/social/friends/NUILeaveWord.h"
#include "client/social/friends/NUIMakeFriendDlg.h"
#include "client/social/friends/NUIProposeDlg.h"
#include "client/social/friends/NUIProposeReply.h"
#include "client/social/hirelings/HousecarlDlg.h"
#include "client/social/hirelings/NUIHCEducate.h"
#include "client/social/hirelings/NUIHireling.h"
#include "client/tests/support/corps_fixture.h"
#include "client/tests/support/hud_layouts.h"
#include "client/tests/support/hud_player_world.h"
#include "datakit/client/ClientKit.h"
#include "netclient/NetCaptionTexts.h"
#include "quillet/Convert.h"
#include "quillet/TextRes.h"
#include "testing/d3d8/pixel_device.h"
#include "ui/controls/UICtrlDropList.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "ui/core/UIWndDialog.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxTextDevice3D.h"
#include "win32/cfile.h"

namespace
{
constexpr LONG kFitScreenW = 800, kFitScreenH = 600;
// Controls the kit parks off the screen: they carry pictures the program takes, never a text.
constexpr LONG kFitParked = -1000;
// The least room between two texts side by side in a window of columns.
constexpr LONG kFitWordGap = 4;
// Window kinds.
constexpr DWORD kFitButton = 1, kFitCheck = 3, kFitRadio = 4, kFitDropList = 7, kFitLabel = 11, kFitPicture = 12;

// Whether two rectangles, each a window's place on the screen (x, y) plus a child's place in it,
// keep apart.
bool FitApart(LONG ax, LONG ay, const CUIWndBase& a, LONG bx, LONG by, const CUIWndBase& b)
{
    return ax + a.GetX() + static_cast<LONG>(a.GetWindowWidth()) <= bx + b.GetX() ||
           bx + b.GetX() + static_cast<LONG>(b.GetWindowWidth()) <= ax + a.GetX() ||
           ay + a.GetY() + static_cast<LONG>(a.GetWindowHeight()) <= by + b.GetY() ||
           by + b.GetY() + static_cast<LONG>(b.GetWindowHeight()) <= ay + a.GetY();
}

std::string FitUtf8(const std::u16string& text)
{
    return quillet::Utf16ToUtf8(text);
}

// A text written into a control.
struct SFitText
{
    std::string dialog;
    int id;
    const CUIWndBase* control;
    std::u16string text;
};

// A window the program placed and the controls it shows.
struct SFitWindow
{
    std::string name;
    const CUIWndDialog* dialog;
    // Rows the program places the window below the screen's bottom (the quick bar's last row): its
    // controls lie on the screen all the same.
    LONG below;
};

class KitTextFitTest : public hudtest::HudPlayerWorld
{
protected:
    KitTextFitTest()
    {
        CFile file;
        const std::string path = datakit::ClientFixtureFolder() + "/Profile/UIResource.dat";
        EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead)) << path;
        EXPECT_EQ(1, m_layouts->ParseUIResourceFile(file));
        EXPECT_EQ(1, m_core.Build(nullptr));
        EXPECT_EQ(kFitScreenW, GetAppWinCx());
        EXPECT_EQ(kFitScreenH, GetAppWinCy());
    }
    ~KitTextFitTest() override
    {
        CUIWndBase::SetTooltipsWnd(nullptr);
        CUIWndBase::SetScreenFocus(nullptr);
    }

    // The kit's texts (English), or none: the program's own Chinese words stand then.
    void UseKitTexts(bool kit)
    {
        Quillet_UnloadRes();
        if (!kit) return;
        const std::string res = datakit::ClientFixtureFolder() + "/Region/CHINESEPRC/TxtRes.bin";
        ASSERT_GT(Quillet_LoadRes(res.c_str()), 0) << res;
    }

    // Every caption the dialog's controls hold now, and the items of its drop lists.
    void Gather(CUIWndDialog& dialog)
    {
        ASSERT_EQ(CUIDriver::s_pDriver, nullptr);
        for (int i = 0; i < dialog.GetChildNumb(); ++i)
        {
            CUIWndBase* child = dialog.GetChild(i);
            if (!child || child->GetX() <= kFitParked) continue;
            if (child->GetWndStyle() == kFitDropList)
            {
                auto* list = dynamic_cast<CUICtrlDropList*>(child);
                for (int k = 0; list && k < list->GetCount(); ++k)
                    if (const char16_t* item = list->GetListBox().GetString(k)) Add(dialog, i, item);
                continue;
            }
            if (const char16_t* caption = child->GetCaption()) Add(dialog, i, caption);
        }
    }
    // A text the program writes into child `id` on an event the test does not drive.
    void Add(CUIWndDialog& dialog, int id, const std::u16string& text)
    {
        const CUIWndBase* child = dialog.GetChild(id);
        ASSERT_NE(child, nullptr) << dialog.GetWindowName() << ": " << id;
        if (text.empty()) return;
        for (const SFitText& seen : m_texts)
            if (seen.control == child && seen.text == text) return;
        m_texts.push_back({dialog.GetWindowName(), id, child, text});
    }
    void AddText(CUIWndDialog& dialog, int id, uint32_t textId) { Add(dialog, id, Quillet_GetStringW(textId)); }
    void Place(const char* name, const CUIWndDialog& dialog, LONG below = 0)
    {
        m_windows.push_back({name, &dialog, below});
    }

    // Measures every text gathered against its control with the program's font, and every window
    // placed against the screen. A text fits when the UI driver's width of it and the width the
    // text device lays it out to (the same) both lie within the room.
    void Measure()
    {
        CGfxFont font;
        const std::string region = datakit::ClientFixtureFolder() + "/Region/CHINESEPRC/";
        // The program's first font (the one its driver draws with).
        const char* const names[1] = {"18Point_01.fnt"};
        ASSERT_EQ(1, font.Build(region.c_str(), names, 1, 0, nullptr));
        kvtest::PixelDevice device(8, 8, false);
        CGfxTextDevice3D textDevice;
        ASSERT_EQ(S_OK, textDevice.Create(device.Device(), &font, 64, 0, 64, 4096));
        CUIDriver driver;
        SBUILDUIDRIVER build{device.Device(), &textDevice, &font};
        ASSERT_EQ(1, driver.uidrvBuildUIDriver(&build));
        ASSERT_EQ(0, driver.IsTrueTypeFontEnable());
        const int fontHeight = driver.GetFontHeight();
        ASSERT_GT(fontHeight, 0);
        const auto drawn = [&textDevice](const std::u16string& text, int gap)
        {
            SGfxTextAttri3D& attr = *textDevice.GetAttrib();
            attr = SGfxTextAttri3D();
            attr.nCharGap = gap;
            attr.bColorCtrl = 1;
            DWORD lines = 0;
            int height = 0, widest = 0;
            textDevice.CalcAllInfo_Lines(text.c_str(), -1, 0, 0, 1 << 20, &lines, nullptr, nullptr, &height, &widest);
            return widest;
        };
        // The rows a text's glyphs cover below its drawing origin (the driver draws two rows below
        // the place it is given).
        const auto inkRows = [&font](const std::u16string& text)
        {
            int top = 1 << 20, bottom = 0;
            for (const char16_t c : text)
            {
                SGfxGlyph glyph;
                if (c == u' ' || !font.GetGlyphW(c, &glyph) || glyph.height == 0) continue;
                top = std::min(top, glyph.top);
                bottom = std::max(bottom, glyph.top + glyph.height);
            }
            return std::pair{top + 2, bottom + 2};
        };
        // Where each single-line text stands on the screen, to see that no two meet.
        struct SInk
        {
            const SFitText* text;
            RECT box;
        };
        std::vector<SInk> inks;
        const auto screenOf = [this](const SFitText& t)
        {
            for (const SFitWindow& win : m_windows)
                for (int i = 0; i < win.dialog->GetChildNumb(); ++i)
                    if (win.dialog->GetChild(i) == t.control) return POINT{win.dialog->GetX(), win.dialog->GetY()};
            return POINT{0, 0};
        };
        for (const SFitText& t : m_texts)
        {
            const CUIWndBase& c = *t.control;
            const int w = static_cast<int>(c.GetWindowWidth()), h = static_cast<int>(c.GetWindowHeight());
            const std::string where = t.dialog + " " + std::to_string(t.id) + " \"" + FitUtf8(t.text) + "\"";
            switch (c.GetWndStyle())
            {
                case kFitLabel:
                case kFitPicture:
                {
                    // One line unless the label is tall enough for two; then wrapped lines.
                    if (2 * fontHeight + 4 < h)
                    {
                        DWORD lines = 0;
                        driver.GetLines(t.text.c_str(), static_cast<int>(t.text.size()), static_cast<DWORD>(w), lines,
                                        CUIDriver::GetDefCharGap(), CUIDriver::GetDefLineGap());
                        EXPECT_LE(static_cast<int>(lines) * (fontHeight + CUIDriver::GetDefLineGap()), h) << where;
                    }
                    else
                    {
                        const int width = drawn(t.text, 2);
                        EXPECT_LE(driver.GetStringWidth(t.text.c_str(), 2, 1), w) << where << " in " << w;
                        EXPECT_LE(width, w) << where << " drawn in " << w;
                        const int align = static_cast<const CUICtrlLabel&>(c).GetCaptionStyle();
                        const int x = align == 1 ? w / 2 - width / 2 : align == 2 ? w - width : 0;
                        const auto [top, bottom] = inkRows(t.text);
                        const POINT at = screenOf(t);
                        const LONG y = at.y + c.GetY() + h / 2 - fontHeight / 2;
                        inks.push_back(
                            {&t, RECT{at.x + c.GetX() + x, y + top, at.x + c.GetX() + x + width, y + bottom}});
                    }
                    break;
                }
                case kFitButton:
                case kFitCheck:
                case kFitRadio:
                {
                    const int width = drawn(t.text, 2);
                    EXPECT_LE(driver.GetStringWidth(t.text.c_str(), 2, 0), w) << where << " in " << w;
                    EXPECT_LE(width, w) << where << " drawn in " << w;
                    // The caption stands in the middle of the face, its glyphs within it.
                    const auto [top, bottom] = inkRows(t.text);
                    const int y = (h - fontHeight + 1) / 2;
                    EXPECT_GE(y + top, 0) << where << " above its face";
                    EXPECT_LE(y + bottom, h) << where << " below its face, " << h << " high";
                    const POINT at = screenOf(t);
                    const LONG x = at.x + c.GetX() + (w - width) / 2, cy = at.y + c.GetY() + y;
                    inks.push_back({&t, RECT{x, cy + top, x + width, cy + bottom}});
                    break;
                }
                case kFitDropList:
                {
                    // The choice shows on the face, left of the drop button.
                    const auto& list = dynamic_cast<const CUICtrlDropList&>(c);
                    const int room = static_cast<int>(const_cast<CUICtrlDropList&>(list).GetButton().GetX());
                    EXPECT_LE(driver.GetStringWidth(t.text.c_str(), CUIDriver::GetDefCharGap(), 0), room)
                        << where << " in " << room;
                    EXPECT_LE(drawn(t.text, CUIDriver::GetDefCharGap()), room) << where << " drawn in " << room;
                    break;
                }
                default:
                    break;
            }
        }
        // No two texts of shown controls of one window meet (windows may lie over each other); in the windows of
        // columns of words (m_apart) neither stand side by side without a gap a reader sees between words.
        for (size_t i = 0; i < inks.size(); ++i)
            for (size_t j = i + 1; j < inks.size(); ++j)
            {
                const SInk& a = inks[i];
                const SInk& b = inks[j];
                if (a.text->control == b.text->control || a.text->dialog != b.text->dialog ||
                    !a.text->control->IsRender() || !b.text->control->IsRender())
                    continue;
                const LONG gap =
                    std::find(m_apart.begin(), m_apart.end(), a.text->dialog) != m_apart.end() ? kFitWordGap : 0;
                const bool meet = a.box.left < b.box.right + gap && b.box.left < a.box.right + gap &&
                                  a.box.top < b.box.bottom && b.box.top < a.box.bottom;
                EXPECT_FALSE(meet) << a.text->dialog << " " << a.text->id << " \"" << FitUtf8(a.text->text)
                                   << "\" meets " << b.text->dialog << " " << b.text->id << " \""
                                   << FitUtf8(b.text->text) << "\"";
            }
        for (const SFitWindow& win : m_windows)
        {
            const CUIWndDialog& d = *win.dialog;
            const LONG x = d.GetX(), y = d.GetY();
            const LONG w = static_cast<LONG>(d.GetWindowWidth()), h = static_cast<LONG>(d.GetWindowHeight());
            EXPECT_GE(x, 0) << win.name;
            EXPECT_GE(y, 0) << win.name;
            EXPECT_LE(x + w, kFitScreenW) << win.name;
            EXPECT_LE(y + h, kFitScreenH + win.below) << win.name;
            for (int i = 0; i < d.GetChildNumb(); ++i)
            {
                const CUIWndBase* child = d.GetChild(i);
                if (!child || child->GetX() <= kFitParked || child->GetWindowWidth() == 0) continue;
                const std::string what = win.name + " " + std::to_string(i);
                EXPECT_GE(child->GetX(), 0) << what;
                EXPECT_GE(child->GetY(), 0) << what;
                EXPECT_LE(child->GetX() + static_cast<LONG>(child->GetWindowWidth()), w) << what;
                EXPECT_LE(child->GetY() + static_cast<LONG>(child->GetWindowHeight()), h) << what;
                EXPECT_LE(y + child->GetY() + static_cast<LONG>(child->GetWindowHeight()), kFitScreenH) << what;
                EXPECT_LE(x + child->GetX() + static_cast<LONG>(child->GetWindowWidth()), kFitScreenW) << what;
            }
        }
    }

    hudtest::AudioGuard m_audio;
    CMouseInput m_mouse;
    CUICore m_core;
    std::unique_ptr<CUIResourceFile> m_layouts = std::make_unique<CUIResourceFile>();
    // The windows whose texts stand in columns: a gap of kFitWordGap pixels at least between them.
    std::vector<std::string> m_apart;
    std::vector<SFitText> m_texts;
    std::vector<SFitWindow> m_windows;
};

class KitTextFitLanguage : public KitTextFitTest, public testing::WithParamInterface<bool>
{
};

// The world's windows: the quick bar and its bars, the player state, the radar, the system menu
// and the quit countdown, the chat, the bag, the equipment, the character's three tabs with the
// titles and name windows, the skill and action tabs and the option window's three pages with
// every row they scroll through and every key a row can be bound to.
TEST_P(KitTextFitLanguage, TheWorldsTextsFitAndItsWindowsLieOnTheScreen)
{
    UseKitTexts(GetParam());
    CNUIShellDlg shell;
    CNUISkillTab skillTab;
    CNUIFaceTab faceTab;
    auto skill = std::make_unique<CNUISkill>();
    CNUIPlayerState state;
    CNUIQuickBar bar;
    CNUIRadar radar;
    CNUISystemMenu menu;
    CNUIExitCountdown countdown;
    CNUIItem bag;
    CNUIEquip equip;
    CNUIAttribute attribute;
    CNUIChatDlgMng chat;
    CNUIOptionWnd options;

    ASSERT_EQ(1, bar.InitDialog());
    ASSERT_EQ(1, radar.InitDialog());
    ASSERT_EQ(1, menu.Create());
    ASSERT_EQ(1, countdown.Create());
    ASSERT_EQ(1, bag.Create());
    ASSERT_EQ(1, equip.CreateAll());
    ASSERT_EQ(1, attribute.Create());
    ASSERT_EQ(1, skill->Create());
    ASSERT_EQ(1, chat.Create());
    ASSERT_EQ(1, CNUIControl::Init());
    std::vector<std::pair<const char*, CUIWndDialog*>> dialogs = {
        {"quick bar", &bar},
        {"command bar", &bar.GetCommandBar()},
        {"expand bar", &bar.GetExpandBar()},
        {"open-system bar", &bar.GetOpenSystem()},
        {"player state", &state},
        {"radar", &radar},
        {"system menu", &menu},
        {"countdown", &countdown},
        {"bag", &bag},
        {"equipment", &equip},
        {"state tab", &attribute.GetStateTab()},
        {"attribute tab", &attribute.GetAttributeTab()},
        {"spouse tab", &attribute.GetSpouseTab()},
        {"titles", &attribute.GetStateTab().GetTitles()},
        {"name change", &attribute.GetStateTab().GetNameModify()},
        {"skill tab", &skillTab},
        {"action tab", &faceTab},
        {"chat", &chat},
        {"chat list", &chat.GetChatList()},
        {"chat input", &chat.GetChatInput()},
        {"chat menu", &chat.GetChatMenu()},
        {"hot keys", options.GetPage(0)},
        {"sound and video", options.GetPage(1)},
        {"personal", options.GetPage(2)},
    };
    for (auto& [name, dialog] : dialogs)
    {
        Gather(*dialog);
        Place(name, *dialog, dialog == &bar ? 1 : 0);
    }
    // The program puts the quick bar in the middle of the bottom, its last row below the screen.
    EXPECT_EQ((kFitScreenW - static_cast<LONG>(bar.GetWindowWidth())) / 2, bar.GetX());
    EXPECT_EQ(kFitScreenH + 1, bar.GetY() + static_cast<LONG>(bar.GetWindowHeight()));
    // The option rows, scrolled through; the key buttons with every key and modifier.
    CNUIControl& keys = options.m_ControlPage;
    keys.LoadRows();
    for (int pos = 0; pos <= CNUIControl::kMaxScroll; ++pos)
    {
        keys.SetScrollPos(pos);
        Gather(keys);
    }
    for (int key = 1; key < 256; ++key)
        if (CNUIControl::GetKeyName(key))
            for (int modifier = 0; modifier <= 4; ++modifier)
            {
                SHotKey binding;
                binding.key = key;
                binding.modifier = modifier;
                Add(keys, static_cast<int>(CNUIControl::kFirstKeyButton), CNUIControl::BindingText(binding));
            }
    CNUIIndivTab& personal = options.m_IndivPage;
    for (int pos = 0; pos <= CNUIIndivTab::kMaxScroll; ++pos)
    {
        personal.SetScrollPos(pos);
        Gather(personal);
    }
    // The chat line stands clear of the command bar above the quick bar, its edit box and its two
    // buttons apart.
    const CNUIChatInput& input = chat.GetChatInput();
    EXPECT_TRUE(FitApart(0, 0, input, 0, 0, bar.GetCommandBar()));
    for (const auto& [a, b] : {std::pair{2, 11}, std::pair{2, 12}, std::pair{11, 12}})
        EXPECT_TRUE(FitApart(0, 0, *input.GetChild(a), 0, 0, *input.GetChild(b))) << a << " over " << b;
    // The countdown's line with two digits of seconds.
    std::u16string left = Quillet_GetStringW(30691);
    if (const size_t at = left.find(u"%d"); at != std::u16string::npos) left.replace(at, 2, u"10");
    Add(countdown, 0, left);
    Measure();
}

// The equipment window with its horse and soldier-soul pages, the extended bag, the forge group's five pages, the
// enchant-book, magic-treasure and general-soul windows, the soldier-soul enhancement, the compound window and
// the soldier-effect inheritance: their captions, hints and values (a hint's trailing blanks, which only clear
// the rest of its line, left out).
TEST_P(KitTextFitLanguage, TheEquipmentAndForgeTextsFitAndTheirWindowsLieOnTheScreen)
{
    UseKitTexts(GetParam());
    CNUIShellDlg shell;
    CHorseEquip horse;
    CPlayerBingHunEquip soul;
    CNUIEquip equip;
    CNUIItemEx bagEx;
    CNUIEquipForgeGroup forge;
    CNUIConSolBookDlg book;
    CNUIFaBaoDlg treasure;
    CNUIJiangHunUpdateLevelDlg spirit;
    CNUISoldierIntensify intensify;
    CNUICompoundDlg compound;
    CNUISoldEffectInherit inherit;
    ASSERT_EQ(1, equip.CreateAll());
    ASSERT_EQ(1, horse.IsCreated());
    ASSERT_EQ(1, soul.IsCreated());
    ASSERT_EQ(1, bagEx.Create());
    ASSERT_EQ(1, forge.Create());
    ASSERT_EQ(1, book.Create());
    ASSERT_EQ(1, treasure.Create());
    ASSERT_EQ(1, spirit.Create());
    ASSERT_EQ(1, intensify.Create());
    ASSERT_EQ(1, compound.Create());
    ASSERT_EQ(1, inherit.Create());
    std::vector<std::pair<const char*, CUIWndDialog*>> dialogs = {
        {"equipment", &equip},   {"horse page", &horse},  {"soul page", &soul}, {"extended bag", &bagEx},
        {"enchant book", &book}, {"treasure", &treasure}, {"spirit", &spirit},  {"soul boost", &intensify},
        {"compound", &compound}, {"inherit", &inherit},
    };
    const char* pages[CNUIEquipForgeGroup::kPages] = {"refine", "decompose", "combine", "scroll", "socket"};
    for (int p = 0; p < CNUIEquipForgeGroup::kPages; ++p) dialogs.emplace_back(pages[p], forge.GetPageDlg(p));
    for (auto& [name, dialog] : dialogs)
    {
        Gather(*dialog);
        Place(name, *dialog);
    }
    const auto text = [](uint32_t id) { return std::u16string(Quillet_GetStringW(id)); };
    // The values and hints the windows show once items lie in them.
    Add(bagEx, 14, u"1,234,567,890");
    Add(bagEx, 26, u"1,234,567,890");
    CUIWndDialog& refine = *forge.GetPageDlg(0);
    for (const uint32_t id : {45424u, 45425u, 45426u, 45434u}) AddText(refine, 111, id);
    Add(refine, 109, u"100%");
    Add(refine, 110, u"123456" + text(2206));
    CUIWndDialog& decompose = *forge.GetPageDlg(1);
    for (const uint32_t id : {45423u, 45427u, 45428u, 45429u, 51918u, 55219u}) AddText(decompose, 81, id);
    Add(decompose, 82, u"999");
    AddText(*forge.GetPageDlg(2), 82, 53277);
    CUIWndDialog& scroll = *forge.GetPageDlg(3);
    Add(scroll, 113, CaptionText(kCaptionName, u"名称:") + std::u16string(text(60004)));
    Add(scroll, 114, CaptionText(kCaptionLevel, u"等级:") + std::u16string(u"20"));
    Add(scroll, 115, u"100");
    Add(scroll, 109, u"99999/99999");
    Add(scroll, 110, FormatCheckedW(CaptionText(kCaptionGain, u"得到:%d"), {FmtInt(99999)}));
    Add(treasure, 77, CaptionText(kCaptionName, u"名称:") + std::u16string(text(60004)));
    Add(treasure, 78, CaptionText(kCaptionLevel, u"等级:") + std::u16string(u"20"));
    Add(treasure, 79, CaptionText(kCaptionCool, u"冷却:"));
    Add(treasure, 135, CaptionText(kCaptionExperience, u"当前经验:") + std::u16string(u"9999/9999"));
    Add(treasure, 140, CaptionText(kCaptionGainedExp, u"得到经验:") + std::u16string(u"9999"));
    Add(spirit, 77, CaptionText(kCaptionCost, u"消耗数量:") + std::u16string(u"999"));
    Add(spirit, 78, CaptionText(kCaptionTimes, u"强化次数:") + std::u16string(u"99"));
    Add(spirit, 101, u"999");
    for (const int id : {62, 63}) Add(intensify, id, u"15");
    Add(intensify, 88, u"9999");
    Add(intensify, 50, CaptionText(kCaptionAfterBoost, u" 强化后 ") + std::u16string(u"1234"));
    Add(intensify, 64,
        CaptionText(kCaptionCostsBefore, u"强化需") + std::u16string(u"1234567") +
            CaptionText(kCaptionCostsAfter, u"金币"));
    Add(intensify, 61, CaptionText(kCaptionSoulBoostHint, u"随机强化一条或者生成一条附加属性"));
    Add(inherit, 26, CaptionText(kCaptionPointsCost, u"点数：") + std::u16string(u"18000"));
    // A hint's trailing blanks only clear its line.
    for (SFitText& t : m_texts)
        if (const size_t end = t.text.find_last_not_of(u' '); end != std::u16string::npos) t.text.resize(end + 1);
    Measure();
}

// The select screen's and character creation's dialogs: the command bar with every status line
// it shows, the message strip, the information panel, the delete, quit and password dialogs, and
// creation's profession and look panel, attribute panel, name and protect-password dialogs and
// its leave question.
TEST_P(KitTextFitLanguage, TheSelectAndCreationTextsFitAndTheirWindowsLieOnTheScreen)
{
    UseKitTexts(GetParam());
    CCommandBnDlg command;
    ASSERT_EQ(1, command.Create("OutSelCommand"));
    COuterSelMessageInfoDlg strip;
    ASSERT_NE(0, strip.Init("OuterSelMsgOutDlg"));
    CCharacterInfoDlg info;
    ASSERT_NE(0, info.Create("OuterSelInfo1"));
    COuterSelDelInfoDlg del(nullptr);
    ASSERT_NE(0, del.Init("OuterSelDelInfo"));
    COuterSelConfirmDlg quit(nullptr);
    ASSERT_EQ(1, quit.Init("OuterCreateConfirmDlg"));
    COuterSelPasswordConfirmDlg password(nullptr);
    ASSERT_EQ(1, password.Init());
    CCreateCharacterCommandDlg look(nullptr);
    ASSERT_EQ(1, look.Create());
    CCreateCharacterAttributeDlg attributes;
    ASSERT_EQ(1, attributes.Create());
    COuterCreateCharacterEditNameDlg name(nullptr);
    ASSERT_EQ(1, name.Init());
    COuterCreateCharacterProtectPasswordDlg protect(nullptr);
    ASSERT_NE(0, protect.Init("OuterCreatePswDlg"));
    const std::vector<std::pair<const char*, CUIWndDialog*>> dialogs = {
        {"command bar", &command}, {"message strip", &strip}, {"information", &info}, {"delete", &del},
        {"quit", &quit},           {"password", &password},   {"look", &look},        {"attributes", &attributes},
        {"name", &name},           {"protect", &protect},
    };
    for (auto& [what, dialog] : dialogs)
    {
        Gather(*dialog);
        Place(what, *dialog);
    }
    // Creation's two panels stand at the screen's edges, as high as the screen.
    EXPECT_EQ(kFitScreenW, look.GetX() + static_cast<LONG>(look.GetWindowWidth()));
    for (const CUIWndDialog* panel :
         {static_cast<const CUIWndDialog*>(&look), static_cast<const CUIWndDialog*>(&attributes)})
    {
        EXPECT_EQ(0, panel->GetY());
        EXPECT_EQ(static_cast<DWORD>(kFitScreenH), panel->GetWindowHeight());
    }
    // The select screen's lines: the status line of the command bar, the strip's messages, the
    // quit question; creation's profession names and its numbered looks.
    for (const uint32_t id : {26813u, 5104u, 7008u, 9001u, 5080u, 34849u, 2339u, 7004u}) AddText(command, 12, id);
    const auto text = [](uint32_t id) { return std::u16string(Quillet_GetStringW(id)); };
    if (GetParam())
        for (const std::u16string& line :
             {text(7003) + u",  1001", text(6556) + u",  1018", u"1014, " + text(6558), u"1018, " + text(6556)})
            Add(command, 12, line);
    for (const uint32_t id : {10979u, 2333u}) AddText(strip, 0, id);
    AddText(quit, 6, 15542);
    // The name dialog stands at the bottom between the attribute and the profession panels.
    EXPECT_TRUE(FitApart(0, 0, name, 0, 0, attributes));
    EXPECT_TRUE(FitApart(0, 0, name, 0, 0, look));
    // The protect dialog, centred on the screen as creation shows it, covers neither panel.
    protect.SetWindowPosition((kFitScreenW - static_cast<LONG>(protect.GetWindowWidth())) / 2,
                              (kFitScreenH - static_cast<LONG>(protect.GetWindowHeight())) / 2);
    EXPECT_TRUE(FitApart(0, 0, protect, 0, 0, attributes));
    EXPECT_TRUE(FitApart(0, 0, protect, 0, 0, look));
    for (int i = 0; i < look.GetProfessionCount(); ++i)
    {
        look.SelectProfessionIndex(i);
        Gather(look);
    }
    for (int round = 0; round < 3; ++round)
    {
        look.NextFace();
        look.NextHair();
        Gather(look);
    }
    Measure();
}

// The task, team and prize panels: the task list with the headings of each tab, the requests
// panel, the team name dialog, the text viewer with a tip, the treasure box and the turn table.
TEST_P(KitTextFitLanguage, TheTaskTeamAndPrizeTextsFitAndTheirWindowsLieOnTheScreen)
{
    UseKitTexts(GetParam());
    CNUITaskList tasks;
    ASSERT_EQ(1, tasks.Create());
    CNUITeamAsk requests;
    ASSERT_EQ(1, requests.InitDialog());
    CNUITeamCtrl name;
    ASSERT_EQ(1, name.InitDialog());
    CNUITxtLook viewer;
    ASSERT_EQ(1, viewer.InitDialog());
    CNUITreasureBoxDlg box;
    ASSERT_EQ(1, box.InitDialog(0));
    CNUITurnTable wheel;
    ASSERT_EQ(1, wheel.InitDialog());
    const std::vector<std::pair<const char*, CUIWndDialog*>> dialogs = {
        {"task list", &tasks},    {"requests", &requests}, {"team name", &name},
        {"text viewer", &viewer}, {"treasure box", &box},  {"turn table", &wheel}};
    for (int tab : {1, 2, 3, 0})
    {
        tasks.SetTab(tab);
        Gather(tasks);
    }
    for (auto& [what, dialog] : dialogs)
    {
        Gather(*dialog);
        Place(what, *dialog);
    }
    AddText(tasks, 68, 31790);
    Add(viewer, 15, u"15/15");
    for (const uint32_t id : {kCaptionBoxStop, kCaptionBoxClaim})
        Add(box, 14, CaptionText(id, id == kCaptionBoxStop ? u"停止猜宝" : u"领取宝物"));
    Measure();
}

// The shell's panels: the large map with its marker dialogs, the guide's four layouts, the relive, suicide,
// proclaim, stimulation and soft-keyboard windows, the action bar, the city battle, the competition hall with its
// three pages, the PK rooms' creation and preparation with a team's row, the PK state and the tally; with the texts
// they write on the server's data (read-outs, rows, times).
TEST_P(KitTextFitLanguage, ThePanelsTextsFitAndTheirWindowsLieOnTheScreen)
{
    UseKitTexts(GetParam());
    CNUIShellDlg shell;
    CNUIRadar radar;
    CNUIBigRaderMap map;
    CNUIGuide guide;
    CNUIReLive relive;
    CNUISuicide suicide;
    CNUIProclaimBar proclaim;
    CUIStimulate stimulate;
    CNUISoftKeyboard keyboard;
    CNUISkillEx actions;
    CNUICityBattleInfo city;
    CNUICompetition hall;
    CNUIPKRoomCreate create;
    CNUIPKPrepare prepare;
    CNUIPKState state;
    CNUITally tally;
    ASSERT_EQ(1, radar.InitDialog());
    ASSERT_EQ(1, map.InitDialog());
    ASSERT_EQ(1, guide.Create());
    m_apart = {"UIGuideLeft", "UIGuideRightTop", "UIGuideChat", "UIGuideQuickBar"};
    ASSERT_EQ(1, relive.InitDialog());
    ASSERT_EQ(1, suicide.Create());
    ASSERT_EQ(1, proclaim.Create());
    ASSERT_EQ(1, stimulate.Create());
    ASSERT_EQ(1, keyboard.Create());
    ASSERT_EQ(1, actions.Create());
    ASSERT_EQ(1, city.Create());
    ASSERT_EQ(1, hall.InitDialog());
    ASSERT_EQ(1, create.InitDialog());
    ASSERT_EQ(1, prepare.InitDialog());
    ASSERT_EQ(1, state.Create());
    ASSERT_EQ(1, tally.Create());
    CUIWndDialog teamRow;
    ASSERT_EQ(1, teamRow.InitUIWindow("PKTeamInfoDlg"));
    std::vector<std::pair<const char*, CUIWndDialog*>> dialogs = {
        {"large map", &map},
        {"marker", &map.GetPushpinEdit()},
        {"markers", &map.GetPushpinList()},
        {"guide left", &guide.GetLayout(CNUIGuide::kLeft)},
        {"guide right top", &guide.GetLayout(CNUIGuide::kRightTop)},
        {"guide chat", &guide.GetLayout(CNUIGuide::kChat)},
        {"guide quick bar", &guide.GetLayout(CNUIGuide::kQuickBar)},
        {"relive", &relive},
        {"suicide", &suicide},
        {"proclaim", &proclaim},
        {"stimulation", &stimulate},
        {"keyboard", &keyboard},
        {"actions", &actions},
        {"city battle", &city},
        {"hall", &hall},
        {"room creation", &create},
        {"room preparation", &prepare},
        {"pk state", &state},
        {"tally", &tally},
    };
    for (auto& [name, dialog] : dialogs)
    {
        ASSERT_NE(dialog, nullptr) << name;
        Gather(*dialog);
        Place(name, *dialog);
    }
    // The hall's pages lie at their tabs (their places count from them), the team's rows in the room's list.
    for (int page = 0; page < 3; ++page)
    {
        ASSERT_NE(hall.GetPageDialog(page), nullptr) << page;
        Gather(*hall.GetPageDialog(page));
    }
    Gather(teamRow);
    // The read-outs of the large map, the city battle's rows, the hall's and the rooms' rows and counts.
    Add(map, 0, std::u16string(Quillet_GetStringW(10975) ? Quillet_GetStringW(10975) : u"") + u" 1024,1024");
    Add(map, 16, std::u16string(Quillet_GetStringW(10974) ? Quillet_GetStringW(10974) : u"") + u"1024,1024");
    Add(map.GetPushpinEdit(), 23, u"Meadow(1024, 1024)");
    // Three corps after one battle a week: this week's battle, next week's and the one in three weeks; the
    // corps by their ids (the holder has no name), then by their names.
    city.SetHolder({77, u""});
    for (const uint32_t id : {4u, 5u, 6u}) city.AddCorps({id, u"Iron Hand"});
    city.AddSchedule({3 * 24 * 60 + 20 * 60 + 30, 3 * 24 * 60 + 21 * 60});
    city.Refresh();
    Gather(city);
    city.SetHolder({77, u"Iron Hand"});
    city.Refresh();
    Gather(city);
    for (const uint32_t id : {7205u, 7206u, 7208u, kHudCaptionUnknown}) AddText(*hall.GetPageDialog(0), 58, id);
    Add(*hall.GetPageDialog(0), 48, u"181-200");
    std::u16string countdown = CaptionText(kHudCaptionMatchStarts, u"比赛开始: %d");
    if (const size_t at = countdown.find(u"%d"); at != std::u16string::npos) countdown.replace(at, 2, u"10");
    Add(prepare, 366, countdown);
    Measure();
}

// The chat-room, friend, offline-message, chat-record, proposal and other player's windows, with
// the longest texts the program writes into them: a wait text with its dots and a room name of
// nine letters, room rows, long names, a message's date and count, a suitor's values, the other
// player's values and ratings.
TEST_P(KitTextFitLanguage, TheSocialWindowsTextsFitAndTheyLieOnTheScreen)
{
    UseKitTexts(GetParam());
    CNUIShellDlg shell;
    CNUIQuickBar bar;
    CChatRoomDlg rooms;
    CNUIMakeFriendDlg friends;
    CNUILeaveWord messages;
    CNUILookChat record;
    CNUIProposeDlg propose;
    CNUIProposeReply reply;
    CNUIBirthdayInput birthday;
    CNUIOtherPlayerMng other;
    CNUIAppellationList titles;
    CNUIPlaceList positions;
    CChengHao characterTitles;
    ASSERT_EQ(1, characterTitles.Create());
    ASSERT_EQ(1, titles.Create());
    ASSERT_EQ(1, positions.Create());
    ASSERT_EQ(1, rooms.Create());
    ASSERT_EQ(1, friends.Create());
    ASSERT_EQ(1, messages.Create());
    ASSERT_EQ(1, record.Create());
    ASSERT_EQ(1, propose.Create());
    ASSERT_EQ(1, reply.Create());
    ASSERT_EQ(1, birthday.Create());
    ASSERT_EQ(1, other.Create());
    const std::vector<std::pair<const char*, CUIWndDialog*>> dialogs = {
        {"rooms", &rooms},
        {"new room", &rooms.GetCreateDlg()},
        {"room settings", &rooms.GetSetDlg()},
        {"room members", &rooms.GetLookDlg()},
        {"friends", &friends},
        {"messages", &messages},
        {"chat record", &record},
        {"propose", &propose},
        {"proposal", &reply},
        {"birthday", &birthday},
        {"other player", &other.GetBasic()},
        {"other player's equipment", &other.GetEquip()},
        {"titles", &titles},
        {"positions", &positions},
        {"character's titles", &characterTitles},
    };
    for (auto& [name, dialog] : dialogs)
    {
        Gather(*dialog);
        Place(name, *dialog);
    }
    const auto text = [](uint32_t id) { return std::u16string(Quillet_GetStringW(id)); };
    const auto named = [&](uint32_t id, const std::u16string& name)
    {
        std::u16string t = text(id);
        if (const size_t at = t.find(u"&001"); at != std::u16string::npos) t.replace(at, 4, name);
        return t;
    };
    const std::u16string room = u"Moonlight", person = u"Evangeline12";
    for (const uint32_t id : {35529u, 35500u, 35486u, 35489u}) Add(rooms, 63, named(id, room) + u"............");
    Add(rooms, 63, text(35530) + u"............");
    Add(rooms, 60, room);
    for (const int row : {32, 90, 135}) Add(rooms, row, room + u"  888");
    Add(rooms.GetLookDlg(), 52, person);
    Add(rooms.GetLookDlg(), 83, person);
    for (const int row : {20, 29}) Add(friends, row, person);
    Add(messages, 22, person);
    Add(messages, 24, u"4294967295");
    Add(messages, 29, u"2026-05-01  18:30:00");
    Add(messages, 30, u"......");
    Add(messages, 38, u"100/100");
    for (const auto& [id, value] :
         {std::pair{17, person}, std::pair{18, std::u16string(u"255")}, std::pair{19, text(15576)},
          std::pair{20, text(18433)}, std::pair{23, std::u16string(u"255")}})
        Add(reply, id, value);
    CNUIOtherPlayerBasic& basic = other.GetBasic();
    for (const int id : {60, 61, 62, 63}) Add(basic, id, person);
    for (const auto& [id, value] :
         {std::pair{52, text(18433)}, std::pair{53, std::u16string(u"250")}, std::pair{54, std::u16string(u"255")},
          std::pair{55, std::u16string(u"4294967295")}, std::pair{59, std::u16string(u"999999")},
          std::pair{56, text(15576)}, std::pair{57, std::u16string(u"2147483647")},
          std::pair{58, std::u16string(u"2147483647")}, std::pair{81, std::u16string(u"999.9")},
          std::pair{82, std::u16string(u"999.9")}, std::pair{83, std::u16string(u"999.9")}})
        Add(basic, id, value);
    // The position rows, and a title of the most letters the wire carries.
    for (int row = 0; row < 3; ++row) Add(positions, 12, positions.GetListBox(12).GetString(row));
    Add(titles, 13, u"Quartermaster");
    for (const int id : {28, 30, 37}) Add(characterTitles, id, text(62452));
    Add(characterTitles, 30, text(35683));
    Measure();
}

// The corps and bodyguard windows: the corps window's three pages with a member of each position
// and an applicant, its information line and its notice being edited, for the leader and for a
// member; the corps list showing a corps, the create, password, title, position and function
// dialogs; the bodyguard window in each state with its values, its rename dialog, the
// education menu and the hireling bar.
TEST_P(KitTextFitLanguage, TheCorpsAndBodyguardTextsFitAndTheirWindowsLieOnTheScreen)
{
    UseKitTexts(GetParam());
    CNUICorps corps;
    CNUIListFaction list;
    CNUICreateFaction create;
    CNUIFactionPasswdDlg password;
    CHousecarlDlg guard;
    CNUIHireling bar;
    CNUIHCEducate educate;
    ASSERT_EQ(1, corps.Create());
    ASSERT_EQ(1, list.Create());
    ASSERT_EQ(1, create.Create());
    ASSERT_EQ(1, password.Create());
    ASSERT_EQ(1, guard.Create());
    ASSERT_EQ(1, bar.Create());
    ASSERT_EQ(1, educate.Create());
    const std::u16string corpsName = GetParam() ? u"Iron Wolves" : u"铁狼军团";
    for (const bool leader : {true, false})
    {
        const std::vector<uint8_t> own = corpstest::OwnInfo(5, 1, leader ? 1000 : 0, leader ? 0xFFFFFFFFu : 0u);
        corps.OnNotice(13384, 7, 12, 0, own.data(), static_cast<int>(own.size()));
        std::vector<uint8_t> info(100, 0);
        corpstest::PutWide(info, 4, corpsName);
        corpstest::Put32(info, 44, 4);
        corpstest::PutWide(info, 48, u"Rowan");
        const int64_t founded = 1735600000;
        std::memcpy(info.data() + 92, &founded, sizeof founded);
        corps.OnNotice(13384, 6, 0, 0, info.data(), static_cast<int>(info.size()));
        Gather(corps);
        Gather(*corps.GetPage(1));
    }
    corps.GetAppellationList().AddTitle(1, GetParam() ? u"Standard" : u"掌旗官");
    for (const auto& [id, job] :
         {std::pair{250u, 1000}, std::pair{251u, 999}, std::pair{252u, 910}, std::pair{253u, 0}})
        corps.AddMember(corpstest::Member(id, id == 250 ? u"Rowan" : u"Peer0", static_cast<uint16_t>(job),
                                          id == 253 ? -1 : 60, 0, id == 251 ? 1 : 0)
                            .data());
    corps.AddApplicant(corpstest::Member(260, u"Bramble", 0, 12, 0, 0, 0).data());
    corps.RefreshMemberPage();
    corps.RefreshApplicantPage();
    for (int tab = 0; tab < 3; ++tab) Gather(*corps.GetPage(tab));
    corps.ClickNoticePage(15);
    Gather(*corps.GetPage(0));
    corps.ClickNoticePage(15);
    // Each tab's page lies within the window, where its tab button puts it.
    for (int tab = 0; tab < 3; ++tab)
    {
        const CUIWndBase& button = *corps.GetChild(13 + tab);
        const CUIWndDialog& page = *corps.GetPage(tab);
        EXPECT_GE(button.GetX() + page.GetX(), 0) << tab;
        EXPECT_LE(button.GetX() + page.GetX() + static_cast<LONG>(page.GetWindowWidth()),
                  static_cast<LONG>(corps.GetWindowWidth()))
            << tab;
        EXPECT_LE(button.GetY() + page.GetY() + static_cast<LONG>(page.GetWindowHeight()),
                  static_cast<LONG>(corps.GetWindowHeight()))
            << tab;
    }
    std::vector<uint8_t> entry(104, 0);
    corpstest::Put32(entry, 0, 5);
    corpstest::PutWide(entry, 4, corpsName);
    corpstest::Put32(entry, 44, 250);
    corpstest::PutWide(entry, 48, u"Rowan");
    list.AddEntry(entry.data());
    list.RefreshList();
    for (const int mode : {2, 3})
    {
        password.SetMode(mode);
        password.PreparePrompt();
        Gather(password);
    }
    corps.GetFunctionList().Open(251);
    guard.GetSetNameDlg().ShowWindow(1);
    bar.ShowWindow(1);
    for (const int id : {12, 19, 25, 27, 49, 51, 37, 39, 61, 63, 41, 65, 43, 45, 47, 67, 69, 71})
        Add(guard, id, u"9999");
    Gather(guard);
    // Summoned, then merged: the buttons' other captions.
    guard.OnNotice(13790, 0, 1, 0, nullptr, 0);
    Gather(guard);
    guard.OnNotice(13790, 1, 1, 0, nullptr, 0);
    Gather(guard);
    const std::vector<std::pair<const char*, CUIWndDialog*>> dialogs = {
        {"corps", &corps},
        {"corps list", &list},
        {"create corps", &create},
        {"corps password", &password},
        {"titles", &corps.GetAppellationList()},
        {"positions", &corps.GetPlaceList()},
        {"functions", &corps.GetFunctionList()},
        {"bodyguard", &guard},
        {"bodyguard name", &guard.GetSetNameDlg()},
        {"hireling bar", &bar},
        {"education", &educate},
    };
    for (auto& [what, dialog] : dialogs)
    {
        Gather(*dialog);
        Place(what, *dialog);
    }
    Measure();
    hudtest::DrainSysMessages();
}

// The game shop with a goods row of a long name and its largest numbers, the gold exchange, the
// recharge activity with an activity's time, the QR tab, the bulletin board with a bulletin, the
// reward tasks and their ranking with a ranked row, the ranking awards with an award, the ranking
// boards, the rune pages with their limits, the inlay popup and the star windows with their money
// and points.
TEST_P(KitTextFitLanguage, TheShopBoardRuneAndStarTextsFitAndTheirWindowsLieOnTheScreen)
{
    UseKitTexts(GetParam());
    CNUIGameshop shop;
    CNUIChangeGold gold;
    CNUIListConfirm confirm;
    CNUIRechargeActivity recharge;
    CWeiXinSaoMaTabDlg scan;
    CCallboardDlg board;
    CNUIRewardTaskDlg reward;
    CNUIPeopleRewardSortDlg sort;
    CNUIPaiHangRenWuLingQuDlg awards;
    CNUIPaiHangRenWuPaiHangDlg ranking;
    CNUIHuangBang rankBoard;
    CNUIHuodongPaihang events;
    CNUIFuWenGroup runes;
    CNUIInlayDlg inlay;
    CLookStarDlg look;
    CStarPlateDlg plate;
    ASSERT_EQ(1, shop.Create());
    ASSERT_EQ(1, gold.Create());
    ASSERT_EQ(1, confirm.Create());
    ASSERT_TRUE(recharge.Create());
    ASSERT_TRUE(scan.Create());
    ASSERT_EQ(1, board.InitDialog());
    ASSERT_EQ(1, reward.Create());
    ASSERT_EQ(1, sort.Create());
    ASSERT_EQ(1, awards.Create());
    ASSERT_EQ(1, ranking.Create());
    ASSERT_EQ(1, rankBoard.Create());
    ASSERT_EQ(1, events.Create());
    ASSERT_EQ(1, runes.Create());
    ASSERT_EQ(1, inlay.Create());
    ASSERT_TRUE(look.Create());
    ASSERT_TRUE(plate.InitDialog());
    // A goods row: the longest goods name, the most of it and its prices.
    SGameshopGoods goods;
    goods.dwItemID = 40002;
    goods.nNameText = 61950;
    goods.nPrice[0] = goods.nListPrice[0] = 99999;
    goods.nPrice[1] = goods.nListPrice[1] = 99999;
    goods.wQuantity = 9999;
    shop.GetPage(0).push_back(goods);
    shop.SwitchTab(0);
    ASSERT_GT(shop.GetList().GetDefaultDialogNumb(), 0);
    CUIWndDialog& row = *shop.GetList().GetDefaultDialog(0);
    shop.FillRow(&row, 0);
    const std::vector<std::pair<const char*, CUIWndDialog*>> dialogs = {
        {"game shop", &shop},
        {"goods row", &row},
        {"gold exchange", &gold},
        {"confirmation", &confirm},
        {"recharge", &recharge},
        {"QR tab", &scan},
        {"board", &board},
        {"reward tasks", &reward},
        {"their ranking", &sort},
        {"awards", &awards},
        {"ranking", &ranking},
        {"ranking board", &rankBoard},
        {"event ranking", &events},
        {"rune inlay", runes.GetPageDlg(0)},
        {"rune upgrade", runes.GetPageDlg(1)},
        {"rune summon", runes.GetPageDlg(2)},
        {"divination", &look},
        {"star plate", &plate},
    };
    for (auto& [what, dialog] : dialogs)
    {
        Gather(*dialog);
        if (dialog != &row) Place(what, *dialog);
    }
    for (int sockets = 1; sockets <= 6; ++sockets) Place("inlay", *inlay.GetLayout(sockets));
    // What the windows write on events the test does not drive.
    AddText(shop, 72, 35114);
    AddText(shop, 101, 56166);
    Add(shop, 44, u"99999999");
    // The largest balances, marked as the bag marks them.
    Add(shop, 43, u"4,294,967,295");
    Add(shop, 42, u"4,294,967,295");
    Add(gold, 8, u"99999999");
    Add(recharge, 4,
        std::u16string(CaptionText(kShopCaptionActivityTime, u"活动时间:")) + u"2020-1-1 00:00:00" +
            CaptionText(kShopCaptionTimeTo, u"至") + u"2037-12-31 23:59:59" + Quillet_GetStringW(61953));
    Add(board, 23, u"Aldric the Bold");
    Add(board, 22, u"2024-05-01 12:00");
    for (int k = 0; k < 3; ++k) AddText(sort, 57, 1908 + static_cast<uint32_t>(k));
    AddText(sort, 58, 61955);
    Add(sort, 60, u"Rowan the Wanderer");
    Add(sort, 71, u"24-05-01  12:00");
    Add(awards, 34, u"Wolf Slayers");
    Add(awards, 44, u"100-200");
    Add(awards, 54, u"10");
    Add(awards, 64, u"2024-05-01");
    for (const uint32_t id : {61957u, 61958u}) AddText(rankBoard, 4, id);
    AddText(rankBoard, 5, 61956);
    Add(*runes.GetPageDlg(1), 18, FormatCheckedW(Quillet_GetStringW(54892), {FmtInt(200)}));
    AddText(*runes.GetPageDlg(2), 20, 54906);
    Add(look, 58, std::u16string(u"123456.78") + CaptionText(kShopCaptionGoldMark, u"金"));
    Add(look, 20, u"123456");
    for (int i = 0; i < 10; ++i) Add(look, 43 + i, Quillet_GetStringW(61950));
    Add(plate, 89, std::u16string(CaptionText(kShopCaptionLevel, u"等级:")) + u"20");
    Measure();
}

// The bag's item windows: the number input with each of its titles, the NPC's talk, the plain and
// the blacksmith's shop with a page caption, the player trade with two names, their global ids and
// the offers, the stall in setup and selling with its price input in both modes, a stall's goods
// and the stall list with a full row, the depot with a seven-digit sum, its PIN setting and PIN
// prompt, and the horse bag: each where the program places it.
TEST_P(KitTextFitLanguage, TheTradeWindowsTextsFitAndTheirWindowsLieOnTheScreen)
{
    UseKitTexts(GetParam());
    CInputNumDlg input;
    CNpcChatDlg talk;
    CNpcTradeDlg shop;
    CNpcTradeBlacksmithDlg smith;
    CPlayerTradeDlg trade;
    CStallPrepareDlg stall;
    CStallBuyItemsDlg goods;
    CStallInfoDlg stalls;
    CNUIStallInput price;
    CDepotDlg depot;
    CUIEnterStoragePinDlg pin;
    CUISettingPWDStoragePinDlg pinSetting;
    CNUIHorsePack horse;
    ASSERT_EQ(1, input.Create());
    ASSERT_EQ(1, talk.InitDialog());
    ASSERT_EQ(1, shop.InitDialog());
    ASSERT_EQ(1, smith.InitDialog());
    ASSERT_EQ(1, trade.InitDialog());
    ASSERT_EQ(1, stall.InitDialog());
    ASSERT_EQ(1, goods.InitDialog());
    ASSERT_EQ(1, stalls.InitDialog());
    ASSERT_EQ(1, price.Create());
    ASSERT_EQ(1, depot.InitDialog());
    ASSERT_EQ(1, pin.Create());
    ASSERT_EQ(1, pinSetting.Create());
    ASSERT_EQ(1, horse.Create());
    for (const uint32_t title : {1806u, 1822u, 1823u, 2327u, 30692u, 30694u, 35302u})
    {
        input.Open(Quillet_GetStringW(title), 1, 0, 100, 0);
        Gather(input);
    }
    AddText(talk, 1, 61600);
    for (CNpcTradeDlg* window : {&shop, static_cast<CNpcTradeDlg*>(&smith)})
        AddText(*window, window->GetPageButton(0), 61606);
    for (const int label : {50, 53}) Add(trade, label, u"Rowan");
    for (const int label : {52, 54}) Add(trade, label, u"4294967295");
    for (const int label : {45, 48, 60, 64}) Add(trade, label, u"1000000");
    stall.OnStallOpened();
    Gather(stall);
    stall.OnStallClosed();
    Gather(stall);
    for (const int mode : {0, 1})
    {
        price.Setup(mode, 0, 5);
        Gather(price);
    }
    Add(goods, 40, u"Rowan's stall");
    Add(goods, 10, u"Fine goods for travellers");
    Add(stalls, 74, u"10");
    Add(stalls, 75, u"Rowan's stall");
    Add(stalls, 76, u"Rowan");
    Add(depot, 13, u"1,234,567");
    pinSetting.ShowWindow(1);
    pin.ShowWindow(1);
    const std::vector<std::pair<const char*, CUIWndDialog*>> dialogs = {
        {"number input", &input}, {"talk", &talk},   {"shop", &shop},         {"blacksmith", &smith},
        {"trade", &trade},        {"stall", &stall}, {"stall goods", &goods}, {"stalls", &stalls},
        {"price", &price},        {"depot", &depot}, {"PIN", &pin},           {"PIN setting", &pinSetting},
        {"horse bag", &horse},
    };
    for (auto& [name, dialog] : dialogs)
    {
        Gather(*dialog);
        Place(name, *dialog);
    }
    pin.ShowWindow(0);
    pinSetting.ShowWindow(0);
    Measure();
}

INSTANTIATE_TEST_SUITE_P(KitTexts, KitTextFitLanguage, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "English" : "Chinese"; });

// The captions the program gives in Chinese of its own come from the kit's texts in English.
TEST(KitCaptionTexts, TheKitGivesEveryChineseCaptionInEnglish)
{
    const std::string res = datakit::ClientFixtureFolder() + "/Region/CHINESEPRC/TxtRes.bin";
    ASSERT_GT(Quillet_LoadRes(res.c_str()), 0);
    std::vector<uint32_t> ids;
    for (uint32_t id = kCaptionAutoFight; id <= kCaptionLast; ++id) ids.push_back(id);
    for (uint32_t id = kHudCaptionSunday; id <= kHudCaptionLast; ++id) ids.push_back(id);
    for (uint32_t id = kCaptionSocialFirst; id <= kCaptionSocialLast; ++id) ids.push_back(id);
    for (uint32_t id = kEquipCaptionFirst; id <= kEquipCaptionLast; ++id) ids.push_back(id);
    for (uint32_t id = kCaptionCorpsFirst; id <= kCaptionCorpsPostUpdated; ++id) ids.push_back(id);
    for (uint32_t id = kCaptionCorpsOk; id <= kCaptionCorpsCancel; ++id) ids.push_back(id);
    for (uint32_t id = kCaptionCorpsFunctionList; id <= kCaptionCorpsLast; ++id) ids.push_back(id);
    for (uint32_t id = kCaptionGuardFirst; id <= kCaptionGuardLast; ++id) ids.push_back(id);
    for (uint32_t id = kShopCaptionFirst; id <= kShopCaptionLast; ++id) ids.push_back(id);
    for (uint32_t id = kCaptionTradeFirst; id <= kCaptionTradeLast; ++id) ids.push_back(id);
    for (uint32_t id = kCaptionHelpFirst; id <= kCaptionHelpLast; ++id) ids.push_back(id);
    for (uint32_t id = kNetCaptionFirst; id <= kNetCaptionLast; ++id) ids.push_back(id);
    for (const uint32_t id : ids)
    {
        const std::u16string text = CaptionText(id, u"?");
        EXPECT_NE(text, u"?") << id;
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; })) << id;
    }
    // Those of the task, team and prize panels.
    for (const uint32_t id :
         {kCaptionHonourTab,    kCaptionRanking,       kCaptionHonourRoll1, kCaptionHonourRoll2, kCaptionHonourRoll3,
          kCaptionRankLine,     kCaptionRankLineNamed, kCaptionValueColon,  kCaptionMakeLeader,  kCaptionTurn,
          kCaptionTurnClaim,    kCaptionSecondPrize,   kCaptionFirstPrize,  kCaptionTopPrize,    kCaptionWheelTitle,
          kCaptionBagFull,      kCaptionClearBag,      kCaptionNoTicket,    kCaptionNotTurned,   kCaptionCloseWheel,
          kCaptionPrizeWaiting, kCaptionBoxStart,      kCaptionBoxExit,     kCaptionBoxStop,     kCaptionBoxClaim,
          kCaptionBoxToday,     kCaptionBoxCount})
    {
        const std::u16string text = CaptionText(id, u"?");
        EXPECT_NE(text, u"?") << id;
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; })) << id;
    }
    Quillet_UnloadRes();
    EXPECT_EQ(std::u16string(CaptionText(kCaptionSpouseTab, u"配偶")), u"配偶");
}
}  // namespace
