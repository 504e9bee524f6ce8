#include "client/social/chat/NUILookChat.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/common/ChatSaveMng.h"
#include "client/tests/support/hud_fixture.h"
#include "system/config/SystemConfig.h"
#include "testing/ui_layout_writer.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlListBox.h"
#include "ui/core/UIResourceFile.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/cfile.h"

namespace
{
class LookChatTest : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        LoadTexts({26592, 18344});
        kvtest::LayoutWriter writer;
        const uint32_t button = writer.AddClass(1);
        const uint32_t list = writer.AddClass(6);
        const uint32_t label = writer.AddClass(11);
        kvtest::LayoutDialog d;
        d.name = "LookChatDlg";
        d.width = 200;
        d.height = 200;
        d.ctrls = {{button, 20, 10, 0, 0, 170, 5, "close"}, {label, 10, 10, 0, 0, 0, 0, "l1"},
                   {label, 10, 10, 0, 0, 0, 0, "l2"},       {label, 10, 10, 0, 0, 0, 0, "l3"},
                   {list, 180, 150, 0, 0, 10, 20, "lines"}, {button, 40, 16, 0, 0, 10, 180, "delete"}};
        writer.AddDialog(d);
        m_layouts = std::make_unique<CUIResourceFile>();
        CFile file;
        ASSERT_TRUE(file.Open(writer.Write(m_dir.File("UIResource.dat")).c_str(), CFile::modeRead));
        ASSERT_EQ(1, m_layouts->ParseUIResourceFile(file));
        g_CfgMirvane.m_UI.ui_SaveChat = 1;
        ASSERT_EQ(m_store.PrepareFolderFor((m_dir.Path() + "/").c_str(), u"acc", u"me"), 1);
        ASSERT_EQ(g_pChatSaveMng, &m_store);
        ASSERT_EQ(m_look.Create(), 1);
    }
    void TearDown() override
    {
        g_CfgMirvane = m_saved;
        HudFixture::TearDown();
    }
    CUICtrlListBox& List() { return m_look.GetListBox(CNUILookChat::kList); }

    SSystemConfig m_saved = g_CfgMirvane;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CUIMessageBoxDlg m_boxes;
    CChatSaveMng m_store;
    CNUILookChat m_look;
};
}  // namespace

// The saved lines are listed in stored order and the window shows; delete empties them all.
TEST_F(LookChatTest, ListsThePersonsLinesAndDeletesThem)
{
    EXPECT_EQ(CNUILookChat::GetInstance(), &m_look);
    EXPECT_EQ(std::u16string(m_look.GetButton(CNUILookChat::kDelete).GetCaption()), u"T26592");
    m_store.AddLine(u"friend", 9, u"first");
    m_store.AddLine(u"friend", 9, u"second");
    m_store.AddLine(u"other", 11, u"not theirs");
    const std::vector<SChatSaveUnit>* lines = m_store.FindLines(9);
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->size(), 2u);

    ASSERT_EQ(m_look.ShowChatRecord(9), 1);
    EXPECT_EQ(m_look.IsShown(), 1);
    EXPECT_EQ(m_look.GetPerson(), 9u);
    ASSERT_EQ(List().GetCount(), 2);
    EXPECT_EQ(std::u16string(List().GetString(0)), (*lines)[0].text);
    EXPECT_EQ(std::u16string(List().GetString(1)), (*lines)[1].text);
    EXPECT_EQ(m_boxes.GetMessageBoxNumb(), 0);

    m_look.OnChildClick(CNUILookChat::kDelete);
    EXPECT_EQ(List().GetCount(), 0);
    EXPECT_EQ(m_store.FindLines(9), nullptr);
    EXPECT_NE(m_store.FindLines(11), nullptr);
    EXPECT_EQ(m_look.GetPerson(), 0xFFFFFFFFu);
    // A second press removes nothing more.
    m_look.OnChildClick(CNUILookChat::kDelete);
    EXPECT_NE(m_store.FindLines(11), nullptr);
    m_look.OnChildClick(CNUILookChat::kClose);
    EXPECT_EQ(m_look.IsShown(), 0);
}

// Without saved lines: the message box of text 18344 and the window stays hidden.
TEST_F(LookChatTest, APersonWithoutLinesGetsTheMessageOnly)
{
    EXPECT_EQ(m_look.ShowChatRecord(42), 0);
    EXPECT_EQ(m_look.IsShown(), 0);
    EXPECT_EQ(m_look.GetPerson(), 42u);
    ASSERT_EQ(m_boxes.GetMessageBoxNumb(), 1);
    CUICtrlMessageBox* box = m_boxes.GetBox(0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(std::u16string(box->GetLabel()->GetCaption()), u"T18344");
}
