#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/social/hirelings/EducateData.h"
#include "client/social/hirelings/HousecarlDlg.h"
#include "client/social/hirelings/NUIHCEducate.h"
#include "client/tests/support/notices_fixture.h"
#include "client/tests/support/player_world.h"
#include "client/tests/support/room_states.h"
#include "client/tests/support/sent_requests.h"
#include "system/core/SysGlobals.h"
#include "testing/ui_layout_writer.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "win32/cfile.h"

namespace
{
using bodyguardtest::TakeSent;

// A player whose level the test sets.
class EducateTestPlayer : public playertest::TestSoldier
{
public:
    DWORD GetLevel() const override { return level; }
    DWORD level = 1;
};

// The menu built from a layout: pictures 4-11 and 14, buttons 12 and 13.
class Education : public noticetest::NoticeFixture
{
protected:
    void SetUp() override
    {
        NoticeFixture::SetUp();
        m_savedRunMode = g_SysGobals.nRunMode;
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_states.Enter(MODULE_GAME);
        kvtest::LayoutWriter writer;
        const uint32_t button = writer.AddClass(1, {0, 0, 0, 0});
        const uint32_t label = writer.AddClass(11);
        const uint32_t pic = writer.AddClass(12, {0});
        kvtest::LayoutDialog menu;
        menu.name = "NUI_HOUSECARL_EDUCATEMENU";
        for (int i = 0; i < 15; ++i)
            menu.ctrls.push_back({(i >= 4 && i <= 11) || i == 14 ? pic
                                  : i == 12 || i == 13           ? button
                                                                 : label,
                                  20, 20, 0, 0, 0, 0, "e" + std::to_string(i)});
        writer.AddDialog(menu);
        m_layouts = std::make_unique<CUIResourceFile>();
        CFile file;
        ASSERT_TRUE(file.Open(writer.Write(m_dir.File("UIResource.dat")).c_str(), CFile::modeRead));
        ASSERT_EQ(1, m_layouts->ParseUIResourceFile(file));
        m_core = std::make_unique<CUICore>();
        ASSERT_EQ(1, m_core->Build(nullptr));
        m_menu = std::make_unique<CNUIHCEducate>();
        ASSERT_EQ(m_menu->Create(), 1);
        LoadTexts({44224, 44226, 44234, 44364, 44365});
        TakeSent();
    }
    void TearDown() override
    {
        m_menu.reset();
        TakeSent();
        g_SysGobals.nRunMode = m_savedRunMode;
        NoticeFixture::TearDown();
    }
    void Notice(int sub, int p2, const std::vector<uint8_t>& data) { Send(13791, sub, p2, 0, data); }
    int Visible(int child) { return m_menu->GetChild(child)->IsRender(); }
    std::vector<std::u16string> TakeBalls()
    {
        auto texts = BallTexts();
        m_balls->Empty();
        return texts;
    }

    clienttest::RoomStates m_states;
    int32_t m_savedRunMode = 0;
    std::unique_ptr<CUIResourceFile> m_layouts;
    std::unique_ptr<CUICore> m_core;
    std::unique_ptr<CNUIHCEducate> m_menu;
};
}  // namespace

TEST_F(Education, AskingToShowOnlySaysItIsClosed)
{
    m_menu->ShowWindow(1);
    EXPECT_EQ(m_menu->IsShown(), 0);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"该功能暂时关闭。"});
    CHousecarlDlg bodyguard;
    bodyguard.Create();
    bodyguard.OnChildClick(23, 1);  // the train button
    EXPECT_EQ(m_menu->IsShown(), 0);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"该功能暂时关闭。"});
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(Education, NoticesKeepCellsTenancyAndTraining)
{
    Notice(6, 0, noticetest::Words({3, 1, 0}));
    const SEducateData* d = m_menu->GetRecord();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->nCells, 3);
    EXPECT_EQ(d->nTenancy[0], 1);
    EXPECT_EQ(d->nTenancy[1], 0);
    EXPECT_EQ(m_data->GetTanencyPanelState(0), 1);
    EXPECT_EQ(m_data->GetTanencyPanelState(1), 0);
    EXPECT_EQ((std::vector<int>{Visible(7), Visible(8), Visible(9), Visible(10), Visible(11)}),
              (std::vector<int>{1, 1, 1, 0, 0}));

    Notice(2, 0, noticetest::Words({7}));  // outside 1-5: unchanged
    EXPECT_EQ(Visible(10), 0);
    Notice(2, 0, noticetest::Words({5}));
    EXPECT_EQ(Visible(11), 1);
    EXPECT_EQ(d->nCells, 3);  // the record keeps its number

    Notice(1, 0, noticetest::Words({440023, 2}));
    EXPECT_EQ(d->nTenancy[1], 2);
    EXPECT_EQ(m_data->GetTanencyPanelState(1), 2);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T44234"});
    Notice(1, 0, noticetest::Words({440099, 1}));  // another id: nothing
    EXPECT_TRUE(TakeBalls().empty());
    Notice(1, 0, noticetest::Words({440022}));  // the missing state counts as 0
    EXPECT_EQ(d->nTenancy[0], 0);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T44234"});

    Notice(3, 0, {});
    EXPECT_EQ(d->bTraining, 1);
    EXPECT_EQ(Visible(12), 1);
    EXPECT_EQ(Visible(13), 0);
    Notice(5, 0, {});
    EXPECT_EQ(d->bTraining, 0);
    EXPECT_EQ(Visible(12), 0);
    EXPECT_EQ(Visible(13), 1);

    Notice(7, 2, {});
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T44226"});
    Notice(8, 2, {});
    Send(13790, 7, 2, 0, {});
    EXPECT_TRUE(TakeBalls().empty());

    m_menu->ClearData();
    EXPECT_EQ(m_menu->GetRecord(), nullptr);
    Notice(1, 0, noticetest::Words({440022, 1}));  // needs a record
    EXPECT_EQ(m_data->GetTanencyPanelState(0), 0);
    Notice(6, 0, noticetest::Words({2}));  // made again
    ASSERT_NE(m_menu->GetRecord(), nullptr);
    EXPECT_EQ(m_menu->GetRecord()->nCells, 2);
}

