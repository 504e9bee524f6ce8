#include "client/items/forge/NUISoldierIntensify.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/hud/prizes/UICtrlPicTreasure.h"
#include "client/tests/support/kit_icons.h"
#include "client/tests/support/upgrade_windows_fixture.h"
#include "datakit/client/ClientKitActors.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "testing/base/table_load.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/controls/UICtrlProgressBar.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UIMessageBoxDlg.h"

namespace
{
constexpr uint32_t kIntensifySoulID = 812345;
constexpr uint32_t kEssenceID = 443664;
const int kTrait = GetSoldierSoulTraitByID(static_cast<int>(kIntensifySoulID));

std::string LevelRow(int id, int level, int trait, int threshold, int gold)
{
    return kvtest::TableRow(5, {{0, std::to_string(id)},
                                {1, std::to_string(level)},
                                {2, std::to_string(trait)},
                                {3, std::to_string(threshold)},
                                {4, std::to_string(gold)}});
}

class SoldierIntensifyWindow : public upgradetest::UpgradeFixture
{
protected:
    void SetUp() override
    {
        UpgradeFixture::SetUp();
        LoadTexts({55215, 55220, 55221, 55222, 55223}, {{101, u"Atk"}, {102, u"pts"}});
        std::map<int, uint32_t> kinds = {{0, 12}, {57, 12}, {86, 12}, {89, 12}, {92, 12},
                                         {84, 8}, {85, 8},  {87, 1},  {81, 1}};
        for (int id = 65; id <= 80; ++id) kinds[id] = 8;
        kvtest::LayoutWriter writer;
        upgradetest::AddIdLayout(writer, "NUI_SOLDIER_INC", 93, kinds);
        BuildUI(writer);
        ASSERT_EQ(m_dlg.Create(), 1);
        m_dlg.ShowWindow(1);
    }
    // A soul of the level and experience whose first attribute is (id, value).
    SPDItem* AddSoul(int level, uint32_t exp, int attrib, int value)
    {
        SPDItem* soul = Add(38, 0, kIntensifySoulID, 1, 33);
        soul->m_pSoldierSoul = new SKVSoldierSoul;
        soul->m_pSoldierSoul->nLevel = level;
        soul->m_pSoldierSoul->dwExp[0] = exp;
        soul->m_nEffectID[0] = attrib;
        soul->m_nEffectLevel[0] = value;
        return soul;
    }
    // One frame: the bars and the preview follow the slots.
    void Update() { m_dlg.Render(0, 0); }
    int ButtonActive() { return m_dlg.GetChild(87)->IsActive(); }

