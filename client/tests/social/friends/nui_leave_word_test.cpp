#include "client/social/friends/NUILeaveWord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "client/social/friends/NUIMakeFriendDlg.h"
#include "client/tests/support/corps_fixture.h"
#include "client/tests/support/room_states.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/records/OfflineMessage.h"
#include "system/core/SysGlobals.h"
#include "testing/ui_layout_writer.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/core/UIResourceFile.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/cfile.h"

namespace
{
using corpstest::Drain;

std::vector<uint8_t> LeaveWordPersons(const std::vector<std::pair<int32_t, std::u16string>>& persons, uint32_t count)
{
    std::vector<uint8_t> out(4, 0);
    std::memcpy(out.data(), &count, 4);
    for (const auto& [id, name] : persons)
    {
        MSGLEAVERINFO e;
        e.nID = id;
        std::memcpy(e.szName, name.data(), name.size() * 2);
        const auto* raw = reinterpret_cast<const uint8_t*>(&e);
        out.insert(out.end(), raw, raw + sizeof e);
    }
    return out;
}

std::vector<uint8_t> LeaveWordSnapshots(const std::vector<std::pair<uint32_t, std::u16string>>& messages)
{
    std::vector<uint8_t> out(4, 0);
    const uint32_t count = static_cast<uint32_t>(messages.size());
    std::memcpy(out.data(), &count, 4);
    for (const auto& [id, preview] : messages)
    {
        std::vector<uint8_t> s(27, 0);
        std::memcpy(s.data(), preview.data(), std::min<size_t>(preview.size(), 6) * 2);
        const uint16_t year = 2009;
        std::memcpy(s.data() + 12, &year, 2);
        const uint8_t stamp[5] = {3, 5, 7, 8, 9};
        std::memcpy(s.data() + 14, stamp, 5);
        std::memcpy(s.data() + 19, &id, 4);
        out.insert(out.end(), s.begin(), s.end());
    }
    return out;
}

class LeaveWordTest : public corpstest::CorpsFixture
{
protected:
    void SetUp() override
    {
        CorpsFixture::SetUp();
        m_savedRunMode = g_SysGobals.nRunMode;
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_states.Enter(MODULE_GAME);
        LoadTexts({7184, 26588, 26589, 26590, 30696}, {{26591, u"at most &001"}});
        kvtest::LayoutWriter writer;
        const uint32_t label = writer.AddClass(11), button = writer.AddClass(1), edit = writer.AddClass(13),
                       bar = writer.AddClass(9);
        kvtest::LayoutDialog d;
        d.name = "NewLeaveWord";
        d.width = 300;
        d.height = 300;
        for (int id = 0; id <= 39; ++id)
            d.ctrls.push_back({id == 0 || id == 9 ? button
                               : id == 39         ? edit
                               : id == 15         ? bar
                                                  : label,
                               80, 12, 0, 0, 10, 10 + id * 6, "c" + std::to_string(id)});
        writer.AddDialog(d);
        m_layouts = std::make_unique<CUIResourceFile>();
        CFile file;
        ASSERT_TRUE(file.Open(writer.Write(m_dir.File("UIResource.dat")).c_str(), CFile::modeRead));
        ASSERT_EQ(1, m_layouts->ParseUIResourceFile(file));
        Drain();
    }
    void TearDown() override
    {
        Drain();
        g_SysGobals.nRunMode = m_savedRunMode;
        CorpsFixture::TearDown();
    }
    std::u16string Label(DWORD id) { return m_words.GetLabel(id).GetLabelString().GetString(); }

    clienttest::RoomStates m_states;
    int m_savedRunMode = 0;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CNUILeaveWord m_words;
};
}  // namespace

// The persons are asked for once per stay; a message to leave goes out as 254 bytes.
TEST_F(LeaveWordTest, AsksOncePerStayAndLeavesMessages)
{
    ASSERT_EQ(m_words.Create(), 1);
    ASSERT_EQ(m_words.Create(), 1);
    auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 18134);
    EXPECT_EQ(sent[0].code, 0);
    m_words.ClearData();
    m_words.Create();
    EXPECT_EQ(Drain().size(), 1u);

    const std::u16string name = u"ABCDEFGHIJKLMNOPQRSTUV";  // 22 characters: cut to 19
    EXPECT_EQ(m_words.SendLeaveWord(name, 5, 6, std::u16string(100, u'x')), 1);
    sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 3);
    ASSERT_EQ(sent[0].body.size(), 254u);
    OFFLINE_MESSAGE_LEAVE_CTOS record;
    std::memcpy(&record, sent[0].body.data(), sizeof record);
    EXPECT_EQ(record.nFormat, 1);
    EXPECT_EQ(record.nFirstID, 5);
    EXPECT_EQ(record.nSecondID, 6);
    EXPECT_EQ(std::u16string(record.szName), name.substr(0, 19));
    EXPECT_EQ(std::u16string(record.szText), std::u16string(100, u'x'));
    // 101 characters are refused with the limit put in; empty texts and ids of -1 send nothing.
    EXPECT_EQ(m_words.SendLeaveWord(name, 5, 6, std::u16string(101, u'x')), 0);
    EXPECT_EQ(BallTexts().back(), u"at most 101");
    EXPECT_EQ(m_words.SendLeaveWord(u"", 5, 6, u"hi"), 0);
    EXPECT_EQ(m_words.SendLeaveWord(name, 0xFFFFFFFFu, 6, u"hi"), 0);
    EXPECT_TRUE(Drain().empty());
}

