#include "client/social/corps/NUICorps.h"

#include <gtest/gtest.h>

#include "client/social/character/NUIOtherPlayerMng.h"
#include "client/tests/support/corps_fixture.h"
#include "client/tests/support/radar_layouts.h"
#include "testing/base/error_log_capture.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"

namespace corpstest
{
using hudtest::TextOf;

using CorpsWindow = CorpsFixture;

std::vector<uint8_t> Zeros(size_t n)
{
    return std::vector<uint8_t>(n, 0);
}

TEST_F(CorpsWindow, OpensOnlyForFormalMembersAndAsksOncePerClear)
{
    LoadTexts({26662});
    m_corps.ShowWindow(1);
    EXPECT_EQ(m_corps.IsShown(), 0);
    Notice(2, 0, {0x34, 0x12});
    Notice(7, 12, OwnInfo(42, 0, 0xFFFF, 0));
    m_corps.ShowWindow(1);
    EXPECT_EQ(m_corps.IsShown(), 0);
    EXPECT_EQ(BoxTexts(), (std::vector<std::u16string>{TextOf(26662), u"您还不是军团的正式成员，不能察看列表"}));
    EXPECT_TRUE(Drain().empty());

    Notice(7, 12, OwnInfo(42, 1, 0, 0));
    m_corps.ShowWindow(1);
    EXPECT_EQ(m_corps.IsShown(), 1);
    std::vector<uint8_t> info = Zeros(100);
    Put32(info, 44, 42);
    info[90] = 0x34;
    info[91] = 0x12;
    const auto sent = Drain();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].id, 18150);
    EXPECT_EQ(sent[0].code, 1002);
    EXPECT_EQ(sent[0].p2, 0xFFFF);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
    EXPECT_EQ(sent[0].body, info);
    EXPECT_EQ(sent[1].code, 1009);
    EXPECT_TRUE(sent[1].body.empty());
    EXPECT_EQ(sent[2].code, 1008);
    m_corps.ShowWindow(0);
    m_corps.ShowWindow(1);
    EXPECT_TRUE(Drain().empty());

    m_corps.ClearData();
    EXPECT_EQ(m_corps.GetOwnInfo().dwFactionID, 0xFFFFFFFFu);
    Notice(7, 12, OwnInfo(42, 1, 0, 0));
    m_corps.ShowWindow(1);
    EXPECT_EQ(Drain().size(), 3u);
}

TEST_F(CorpsWindow, BuiltFromItsLayoutTabsAndCloseByClicks)
{
    EXPECT_EQ(m_corps.IsBuild(), 1);
    EXPECT_EQ(m_corps.GetX(), (800 - static_cast<LONG>(m_corps.GetWindowWidth())) / 2);  // centred
    CUIWndDialog* members = m_corps.GetPage(1);
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(CaptionOf(*members, 85), u"名称");
    EXPECT_EQ(CaptionOf(*members, 91), u"定义职称");
    EXPECT_NE(members->GetLabel(74).GetWindowHandle(), 0u);
    EXPECT_EQ(std::u16string(m_corps.GetPage(2)->GetButton(70).GetTootips().GetString()), u"察看资料");
    EXPECT_EQ(m_corps.GetPage(0)->GetEditBox(14).IsActive(), 0);
    EXPECT_EQ(m_corps.GetPage(0)->GetEditBox(14).GetTextColor(), CNUICorps::kNormalColor);
    EXPECT_EQ(std::u16string(m_corps.GetRadioButton(14).GetCaption()), u"成员列表");
    EXPECT_EQ(m_corps.GetRadioButton(13).IsSelect(), 1);
    Join(0, 0x8);
    Notice(27, 0, {0, 0});  // the notice text: the write button follows the rights
    m_corps.ShowWindow(1);
    ASSERT_EQ(m_corps.IsShown(), 1);
    Drain();
    hudtest::ClickChild(m_corps, 15);
    EXPECT_EQ(m_corps.GetTab(), 2);
    EXPECT_EQ(m_corps.GetRadioButton(15).IsSelect(), 1);
    EXPECT_EQ(m_corps.GetRadioButton(13).IsSelect(), 0);
    hudtest::ClickChild(m_corps, 14);
    EXPECT_EQ(m_corps.GetTab(), 1);
    m_corps.KeyDown(0, 0, 0, 0);  // the tab key wraps through the group
    m_corps.KeyDown(0, 0, 0, 0);
    EXPECT_EQ(m_corps.GetTab(), 0);
    EXPECT_EQ(m_corps.GetRadioButton(13).IsSelect(), 1);
    m_corps.KeyDown(0, 0, 1, 0);  // backwards
    EXPECT_EQ(m_corps.GetTab(), 2);
    m_corps.KeyDown(0, 0, 0, 0);
    // The notice page's write button, clicked on the page, starts editing.
    CUIWndDialog* notice = m_corps.GetPage(0);
    ASSERT_NE(notice, nullptr);
    hudtest::ClickChild(*notice, 15);
    EXPECT_EQ(m_corps.IsEditingNotice(), 1);
    hudtest::ClickChild(m_corps, 2);
    EXPECT_EQ(m_corps.IsShown(), 0);
    EXPECT_TRUE(Drain().empty());
}
}  // namespace corpstest