    // Levels 13-15 of the soul's trait, and a row of another trait in between.
    kvtest::ScopedTableLoad<CSoldierSoulLevelupTable> m_levels{
        g_SoldierSoulLevelupTable, LevelRow(1, 13, kTrait, 50, 5) + LevelRow(2, 14, kTrait + 1, 110, 1000) +
                                       LevelRow(3, 14, kTrait, 120, 7) + LevelRow(4, 15, kTrait, 140, 9)};
    kvtest::ScopedTableLoad<CEffectTooltipsTable> m_tips{g_EffectTooltipsTable, "74\t102\t101\t0\t0\t1\n"};
    CNUISoldierIntensify m_dlg;
};

// Level 13 with five essence: the bars, the new level and the cost follow the passes of
// 10 experience each (two thresholds crossed, the passes ending at the highest one).
TEST_F(SoldierIntensifyWindow, PreviewLevelBarsAndCost)
{
    SPDItem* soul = AddSoul(13, 100, 74, 12);
    Add(38, 2, kEssenceID, 5);
    const std::string growth = kvtest::TableRow(7, {{0, "1"},
                                                    {1, std::to_string(soul->GetSoldierSoulPosNum())},
                                                    {2, std::to_string(kTrait)},
                                                    {3, "15"},
                                                    {4, "74"},
                                                    {5, "206"}});
    kvtest::ScopedTableLoad<CSoldierSoulMainEffectTable> main(g_SoldierSoulMainEffectTable, growth);
    Update();
    EXPECT_EQ(Caption(m_dlg, 62), u"13");
    EXPECT_EQ(Caption(m_dlg, 63), u"15");
    EXPECT_EQ(Caption(m_dlg, 51), u"Atk +12 pts");
    EXPECT_EQ(Caption(m_dlg, 88), u"5");
    EXPECT_EQ(Caption(m_dlg, 50), u" 强化后 3");
    EXPECT_EQ(Caption(m_dlg, 64), u"强化需32金币");
    EXPECT_EQ(m_dlg.GetEnhanceCost(), 32);
    EXPECT_EQ(Caption(m_dlg, 59), u"");
    EXPECT_EQ(Caption(m_dlg, 58), u"");
    EXPECT_EQ(ButtonActive(), 1);
    EXPECT_EQ(m_dlg.GetChild(92)->IsRender(), 1);
    CUICtrlProgressBar& now = m_dlg.GetProgressBar(84);
    EXPECT_EQ(now.GetMaxValue(), 120);
    EXPECT_EQ(now.GetPos(), 100);
    EXPECT_EQ(m_dlg.GetProgressBar(85).GetPos(), 120);  // 150, within the bar
    EXPECT_EQ(m_dlg.GetProgressBar(85).IsRender(), 1);

    // One essence: one step of level 13's gold; below the next threshold the level stays.
    m_data->GetPDItem(38, 2, 0)->m_nContain = 1;
    Update();
    EXPECT_EQ(Caption(m_dlg, 64), u"强化需7金币");
    EXPECT_EQ(m_dlg.GetProgressBar(85).GetPos(), 110);
    EXPECT_EQ(Caption(m_dlg, 63), u"13");
    EXPECT_EQ(Caption(m_dlg, 50), u"");

    // Removing the essence hides the second bar and empties the previews.
    m_data->TakeupPDItem(m_data->GetPDItem(38, 2, 0), 0);
    Update();
    EXPECT_EQ(m_dlg.GetProgressBar(85).IsRender(), 0);
    EXPECT_EQ(Caption(m_dlg, 63), u"");
    EXPECT_EQ(Caption(m_dlg, 50), u"");
    EXPECT_EQ(Caption(m_dlg, 58), u"精华");
    EXPECT_EQ(ButtonActive(), 0);
}

// A slot shows its item's icon as the equipment does (an item whose shape has none shows its
// own) with its tooltip, and is emptied when the item leaves the slot.
TEST_F(SoldierIntensifyWindow, SlotsShowTheirItemsIconsAndLoseThem)
{
    const itemtest::KitIconsScope icons(m_dir.Path());
    ASSERT_TRUE(icons.Loaded()) << icons.Error();
    const auto driver = std::make_unique<CUIDriver>();  // builds the slots' pictures
    SBUILDUIDRIVER build{icons.Device(), nullptr, nullptr};
    ASSERT_EQ(driver->uidrvBuildUIDriver(&build), 1);

    SPDItem* soul = AddSoul(13, 100, 74, 12);
    soul->m_nDefaultIconID = static_cast<int32_t>(datakit::kKitSwordIconID);
    m_dlg.RefreshSlot(0, 0, 1);
    CUICtrlPicTreasure* pic = m_dlg.GetSlotPicture(0);
    ASSERT_NE(pic, nullptr);
    EXPECT_NE(pic->GetPic(), 0u);
    EXPECT_NE(pic->GetItemTips(), nullptr);
    m_data->DeleteItem(soul);  // the panel's callback redraws the slot
    EXPECT_EQ(pic->GetPic(), 0u);
    EXPECT_EQ(pic->GetItemTips(), nullptr);
}

// The preview value of the attribute ids 74, 77, 80 and 83 is value x 0.5 - 100, shown as a
// whole number only near one.
TEST_F(SoldierIntensifyWindow, PreviewValueFormats)
{
    for (const auto& c : {std::pair<int, const char16_t*>{77, u" 强化后 2.500000"}, {75, u" 强化后 205"}})
    {
        m_data->DeleteItem(m_data->GetPDItem(38, 0, 0));
        SPDItem* soul = AddSoul(13, 100, c.first, 1);
        if (!m_data->GetPDItem(38, 2, 0)) Add(38, 2, kEssenceID, 5);
        kvtest::ScopedTableLoad<CSoldierSoulMainEffectTable> main(
            g_SoldierSoulMainEffectTable, kvtest::TableRow(7, {{0, "1"},
                                                               {1, std::to_string(soul->GetSoldierSoulPosNum())},
                                                               {2, std::to_string(kTrait)},
                                                               {3, "15"},
                                                               {4, std::to_string(c.first)},
                                                               {5, "205"}}));
        Update();
        EXPECT_EQ(Caption(m_dlg, 50), c.second) << c.first;
    }
}

// Level 15 and above: nothing can be sent and no cost shows; without a soul the hint shows.
TEST_F(SoldierIntensifyWindow, TopLevelAndNoSoul)
{
    Update();
    EXPECT_EQ(Caption(m_dlg, 61), u"随机强化一条或者生成一条附加属性");
    EXPECT_EQ(Caption(m_dlg, 59), u"兵魂");
    EXPECT_EQ(ButtonActive(), 0);
    AddSoul(15, 200, 74, 12);
    Add(38, 2, kEssenceID, 5);
    Update();
    EXPECT_EQ(ButtonActive(), 0);
    EXPECT_EQ(Caption(m_dlg, 64), u"");
    EXPECT_EQ(Caption(m_dlg, 61), u"");
    EXPECT_EQ(m_dlg.GetChild(92)->IsRender(), 0);
}

// The enhance button sends the positions and then 4788 with the soul's and the essence's ids;
// notice 4789 answers in a plain message box.
TEST_F(SoldierIntensifyWindow, EnhanceRequestAndResults)
{
    AddSoul(13, 100, 74, 12);
    Click(m_dlg, 87);  // without essence there is nothing to name: nothing is sent
    for (const hudtest::SSentMsg& m : hudtest::DrainSysMessages()) EXPECT_NE(m.id, 4788);
    Add(38, 2, kEssenceID, 5);
    Update();
    Click(m_dlg, 87);
    std::vector<hudtest::SSentInts> enhance;
    for (const hudtest::SSentInts& m : hudtest::DrainSysMessageInts())
        if (m.id == 4788) enhance.push_back(m);
    ASSERT_EQ(enhance.size(), 1u);
    EXPECT_EQ(enhance[0].p1, 0xFFFF);
    EXPECT_EQ(enhance[0].ints,
              (std::vector<int32_t>{static_cast<int32_t>(kIntensifySoulID), static_cast<int32_t>(kEssenceID)}));

    const struct
    {
        int result;
        uint32_t text;
    } rows[] = {{1, 55222}, {3, 55222}, {6, 55222}, {2, 55223}, {4, 55221}, {5, 55220}};
    CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg();
    for (const auto& r : rows)
    {
        m_data->OnMsgFormServer(4789, r.result, 0, 0, nullptr, 0, nullptr);
        EXPECT_EQ(std::u16string(boxes->GetLogicMessageBox()->GetLabel()->GetCaption()), itemtest::TextOf(r.text))
            << r.result;
        boxes->GetLogicMessageBox()->KeyDown(13);
    }
    m_data->OnMsgFormServer(4789, 7, 0, 0, nullptr, 0, nullptr);
    EXPECT_EQ(boxes->GetMessageBoxNumb(), 0);
}

// Slots: a held soul goes into slot 0 and its caption empties; an empty hand takes it back
// and the caption returns; a held item tints the slot by whether it may go there.
TEST_F(SoldierIntensifyWindow, SlotsAndHighlight)
{
    SPDItem* held = Add(0, 0, kEssenceID, 3);
    Hover(m_dlg, 86);
    EXPECT_EQ(m_dlg.GetSlotPicture(0)->GetHighlightColor(), kUpgradeRefuseColor);
    Hover(m_dlg, 89);
    EXPECT_EQ(m_dlg.GetSlotPicture(2)->GetHighlightColor(), kUpgradeAcceptColor);
    m_dlg.MouseOut();
    EXPECT_EQ(m_dlg.GetSlotPicture(2)->GetHighlightColor(), 0u);

    held->SetType(33);
    held->m_dwExcelID = kIntensifySoulID;
    Click(m_dlg, 86);
    ASSERT_NE(m_data->GetPDItem(38, 0, 0), nullptr);
    EXPECT_EQ(Caption(m_dlg, 59), u"");
    m_data->UINotice(2, 38, 0, 0, nullptr, nullptr, 0);
    EXPECT_EQ(m_dlg.GetSlotPicture(0)->GetItem(), m_data->GetPDItem(38, 0, 0));
    Click(m_dlg, 86);
    EXPECT_EQ(m_data->GetPDItem(38, 0, 0), nullptr);
    EXPECT_EQ(Caption(m_dlg, 59), u"兵魂");
    Click(m_dlg, 81);
    EXPECT_EQ(m_dlg.IsShown(), 0);
}
}  // namespace

