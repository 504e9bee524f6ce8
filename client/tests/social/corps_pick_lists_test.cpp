#include "client/social/NUIPlaceList.h"

#include <gtest/gtest.h>

#include "client/tests/social/corps_fixture.h"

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

TEST_F(CorpsPickLists, PositionListAppointsAndWaitsForItsAnswer)
{
    Join(1000, 0, {Member(11, u"A", 0, 10, 0x4, 7)});
    CNUIPlaceList& place = m_corps.GetPlaceList();
    m_corps.SelectTab(1);
    m_corps.ClickPage(115);
    EXPECT_EQ(place.IsShown(), 1);
    EXPECT_EQ(place.GetSelected(), 0);
    place.ChangeSelect(2);
    place.Click(CNUIPlaceList::kOK);
    auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 1005);
    EXPECT_EQ(sent[0].body, Appoint(11, 999, 0x4, 7, 0));
    EXPECT_EQ(place.IsShown(), 0);
    m_corps.ClickPage(115);
    EXPECT_EQ(BallTexts().back(), u"请等待上一个操作返回！");
    EXPECT_EQ(place.IsShown(), 0);
    Notice(25, 905, Appoint(11, 999, 0x4, 7, 0));
    EXPECT_EQ(BallTexts().back(), u"添加官员已满");
    EXPECT_EQ(m_corps.GetMembers()[0].job, 0);
    EXPECT_EQ(place.IsBusy(), 0);
    place.Open(11);
    place.ChangeSelect(2);
    place.SendPosition();
    Notice(25, 0, Appoint(11, 999, 0x4, 7, 0));
    EXPECT_EQ(m_corps.GetMembers()[0].job, 999);
    EXPECT_EQ(m_corps.Ctrl(CNUICorps::PAGE_MEMBER, 30).text, u"副军团长");
}

TEST_F(CorpsPickLists, FunctionListTicksRightsAndRefusesOrdinaryMembers)
{
    Join(1000, 0, {Member(11, u"A", 0, 10, 0x9), Member(12, u"B", 910, 10, 0x9, 3)});
    CNUIFunctionList& functions = m_corps.GetFunctionList();
    EXPECT_EQ(functions.GetScrollMax(), -4);
    functions.Open(11);
    EXPECT_EQ(functions.Row(0).checked, 1);
    EXPECT_EQ(functions.Row(1).checked, 0);
    EXPECT_EQ(functions.Row(3).checked, 1);
    EXPECT_EQ(functions.Row(3).label, u"修改公告");
    EXPECT_EQ(functions.Row(9).checkShown, 0);
    functions.Click(CNUIFunctionList::kOK);
    EXPECT_EQ(BallTexts().back(), u"普通成员不能设置职能");
    EXPECT_TRUE(Drain().empty());

    functions.Open(12);
    functions.Click(CNUIFunctionList::kFirstCheck + 0, 0);
    functions.Click(CNUIFunctionList::kFirstCheck + 4, 1);
    functions.Click(CNUIFunctionList::kOK);
    auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, Appoint(12, 910, 0x18, 3, 1));
    Notice(25, 0, Appoint(12, 910, 0x18, 3, 1));
    EXPECT_EQ(m_corps.GetMembers()[1].rights, 0x18u);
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
    EXPECT_EQ(list.GetRows(), (std::vector<std::u16string>{u"Guard", u"Scout"}));

    // Appoint mode: one request, busy until the answer; every ordinary member takes the title.
    m_corps.SelectTab(1);
    m_corps.ClickPage(93);
    EXPECT_EQ(list.GetMode(), 1);
    EXPECT_EQ(list.AreEditButtonsShown(), 0);
    list.ChangeSelect(1);
    list.Click(CNUIAppellationList::kOK);
    auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, Appoint(11, 0, 0, 6, 2));
    EXPECT_EQ(list.IsBusy(), 1);
    Notice(25, 0, Appoint(11, 0, 0, 6, 2));
    EXPECT_EQ(list.IsBusy(), 0);
    EXPECT_EQ(m_corps.GetMembers()[0].title, 6u);
    EXPECT_EQ(m_corps.GetMembers()[1].title, 6u);
    EXPECT_EQ(m_corps.GetMembers()[2].title, 0u);
    EXPECT_EQ(m_corps.Ctrl(CNUICorps::PAGE_MEMBER, 42).text, u"Scout");

    // Edit mode: new, rename (same name sends nothing), delete.
    m_corps.ClickPage(91);
    EXPECT_EQ(list.GetMode(), 0);
    list.Click(CNUIAppellationList::kNew);
    list.SendTitleEdit(u"Chief");
    sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    std::vector<uint8_t> edit(33, 0);
    Put32(edit, 0, kSelf);
    Put32(edit, 4, 42);
    Put32(edit, 8, 0xFFFFFFFFu);
    PutWide(edit, 12, u"Chief", 10);
    EXPECT_EQ(sent[0].code, 1010);
    EXPECT_EQ(sent[0].body, edit);
    EXPECT_EQ(list.AreEditButtonsActive(), 0);
    Notice(29, 0, {});
    EXPECT_EQ(BallTexts().back(), u"新建职称成功");
    EXPECT_EQ(list.AreEditButtonsActive(), 1);
    list.ChangeSelect(0);
    list.Click(CNUIAppellationList::kRename);
    list.SendTitleEdit(u"Guard");
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(list.AreEditButtonsActive(), 1);
    list.Click(CNUIAppellationList::kDelete);
    sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body[32], 2);
    EXPECT_EQ(CorpsU32(sent[0].body.data() + 8), 5u);
    Notice(29, 3, {});
    EXPECT_EQ(BallTexts().back(), u"删除职称失败");

    // Changes from the server; an unknown id changes nothing.
    edit[32] = 2;
    Put32(edit, 8, 99);
    Notice(30, 0, edit);
    EXPECT_EQ(list.GetTitles().size(), 2u);
    Put32(edit, 8, 5);
    Notice(30, 0, edit);
    EXPECT_EQ(list.GetRows(), (std::vector<std::u16string>{u"Scout"}));
}
}  // namespace corpstest