namespace corpstest
{
using hudtest::TextOf;
using CorpsMembers = CorpsFixture;

TEST_F(CorpsMembers, RowsPositionsLevelsScrollAndRights)
{
    LoadTexts({18437});
    std::vector<std::vector<uint8_t>> members = {Member(1, u"Lead", 1000, 50), Member(2, u"Vice", 999),
                                                 Member(3, u"Officer", 910), Member(4, u"Plain", 909, -1)};
    for (uint32_t id = 5; id <= 12; ++id) members.push_back(Member(id, u"M", 0));
    Join(0, 0x10, members);
    ASSERT_EQ(m_corps.GetMembers().size(), 12u);
    EXPECT_EQ(m_corps.GetMembers()[0].rights, CNUICorps::kAllRights);
    CUIWndDialog& page = *m_corps.GetPage(1);
    EXPECT_EQ(CaptionOf(page, 74), u"Lead");
    EXPECT_EQ(CaptionOf(page, 30), u"军团长");
    EXPECT_EQ(CaptionOf(page, 31), u"副军团长");
    EXPECT_EQ(CaptionOf(page, 32), u"普通官员");
    EXPECT_EQ(CaptionOf(page, 33), u"普通成员");
    EXPECT_EQ(CaptionOf(page, 52), u"50");
    EXPECT_EQ(CaptionOf(page, 55), TextOf(18437));
    EXPECT_EQ(CaptionOf(page, 41), u"");  // title 0 is not in the title list
    ASSERT_NE(m_corps.GetMemberScrollBar(), nullptr);
    EXPECT_EQ(m_corps.GetMemberScrollBar()->GetMaxVal(), 1);
    EXPECT_EQ(page.GetChild(93)->IsRender(), 1);
    EXPECT_EQ(page.GetChild(115)->IsRender(), 1);
    EXPECT_EQ(page.GetButton(91).IsActive(), 1);
    EXPECT_EQ(CaptionOf(page, 126), u"退出军团");

    hudtest::ClickChild(m_corps, 14);
    m_corps.GetMemberScrollBar()->MouseOn(0, 0, -1);  // a wheel step down
    EXPECT_EQ(CaptionOf(page, 74), u"Vice");

    // Without the appoint right the row buttons hide; 11 members keep the range; empty rows clear.
    Join(0, 0, std::vector<std::vector<uint8_t>>(members.begin(), members.begin() + 3));
    EXPECT_EQ(page.GetChild(93)->IsRender(), 0);
    EXPECT_EQ(page.GetChild(104)->IsRender(), 1);
    EXPECT_EQ(page.GetChild(107)->IsRender(), 0);
    EXPECT_EQ(CaptionOf(page, 77), u"");
    EXPECT_EQ(page.GetButton(91).IsActive(), 0);
    // A leader's record carries all rights whatever it says.
    Notice(7, 12, OwnInfo(42, 1, 1000, 0));
    EXPECT_EQ(m_corps.GetOwnInfo().dwRights, CNUICorps::kAllRights);
    m_corps.RefreshMemberPage();
    EXPECT_EQ(CaptionOf(page, 126), u"删除军团");
}

TEST_F(CorpsMembers, ExpelSelectedSendsOneRequestEach)
{
    Join(0, 0x2, {Member(11, u"A", 0), Member(12, u"B", 0), Member(13, u"C", 0)});
    hudtest::ClickChild(m_corps, 14);
    CUIWndDialog& page = *m_corps.GetPage(1);
    EXPECT_EQ(page.GetButton(92).IsActive(), 0);
    ClickCtrl(page, 74);  // row 0 name
    ClickCtrl(page, 32);  // row 2 position
    EXPECT_EQ(page.GetButton(92).IsActive(), 1);
    EXPECT_EQ(page.GetLabel(74).GetTextColor(), CNUICorps::kSelectedColor);
    EXPECT_EQ(page.GetLabel(73).GetTextColor(), CNUICorps::kNormalColor);
    ClickCtrl(page, 92);
    EXPECT_EQ(BoxTexts().back(), u"您确定想要驱逐选定的所有成员吗？");
    EXPECT_TRUE(Drain().empty());
    AnswerBox(true);
    const auto sent = Drain();
    ASSERT_EQ(sent.size(), 2u);
    std::vector<uint8_t> first(126, 0);
    Put32(first, 4, 42);
    Put32(first, 48, 11);
    EXPECT_EQ(sent[0].code, 1001);
    EXPECT_EQ(sent[0].body, first);
    EXPECT_EQ(CorpsU32(sent[1].body.data() + 48), 13u);
    // Unselecting both leaves the button inactive.
    ClickCtrl(page, 74);
    ClickCtrl(page, 32);
    EXPECT_EQ(page.GetButton(92).IsActive(), 0);
}

TEST_F(CorpsMembers, ApproveAndRefuseTickedApplicants)
{
    CNUIOtherPlayerMng view;
    Join(0, 0x3);
    Notice(14, 0, Event(21, u"Ann"));
    Notice(14, 0, Event(22, u"Bob"));
    ASSERT_EQ(m_corps.GetApplicants().size(), 2u);
    CUIWndDialog& page = *m_corps.GetPage(2);
    EXPECT_EQ(CaptionOf(page, 27), u"Ann");
    EXPECT_EQ(CaptionOf(page, 38), u"22");
    EXPECT_EQ(page.GetChild(57)->IsRender(), 1);
    EXPECT_EQ(page.GetChild(59)->IsRender(), 0);
    EXPECT_EQ(page.GetChild(69)->IsRender(), 0);
    EXPECT_EQ(Balls().back().data, 17u);
    hudtest::ClickChild(m_corps, 15);  // the applicants' tab
    ClickCtrl(page, 78);               // none ticked
    ClickCtrl(page, 58);
    EXPECT_EQ(m_corps.GetApplicants()[1].ticked, 1u);
    ClickCtrl(page, 79);
    const auto sent = Drain();
    ASSERT_EQ(sent.size(), 2u);
    std::vector<uint8_t> none(9, 0);
    Put32(none, 0, kSelf);
    Put32(none, 4, 42);
    EXPECT_EQ(sent[0].code, 1003);
    EXPECT_EQ(sent[0].body, none);
    std::vector<uint8_t> one = none;
    one[8] = 1;
    Put32(one, 9, 22);
    EXPECT_EQ(sent[1].code, 1004);
    EXPECT_EQ(sent[1].body, one);
    // Select all ticks both; the view button shows the applicant.
    ClickCtrl(page, 77);
    EXPECT_EQ(page.GetCheckBox(57).IsSelect(), 1);
    ClickCtrl(page, 68);
    EXPECT_EQ(view.IsShown(), 1);
    EXPECT_EQ(view.GetTargetID(), 22u);
    Drain();
    // Without the recruit and expel rights the ticks and markers hide and both buttons go inactive.
    Join(0, 0x4);
    EXPECT_EQ(page.GetChild(57)->IsRender(), 0);
    EXPECT_EQ(page.GetChild(47)->IsRender(), 0);
    EXPECT_EQ(page.GetButton(78).IsActive(), 0);
    EXPECT_EQ(page.GetButton(79).IsActive(), 0);
    // Eleven applicants scroll over one row.
    const size_t before = m_corps.GetApplicants().size();
    for (uint32_t id = 30; m_corps.GetApplicants().size() < 11; ++id)
        Notice(14, 0, Event(id, std::u16string(1, static_cast<char16_t>(u'a' + id - 30))));
    ASSERT_GT(m_corps.GetApplicants().size(), before);
    ASSERT_NE(m_corps.GetApplicantScrollBar(), nullptr);
    EXPECT_EQ(m_corps.GetApplicantScrollBar()->GetMaxVal(), 1);
    const std::u16string second = m_corps.GetApplicants()[1].name;
    m_corps.GetApplicantScrollBar()->MouseOn(0, 0, -1);
    EXPECT_EQ(CaptionOf(page, 27), second);
}

TEST_F(CorpsMembers, NoticeEditSendsOnlyAChangedTextThatFits)
{
    Join(0, 0x8);
    Notice(27, 0, {'H', 0, 'i', 0, 0, 0});
    CUIWndDialog& page = *m_corps.GetPage(0);
    CUICtrlEditBox& box = page.GetEditBox(14);
    EXPECT_EQ(CaptionOf(page, 14), u"Hi");
    EXPECT_EQ(page.GetButton(15).IsActive(), 1);
    ClickCtrl(page, 15);
    EXPECT_EQ(CaptionOf(page, 15), u"保存并结束编写");
    EXPECT_EQ(box.IsActive(), 1);
    EXPECT_EQ(box.GetTextColor(), 0xFFFFFFFFu);
    EXPECT_EQ(CUIWndBase::GetCurEditBox(), &box);
    ClickCtrl(page, 15);  // unchanged
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(m_corps.IsEditingNotice(), 0);
    EXPECT_EQ(box.IsActive(), 0);
    EXPECT_EQ(CUIWndBase::GetCurEditBox(), nullptr);

    ClickCtrl(page, 15);
    box.SetText(std::u16string(CNUICorps::kMaxNoticeChars + 1, u'x').c_str(), -1);
    ClickCtrl(page, 15);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(m_corps.IsEditingNotice(), 1);
    EXPECT_EQ(BoxTexts().back(), u"公告内容过长");
    box.SetText(u"Yo", -1);
    ClickCtrl(page, 15);
    const auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 1007);
    EXPECT_EQ(sent[0].body, (std::vector<uint8_t>{'Y', 0, 'o', 0, 0, 0}));
    EXPECT_EQ(m_corps.GetNoticeText(), u"Hi");
    Notice(26, 0, {});
    EXPECT_EQ(m_corps.GetNoticeText(), u"Yo");
}

