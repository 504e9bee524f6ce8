#include "client/items/boards/CallboardDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/notices/PlayerDataMsgCallBack.h"
#include "client/player/CheckerEx.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/board_layouts.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/player_world.h"
#include "objects/tests/core/game_obj_test_env.h"
#include "rules/data/formula/FormulaParameter.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
using itemtest::TextOf;
class BoardPlayer : public playertest::TestSoldier
{
public:
    const char16_t* GetNameText() const override { return u"Me"; }
    void SetMemberLevel(int level) { m_nCountryMemberLevel = level; }
};

// The network form of a bulletin as the server writes it.
std::vector<uint8_t> BulletinRecord(uint32_t id, const std::u16string& author, const std::u16string& date)
{
    CBulletin bulletin;
    bulletin.SetID(id);
    bulletin.SetAuthorName(author.c_str());
    bulletin.SetDate(date.c_str());
    std::vector<uint8_t> out(4096);
    const int n = bulletin.SaveToBuffer(out.data(), static_cast<unsigned>(out.size()));
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}
std::vector<uint8_t> BulletinWide(const std::u16string& text)
{
    std::vector<uint8_t> out;
    for (char16_t c : text)
    {
        out.push_back(static_cast<uint8_t>(c));
        out.push_back(static_cast<uint8_t>(c >> 8));
    }
    return out;
}
std::u16string BulletinBodyText(const std::string& body)
{
    std::u16string out(body.size() / 2, u'\0');
    std::memcpy(out.data(), body.data(), out.size() * 2);
    return out;
}

class CallboardDlgTest : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        m_savedVersion = gFormulaParaSet.g_CustomVersion;
        gFormulaParaSet.g_CustomVersion = 3;
        LoadTexts({16079, 16080, 16081, 16082, 16083, 16084, 16085, 31743});
        kvtest::LayoutWriter writer;
        boardtest::AddCallboardLayouts(writer);
        BuildUI(writer);
        m_world.Place(&m_player, 1.5f, 1.5f);
        m_checker = std::make_unique<playertest::TestCheckerEx>();
        m_checker->SetCurrentPlayerCRID(m_player.GetCRID());
        m_board = std::make_unique<CCallboardDlg>();
        ASSERT_EQ(m_board->InitDialog(), 1);
    }
    void TearDown() override
    {
        m_board.reset();
        m_checker.reset();
        gFormulaParaSet.g_CustomVersion = m_savedVersion;
        ItemsFixture::TearDown();
    }
    static void Notice(int p1, int p2, int p3, const std::vector<uint8_t>& data)
    {
        PlayerDataMsgCallBack(13376, p1, p2, p3, data.empty() ? nullptr : data.data(), static_cast<int>(data.size()),
                              nullptr);
    }
    std::vector<std::u16string> Dates()
    {
        std::vector<std::u16string> out;
        CUICtrlListBox& list = m_board->GetListBox(CCallboardDlg::kDateList);
        for (int i = 0; i < list.GetCount(); ++i) out.emplace_back(list.GetString(i));
        return out;
    }
    void SelectRow(int row)
    {
        m_board->GetListBox(CCallboardDlg::kDateList).SetCurSel(row);
        m_board->ClickListBox();
    }
    int EditActive() { return m_board->GetButton(CCallboardDlg::kEdit).IsActive(); }
    std::u16string Author() { return m_board->GetLabel(CCallboardDlg::kAuthorLabel).GetLabelString().GetString(); }

    int32_t m_savedVersion = 0;
    objtest::World m_world{2};
    BoardPlayer m_player;
    std::unique_ptr<playertest::TestCheckerEx> m_checker;
    std::unique_ptr<CCallboardDlg> m_board;
};