TEST_F(Education, ButtonsAndLockedCells)
{
    m_menu->OnChildClick(13, 1);
    m_menu->OnChildClick(12, 1);
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(sent[i].id, 4558);
        EXPECT_EQ(sent[i].p1, i + 1);
        EXPECT_EQ(sent[i].p2, 0xFFFF);
        EXPECT_EQ(sent[i].p3, 0xFFFF);
        EXPECT_TRUE(sent[i].body.empty());
    }
    m_menu->OnChildClick(3, 3);  // elsewhere with the right button
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T44365"});
    m_menu->OnChildClick(3, 1);  // left with nothing held
    EXPECT_TRUE(TakeBalls().empty());

    SPDItem item = noticetest::MakeItem(1, 801, 23, 0, 0);
    ASSERT_EQ(m_data->InsertItem(&item), S_OK);
    Notice(3, 0, {});
    m_menu->OnChildClick(7, 1);  // locked while training
    EXPECT_NE(m_data->GetPDItem(23, 0, 0), nullptr);
    EXPECT_EQ(m_data->GetMousePDItem(), nullptr);
    EXPECT_TRUE(TakeBalls().empty());
    Notice(5, 0, {});
    m_menu->OnChildClick(7, 1);
    EXPECT_EQ(m_data->GetPDItem(23, 0, 0), nullptr);
    ASSERT_NE(m_data->GetMousePDItem(), nullptr);
    EXPECT_EQ(m_data->GetMousePDItem()->GetKVID(), 801);
}

TEST_F(Education, GradeCheckByLevel)
{
    EXPECT_EQ(m_menu->CheckGrade(1), 0);  // no player
    EXPECT_TRUE(TakeBalls().empty());
    objtest::World world{2};
    EducateTestPlayer me;
    world.Place(&me, 1.5f, 1.5f);
    playertest::TestCheckerEx checker;
    checker.SetCurrentPlayerCRID(me.GetCRID());
    const struct
    {
        DWORD level;
        int grade, pass;
    } rows[] = {{25, 3, 1}, {25, 4, 0}, {99, 10, 1}, {99, 11, 0}, {100, 50, 1}, {1, 1, 1}, {1, 2, 0}};
    for (const auto& r : rows)
    {
        me.level = r.level;
        EXPECT_EQ(m_menu->CheckGrade(r.grade), r.pass) << r.level << "/" << r.grade;
        EXPECT_EQ(TakeBalls().size(), r.pass ? 0u : 1u) << r.level << "/" << r.grade;
    }

    // A graded item of too high a grade is refused on the click.
    me.level = 25;
    SPDItem held = noticetest::MakeItem(1, 802, 0, 0, 0);
    held.m_dwExcelID = 440600;
    held.m_dwHousecarl[9] = 5;
    ASSERT_EQ(m_data->InsertItem(&held), S_OK);
    ASSERT_NE(m_data->GetMousePDItem(), nullptr);
    Notice(6, 0, noticetest::Words({5, 1, 1}));
    m_menu->OnChildClick(8, 1);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T44364"});
    EXPECT_NE(m_data->GetMousePDItem(), nullptr);
    EXPECT_EQ(m_data->GetPDItem(23, 1, 0), nullptr);
}