TEST_F(CorpsMembers, LeavingAndDismissingGoThroughThePassword)
{
    LoadTexts({11073, 31771, 31772, 31773, 18591, 18593, 18594, 26577});
    Join(0, 0, {Member(kSelf, u"Me", 0)});
    m_corps.ShowWindow(1);
    Drain();
    hudtest::ClickChild(m_corps, 14);
    CUIWndDialog& page = *m_corps.GetPage(1);
    CUICtrlEditBox& password = m_passwd.GetEditBox(CNUIFactionPasswdDlg::kPassword);
    ClickCtrl(page, 126);
    EXPECT_EQ(BoxTexts().back(), u"您确定想要离开军团？");
    AnswerBox(true);
    EXPECT_EQ(m_passwd.GetMode(), 3);
    EXPECT_EQ(m_passwd.IsShown(), 1);
    EXPECT_EQ(m_corps.IsShown(), 0);
    EXPECT_EQ(CaptionOf(m_passwd, 18), TextOf(18593) + u"\r\n" + TextOf(18594));
    ClickCtrl(m_passwd, CNUIFactionPasswdDlg::kOK);  // empty
    EXPECT_EQ(BoxTexts().back(), TextOf(26577));
    AnswerBox(true);
    password.SetText(u"abc", -1);
    ClickCtrl(m_passwd, CNUIFactionPasswdDlg::kOK);
    EXPECT_EQ(m_passwd.GetMode(), 1);
    EXPECT_EQ(m_passwd.IsShown(), 0);
    EXPECT_EQ(CaptionOf(m_passwd, 17), u"");
    EXPECT_EQ(m_corps.IsShown(), 1);
    auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    std::vector<uint8_t> leave(126, 0);
    Put32(leave, 4, 42);
    Put32(leave, 48, kSelf);
    leave[92] = 'a';
    leave[93] = 'b';
    leave[94] = 'c';
    EXPECT_EQ(sent[0].code, 1001);
    EXPECT_EQ(sent[0].body, leave);

    // 20 characters pass the dialog but not the 32-byte field: refused aloud.
    ClickCtrl(page, 126);
    AnswerBox(true);
    password.SetText(std::u16string(20, u'p').c_str(), -1);
    ClickCtrl(m_passwd, CNUIFactionPasswdDlg::kOK);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(BoxTexts().back(), u"密码过长，请输入较短的密码");
    for (const auto& text : BoxTexts()) EXPECT_EQ(text.find(u"pppp"), std::u16string::npos);
    for (int id = 0; id < m_passwd.GetChildNumb(); ++id)
    {
        if (id == CNUIFactionPasswdDlg::kPassword) continue;
        EXPECT_EQ(CaptionOf(m_passwd, id).find(u"pppp"), std::u16string::npos) << id;
    }
    CloseBoxes();

    // The leader dismisses: names and count in the box, mode 2, request 1.
    std::vector<uint8_t> info(100, 0);
    PutWide(info, 4, u"Wolves");
    PutWide(info, 48, u"Me");
    Notice(6, 0, info);
    Notice(7, 12, OwnInfo(42, 1, 1000, 0));
    ClickCtrl(page, 126);
    EXPECT_EQ(BoxTexts().back(), TextOf(11073) + u"\r\n" + TextOf(31771) + u"Me\r\n" + TextOf(31772) + u"Wolves\r\n" +
                                     TextOf(31773) + u"1");
    AnswerBox(true);
    EXPECT_EQ(m_passwd.GetMode(), 2);
    EXPECT_EQ(CaptionOf(m_passwd, 18), TextOf(18591) + u"\r\n" + TextOf(18594));
    ClickCtrl(m_passwd, CNUIFactionPasswdDlg::kWithout);
    sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    std::vector<uint8_t> dismiss(42, 0);
    Put32(dismiss, 4, 42);
    EXPECT_EQ(sent[0].code, 1);
    EXPECT_EQ(sent[0].body, dismiss);
    // Cancel shows the corps window again and sends nothing.
    ClickCtrl(page, 126);
    AnswerBox(true);
    ClickCtrl(m_passwd, CNUIFactionPasswdDlg::kCancel);
    EXPECT_EQ(m_corps.IsShown(), 1);
    EXPECT_EQ(m_passwd.GetMode(), 1);
    EXPECT_TRUE(Drain().empty());
}
}  // namespace corpstest