// Notice 13524: persons added once (the system named text 7184), counts cut to 8 and to the
// notice's length, snapshots with their previews and dates, duplicates ignored; a click on
// an unread row asks for its text.
TEST_F(LeaveWordTest, PersonsAndSnapshotsFromTheNotice)
{
    m_words.Create();
    Drain();
    Send(13524, 0, 0, 0, LeaveWordPersons({{40, u"Ann"}, {-2, u"x"}}, 2));
    Send(13524, 0, 0, 0, LeaveWordPersons({{40, u"Ann"}}, 1));
    Send(13524, 0, 0, 0, LeaveWordPersons({{41, u"Bob"}}, 1000));  // the count claims more than the data holds
    Send(13524, 0, 3, 0, {});
    EXPECT_EQ(BallTexts().back(), u"T26588");
    const auto& persons = m_words.GetPersons();
    ASSERT_EQ(persons.size(), 3u);
    EXPECT_EQ(persons[0].id, 40u);
    EXPECT_EQ(persons[1].name, u"Bob");
    EXPECT_EQ(persons[2].name, u"T7184");
    EXPECT_EQ(m_words.HasUnreadFrom(40), 1);
    EXPECT_EQ(m_words.HasUnreadFrom(99), 0);

    m_words.SetCurrentPerson(40, u"Ann");
    m_words.ShowWindow(1);
    auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 1);
    Send(13524, 2, 0, 0, LeaveWordSnapshots({{7, u"0hello"}, {3, u"abc"}, {9, u""}}));
    Send(13524, 2, 0, 0, LeaveWordSnapshots({{7, u"0hello"}}));
    const auto& messages = m_words.GetPersons()[0].messages;
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].id, 3u);
    EXPECT_EQ(messages[0].preview, u"......");
    EXPECT_EQ(messages[1].preview, u"hello");
    EXPECT_EQ(messages[2].preview, u"");
    EXPECT_EQ(messages[1].date, u"2009-03-05  07:08:09");
    EXPECT_EQ(Label(29), u"2009-03-05  07:08:09");
    EXPECT_EQ(Label(32), u"hello");
    EXPECT_EQ(Label(38), u"3/100");
    EXPECT_EQ(Label(24), u"40");

    m_words.OnChildClick(CNUILeaveWord::kRowArea + 1, 1);
    sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 2);
    uint32_t id = 0;
    std::memcpy(&id, sent[0].body.data(), 4);
    EXPECT_EQ(id, 7u);
    EXPECT_EQ(m_words.GetLabel(31).GetTextColor(), 0xFFFF0000u);
}

// A read answer fills the message's text and marks the person read; hiding drops it.
TEST_F(LeaveWordTest, AReadAnswerMarksThePersonRead)
{
    m_words.Create();
    Send(13524, 0, 0, 0, LeaveWordPersons({{40, u"Ann"}}, 1));
    m_words.SetCurrentPerson(40, u"Ann");
    m_words.ShowWindow(1);
    Send(13524, 2, 0, 0, LeaveWordSnapshots({{7, u"0hel"}}));
    Drain();
    Send(13524, 4, 0, 0, {});
    EXPECT_EQ(BallTexts().back(), u"Erro: OFFLINE_INFO_MESSAGE_TYPE_MSG_READ_RETURN , the buffer of data is NULL ");
    OFFLINE_MESSAGE msg;
    msg.nSecondID = 40;
    std::memcpy(msg.szFirstName, u"Ann", 6);
    std::memcpy(msg.szText, u"hello there", 22);
    msg.wStamp = 2009;
    msg.nTrailing = 7;
    std::vector<uint8_t> data(4, 0);
    const auto* raw = reinterpret_cast<const uint8_t*>(&msg);
    data.insert(data.end(), raw, raw + sizeof msg);
    Send(13524, 4, 0, 0, std::vector<uint8_t>(data.begin(), data.end() - 1));  // short: ignored
    EXPECT_EQ(m_words.HasUnreadFrom(40), 1);
    Send(13524, 4, 0, 0, data);
    EXPECT_EQ(m_words.HasUnreadFrom(40), 0);
    ASSERT_EQ(m_words.GetPersons().size(), 1u);
    EXPECT_EQ(m_words.GetPersons()[0].messages[0].read, 1);
    EXPECT_EQ(m_words.GetPersons()[0].messages[0].text, u"hello there");
    m_words.ShowWindow(0);
    EXPECT_TRUE(m_words.GetPersons().empty());
}

