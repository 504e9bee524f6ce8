#include "client/social/corps/NUIPlaceList.h"

#include <gtest/gtest.h>

#include "client/tests/support/corps_fixture.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlListBox.h"
#include "ui/controls/UICtrlPic.h"

namespace corpstest
{
using CorpsPickLists = CorpsFixture;

std::vector<uint8_t> Appoint(uint32_t member, uint16_t job, uint32_t rights, uint32_t title, uint8_t op)
{
    std::vector<uint8_t> b(23, 0);
    Put32(b, 0, kSelf);
    Put32(b, 4, 42);
    Put32(b, 8, member);
    CorpsPutU16(b.data() + 12, job);
    Put32(b, 14, rights);
    Put32(b, 18, title);
    b[22] = op;
    return b;
}

// A row picked in a list box: the box's selection moves and its dialog hears of it.
template <class Dlg>
void PickRow(Dlg& dlg, int list, int row)
{
    CUICtrlListBox& box = dlg.GetListBox(static_cast<DWORD>(list));
    const int old = box.GetCurSel();
    box.SetCurSel(row);
    dlg.ChangeSelect(1, old, box.GetCurSel());
}

std::vector<std::u16string> Rows(CUIWndDialog& dlg, int list)
{
    std::vector<std::u16string> out;
    CUICtrlListBox& box = dlg.GetListBox(static_cast<DWORD>(list));
    for (int i = 0; i < box.GetCount(); ++i) out.push_back(box.GetString(i));
    return out;
}

TEST_F(CorpsPickLists, BuiltFromTheirLayouts)
{
    CNUIPlaceList& place = m_corps.GetPlaceList();
    CNUIFunctionList& functions = m_corps.GetFunctionList();
    CNUIAppellationList& titles = m_corps.GetAppellationList();
    EXPECT_EQ(place.IsBuild() + functions.IsBuild() + titles.IsBuild(), 3);
    EXPECT_EQ(place.IsModelDialog(), 1);
    EXPECT_EQ(Rows(place, 12), (std::vector<std::u16string>{u"普通成员", u"普通官员", u"副军团长"}));
    EXPECT_EQ(CaptionOf(place, 15), u"职位列表");
    EXPECT_EQ(CaptionOf(functions, 24), u"职能列表");
    EXPECT_EQ(CaptionOf(titles, 19), u"职称列表");
    EXPECT_EQ(std::u16string(titles.GetButton(16).GetTootips().GetString()), u"修改职称");
    // Nine functions under thirteen rows: the bar cannot move.
    EXPECT_EQ(functions.GetScrollBar(38).GetMaxVal(), 0);
    // Without its layout a list is not built.
    CNUIPlaceList orphan;
    m_layouts.reset();
    EXPECT_EQ(orphan.Create(), 0);
}

TEST_F(CorpsPickLists, PositionListAppointsAndWaitsForItsAnswer)
{
    Join(1000, 0, {Member(11, u"A", 0, 10, 0x4, 7)});
    CNUIPlaceList& place = m_corps.GetPlaceList();
    hudtest::ClickChild(m_corps, 14);
    CUIWndDialog& members = *m_corps.GetPage(1);
    ClickCtrl(members, 115);
    EXPECT_EQ(place.IsShown(), 1);
    EXPECT_EQ(place.GetSelected(), 0);
    PickRow(place, 12, 2);
    ClickCtrl(place, CNUIPlaceList::kOK);
    auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 1005);
    EXPECT_EQ(sent[0].body, Appoint(11, 999, 0x4, 7, 0));
    EXPECT_EQ(place.IsShown(), 0);
    ClickCtrl(members, 115);
    EXPECT_EQ(BallTexts().back(), u"请等待上一个操作返回！");
    EXPECT_EQ(place.IsShown(), 0);
    Notice(25, 905, Appoint(11, 999, 0x4, 7, 0));
    EXPECT_EQ(BallTexts().back(), u"添加官员已满");
    EXPECT_EQ(m_corps.GetMembers()[0].job, 0);
    EXPECT_EQ(place.IsBusy(), 0);
    ClickCtrl(members, 115);
    PickRow(place, 12, -1);  // a click beside the rows keeps the row
    EXPECT_EQ(place.GetSelected(), 0);
    PickRow(place, 12, 2);
    place.KeyDown(0x0D);
    Notice(25, 0, Appoint(11, 999, 0x4, 7, 0));
    EXPECT_EQ(m_corps.GetMembers()[0].job, 999);
    EXPECT_EQ(CaptionOf(members, 30), u"副军团长");
}

TEST_F(CorpsPickLists, FunctionListTicksRightsAndRefusesOrdinaryMembers)
{
    Join(1000, 0, {Member(11, u"A", 0, 10, 0x9), Member(12, u"B", 910, 10, 0x9, 3)});
    CNUIFunctionList& functions = m_corps.GetFunctionList();
    hudtest::ClickChild(m_corps, 14);
    CUIWndDialog& members = *m_corps.GetPage(1);
    ClickCtrl(members, 104);
    ASSERT_EQ(functions.IsShown(), 1);
    EXPECT_EQ(functions.GetCheckBox(66).IsSelect(), 1);
    EXPECT_EQ(functions.GetCheckBox(67).IsSelect(), 0);
    EXPECT_EQ(functions.GetCheckBox(69).IsSelect(), 1);
    EXPECT_EQ(CaptionOf(functions, 28), u"修改公告");
    EXPECT_EQ(functions.GetCheckBox(75).IsRender(), 0);
    EXPECT_EQ(functions.GetStaticPic(62).IsRender(), 0);
    EXPECT_EQ(CaptionOf(functions, 34), u"");
    ClickCtrl(functions, CNUIFunctionList::kOK);
    EXPECT_EQ(BallTexts().back(), u"普通成员不能设置职能");
    EXPECT_EQ(functions.IsShown(), 0);
    EXPECT_TRUE(Drain().empty());

    ClickCtrl(members, 105);
    ClickCtrl(functions, CNUIFunctionList::kFirstCheck + 0);  // untick recruit
    ClickCtrl(functions, CNUIFunctionList::kFirstCheck + 4);  // tick appoint
    ClickCtrl(functions, CNUIFunctionList::kOK);
    auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, Appoint(12, 910, 0x18, 3, 1));
    ClickCtrl(members, 105);
    EXPECT_EQ(BallTexts().back(), u"请等待上一个操作返回！");
    Notice(25, 0, Appoint(12, 910, 0x18, 3, 1));
    EXPECT_EQ(m_corps.GetMembers()[1].rights, 0x18u);
    EXPECT_EQ(functions.IsBusy(), 0);
}