namespace corpstest
{
using hudtest::TextOf;
using CorpsNotices = CorpsFixture;

std::vector<uint8_t> DeleteEs(uint8_t count, std::initializer_list<uint32_t> ids)
{
    std::vector<uint8_t> b(9, 0);
    b[8] = count;
    for (uint32_t id : ids) Put32(b, b.size(), id);
    return b;
}

TEST_F(CorpsNotices, ApproveCountsByTheByteRefuseTakesEveryId)
{
    LoadTexts({26692, 26695});
    Join(0, 0x3);
    for (uint32_t id : {21u, 22u, 23u, 24u}) Notice(14, 0, Event(id, u"X"));
    Notice(8, 0, DeleteEs(1, {21, 22}));
    ASSERT_EQ(m_corps.GetApplicants().size(), 3u);
    EXPECT_EQ(m_corps.GetApplicants()[0].id, 22u);
    Notice(10, 0, DeleteEs(1, {22, 23}));
    ASSERT_EQ(m_corps.GetApplicants().size(), 1u);
    EXPECT_EQ(m_corps.GetApplicants()[0].id, 24u);
    EXPECT_EQ(BoxTexts(), (std::vector<std::u16string>{TextOf(26692), TextOf(26695)}));
}

TEST_F(CorpsNotices, ShortRecordsAreRefusedWithAnErrorAndChangeNothing)
{
    kvtest::ErrorLogCapture capture;
    Join(0, 0x3, {Member(11, u"A", 0)});
    Notice(14, 0, Event(21, u"X"));
    const int refreshes = s_refreshes;
    Notice(8, 0, DeleteEs(2, {21}));  // ids missing
    Notice(14, 0, std::vector<uint8_t>(91, 0));
    Notice(24, 0, std::vector<uint8_t>(99, 0));
    Notice(7, 12, std::vector<uint8_t>(10, 0));
    Notice(7, 0, {2});  // two members announced, none there
    Notice(6, 0, std::vector<uint8_t>(99, 0));
    Notice(25, 0, std::vector<uint8_t>(22, 0));
    EXPECT_EQ(m_corps.GetApplicants().size(), 1u);
    EXPECT_EQ(m_corps.GetMembers().size(), 1u);
    EXPECT_EQ(m_corps.GetOwnInfo().dwFactionID, 42u);
    EXPECT_EQ(s_refreshes, refreshes);
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 7u);
    for (const auto& line : lines) EXPECT_NE(line.find("NUICorps"), std::string::npos) << line;
    EXPECT_NE(lines[0].find("批准成员FACTION_ACTION_RETURN_APPLY_MEMBER返回不可读的指针（第2次检查）"),
              std::string::npos);
}