// The wheel scrolls within the messages; the menu deletes the selected message, clears all after
// a confirmation and offers a reply except to the system.
TEST_F(LeaveWordTest, MenuAndWheel)
{
    LoadTexts({7184, 18460, 26587, 30695, 30696});
    CUIMessageBoxDlg boxes;
    m_words.Create();
    Send(13524, 0, 0, 0, LeaveWordPersons({{40, u"Ann"}}, 1));
    m_words.SetCurrentPerson(40, u"Ann");
    m_words.ShowWindow(1);
    Send(13524, 2, 0, 0, LeaveWordSnapshots({{1, u"0a"}, {2, u"0b"}, {3, u"0c"}, {4, u"0d"}, {5, u"0e"}, {6, u"0f"}}));
    Drain();
    EXPECT_EQ(Label(30), u"a");
    const struct
    {
        LONG wheel;
        const char16_t* first;
    } steps[] = {{-1, u"b"}, {-1, u"c"}, {-1, u"c"}, {1, u"b"}, {1, u"a"}, {1, u"a"}};
    for (const auto& step : steps)
    {
        m_words.MouseOn(0, 0, step.wheel);
        EXPECT_EQ(Label(30), step.first) << step.wheel;
    }

    CUICtrlMenu& menu = m_words.GetMenu();
    ASSERT_EQ(menu.GetItemCount(), 3);
    EXPECT_EQ(std::u16string(menu.GetItem(2).strMenuName.GetString()), u"T30696");
    m_words.OnChildClick(CNUILeaveWord::kRowArea + 1, 3);  // any other button: the menu
    EXPECT_TRUE(menu.IsRender());
    menu.ShowWindow(0);
    EXPECT_TRUE(Drain().empty());
    m_words.OnChildClick(CNUILeaveWord::kRowArea + 1, 1);
    Drain();
    m_words.ClickMenu(0);
    ASSERT_EQ(m_words.GetPersons()[0].messages.size(), 5u);
    EXPECT_EQ(m_words.GetPersons()[0].messages[1].id, 3u);
    EXPECT_EQ(m_words.GetSelected(), -1);

    m_words.ClickMenu(1);
    ASSERT_EQ(boxes.GetMessageBoxNumb(), 1);
    EXPECT_EQ(std::u16string(boxes.GetLogicMessageBox()->GetLabel()->GetCaption()), u"T26587");
    EXPECT_EQ(m_words.GetPersons().size(), 1u);
    boxes.GetLogicMessageBox()->KeyDown(13);
    EXPECT_TRUE(m_words.GetPersons().empty());

    m_words.SetCurrentPerson(CNUILeaveWord::kSystem, u"T7184");
    EXPECT_EQ(menu.GetItemCount(), 2);
}

// A whisper to an offline friend is left as a message from version 3 on; online friends,
// strangers and older versions keep the whisper.
TEST_F(LeaveWordTest, WhisperToAnOfflineFriendIsLeftAsAMessage)
{
    CNUIMakeFriendDlg friends;
    for (const auto& [name, id, online] : {std::tuple<const char16_t*, DWORD, DWORD>{u"Ann", 40, 0}, {u"Bo", 41, 1}})
    {
        SFriendList_Person p;
        p.SetName(name);
        p.dwGlobleID = id;
        p.dwValue = id + 1000;
        p.dwOnline = online;
        m_data->GetFriendList().m_Friend.vecPerson.push_back(p);
    }
    friends.OnFriendUpdate(1, 0);
    const int saved = gFormulaParaSet.g_CustomVersion;
    gFormulaParaSet.g_CustomVersion = 2;
    EXPECT_EQ(m_words.SendWhisperAsLeaveWord(u"Ann", u"hi"), 0);
    gFormulaParaSet.g_CustomVersion = 3;
    EXPECT_EQ(m_words.SendWhisperAsLeaveWord(u"Bo", u"hi"), 0);
    EXPECT_EQ(m_words.SendWhisperAsLeaveWord(u"Zed", u"hi"), 0);
    EXPECT_EQ(m_words.SendWhisperAsLeaveWord(u"Ann", u""), 0);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(m_words.SendWhisperAsLeaveWord(u"Ann", u"hi"), 1);
    gFormulaParaSet.g_CustomVersion = saved;
    const auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 3);
    OFFLINE_MESSAGE_LEAVE_CTOS record;
    ASSERT_EQ(sent[0].body.size(), sizeof record);
    std::memcpy(&record, sent[0].body.data(), sizeof record);
    EXPECT_EQ(record.nFirstID, 1040);
    EXPECT_EQ(record.nSecondID, 40);
    EXPECT_EQ(std::u16string(record.szText), u"hi");
}
