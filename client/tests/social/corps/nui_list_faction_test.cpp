#include "client/social/corps/NUIListFaction.h"

#include <gtest/gtest.h>

#include "client/tests/support/corps_fixture.h"
#include "rules/data/formula/FormulaParameter.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlListBox.h"
#include "ui/controls/UICtrlPic.h"
#include "win32/clock.h"

namespace corpstest
{
using hudtest::TextOf;

class CorpsList : public CorpsFixture
{
protected:
    void SetUp() override
    {
        CorpsFixture::SetUp();
        m_saved = gFormulaParaSet;
        gFormulaParaSet.CreateFactionNeedLevel = 40;
        gFormulaParaSet.CreateFactionNeedMoney = 1000;
        gFormulaParaSet.CreateFactionNeedItemID = -1;
    }
    void TearDown() override
    {
        gFormulaParaSet = m_saved;
        CorpsFixture::TearDown();
    }
    SFormulaParameter m_saved;
    plat::TestClock m_clock;
    CNUITeammate m_team;
};

std::vector<uint8_t> Head(uint32_t id, const std::u16string& name)
{
    std::vector<uint8_t> b(104, 0);
    Put32(b, 0, id);
    PutWide(b, 4, name);
    Put32(b, 44, 900);
    PutWide(b, 48, u"Boss");
    return b;
}

TEST_F(CorpsList, ListedAskedOncePerFiveSecondsAndAppliedTo)
{
    Notice(2, 0, {0x02, 0x01});
    m_list.ShowWindow(1);
    m_list.ShowWindow(0);
    m_list.ShowWindow(1);
    auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 3);
    EXPECT_EQ(sent[0].body, (std::vector<uint8_t>{0x02, 0x01}));
    m_clock.Advance(5000);
    m_list.ShowWindow(1);
    EXPECT_EQ(Drain().size(), 1u);

    std::vector<uint8_t> list{2};
    for (const auto& h : {Head(31, u"Wolves"), Head(32, u"Bears")}) list.insert(list.end(), h.begin(), h.end());
    Notice(3, 0, list);
    CUICtrlListBox& rows = m_list.GetListBox(CNUIListFaction::kList);
    ASSERT_EQ(rows.GetCount(), 2);
    EXPECT_EQ(std::u16string(rows.GetString(1)), u"Bears");
    EXPECT_EQ(rows.GetCurSel(), 0);
    EXPECT_EQ(CaptionOf(m_list, 23), u"Wolves");
    EXPECT_EQ(CaptionOf(m_list, 24), u"Boss");
    rows.SetCurSel(1);
    m_list.ChangeSelect(1, 0, 1);
    EXPECT_EQ(CaptionOf(m_list, 23), u"Bears");
    ClickCtrl(m_list, CNUIListFaction::kApply);
    sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    std::vector<uint8_t> apply(53, 0);
    Put32(apply, 4, 32);
    Put32(apply, 8, kSelf);
    PutWide(apply, 12, u"Me");
    apply.resize(53);
    EXPECT_EQ(sent[0].code, 1000);
    EXPECT_EQ(sent[0].body, apply);

    // Accepted: the applied-to corps becomes the player's; the buttons go inactive.
    Notice(4, 0, apply);
    EXPECT_EQ(m_list.GetButton(CNUIListFaction::kApply).IsActive(), 1);
    Notice(16, 0, Event(kSelf, u"Me"));
    EXPECT_EQ(m_corps.GetOwnInfo().dwFactionID, 32u);
    EXPECT_EQ(m_corps.GetOwnInfo().byTrue, 1);
    EXPECT_EQ(m_list.GetButton(CNUIListFaction::kApply).IsActive(), 0);
    EXPECT_EQ(m_list.GetButton(CNUIListFaction::kCreate).IsActive(), 0);
    ASSERT_EQ(m_corps.GetMembers().size(), 1u);
    EXPECT_EQ(m_corps.GetMembers()[0].level, 33);
    EXPECT_GT(s_refreshes, 0);
}