// Notice 13376: p1 20 sizes and shows the board, p1 21 fills entries by index (the newest on
// top), p1 22 appends texts by id; only the author may edit; p1 20 p2 0 hides the board.
TEST_F(CallboardDlgTest, NoticesFillTheBoardNewestFirst)
{
    Notice(20, 1, 2, {});
    EXPECT_EQ(m_board->IsShown(), 1);
    EXPECT_EQ(m_board->GetBoard().GetBulletinCount(), 2);
    EXPECT_EQ(EditActive(), 0);
    Notice(21, 0, 0, BulletinRecord(5, u"Me", u"d0"));
    Notice(21, 1, 0, BulletinRecord(6, u"Other", u"d1"));
    EXPECT_EQ(Dates(), (std::vector<std::u16string>{u"d1", u"d0"}));
    Notice(22, 5, 0, BulletinWide(u"Hello"));
    Notice(22, 5, 0, BulletinWide(std::u16string(u"World") + u'\0' + u"junk"));
    EXPECT_EQ(m_board->GetBoard().GetBulletinByIndex(0)->GetInfoText(), u"HelloWorld");

    SelectRow(1);
    EXPECT_EQ(Author(), u"Me");
    EXPECT_EQ(EditActive(), 1);
    EXPECT_EQ(std::u16string(m_board->GetListBox(CCallboardDlg::kTextList).GetString(0)), u"HelloWorld");
    SelectRow(0);
    EXPECT_EQ(Author(), u"Other");
    EXPECT_EQ(EditActive(), 0);

    // An entry whose set id differs is appended, not replaced.
    Notice(21, 0, 0, BulletinRecord(9, u"Third", u"d2"));
    EXPECT_EQ(m_board->GetBoard().GetBulletinCount(), 3);
    EXPECT_EQ(Dates(), (std::vector<std::u16string>{u"d2", u"d1", u"d0"}));
    // The same id replaces the entry in place.
    Notice(21, 1, 0, BulletinRecord(6, u"Other", u"d1b"));
    EXPECT_EQ(Dates(), (std::vector<std::u16string>{u"d2", u"d1b", u"d0"}));

    Notice(20, 0, 0, {});
    EXPECT_EQ(m_board->IsShown(), 0);
}

// At most 100 entries; records that do not load (cut, or longer than 450 bytes) are dropped.
TEST_F(CallboardDlgTest, BoundsOfTheBoardAndItsRecords)
{
    Notice(20, 1, 150, {});
    EXPECT_EQ(m_board->GetBoard().GetBulletinCount(), 100);
    Notice(20, 1, 1, {});
    const std::vector<uint8_t> whole = BulletinRecord(5, u"Me", u"d0");
    for (size_t cut = 1; cut < whole.size(); ++cut)
    {
        const std::vector<uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(m_board->UpdateBulletin(0, part.data(), static_cast<uint32_t>(part.size())), 0) << cut;
    }
    const std::vector<uint8_t> big = BulletinRecord(7, std::u16string(300, u'x'), u"d");
    EXPECT_EQ(m_board->UpdateBulletin(0, big.data(), static_cast<uint32_t>(big.size())), 0);
    EXPECT_EQ(m_board->GetBoard().GetBulletinByIndex(0)->GetID(), CBulletin::NO_ID);
    EXPECT_EQ(m_board->AppendBulletinInfo(77, u"x"), 0);
}

// Texts go in parts of 234 characters, each with its terminating 0; a full continuation part
// carries p3 1; an unchanged text of a bulletin is not sent; the local copy takes the change.
TEST_F(CallboardDlgTest, SubmitSplitsLongTexts)
{
    struct
    {
        size_t n;
        std::vector<std::vector<int>> parts;  // p1, p2, p3, characters
    } cases[] = {
        {1, {{1, 0xFFFF, 0, 1}}},
        {234, {{1, 0xFFFF, 0, 234}}},
        {235, {{1, 0xFFFF, 1, 234}, {22, 0xFFFF, 0, 1}}},
        {468, {{1, 0xFFFF, 1, 234}, {22, 0xFFFF, 1, 234}}},
        {600, {{1, 0xFFFF, 1, 234}, {22, 0xFFFF, 1, 234}, {22, 0xFFFF, 0, 132}}},
    };
    for (const auto& c : cases)
    {
        std::u16string text;
        for (size_t i = 0; i < c.n; ++i) text.push_back(static_cast<char16_t>(u'a' + i % 26));
        m_board->SubmitBulletin(-1, text);
        const std::vector<itemtest::SItemRequest> sent = Sent();
        ASSERT_EQ(sent.size(), c.parts.size()) << c.n;
        std::u16string joined;
        for (size_t i = 0; i < sent.size(); ++i)
        {
            EXPECT_EQ(sent[i].id, 4317);
            EXPECT_EQ(sent[i].p1, c.parts[i][0]) << c.n;
            EXPECT_EQ(sent[i].p2, c.parts[i][1]) << c.n;
            EXPECT_EQ(sent[i].p3, c.parts[i][2]) << c.n << " part " << i;
            const std::u16string body = BulletinBodyText(sent[i].body);
            ASSERT_EQ(body.size(), static_cast<size_t>(c.parts[i][3]) + 1) << c.n;
            EXPECT_EQ(body.back(), u'\0');
            joined += body.substr(0, body.size() - 1);
        }
        EXPECT_EQ(joined, text);
    }

    Notice(20, 1, 1, {});
    Notice(21, 0, 0, BulletinRecord(5, u"Me", u"d0"));
    Notice(22, 5, 0, BulletinWide(u"old"));
    m_board->SubmitBulletin(5, u"old");
    m_board->SubmitBulletin(7, u"unknown");
    m_board->SubmitBulletin(5, u"");
    EXPECT_TRUE(Sent().empty());
    m_board->SubmitBulletin(5, u"new");
    const std::vector<itemtest::SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p1, 2);
    EXPECT_EQ(sent[0].p2, 5);
    EXPECT_EQ(m_board->GetBoard().GetBulletinByIndex(0)->GetInfoText(), u"new");
}