TEST_F(CorpsNotices, PostChangeGivesOrdinaryMembersTheTitle)
{
    Join(0, 0, {Member(kSelf, u"Me", 910), Member(12, u"B", 0), Member(13, u"C", 999, 10, 0, 2)});
    std::vector<uint8_t> change(100, 0);
    PutWide(change, 4, u"Boss");
    Put32(change, 44, 13);
    PutWide(change, 48, u"C");
    Put32(change, 88, 0x2);
    Put32(change, 92, 0);
    Put32(change, 96, 9);
    Notice(24, 0, change);
    EXPECT_EQ(m_corps.GetMembers()[2].job, 0);
    EXPECT_EQ(m_corps.GetMembers()[1].title, 9u);
    EXPECT_EQ(m_corps.GetMembers()[2].title, 9u);
    EXPECT_EQ(m_corps.GetMembers()[0].title, 0u);
    EXPECT_EQ(BoxTexts().back(), u"Boss更新了C的职位信息");
    EXPECT_EQ(m_corps.GetOwnInfo().dwRights, 0u);
    Put32(change, 44, kSelf);
    Put32(change, 92, 910);
    Put32(change, 88, 0x8);
    Notice(24, 0, change);
    EXPECT_EQ(m_corps.GetOwnInfo().dwRights, 0x8u);
    EXPECT_EQ(m_corps.GetPage(0)->GetButton(15).IsActive(), 1);
}