TEST_F(CorpsList, CreateChecksInOrderThenSendsTheRecord)
{
    LoadTexts({26597, 26598, 26599, 26600, 26601, 26602, 26603, 26604});
    CUICtrlEditBox& name = m_create.GetEditBox(CNUICreateFaction::kName);
    const auto create = [&](const std::u16string& text)
    {
        name.SetText(text.c_str(), -1);
        m_create.ShowWindow(1);
        ClickCtrl(m_create, CNUICreateFaction::kCreate);
        EXPECT_EQ(m_create.IsShown(), 0);
        const auto boxes = BoxTexts();
        CloseBoxes();
        return boxes.empty() ? std::u16string() : boxes.back();
    };
    const auto refusal = [&] { return create(u"Lions"); };
    EXPECT_EQ(refusal(), TextOf(26597));
    // The list's found button refuses with the same box and keeps the list.
    m_list.ShowWindow(1);
    EXPECT_EQ(Drain().size(), 1u);  // the list request
    ClickCtrl(m_list, CNUIListFaction::kCreate);
    EXPECT_EQ(BoxTexts().back(), TextOf(26597));
    CloseBoxes();
    EXPECT_EQ(m_list.IsShown(), 1);
    m_team.SetMembers(3, 1);
    EXPECT_EQ(refusal(), TextOf(26598));
    m_team.SetMembers(4, 1);
    EXPECT_EQ(refusal(), TextOf(26599));  // level 33, 40 needed
    EXPECT_TRUE(Drain().empty());
    gFormulaParaSet.CreateFactionNeedLevel = 0;
    gFormulaParaSet.CreateFactionNeedMoney = 0;
    // Allowed: the list gives way to the create dialog; its close button brings the list back.
    ClickCtrl(m_list, CNUIListFaction::kCreate);
    EXPECT_EQ(m_list.IsShown(), 0);
    EXPECT_EQ(m_create.IsShown(), 1);
    EXPECT_EQ(CUIWndBase::GetCurEditBox(), m_create.GetChild(CNUICreateFaction::kName));
    ClickCtrl(m_create, CNUICreateFaction::kClose);
    EXPECT_EQ(m_create.IsShown(), 0);
    EXPECT_EQ(CUIWndBase::GetCurEditBox(), nullptr);
    EXPECT_EQ(m_list.IsShown(), 1);
    ClickCtrl(m_list, 0);
    EXPECT_EQ(m_list.IsShown(), 0);
    EXPECT_EQ(create(u""), TextOf(26602));
    name.SetText(std::u16string(20, u'n').c_str(), -1);
    EXPECT_EQ(name.GetText().GetLength(), 16);  // the box takes 16 characters
    name.SetInputRange(0, 40, 0);               // a longer name still meets the check
    EXPECT_EQ(create(std::u16string(20, u'n')), TextOf(26604));
    name.SetInputRange(0, 16, 0);
    EXPECT_TRUE(Drain().empty());

    m_create.ShowWindow(1);
    EXPECT_EQ(m_create.GetStaticPic(13).IsRender(), 1);
    ClickCtrl(m_create, CNUICreateFaction::kPrevIcon);
    EXPECT_EQ(m_create.GetIconIndex(), 4);
    EXPECT_EQ(m_create.GetStaticPic(17).IsRender(), 1);
    EXPECT_EQ(m_create.GetStaticPic(13).IsRender(), 0);
    ClickCtrl(m_create, CNUICreateFaction::kNextIcon);
    EXPECT_EQ(m_create.GetIconIndex(), 0);
    ClickCtrl(m_create, CNUICreateFaction::kNextIcon);
    EXPECT_EQ(create(u"Lions"), u"");
    const auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    std::vector<uint8_t> record(102, 0);
    PutWide(record, 4, u"Lions");
    Put32(record, 44, kSelf);
    record[48] = 1;
    PutWide(record, 54, u"Me");
    EXPECT_EQ(sent[0].code, 0);
    EXPECT_EQ(sent[0].body, record);

    // Founded: the player leads with every right; a member already cannot found another.
    std::vector<uint8_t> answer = record;
    Put32(answer, 0, 77);
    Put32(answer, 50, 77);
    Notice(0, 0, answer);
    EXPECT_EQ(m_corps.GetOwnInfo().dwFactionID, 77u);
    EXPECT_EQ(m_corps.GetOwnInfo().wJob, 1000);
    EXPECT_EQ(m_corps.GetOwnInfo().dwRights, CNUICorps::kAllRights);
    ASSERT_EQ(m_list.GetEntries().size(), 1u);
    EXPECT_EQ(refusal(), TextOf(26601));
}
}  // namespace corpstest