namespace
{
// Closing the window hands the soul and the essence back to the extended-bag cells they were taken from, at once and
// told to the server, so that they show there before the window opens again; a success is said in words.
TEST_F(SoldierIntensifyWindow, ClosingHandsTheItemsBackAndASuccessIsSaid)
{
    LoadTexts({61139});
    SPDItem* soul = Add(32, 3, kIntensifySoulID, 1, 33);
    SPDItem* essence = Add(32, 4, kEssenceID, 5);
    m_data->TakeupPDItem(soul, 1);
    Click(m_dlg, 86);
    m_data->TakeupPDItem(essence, 1);
    Click(m_dlg, 89);
    ASSERT_EQ(m_data->GetPDItem(38, 0, 0), soul);
    ASSERT_EQ(m_data->GetPDItem(38, 2, 0), essence);
    hudtest::DrainSysMessages();

    m_data->OnMsgFormServer(4789, 0, 0, 0, nullptr, 0, nullptr);
    CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg();
    ASSERT_EQ(boxes->GetMessageBoxNumb(), 1);
    EXPECT_EQ(std::u16string(boxes->GetLogicMessageBox()->GetLabel()->GetCaption()), itemtest::TextOf(61139));
    boxes->GetLogicMessageBox()->KeyDown(13);

    Click(m_dlg, 81);
    EXPECT_EQ(m_dlg.IsShown(), 0);
    EXPECT_EQ(m_data->GetPDItem(32, 3, 0), soul);
    EXPECT_EQ(m_data->GetPDItem(32, 4, 0), essence);
    EXPECT_EQ(m_data->GetPDItem(38, 0, 0), nullptr);
    EXPECT_EQ(m_data->GetPDItem(38, 2, 0), nullptr);
    EXPECT_FALSE(SentIds().empty()) << "the server was not told of the moves";
    // Shown and hidden again with empty slots: nothing more moves.
    m_dlg.ShowWindow(1);
    m_dlg.ShowWindow(0);
    EXPECT_EQ(m_data->GetPDItem(32, 3, 0), soul);
}
}  // namespace