TEST_F(CorpsNotices, InformationLineAndMembershipEnds)
{
    std::vector<quillet::TextEntry> texts{{26684, u"%s-%u-%s %d/%d/%d"}, {26639, u"T26639"}, {26636, u"T26636"}};
    std::string error;
    ASSERT_TRUE(quillet::WriteRes(m_dir.File("corps.bin").c_str(), texts, error)) << error;
    ASSERT_GT(Quillet_LoadRes(m_dir.File("corps.bin").c_str()), 0);
    Join(0, 0, {Member(kSelf, u"Me", 0), Member(12, u"B", 0)});
    std::vector<uint8_t> info(100, 0);
    PutWide(info, 4, u"Wolves");
    Put32(info, 44, 5);
    PutWide(info, 48, u"Boss");
    Put32(info, 92, 0xFFFFFFFFu);
    Put32(info, 96, 0xFFFFFFFFu);  // -1: no date
    Notice(6, 0, info);
    EXPECT_EQ(m_corps.GetInfoRecord()[44], 5);
    EXPECT_EQ(std::u16string(m_corps.GetLabel(9).GetCaption()), u"Boss-5-Wolves 0/0/0");

    const int before = s_refreshes;
    Notice(21, 0, Event(12, u"B"));
    EXPECT_EQ(m_corps.GetMembers().size(), 1u);
    EXPECT_EQ(Balls().back().text, TextOf(26636));
    EXPECT_EQ(Balls().back().data, 17u);
    Notice(17, 0, {});
    EXPECT_TRUE(m_corps.GetMembers().empty());
    EXPECT_EQ(m_corps.GetOwnInfo().dwFactionID, 0xFFFFFFFFu);
    EXPECT_EQ(BallTexts().back(), TextOf(26639));
    EXPECT_GT(s_refreshes, before);
    EXPECT_EQ(m_corps.IsFirstShow(), 1);
}

