#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/notices/PlayerDataUICallBack.h"
#include "client/social/hirelings/HousecarlDlg.h"
#include "client/social/hirelings/NUIHireling.h"
#include "client/tests/support/notices_fixture.h"
#include "client/tests/support/room_states.h"
#include "client/tests/support/sent_requests.h"
#include "system/core/SysGlobals.h"
#include "testing/ui_layout_writer.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "vantor/Vantor.h"
#include "win32/cfile.h"

namespace
{
using bodyguardtest::TakeSent;

// The bar built from a layout of 120 x 40 pixels at (3, 4): radios 1-3, pictures 5 and 7.
class HirelingBar : public noticetest::NoticeFixture
{
protected:
    void SetUp() override
    {
        NoticeFixture::SetUp();
        m_savedRunMode = g_SysGobals.nRunMode;
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_states.Enter(MODULE_GAME);
        m_savedRes = Vantor_GetCfg()->eResolution;
        Vantor_GetCfg()->eResolution = VANTOR_RES_1024X768X16;
        kvtest::LayoutWriter writer;
        const uint32_t radio = writer.AddClass(4, {0, 0, 0, 0});
        const uint32_t label = writer.AddClass(11);
        const uint32_t pic = writer.AddClass(12, {0});
        kvtest::LayoutDialog bar;
        bar.name = "HirelingControl";
        bar.width = 120;
        bar.height = 40;
        bar.x = 3;
        bar.y = 4;
        for (int i = 0; i < 8; ++i)
            bar.ctrls.push_back({i >= 1 && i <= 3   ? radio
                                 : i == 5 || i == 7 ? pic
                                                    : label,
                                 20, 20, 0, 0, 20 * i, 0, "h" + std::to_string(i)});
        writer.AddDialog(bar);
        m_layouts = std::make_unique<CUIResourceFile>();
        CFile file;
        ASSERT_TRUE(file.Open(writer.Write(m_dir.File("UIResource.dat")).c_str(), CFile::modeRead));
        ASSERT_EQ(1, m_layouts->ParseUIResourceFile(file));
        m_core = std::make_unique<CUICore>();
        ASSERT_EQ(1, m_core->Build(nullptr));
        ASSERT_EQ(m_bar.Create(), 1);
        TakeSent();
    }
    void TearDown() override
    {
        TakeSent();
        Vantor_GetCfg()->eResolution = m_savedRes;
        g_SysGobals.nRunMode = m_savedRunMode;
        NoticeFixture::TearDown();
    }
    void Put(int slot, int32_t kvid, int count)
    {
        SPDItem item = noticetest::MakeItem(1, kvid, 22, slot, 0);
        item.m_nContain = count;
        ASSERT_EQ(m_data->InsertItem(&item), S_OK);
    }
    int SelectedTab() { return m_bar.GetRadioButton(1).GetActiveButton()->GetTab(); }

    clienttest::RoomStates m_states;
    int32_t m_savedRunMode = 0;
    ENUM_VANTOR_RESOLUTION m_savedRes = VANTOR_RES_640X480X16;
    std::unique_ptr<CUIResourceFile> m_layouts;
    std::unique_ptr<CUICore> m_core;
    CNUIHireling m_bar;
};
}  // namespace

TEST_F(HirelingBar, NoticeShowsItCentredAboveTheBottomWithAssistSelected)
{
    Send(13764, 1, 0, 0, {});
    EXPECT_EQ(m_bar.HasHireling(), 1);
    EXPECT_EQ(m_bar.IsShown(), 1);
    EXPECT_EQ(m_bar.GetX(), (1024 - 120) / 2);
    EXPECT_EQ(m_bar.GetY(), 768 - 81);
    EXPECT_EQ(SelectedTab(), 1);

    m_bar.OnChildClick(3, 1);  // rest
    m_bar.GetRadioButton(3).SetCurState(1);
    Send(13764, 0, 0, 0, {});
    EXPECT_EQ(m_bar.HasHireling(), 0);
    EXPECT_EQ(m_bar.IsShown(), 0);
    Send(13764, 1, 0, 0, {});
    EXPECT_EQ(SelectedTab(), 1);  // every show selects assist attack again
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);  // the rest click only
    EXPECT_EQ(sent[0].p2, 2);
}

TEST_F(HirelingBar, ModeRadiosSendTheirModes)
{
    for (int radio = 1; radio <= 3; ++radio)
    {
        m_bar.OnChildClick(radio, 3);
        const auto sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u) << radio;
        EXPECT_EQ(sent[0].id, 18136);
        EXPECT_EQ(sent[0].p1, 0);
        EXPECT_EQ(sent[0].p2, radio - 1);
        EXPECT_EQ(sent[0].p3, 0);
        EXPECT_TRUE(sent[0].body.empty());
    }
}

TEST_F(HirelingBar, CellsShowCountsAboveOneAndRightClicksUseTheItem)
{
    Put(1, 701, 3);
    Put(2, 702, 1);
    // Panel-22 refreshes reach the bodyguard window and the bar.
    CHousecarlDlg bodyguard;
    bodyguard.Create();
    m_data->UINotice(2, 22, 1, 0, nullptr, nullptr, 0);
    m_data->UINotice(2, 22, 2, 0, nullptr, nullptr, 0);
    EXPECT_EQ(m_bar.GetCountText(CNUIHireling::kReviveCell), u"3");
    EXPECT_EQ(m_bar.GetCountText(CNUIHireling::kHealCell), u"");
    EXPECT_EQ(std::u16string(bodyguard.GetCountText(1)), u"3");
    EXPECT_EQ(std::u16string(bodyguard.GetCountText(2)), u"");

    // x 5 and 7 change the number only.
    m_data->GetPDItem(22, 2, 0)->m_nContain = 4;
    CUICtrlPic& heal = m_bar.GetStaticPic(CNUIHireling::kHealCell);
    heal.SetPic(0);
    m_bar.OnHirelingNotice(7, 0);
    EXPECT_EQ(m_bar.GetCountText(CNUIHireling::kHealCell), u"4");
    EXPECT_EQ(heal.GetPic(), 0u);

    // A right click needs a picture in the cell.
    m_bar.OnChildClick(CNUIHireling::kHealCell, 3);
    EXPECT_TRUE(TakeSent().empty());
    heal.SetPic(9);
    m_bar.GetStaticPic(CNUIHireling::kReviveCell).SetPic(9);
    m_bar.OnChildClick(CNUIHireling::kHealCell, 3);
    m_bar.OnChildClick(CNUIHireling::kReviveCell, 3);
    m_bar.OnChildClick(CNUIHireling::kReviveCell, 2);  // the middle button does nothing
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, 4557);
    EXPECT_EQ(sent[0].p1, 3);
    EXPECT_EQ(sent[0].p2, 0xFFFF);
    EXPECT_EQ(sent[0].body, noticetest::Words({702}));
    EXPECT_EQ(sent[1].p1, 2);
    EXPECT_EQ(sent[1].body, noticetest::Words({701}));

    LONG x = 0, y = 0;
    SlotCountTextPos(heal, 100, 200, 8, 12, x, y);
    EXPECT_EQ(x, 100 + heal.GetX() + 20 - 8);
    EXPECT_EQ(y, 200 + heal.GetY() + 20 - 12);

    m_bar.ClearData();
    EXPECT_EQ(m_bar.GetCountText(CNUIHireling::kReviveCell), u"");
    EXPECT_EQ(m_bar.GetCountText(CNUIHireling::kHealCell), u"");
}