// The new-bulletin button needs country member level 800; the editor refuses a blank text,
// publishes the trimmed one and hides; the edit button opens the author's bulletin.
TEST_F(CallboardDlgTest, WritingThroughTheEditor)
{
    Notice(20, 1, 1, {});
    Notice(21, 0, 0, BulletinRecord(5, u"Me", u"d0"));
    Notice(22, 5, 0, BulletinWide(u"mine"));
    CBulletinEditDlg& editor = m_board->GetEditDlg();

    m_player.SetMemberLevel(799);
    bagtest::ClickControl(*m_board, CCallboardDlg::kNew);
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(31743)});
    EXPECT_EQ(editor.IsShown(), 0);

    m_player.SetMemberLevel(800);
    bagtest::ClickControl(*m_board, CCallboardDlg::kNew);
    ASSERT_EQ(editor.IsShown(), 1);
    EXPECT_EQ(editor.GetEditId(), -1);
    EXPECT_EQ(std::u16string(editor.GetCaption()), TextOf(16079));
    CUICtrlEditBox& edit = editor.GetEditBox(CBulletinEditDlg::kTextEdit);
    edit.SetText(u"  \t ", -1);
    bagtest::ClickControl(editor, CBulletinEditDlg::kPublish);
    EXPECT_EQ(BallTexts().back(), TextOf(16081));
    EXPECT_EQ(editor.IsShown(), 1);
    EXPECT_TRUE(Sent().empty());
    edit.SetText(u"  news ", -1);
    bagtest::ClickControl(editor, CBulletinEditDlg::kPublish);
    EXPECT_EQ(editor.IsShown(), 0);
    std::vector<itemtest::SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p1, 1);
    EXPECT_EQ(BulletinBodyText(sent[0].body), std::u16string(u"news") + u'\0');

    SelectRow(0);
    bagtest::ClickControl(*m_board, CCallboardDlg::kEdit);
    ASSERT_EQ(editor.IsShown(), 1);
    EXPECT_EQ(editor.GetEditId(), 5);
    EXPECT_EQ(std::u16string(editor.GetCaption()), TextOf(16080));
    EXPECT_EQ(std::u16string(edit.GetText().GetString()), u"mine");
    bagtest::ClickControl(editor, CBulletinEditDlg::kCloseA);
    EXPECT_EQ(editor.IsShown(), 0);
}

// Closing tells the server; below version 3 the board is never displayed.
TEST_F(CallboardDlgTest, CloseAndEditionWithoutBoard)
{
    Notice(20, 1, 0, {});
    ASSERT_EQ(m_board->IsShown(), 1);
    EXPECT_EQ(m_board->IsActive(), 1);
    bagtest::ClickControl(*m_board, CCallboardDlg::kClose);
    EXPECT_EQ(m_board->IsShown(), 0);
    const std::vector<itemtest::SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4317);
    EXPECT_EQ(sent[0].p1, 3);
    EXPECT_EQ(sent[0].p2, 0xFFFF);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
    EXPECT_TRUE(sent[0].body.empty());

    gFormulaParaSet.g_CustomVersion = 2;
    CCallboardDlg old;
    ASSERT_EQ(old.InitDialog(), 1);
    old.ShowBoard(1);
    EXPECT_EQ(old.IsShown(), 0);
}
}  // namespace
