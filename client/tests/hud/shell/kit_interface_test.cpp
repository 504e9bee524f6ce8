// The client kit's interface: its "UIResource.dat" builds the dialogs of the world's interface,
// of the option window, of character select and of character creation in full, each control of
// the kind its dialog reads at its id.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "client/common/NUIGuide.h"
#include "client/hud/map/NUIRadar.h"
#include "client/hud/player/NUIPlayerState.h"
#include "client/hud/quickbar/NUIFaceTab.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/NUISkill.h"
#include "client/hud/quickbar/NUISkillTab.h"
#include "client/hud/shell/GameDialogs.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/system/NUIExitCountdown.h"
#include "client/hud/system/NUIOptionWnd.h"
#include "client/hud/system/NUISystemMenu.h"
#include "client/items/bag/HorseEquip.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/bag/NUIItemEx.h"
#include "client/items/bag/PlayerBingHunEquip.h"
#include "client/items/boards/PublicMessageDlg.h"
#include "client/items/forge/LookStarDlg.h"
#include "client/items/forge/NUICompoundDlg.h"
#include "client/items/forge/NUIFuWenGroup.h"
#include "client/items/forge/NUIFuWenPage.h"
#include "client/items/forge/NUIInlayDlg.h"
#include "client/items/forge/StarPlateDlg.h"
#include "client/items/shops/NUIChangeGold.h"
#include "client/items/shops/NUIGameshop.h"
#include "client/items/shops/NUIListConfirm.h"
#include "client/items/shops/NUIRechargeActivity.h"
#include "client/items/shops/WeiXinSaoMaTabDlg.h"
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
#include "client/social/character/NUIAttribute.h"
#include "client/social/character/NUIOtherPlayerMng.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/social/corps/NUIAppellationList.h"
#include "client/social/corps/NUIPlaceList.h"
#include "client/tests/support/corps_layout_reads.h"
#include "client/tests/support/hud_player_world.h"
#include "client/tests/support/sys_msg_drain.h"
#include "datakit/client/ClientKit.h"
#include "datakit/client/ClientKitLayoutTable.h"
#include "datakit/client/ClientKitLayouts.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/source_tree.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "ui/core/UIWndDialog.h"
#include "win32/cfile.h"

namespace
{
// The player world with the kit's layouts parsed and a UI core.
class KitInterfaceTest : public hudtest::HudPlayerWorld
{
protected:
    KitInterfaceTest()
    {
        CFile file;
        const std::string path = datakit::ClientFixtureFolder() + "/Profile/UIResource.dat";
        EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead)) << path;
        EXPECT_EQ(1, m_layouts->ParseUIResourceFile(file));
        EXPECT_EQ(1, m_core.Build(nullptr));
    }
    ~KitInterfaceTest() override
    {
        CUIWndBase::SetTooltipsWnd(nullptr);
        CUIWndBase::SetScreenFocus(nullptr);
    }

    // Whether child `id` of the dialog exists and is of the kind.
    static bool Kind(const CUIWndDialog& dialog, int id, DWORD kind)
    {
        const CUIWndBase* child = dialog.GetChild(id);
        return child && child->GetWndStyle() == kind;
    }

    hudtest::AudioGuard m_audio;
    CMouseInput m_mouse;
    CUICore m_core;
    std::unique_ptr<CUIResourceFile> m_layouts = std::make_unique<CUIResourceFile>();
};

constexpr DWORD kKitButton = 1, kKitRadio = 4, kKitList = 6, kKitProgress = 8, kKitScroll = 9, kKitLabel = 11,
                kKitPicture = 12, kKitEdit = 13, kKitGrid = 14, kKitSpin = 5, kKitCheck = 3, kKitDropList = 7,
                kKitSlider = 10;