TEST_F(CorpsPickLists, TitleListEditsAndAppointsToEveryOrdinaryMember)
{
    Join(1000, 0, {Member(11, u"A", 0), Member(12, u"B", 0), Member(13, u"C", 910)});
    std::vector<uint8_t> titles{2};
    Put32(titles, 1, 5);
    PutWide(titles, 5, u"Guard", 10);
    Put32(titles, 25, 6);
    PutWide(titles, 29, u"Scout", 10);
    Notice(28, 0, titles);
    CNUIAppellationList& list = m_corps.GetAppellationList();
    EXPECT_EQ(Rows(list, 13), (std::vector<std::u16string>{u"Guard", u"Scout"}));

    // Appoint mode: one request, busy until the answer; every ordinary member takes the title.
    hudtest::ClickChild(m_corps, 14);
    CUIWndDialog& members = *m_corps.GetPage(1);
    ClickCtrl(members, 93);
    EXPECT_EQ(list.IsShown(), 1);
    EXPECT_EQ(list.GetMode(), 1);
    EXPECT_EQ(list.GetButton(17).IsRender(), 0);
    EXPECT_EQ(list.GetSelected(), -1);
    EXPECT_EQ(list.GetButton(15).IsActive(), 1);
    PickRow(list, 13, 1);
    ClickCtrl(list, CNUIAppellationList::kOK);
    auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, Appoint(11, 0, 0, 6, 2));
    EXPECT_EQ(list.IsBusy(), 1);
    EXPECT_EQ(list.IsShown(), 0);
    ClickCtrl(members, 93);
    EXPECT_EQ(list.GetButton(15).IsActive(), 0);
    EXPECT_EQ(list.GetListBox(13).IsActive(), 0);
    Notice(25, 0, Appoint(11, 0, 0, 6, 2));
    EXPECT_EQ(list.IsBusy(), 0);
    EXPECT_EQ(list.GetButton(15).IsActive(), 1);
    EXPECT_EQ(m_corps.GetMembers()[0].title, 6u);
    EXPECT_EQ(m_corps.GetMembers()[1].title, 6u);
    EXPECT_EQ(m_corps.GetMembers()[2].title, 0u);
    EXPECT_EQ(CaptionOf(members, 42), u"Scout");
    list.KeyDown(0x1B);
    EXPECT_EQ(list.IsShown(), 0);

    // Edit mode: new through the input box, rename (same name sends nothing), delete.
    ClickCtrl(members, 91);
    EXPECT_EQ(list.GetMode(), 0);
    EXPECT_EQ(list.GetButton(17).IsRender(), 1);
    ClickCtrl(list, CNUIAppellationList::kNew);
    ASSERT_EQ(m_input.IsOpen(), 1);
    EXPECT_EQ(m_input.GetCaptionText(), u"请您输入新的职称");
    m_input.SetText(u"Chief");
    ClickCtrl(m_input, 7);
    sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    std::vector<uint8_t> edit(33, 0);
    Put32(edit, 0, kSelf);
    Put32(edit, 4, 42);
    Put32(edit, 8, 0xFFFFFFFFu);
    PutWide(edit, 12, u"Chief", 10);
    EXPECT_EQ(sent[0].code, 1010);
    EXPECT_EQ(sent[0].body, edit);
    EXPECT_EQ(list.GetButton(17).IsActive(), 0);
    Notice(29, 0, {});
    EXPECT_EQ(BallTexts().back(), u"新建职称成功");
    EXPECT_EQ(list.GetButton(17).IsActive(), 1);
    PickRow(list, 13, 0);
    ClickCtrl(list, CNUIAppellationList::kRename);
    EXPECT_EQ(m_input.GetText(), u"Guard");
    ClickCtrl(m_input, 7);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(list.GetButton(16).IsActive(), 1);
    ClickCtrl(list, CNUIAppellationList::kDelete);
    sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body[32], 2);
    EXPECT_EQ(CorpsU32(sent[0].body.data() + 8), 5u);
    EXPECT_EQ(CorpsWideField(sent[0].body.data() + 12, 10), u"");
    Notice(29, 3, {});
    EXPECT_EQ(BallTexts().back(), u"删除职称失败");

    // Changes from the server; an unknown id changes nothing.
    edit[32] = 2;
    Put32(edit, 8, 99);
    Notice(30, 0, edit);
    EXPECT_EQ(list.GetTitles().size(), 2u);
    Put32(edit, 8, 5);
    Notice(30, 0, edit);
    EXPECT_EQ(Rows(list, 13), (std::vector<std::u16string>{u"Scout"}));
}
}  // namespace corpstest