TEST(CorpsText, FormatsInOrderAndDatesFallBackToZero)
{
    EXPECT_EQ(CorpsFormat(u"%s-%u-%s %d/%02d/%d%%", {std::u16string(u"A"), int64_t{-1}, std::u16string(u"B"),
                                                     int64_t{2024}, int64_t{5}, int64_t{7}}),
              u"A-4294967295-B 2024/5/7%");
    int y = 1, m = 1, d = 1;
    CorpsDate(-1, y, m, d);
    EXPECT_EQ(y + m + d, 0);
}
TEST_F(CorpsNotices, ResultCodesShowTheirBoxes)
{
    struct SCase
    {
        int sub, result;
        uint32_t text;
    };
    const SCase cases[] = {{0, 10, 26612},  {0, 13, 26613},  {0, 307, 34899}, {0, 5, 15537},    {0, 804, 32433},
                           {1, 101, 26645}, {1, 406, 26648}, {4, 301, 26625}, {4, 306, 32981},  {4, 999, 32982},
                           {5, 403, 26653}, {8, 602, 26697}, {8, 5, 1853},    {10, 701, 26696}, {23, 200, 26622}};
    std::vector<uint32_t> ids;
    for (const SCase& c : cases) ids.push_back(c.text);
    std::vector<quillet::TextEntry> entries;
    for (uint32_t id : ids) entries.push_back({id, TextOf(id)});
    std::string error;
    ASSERT_TRUE(quillet::WriteRes(m_dir.File("results.bin").c_str(), entries, error)) << error;
    ASSERT_GT(Quillet_LoadRes(m_dir.File("results.bin").c_str()), 0);
    for (const SCase& c : cases)
    {
        CloseBoxes();
        Notice(c.sub, c.result, {});
        ASSERT_EQ(BoxTexts().size(), 1u) << c.sub << "/" << c.result;
        EXPECT_EQ(BoxTexts()[0], TextOf(c.text)) << c.sub << "/" << c.result;
    }
    CloseBoxes();
    for (int sub : {9, 11, 20, 22, 31}) Notice(sub, 0, std::vector<uint8_t>(200, 1));
    Notice(1, 7, {});
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(Balls().empty());
}

TEST_F(CorpsNotices, OwnTitleTextIsThePlayersEntrysTitle)
{
    EXPECT_EQ(m_corps.GetOwnTitleText(), u"");
    Join(0, 0, {Member(12, u"B", 0, 10, 0, 5), Member(kSelf, u"Me", 910, 10, 0, 6)});
    std::vector<uint8_t> titles{2};
    Put32(titles, 1, 5);
    PutWide(titles, 5, u"Guard", 10);
    Put32(titles, 25, 6);
    PutWide(titles, 29, u"Scout", 10);
    Notice(28, 0, titles);
    EXPECT_EQ(m_corps.GetOwnTitleText(), u"Scout");
}
TEST_F(CorpsNotices, JoiningByCreationExpulsionAndRefusal)
{
    LoadTexts({26634, 26635, 26636});
    std::vector<uint8_t> founded(88, 0);
    PutWide(founded, 0, u"Wolves");
    PutWide(founded, 40, u"Boss");
    Put32(founded, 80, 55);
    Put32(founded, 84, 9);  // someone else
    Notice(13, 0, founded);
    EXPECT_EQ(m_corps.GetOwnInfo().dwFactionID, 0xFFFFFFFFu);
    Put32(founded, 84, kSelf);
    Notice(13, 0, founded);
    EXPECT_EQ(m_corps.GetOwnInfo().dwFactionID, 55u);
    EXPECT_EQ(m_corps.GetOwnInfo().byTrue, 1);
    EXPECT_EQ(m_list.GetButton(CNUIListFaction::kCreate).IsActive(), 0);

    Notice(14, 0, Event(21, u"Ann"));
    Notice(18, 0, Event(21, u"Ann"));
    EXPECT_TRUE(m_corps.GetApplicants().empty());
    EXPECT_EQ(Balls().back().text, TextOf(26636));
    Notice(18, 0, Event(kSelf, u"Me"));
    EXPECT_EQ(Balls().back().text, TextOf(26634));

    m_corps.ShowWindow(1);
    ASSERT_EQ(m_corps.IsShown(), 1);
    m_corps.KeyDown(0, 0, 0, 0);
    EXPECT_EQ(m_corps.GetTab(), 1);
    m_corps.KeyDown(0, 0, 1, 0);
    m_corps.KeyDown(0, 0, 1, 0);
    EXPECT_EQ(m_corps.GetTab(), 2);
    Notice(15, 0, Event(kSelf, u"Me"));
    EXPECT_EQ(m_corps.IsShown(), 0);
    EXPECT_EQ(m_corps.GetOwnInfo().dwFactionID, 0xFFFFFFFFu);
    EXPECT_EQ(BallTexts().back(), TextOf(26635));
    EXPECT_EQ(m_list.GetButton(CNUIListFaction::kCreate).IsActive(), 1);
}
}  // namespace corpstest