TEST_F(KitInterfaceTest, TheWorldsInterfaceBuildsInFull)
{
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

    // The quick bar lays out whole: its experience segments, slots and buttons, the command,
    // expand and open-system bars, and with them the player state.
    ASSERT_EQ(1, bar.InitDialog());
    for (int id = 4; id <= 13; ++id) EXPECT_TRUE(Kind(bar, id, kKitProgress)) << id;
    for (int id = 14; id <= 24; ++id) EXPECT_TRUE(Kind(bar, id, kKitPicture)) << id;
    for (int id = 25; id <= 39; ++id) EXPECT_TRUE(Kind(bar, id, kKitButton)) << id;
    EXPECT_EQ(1, state.IsCreated());
    for (int id : {7, 8, 9}) EXPECT_TRUE(Kind(state, id, kKitProgress)) << id;
    for (int id : {41, 42, 47}) EXPECT_TRUE(Kind(state, id, kKitButton)) << id;
    EXPECT_NE(bar.GetPKButton(0), nullptr);

    ASSERT_EQ(1, radar.InitDialog());
    EXPECT_TRUE(Kind(radar, 33, kKitLabel));
    for (int id : {1, 2, 3, 31, 34, 35, 36, 37, 38, 40, 41}) EXPECT_TRUE(Kind(radar, id, kKitButton)) << id;

    ASSERT_EQ(1, menu.Create());
    for (int id = 10; id <= 14; ++id) EXPECT_TRUE(Kind(menu, id, kKitButton)) << id;
    ASSERT_EQ(1, countdown.Create());

    ASSERT_EQ(1, bag.Create());
    EXPECT_TRUE(Kind(bag, 12, kKitGrid));
    for (int id : {19, 22, 23, 24, 25}) EXPECT_TRUE(Kind(bag, id, kKitRadio)) << id;

    ASSERT_EQ(1, equip.CreateAll());
    EXPECT_EQ(1, equip.IsCreated());
    for (int id = 51; id <= 55; ++id) EXPECT_TRUE(Kind(equip, id, kKitRadio)) << id;
    ASSERT_EQ(1, attribute.Create());

    ASSERT_EQ(1, skill->Create());
    EXPECT_TRUE(Kind(skillTab, 97, kKitScroll));
    for (int id : {119, 120}) EXPECT_TRUE(Kind(skillTab, id, kKitRadio)) << id;
    for (int id : {88, 89}) EXPECT_TRUE(Kind(faceTab, id, kKitRadio)) << id;
    // Each tab's own selector shows its normal face, the other one its pressed face, both
    // captioned in black.
    const struct
    {
        CUIWndDialog* tab;
        DWORD own, other;
    } selectors[] = {{&skillTab, 119, 120}, {&faceTab, 89, 88}};
    for (const auto& s : selectors)
    {
        EXPECT_EQ(1, s.tab->GetRadioButton(s.own).IsLockPicState(0)) << s.own;
        EXPECT_EQ(1, s.tab->GetRadioButton(s.other).IsLockPicState(1)) << s.other;
        for (const DWORD id : {s.own, s.other})
            EXPECT_EQ(0xFF000000u, s.tab->GetRadioButton(id).GetCaptionColor()) << id;
    }

    // The chat window at the bottom left, the list's controls within it wherever it was placed
    // (a control's place counts from its window's corner).
    ASSERT_EQ(1, chat.Create());
    for (int id = 1; id <= 3; ++id) EXPECT_TRUE(Kind(chat, id, kKitButton)) << id;
    EXPECT_NE(chat.GetChatInput().GetEdit(), nullptr);
    EXPECT_NE(chat.GetChatList().GetList(), nullptr);
    EXPECT_TRUE(Kind(chat.GetChatList(), 4, kKitList));
    EXPECT_GT(chat.GetY(), 0);
    EXPECT_GT(chat.GetChatList().GetY(), 0);
    const CNUIChatList& list = chat.GetChatList();
    for (int id : {4, 5})
    {
        const CUIWndBase* control = list.GetChild(id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_GE(control->GetY(), 0) << id;
        EXPECT_LE(control->GetY() + static_cast<LONG>(control->GetWindowHeight()),
                  static_cast<LONG>(list.GetWindowHeight()))
            << id;
    }
}

// The character window's three tabs, the skill window's two and the equipment window build from
// the kit with every control of the kind its tab reads; each text the tab writes stands within the tab, tall
// enough for the font's glyphs (16 rows and 5 below) and apart from every other text and
// button, on a background drawn wherever the tab lies.
TEST_F(KitInterfaceTest, TheCharacterSkillAndEquipmentWindowsTextsStandApartOnTheirBackground)
{
    CNUIAttribute attribute;
    ASSERT_EQ(1, attribute.Create());
    CNUISkillTab skillTab;
    CNUIFaceTab faceTab;
    auto skill = std::make_unique<CNUISkill>();
    ASSERT_EQ(1, skill->Create());
    CNUIEquip equip;
    ASSERT_EQ(1, equip.CreateAll());
    constexpr LONG kGlyphRows = 21;
    const auto span = [](std::vector<int> ids, int first, int last)
    {
        for (int id = first; id <= last; ++id) ids.push_back(id);
        return ids;
    };
    const struct
    {
        const CUIWndDialog* tab;
        std::vector<int> captions, labels, valuePictures, buttons, radios, pictures;
    } tabs[] = {
        {&attribute.GetStateTab(),
         {17, 18, 19, 20, 34, 36, 38, 40, 42, 44, 46, 48, 50, 58, 102, 103, 104},
         span({52, 90, 108, 109, 110}, 69, 88),
         {},
         {0, 91},
         {111, 112, 113},
         span({16, 68}, 92, 98)},
        {&attribute.GetAttributeTab(),
         {49, 50, 57, 58, 51, 52, 53, 56, 59, 60, 62, 63, 64, 65, 82, 83, 84, 76, 79, 77, 80, 78, 81},
         {},
         {117, 119, 118, 120, 87, 88, 92, 93, 89, 90, 91, 94, 95, 96, 85, 103, 104, 97, 100, 98, 101, 99, 102},
         span({113, 86, 116}, 105, 112),
         {121, 122, 123},
         {114, 115}},
        {&attribute.GetSpouseTab(), {26, 27, 28, 29, 36, 40}, {30, 31, 32, 33, 37, 41}, {}, {0}, {44, 45, 46}, {15}},
        {&skillTab, {}, {87, 88, 90, 92, 117, 93, 94, 118}, {}, {0}, {119, 120}, {}},
        {&faceTab, {}, {}, {}, {0}, {88, 89}, {}},
        {&equip, {}, {87}, {}, {0, 39}, {51, 55, 54}, {}},
    };
    for (const auto& t : tabs)
    {
        const CUIWndDialog& tab = *t.tab;
        const std::string name = tab.GetWindowName();
        const LONG W = static_cast<LONG>(tab.GetWindowWidth()), H = static_cast<LONG>(tab.GetWindowHeight());
        std::vector<const CUIWndBase*> texts, apart;
        for (const auto& [ids, kind] : {std::pair{&t.captions, kKitPicture}, std::pair{&t.labels, kKitLabel},
                                        std::pair{&t.valuePictures, kKitPicture}, std::pair{&t.buttons, kKitButton},
                                        std::pair{&t.radios, kKitRadio}, std::pair{&t.pictures, kKitPicture}})
            for (const int id : *ids)
            {
                ASSERT_TRUE(Kind(tab, id, kind)) << name << ": " << id;
                if (kind == kKitLabel || ids == &t.captions || ids == &t.valuePictures)
                    texts.push_back(tab.GetChild(id));
                if (kind != kKitPicture || ids != &t.pictures) apart.push_back(tab.GetChild(id));
            }
        for (const CUIWndBase* text : texts)
        {
            EXPECT_GE(text->GetX(), 0) << name << ": " << text->GetWindowName();
            EXPECT_GE(text->GetY(), 0) << name << ": " << text->GetWindowName();
            EXPECT_LE(text->GetX() + static_cast<LONG>(text->GetWindowWidth()), W)
                << name << ": " << text->GetWindowName();
            EXPECT_LE(text->GetY() + static_cast<LONG>(text->GetWindowHeight()), H)
                << name << ": " << text->GetWindowName();
            EXPECT_GE(static_cast<LONG>(text->GetWindowHeight()), kGlyphRows) << name << ": " << text->GetWindowName();
        }
        for (size_t i = 0; i < apart.size(); ++i)
            for (size_t j = i + 1; j < apart.size(); ++j)
            {
                const CUIWndBase& a = *apart[i];
                const CUIWndBase& b = *apart[j];
                const bool away = a.GetX() + static_cast<LONG>(a.GetWindowWidth()) <= b.GetX() ||
                                  b.GetX() + static_cast<LONG>(b.GetWindowWidth()) <= a.GetX() ||
                                  a.GetY() + static_cast<LONG>(a.GetWindowHeight()) <= b.GetY() ||
                                  b.GetY() + static_cast<LONG>(b.GetWindowHeight()) <= a.GetY();
                EXPECT_TRUE(away) << name << ": " << a.GetWindowName() << " over " << b.GetWindowName();
            }
        // Every point of the tab lies on a picture or a button face.
        int bare = 0;
        for (LONG y = 1; y < H; y += 6)
            for (LONG x = 1; x < W; x += 6)
            {
                bool covered = false;
                for (int i = 0; i < tab.GetChildNumb() && !covered; ++i)
                {
                    const CUIWndBase* child = tab.GetChild(i);
                    if (!child || !child->IsRender() || x < child->GetX() || y < child->GetY() ||
                        x >= child->GetX() + static_cast<LONG>(child->GetWindowWidth()) ||
                        y >= child->GetY() + static_cast<LONG>(child->GetWindowHeight()))
                        continue;
                    const auto* pic = dynamic_cast<const CUICtrlPic*>(child);
                    const auto* button = dynamic_cast<const CUICtrlButton*>(child);
                    covered = (pic && pic->GetPic()) || (button && button->GetCurPic());
                }
                if (!covered) ++bare;
            }
        EXPECT_EQ(0, bare) << name;
    }
}

// The equipment window's horse and soldier-soul pages, the extended bag and the compound window build from the
// kit with every control of the kind their code reads.
TEST_F(KitInterfaceTest, TheEquipmentPagesExtendedBagAndCompoundWindowBuildInFull)
{
    CHorseEquip horse;
    CPlayerBingHunEquip soul;
    CNUIEquip equip;
    CNUIItemEx bagEx;
    CNUICompoundDlg compound;
    ASSERT_EQ(1, equip.CreateAll());
    ASSERT_EQ(1, horse.IsCreated());
    ASSERT_EQ(1, soul.IsCreated());
    ASSERT_EQ(1, bagEx.Create());
    ASSERT_EQ(1, compound.Create());
    const struct
    {
        const CUIWndDialog* dialog;
        std::vector<int> ids;
        DWORD kind;
    } rows[] = {
        {&horse, {0}, kKitButton},
        {&horse, {12, 13, 14, 15, 16}, kKitRadio},
        {&horse, {17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}, kKitPicture},
        {&soul, {4}, kKitButton},
        {&soul, {26, 27, 28, 29, 30}, kKitRadio},
        {&soul, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, kKitLabel},
        {&soul, {20, 21, 22, 23, 24, 25, 34, 35, 36, 37, 38, 39}, kKitPicture},
        {&bagEx, {6, 9, 16, 17, 18, 20}, kKitButton},
        {&bagEx, {12, 13}, kKitGrid},
        {&bagEx, {21, 22, 23, 24}, kKitRadio},
        {&bagEx, {14, 15, 26, 27}, kKitLabel},
        {&compound, {4, 5, 6}, kKitButton},
        {&compound, {7}, kKitGrid},
    };
    for (const auto& row : rows)
        for (const int id : row.ids)
            EXPECT_TRUE(Kind(*row.dialog, id, row.kind)) << row.dialog->GetWindowName() << " " << id;
    // The pages stand in the window's place, their tabs where the window has its own.
    for (const auto& [radios, page] :
         {std::pair{std::vector<int>{12, 13, 16, 15, 14}, static_cast<const CUIWndDialog*>(&horse)},
          std::pair{std::vector<int>{26, 29, 27, 28, 30}, static_cast<const CUIWndDialog*>(&soul)}})
    {
        EXPECT_EQ(equip.GetWindowWidth(), page->GetWindowWidth());
        const int own[5] = {51, 52, 55, 54, 53};
        for (int p = 0; p < 5; ++p)
        {
            EXPECT_EQ(equip.GetChild(own[p])->GetX(), page->GetChild(radios[static_cast<size_t>(p)])->GetX()) << p;
            EXPECT_EQ(equip.GetChild(own[p])->GetY(), page->GetChild(radios[static_cast<size_t>(p)])->GetY()) << p;
        }
    }
}

TEST_F(KitInterfaceTest, SelectAndCreationDialogsBuildInFull)
{
    COuterSelConfirmDlg quit(nullptr);
    ASSERT_EQ(1, quit.Init("OuterCreateConfirmDlg"));
    EXPECT_TRUE(Kind(quit, 6, kKitLabel));
    EXPECT_TRUE(Kind(quit, COuterSelConfirmDlg::kQuit, kKitButton));
    EXPECT_TRUE(Kind(quit, COuterSelConfirmDlg::kCancel, kKitButton));
    COuterSelDelInfoDlg del(nullptr);
    ASSERT_NE(0, del.Init("OuterSelDelInfo"));
    for (int id : {59, 60}) EXPECT_TRUE(Kind(del, id, kKitButton)) << id;
    // The dialog, in the middle of the 800-pixel screen, draws the character's figure on its left
    // (the preview stands from x 245 to 310 of the screen): its controls stand right of it (but
    // its background, child 0, and the unused ones parked off the screen).
    const LONG figureRight = 310 - (800 - static_cast<LONG>(del.GetWindowWidth())) / 2;
    for (int i = 1; i < del.GetChildNumb(); ++i)
    {
        const CUIWndBase* child = del.GetChild(i);
        if (!child || !child->IsRender() || child->GetX() < 0) continue;
        EXPECT_GE(child->GetX(), figureRight) << child->GetWindowName();
    }
    COuterSelPasswordConfirmDlg password(nullptr);
    ASSERT_EQ(1, password.Init());
    EXPECT_TRUE(Kind(password, 23, kKitEdit));

    CCreateCharacterCommandDlg command(nullptr);
    ASSERT_EQ(1, command.Create());
    for (int id : {CCreateCharacterCommandDlg::kConfirm, CCreateCharacterCommandDlg::kBack})
        EXPECT_TRUE(Kind(command, id, kKitButton)) << id;
    CCreateCharacterAttributeDlg attributes;
    ASSERT_EQ(1, attributes.Create());
    for (int id : CCreateCharacterAttributeDlg::kSpinBar) EXPECT_TRUE(Kind(attributes, id, kKitSpin)) << id;
    // The recommend button's tip is the dialog's, shown once: the button carries none of its own.
    CUIWndBase* recommend = attributes.GetChild(CCreateCharacterAttributeDlg::kRecommendButton);
    ASSERT_NE(recommend, nullptr);
    EXPECT_TRUE(recommend->GetTootips().IsEmpty());
    attributes.MouseOn(recommend->GetX() + 2, recommend->GetY() + 2, 0);
    EXPECT_EQ(attributes.IsTooltipShown(), 1);
    COuterCreateCharacterEditNameDlg name(nullptr);
    ASSERT_EQ(1, name.Init());
    for (int id = 6; id <= 8; ++id) EXPECT_TRUE(Kind(name, id, kKitEdit)) << id;
    COuterCreateCharacterProtectPasswordDlg protect(nullptr);
    ASSERT_NE(0, protect.Init("OuterCreatePswDlg"));
    for (int id : {15, 16, 18}) EXPECT_TRUE(Kind(protect, id, kKitButton)) << id;
}
// The option window's three pages build from the kit with every control the pages read, within
// their page and none over another; the tabs switch pages in one place, and a slider moved by
// hand on the sound and video page takes effect on Apply, which saves it.
TEST_F(KitInterfaceTest, TheOptionPagesBuildInFullAndTakeEffect)
{
    g_PathMng.Init((m_dir.Path() + "/").c_str(), nullptr);
    std::filesystem::create_directories(m_dir.Path() + "/Data");
    const SSystemConfig saved = g_CfgMirvane;
    CNUIOptionWnd window;
    ASSERT_EQ(1, CNUIControl::Init());

    struct SKinds
    {
        std::vector<int> ids;
        DWORD kind;
    };
    const auto span = [](int first, int last)
    {
        std::vector<int> ids;
        for (int id = first; id <= last; ++id) ids.push_back(id);
        return ids;
    };
    const struct
    {
        int tab;
        std::vector<SKinds> kinds;
    } pages[] = {
        {0,
         {{{80, 81, 82}, kKitRadio},
          {{26, 27, 28}, kKitButton},
          {{30, 32, 34}, kKitPicture},
          {span(44, 52), kKitLabel},
          {span(57, 74), kKitRadio},
          {{56}, kKitScroll},
          {{79, 86}, kKitCheck},
          {{77, 84}, kKitLabel}}},
        {1,
         {{{95, 96, 97}, kKitRadio},
          {{39, 40, 41}, kKitButton},
          {{42, 43, 44, 84, 45, 46}, kKitSlider},
          {span(87, 94), kKitDropList},
          {{68, 69, 70, 71, 80, 81, 82, 83}, kKitRadio},
          {span(72, 79), kKitPicture},
          {{48, 49, 50, 85, 47, 51, 54, 52, 57, 53, 86, 55, 56, 64, 65, 66, 67}, kKitPicture}}},
        {2,
         {{{116, 117, 118}, kKitRadio},
          {{29, 30, 31}, kKitButton},
          {{115}, kKitScroll},
          {span(42, 51), kKitLabel},
          {span(52, 71), kKitRadio},
          {span(92, 111), kKitPicture}}},
    };
    for (const auto& page : pages)
    {
        const CUIWndDialog& dialog = *window.GetPage(page.tab);
        std::vector<const CUIWndBase*> shown;
        for (const SKinds& kinds : page.kinds)
            for (const int id : kinds.ids)
            {
                ASSERT_TRUE(Kind(dialog, id, kinds.kind)) << page.tab << ": " << id;
                shown.push_back(dialog.GetChild(id));
            }
        for (size_t i = 0; i < shown.size(); ++i)
        {
            const CUIWndBase& a = *shown[i];
            EXPECT_GE(a.GetX(), 0) << page.tab << ": " << a.GetWindowName();
            EXPECT_GE(a.GetY(), 0) << page.tab << ": " << a.GetWindowName();
            EXPECT_LE(a.GetX() + static_cast<LONG>(a.GetWindowWidth()), static_cast<LONG>(dialog.GetWindowWidth()))
                << page.tab << ": " << a.GetWindowName();
            EXPECT_LE(a.GetY() + static_cast<LONG>(a.GetWindowHeight()), static_cast<LONG>(dialog.GetWindowHeight()))
                << page.tab << ": " << a.GetWindowName();
            for (size_t j = i + 1; j < shown.size(); ++j)
            {
                const CUIWndBase& b = *shown[j];
                const bool apart = a.GetX() + static_cast<LONG>(a.GetWindowWidth()) <= b.GetX() ||
                                   b.GetX() + static_cast<LONG>(b.GetWindowWidth()) <= a.GetX() ||
                                   a.GetY() + static_cast<LONG>(a.GetWindowHeight()) <= b.GetY() ||
                                   b.GetY() + static_cast<LONG>(b.GetWindowHeight()) <= a.GetY();
                EXPECT_TRUE(apart) << page.tab << ": " << a.GetWindowName() << " over " << b.GetWindowName();
            }
        }
    }

    // A key caught on a key button leaves every key button with the face it began with: the
    // click clears the others of its group, the mouse after the key releases the clicked one.
    CNUIControl& keys = window.m_ControlPage;
    std::vector<DWORD> faces;
    for (DWORD id = 57; id <= 74; ++id) faces.push_back(keys.GetRadioButton(id).GetCurPic());
    keys.GetRadioButton(59).Click(1, 0, 0);
    keys.OnChildClick(59);
    CNUIControl::OnCaptureKey('J', 0);
    SMOUSEINFO press;
    press.eMouseType = 1;
    keys.MouseHook(press);
    for (DWORD id = 57; id <= 74; ++id)
    {
        EXPECT_EQ(0, keys.GetRadioButton(id).IsSelect()) << id;
        EXPECT_EQ(faces[id - 57], keys.GetRadioButton(id).GetCurPic()) << id;
    }

    // Shown, the hot-key page; its tab shows the sound and video page in the same place.
    SConfigUI& ui = g_CfgMirvane.m_UI;
    ui.ui_VisibleRangeMin = 50.0f;
    ui.ui_VisibleRangeMax = 200.0f;
    ui.ui_VisibleRange = 100.0f;
    CNUIControl::ShowPanel(1);
    EXPECT_EQ(1, window.m_ControlPage.IsPageShown());
    window.m_ControlPage.OnChildClick(81);
    EXPECT_EQ(0, window.m_ControlPage.IsPageShown());
    ASSERT_EQ(1, window.m_AVPage.IsPageShown());
    EXPECT_EQ(window.m_ControlPage.GetX(), window.m_AVPage.GetX());
    EXPECT_EQ(window.m_ControlPage.GetY(), window.m_AVPage.GetY());

    // The view range dragged to 150 and applied; the chosen preset shows pressed.
    CNUIAVSet& av = window.m_AVPage;
    av.GetScrollBar(42).SetPos(150);
    av.OnChildClick(40);
    EXPECT_FLOAT_EQ(150.0f, ui.ui_VisibleRange);
    EXPECT_TRUE(std::filesystem::exists(m_dir.Path() + "/Data/GameOption.cfg"));
    av.OnChildClick(74);
    EXPECT_EQ(2, av.GetPreset());
    for (const DWORD id : {68u, 69u, 70u, 71u})
        EXPECT_EQ(id == 70u ? 1 : 0, av.GetRadioButton(id).IsLockPicState(1)) << id;
    av.OnChildClick(41);
    EXPECT_EQ(0, CNUIControl::IsCurTabShown());

    hudtest::DrainSysMessages();
    g_CfgMirvane = saved;
}

// The pictures of the numbers over hit units: each of the twelve rows of ten digits, the zeros,
// the signs and the heal prefix is a picture with its picture; the name plates' flag and chat
// pictures have none.
TEST_F(KitInterfaceTest, TheHitNumbersHaveTheirDigits)
{
    CUIWndDialog numbers;
    ASSERT_EQ(1, numbers.InitUIWindow("NewTextPicDlg"));
    const auto pictureOf = [&](int id)
    {
        const auto* pic = dynamic_cast<const CUICtrlPic*>(numbers.GetChild(id));
        return pic ? pic->GetPic() : DWORD{0};
    };
    for (const int first : {0, 10, 20, 30, 40, 50, 60, 70, 80, 92, 102, 112})
        for (int d = 0; d < 10; ++d) EXPECT_NE(pictureOf(first + d), 0u) << first + d;
    for (const int id : {90, 91, 123, 128, 129, 130, 131}) EXPECT_NE(pictureOf(id), 0u) << id;
    for (const int id : {122, 124, 125, 126, 127, 132, 136}) EXPECT_EQ(pictureOf(id), 0u) << id;
    numbers.DestroyWindow();
}

// The dialogs of the other windows' families still waiting for their layouts.
const std::set<std::string> kNotYetLaidOut = {};

// The bag's shop, talk, number input, trade, stall, depot, PIN and horse-bag windows find in the
// kit every control their code reads by its id (through the dialog's plain child look-up, which
// logs no miss), at that id and of its kind; the PIN prompt's layout also serves the chat room's
// password prompt.
TEST_F(KitInterfaceTest, TheTradeWindowsFindEveryControlTheyRead)
{
    const auto span = [](int first, int last)
    {
        std::vector<int> ids;
        for (int id = first; id <= last; ++id) ids.push_back(id);
        return ids;
    };
    struct SReads
    {
        std::vector<int> ids;
        DWORD kind;
    };
    const struct
    {
        const char* layout;
        std::vector<SReads> reads;
    } windows[] = {
        {"NumInputDlg", {{{1, 2}, kKitButton}, {{3}, kKitEdit}, {{4}, kKitLabel}}},
        {"NpcChatDlg", {{{1}, kKitButton}, {{9, 16}, kKitList}, {{14, 15}, kKitPicture}}},
        {"PlayerChatDlg", {{{4}, kKitButton}, {{6, 12}, kKitList}, {{11}, kKitPicture}}},
        {"NpcTradeDlg",
         {{{0, 31}, kKitButton},
          {{15}, kKitGrid},
          {{19}, kKitScroll},
          {span(20, 24), kKitRadio},
          {{26, 27}, kKitPicture},
          {{28, 29, 30}, kKitCheck}}},
        {"NpcTradeDlgBlacksmith",
         {{{0, 24}, kKitButton},
          {{14}, kKitGrid},
          {{18}, kKitScroll},
          {{22, 23}, kKitCheck},
          {span(25, 29), kKitRadio}}},
        {"PlayerTradeDlg",
         {{{0, 44, 46, 47, 49, 65, 66, 67, 68}, kKitButton},
          {{4, 5}, kKitGrid},
          {{45, 48, 50, 52, 53, 54, 60, 64}, kKitLabel}}},
        {"StallPrepareDlg",
         {{{1}, kKitGrid},
          {{28}, kKitPicture},
          {{29, 33}, kKitEdit},
          {{34, 35, 36, 39, 40}, kKitLabel},
          {{41, 42, 44}, kKitButton}}},
        {"StallMinDlg", {{{0}, kKitButton}}},
        {"StallPlayerBuyDlg",
         {{{0, 39}, kKitButton}, {{12}, kKitGrid}, {{31}, kKitPicture}, {{10, 32, 33, 36, 37, 40}, kKitLabel}}},
        {"StallInfoDlg", {{{0}, kKitButton}, {{70}, kKitScroll}, {span(71, 103), kKitLabel}}},
        {"StallSellInput",
         {{{9, 28, 29}, kKitButton}, {{11, 21, 27}, kKitLabel}, {{13, 15}, kKitEdit}, {{31, 33}, kKitCheck}}},
        {"DepotDlg", {{{0, 8, 15, 16}, kKitButton}, {{5}, kKitGrid}, {{7, 13}, kKitLabel}, {span(18, 22), kKitRadio}}},
        {"CheckUserPasswordDlg", {{{12}, kKitLabel}, {{13, 14, 20}, kKitButton}, {{16}, kKitEdit}}},
        {"DepotSettingPWDDlg",
         {{{0, 38, 39}, kKitButton},
          {{7, 11, 14, 17, 21, 25, 26, 34}, kKitLabel},
          {{10, 18, 22, 27}, kKitEdit},
          {{31, 32, 36, 37}, kKitCheck}}},
        {"UIHorsePack", {{{3}, kKitButton}, {{4}, kKitGrid}}},
    };
    for (const auto& w : windows)
    {
        CUIWndDialog dialog;
        ASSERT_EQ(1, dialog.InitUIWindow(w.layout)) << w.layout;
        for (const SReads& r : w.reads)
            for (const int id : r.ids) EXPECT_TRUE(Kind(dialog, id, r.kind)) << w.layout << ": " << id;
        dialog.DestroyWindow();
    }
}

// Every dialog the shell builds on the first entry into the world (and the other player's
// equipment tab of the female professions, which the view loads by name) finds a layout of its
// name in the kit, holding each control its code reads at its id and of its kind: building them,
// opening those built on their first show, and leaving, logs no miss. The dialogs still waiting
// for their layouts are named here.
TEST_F(KitInterfaceTest, EveryDialogTheShellBuildsFindsItsLayout)
{
    g_PathMng.Init((m_dir.Path() + "/").c_str(), nullptr);
    kvtest::ErrorLogCapture log;
    {
        const CGameDialogs owner;
        CNUIShellDlg shell;
        shell.SetAccountName(u"kit");
        ASSERT_EQ(shell.LoadUILayout(), 1);
        // The dialogs built outside the shell's entry: the help's interface guide, the select screen's and
        // character creation's.
        CNUIGuide guide;
        EXPECT_EQ(1, guide.Create());
        CCommandBnDlg command;
        EXPECT_EQ(1, command.Create("OutSelCommand"));
        COuterSelMessageInfoDlg strip;
        EXPECT_NE(0, strip.Init("OuterSelMsgOutDlg"));
        CCharacterInfoDlg info;
        EXPECT_NE(0, info.Create("OuterSelInfo1"));
        COuterSelDelInfoDlg del(nullptr);
        EXPECT_NE(0, del.Init("OuterSelDelInfo"));
        COuterSelConfirmDlg quit(nullptr);
        EXPECT_EQ(1, quit.Init("OuterCreateConfirmDlg"));
        COuterSelPasswordConfirmDlg password(nullptr);
        EXPECT_EQ(1, password.Init());
        CCreateCharacterCommandDlg look(nullptr);
        EXPECT_EQ(1, look.Create());
        CCreateCharacterAttributeDlg attributes;
        EXPECT_EQ(1, attributes.Create());
        COuterCreateCharacterEditNameDlg name(nullptr);
        EXPECT_EQ(1, name.Init());
        COuterCreateCharacterProtectPasswordDlg protect(nullptr);
        EXPECT_NE(0, protect.Init("OuterCreatePswDlg"));
        // The other player's equipment tab takes its female professions' layout by name.
        if (CNUIOtherPlayerMng* other = CNUIOtherPlayerMng::GetInstance()) other->PickEquipLayout(0);
        // The corps's title and position lists, which the corps window builds with its own layout.
        CNUIAppellationList titles;
        EXPECT_EQ(1, titles.Create());
        CNUIPlaceList positions;
        EXPECT_EQ(1, positions.Create());
        corpstest::OpenTheFirstShownCorpsWindows();
        // The game shop's, recharge, rune, inlay and star windows, which the shell builds without a
        // word when their layout is missing, hold their layouts' controls.
        CNUIGameshop* shop = CNUIGameshop::GetInstance();
        CNUIFuWenGroup* runes = CNUIFuWenGroup::GetInstance();
        CNUIInlayDlg* inlay = CNUIInlayDlg::GetInstance();
        ASSERT_TRUE(shop && runes && inlay);
        const std::pair<CUIWndDialog*, const char*> built[] = {
            {shop, "GameShop_New"},
            {&shop->GetTips(), "PackTipsDlg"},
            {CNUIChangeGold::GetInstance(), "CHANGE_GOLD"},
            {CNUIListConfirm::GetInstance(), "GameShop_ConfirmBuy"},
            {CNUIRechargeActivity::GetInstance(), "RechargeActivity"},
            {CWeiXinSaoMaTabDlg::GetInstance(), "SaoMaChongZhiDlg"},
            {CPublicMessageDlg::GetInstance(), "publicMessageWnd"},
            {runes->GetPageDlg(0), "NUI_FUWENXIANGQIAN"},
            {runes->GetPageDlg(1), "NUI_FUWENSHENGJI"},
            {runes->GetPageDlg(2), "NUI_FUWENZHAOHUAN"},
            {CLookStarDlg::GetInstance(), "LookStarDlg"},
            {CStarPlateDlg::GetInstance(), "StarPlateDlg"},
        };
        for (const auto& [dialog, name] : built)
        {
            ASSERT_NE(dialog, nullptr) << name;
            EXPECT_GT(dialog->GetChildNumb(), 0) << name;
            EXPECT_EQ(std::string(dialog->GetWindowName()), name);
        }
        EXPECT_EQ(1, shop->IsCreated());
        for (int page = 0; page < 3; ++page) EXPECT_EQ(1, runes->GetPageDlg(page)->IsCreated()) << page;
        EXPECT_GT(shop->GetList().GetDefaultDialogNumb(), 0);
        for (int sockets = 1; sockets <= 6; ++sockets)
            EXPECT_GT(inlay->GetLayout(sockets)->GetChildNumb(), 0) << sockets;
        shell.SaveUILayoutAndClose();
    }
    std::set<std::string> misses;
    for (const std::string& text : log.Texts())
    {
        const size_t at = text.find('"');
        if (at == std::string::npos ||
            (text.find("no layout") == std::string::npos && text.find("has no control") == std::string::npos))
            continue;
        const std::string name = text.substr(at + 1, text.find('"', at + 1) - at - 1);
        if (!kNotYetLaidOut.count(name)) misses.insert(text);
    }
    std::string listed;
    for (const std::string& miss : misses) listed += "\n  " + miss;
    EXPECT_TRUE(misses.empty()) << listed;
    g_PathMng = CPathMng();
}
// Every layout name the sources under client/hud/, client/modules/ and client/common/ build a dialog from, given as
// it stands (InitUIWindow, an attached page or list row, an option page) or in a
// table of names (the guide's layouts, the hall's pages, the teammate panels'), is one of the kit's layouts.
TEST(KitInterfaceNames, EveryLayoutTheSourcesNameIsInTheKit)
{
    namespace fs = std::filesystem;
    const fs::path root = kvtest::SourceTree();
    ASSERT_TRUE(fs::is_directory(root / "client")) << "no sources in " << root;
    std::set<std::string> kit;
    for (const datakit::SKitLayout& layout : datakit::ClientKitAllLayouts()) kit.insert(layout.name);
    const std::regex call(R"re((?:InitUIWindow|AttachDialog|LoadOptionPageLayout)\((?:\*this, )?"(\w+)")re");
    const std::regex table(R"re(k\w*(?:Layouts|Pages)\[[^\]]*\]\s*=\s*\{([^}]*)\})re");
    const std::regex slots(R"re(kIds = \{"(\w+)")re");
    const std::regex quoted(R"re("(\w+)")re");
    std::map<std::string, std::string> names;
    for (const char* folder : {"client/hud", "client/modules", "client/common"})
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
        {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::string where = fs::relative(entry.path(), root).string();
            for (const std::regex* single : {&call, &slots})
                for (auto it = std::sregex_iterator(text.begin(), text.end(), *single); it != std::sregex_iterator();
                     ++it)
                    names.emplace((*it)[1], where);
            for (auto it = std::sregex_iterator(text.begin(), text.end(), table); it != std::sregex_iterator(); ++it)
            {
                const std::string list = (*it)[1];
                for (auto q = std::sregex_iterator(list.begin(), list.end(), quoted); q != std::sregex_iterator(); ++q)
                    names.emplace((*q)[1], where);
            }
        }
    // The guide's, the hall's pages and a teammate panel's are among them.
    for (const char* name : {"UIGuideQuickBar", "Competition_Place", "NewTeammateOne", "PKTeamInfoDlg", "NUI_HOTKEY"})
        EXPECT_EQ(names.count(name), 1u) << name << " was not found in the sources";
    for (const auto& [name, where] : names)
        EXPECT_TRUE(kit.count(name) || kNotYetLaidOut.count(name)) << name << " of " << where;
}

// The rows of the shop's goods list and of the recharge activity's lists build with every control
// their code reads at its id and of its kind.
TEST_F(KitInterfaceTest, TheShopAndRechargeRowsHoldTheirControls)
{
    struct SRowKinds
    {
        const char* layout;
        std::vector<std::pair<std::vector<int>, DWORD>> kinds;
    };
    const auto span = [](int first, int last)
    {
        std::vector<int> ids;
        for (int id = first; id <= last; ++id) ids.push_back(id);
        return ids;
    };
    const SRowKinds rows[] = {
        {"Gameshop_TGoods",
         {{{0}, kKitEdit},
          {{1, 2}, kKitButton},
          {{3, 4, 5, 6, 7, 20, 21, 22, 23, 24, 25}, kKitLabel},
          {{8, 9}, kKitRadio},
          {{10, 11, 26, 27}, kKitPicture},
          {{12}, kKitGrid},
          {span(83, 100), kKitPicture}}},
        {"RECHARGEACTIVITY_Button_UNIT", {{{0}, kKitButton}, {{1}, kKitPicture}, {{2}, kKitLabel}}},
        {"RECHARGEACTIVITY_ITEM_UNIT",
         {{span(1, 9), kKitPicture},
          {{10, 11, 12, 13, 14, 17, 18, 19, 20}, kKitLabel},
          {{15, 16}, kKitButton},
          {{21}, kKitPicture}}},
        {"RECHARGEACTIVITY_ITEM_UNIT_BUY",
         {{{2, 3, 4}, kKitPicture}, {{5, 6, 7, 9, 10}, kKitLabel}, {{8}, kKitButton}}},
    };
    for (const SRowKinds& row : rows)
    {
        CUIWndDialog dialog;
        ASSERT_EQ(1, dialog.InitUIWindow(row.layout));
        for (const auto& [ids, kind] : row.kinds)
            for (const int id : ids) EXPECT_TRUE(Kind(dialog, id, kind)) << row.layout << ": " << id;
        dialog.DestroyWindow();
    }
}
}  // namespace
