#include "client/social/chat/ChatRoomDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/records/ChatRoomRecords.h"
#include "client/social/friends/NUIMakeFriendDlg.h"
#include "client/tests/support/corps_fixture.h"
#include "client/tests/support/room_states.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysIme.h"
#include "testing/ui_layout_writer.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/cfile.h"
#include "win32/clock.h"
#include "win32/keyboard.h"
#include "win32ui/messages.h"
#include "win32ui/pointer.h"

namespace
{
using corpstest::Drain;
using corpstest::kSelf;

std::vector<uint8_t> RoomRecordBytes(CSendInfoBase& record)
{
    std::vector<uint8_t> out(1024, 0);
    const int n = record.SaveToBuffer(out.data(), static_cast<unsigned>(out.size()));
    EXPECT_GT(n, 0);
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

std::vector<uint8_t> RoomInfo(int32_t id, uint8_t kind, int16_t members, const std::u16string& name)
{
    SSimpleChatRoomInfo info;
    info.nValue = id;
    info.byType = kind;
    info.wValue1 = 50;
    info.wValue2 = static_cast<WORD>(members);
    std::memcpy(info.wszRoomName, name.data(), name.size() * 2);
    return RoomRecordBytes(info);
}

std::vector<uint8_t> RoomPack(const std::vector<std::vector<uint8_t>>& rooms)
{
    std::vector<uint8_t> out;
    for (const auto& r : rooms) out.insert(out.end(), r.begin(), r.end());
    return out;
}

uint32_t RoomU32(const std::vector<uint8_t>& b, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

class ChatRoomTest : public corpstest::CorpsFixture
{
protected:
    void SetUp() override
    {
        CorpsFixture::SetUp();
        m_savedRunMode = g_SysGobals.nRunMode;
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_states.Enter(MODULE_GAME);
        std::vector<uint32_t> texts{35311, 35490, 35486, 35489, 35252, 35253, 35254, 35539, 35497, 35540, 35541,
                                    35542, 35530, 35528, 35529, 35318, 35319, 35320, 35499, 35500, 35512, 35513,
                                    35543, 35521, 35517, 35524, 35496, 35492, 35533, 35534, 35535, 35536, 35537,
                                    35538, 4937,  7161,  7262,  7267,  30729, 18450, 35488};
        std::vector<quillet::TextEntry> given{
            {35529, u"joining &001"}, {35521, u"&001 came"}, {35486, u"founding &001"}};
        std::vector<quillet::TextEntry> entries(given);
        for (uint32_t id : texts)
            if (id != 35529 && id != 35521 && id != 35486) entries.push_back({id, hudtest::TextOf(id)});
        std::string error;
        ASSERT_TRUE(quillet::WriteRes(m_dir.File("texts.bin").c_str(), entries, error)) << error;
        ASSERT_GT(Quillet_LoadRes(m_dir.File("texts.bin").c_str()), 0);

        kvtest::LayoutWriter writer;
        const uint32_t label = writer.AddClass(11), button = writer.AddClass(1), line = writer.AddClass(2);
        const std::set<int> buttons{52, 53, 54, 61, 64}, lines{31, 89, 134};
        kvtest::LayoutDialog d;
        d.name = "ChatRoomDlg";
        d.width = 600;
        d.height = 400;
        for (int id = 0; id <= 154; ++id)
        {
            const uint32_t cls = buttons.count(id) ? button : lines.count(id) ? line : label;
            d.ctrls.push_back({cls, 100, 10, 0, 0, 10 + (id % 5) * 110, 10 + (id % 19) * 12, "c" + std::to_string(id)});
        }
        writer.AddDialog(d);
        const uint32_t check = writer.AddClass(3), edit = writer.AddClass(13);
        const auto sub = [&](const char* name, int last, const std::set<int>& buttonIds, const std::set<int>& checks,
                             const std::set<int>& edits)
        {
            kvtest::LayoutDialog dlg;
            dlg.name = name;
            dlg.width = 300;
            dlg.height = 300;
            for (int id = 0; id <= last; ++id)
            {
                const uint32_t cls = buttonIds.count(id) ? button
                                     : checks.count(id)  ? check
                                     : edits.count(id)   ? edit
                                                         : label;
                dlg.ctrls.push_back({cls, 80, 12, 0, 0, 10, 10 + id * 8, "s" + std::to_string(id)});
            }
            writer.AddDialog(dlg);
        };
        sub("ChatRoomCreatDlg", 33, {7, 30, 31}, {32, 33}, {25, 26, 27, 28, 29});
        sub("ChatRoomSetDlg", 30, {7, 27, 28, 29}, {}, {19, 20, 21, 22, 30});
        sub("CheckUserPasswordDlg", 20, {13, 14, 20}, {}, {16});
        // The member list: radios 10-11, scroll bar 49, buttons 6 and 84, rows 52-83 one under another.
        const uint32_t radio = writer.AddClass(4), bar = writer.AddClass(9);
        kvtest::LayoutDialog look;
        look.name = "ChatRoomListDlg";
        look.width = 200;
        look.height = 400;
        for (int id = 0; id <= 84; ++id)
        {
            const uint32_t cls = id == 10 || id == 11 ? radio : id == 49 ? bar : id == 6 || id == 84 ? button : label;
            const int y = id >= 52 && id <= 83 ? 40 + (id - 52) * 10 : 4;
            look.ctrls.push_back(
                {cls, 100, id >= 52 && id <= 83 ? 10u : 4u, 0, 0, id >= 52 ? 10 : 120, y, "l" + std::to_string(id)});
        }
        writer.AddDialog(look);
        m_layouts = std::make_unique<CUIResourceFile>();
        CFile file;
        ASSERT_TRUE(file.Open(writer.Write(m_dir.File("UIResource.dat")).c_str(), CFile::modeRead));
        ASSERT_EQ(1, m_layouts->ParseUIResourceFile(file));
        ASSERT_EQ(m_rooms.Create(), 1);
        m_clock.SetTickCount(1000000);
        Drain();
    }
    std::u16string Row(DWORD id) { return m_rooms.GetLabel(id).GetLabelString().GetString(); }
    int Disabled(DWORD id) { return m_rooms.GetButton(id).IsDisableWindow(); }
    // Opens the dialog and answers its room-list request with the rooms given.
    void OpenWith(const std::vector<std::vector<uint8_t>>& rooms)
    {
        m_rooms.ShowWindow(1);
        Drain();
        Send(13756, 1, static_cast<int>(rooms.size()), 0, RoomPack(rooms));
        ASSERT_EQ(m_rooms.GetWaitState(), CChatRoomDlg::kWaitIdle);
    }

    void TearDown() override
    {
        Drain();
        g_SysGobals.nRunMode = m_savedRunMode;
        CorpsFixture::TearDown();
    }

    plat::TestClock m_clock;
    CSysIme m_ime;  // the edit boxes take characters only with the input method up
    clienttest::RoomStates m_states;
    int m_savedRunMode = 0;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CChatRoomDlg m_rooms;
};
}  // namespace

// Opening asks for the room list (at most every 5 s) and the own rooms (at most every 60 s);
// the list waits with its buttons disabled until the last pack.
TEST_F(ChatRoomTest, OpeningAsksForTheListsWithinTheirIntervals)
{
    EXPECT_EQ(std::u16string(m_rooms.GetButton(52).GetCaption()), u"T35252");
    m_rooms.ShowWindow(1);
    EXPECT_EQ(m_rooms.IsOpen(), 1);
    auto sent = Drain();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, 4512);
    EXPECT_EQ(sent[0].code, 0xFFFF);
    EXPECT_TRUE(sent[0].body.empty());
    EXPECT_EQ(sent[1].id, 4513);
    EXPECT_EQ(m_rooms.GetWaitState(), CChatRoomDlg::kWaitRoomList);
    EXPECT_EQ(m_rooms.GetWaitText(), u"T35530");
    for (DWORD id : {52u, 53u, 54u}) EXPECT_EQ(Disabled(id), 1) << id;

    // Several packs: only the first empties the list; the last ends the wait.
    Send(13756, 0, 2, 0, RoomPack({RoomInfo(1, 0, 3, u"alpha"), RoomInfo(2, 0, -4, u"beta")}));
    EXPECT_EQ(m_rooms.GetWaitState(), CChatRoomDlg::kWaitRoomList);
    Send(13756, 1, 2, 0, RoomPack({RoomInfo(3, 2, 9, u"gamma"), RoomInfo(4, 1, 1, u"delta")}));
    EXPECT_EQ(m_rooms.GetWaitState(), CChatRoomDlg::kWaitIdle);
    ASSERT_EQ(m_rooms.GetRooms().size(), 4u);
    EXPECT_EQ(Disabled(52), 0);
    EXPECT_EQ(Disabled(53), 1);  // no own room
    EXPECT_EQ(Disabled(54), 1);  // in no room
    // List A holds kind 0 by member count (negative shows 0), B kind 2, C kind 1.
    EXPECT_EQ(Row(32), u"alpha  3");
    EXPECT_EQ(Row(33), u"beta  0");
    EXPECT_EQ(Row(34), u"");
    EXPECT_EQ(m_rooms.GetLabel(34).GetBasePlusData(), 0xFFFFFFFFu);
    EXPECT_EQ(Row(90), u"gamma  9");
    EXPECT_EQ(Row(135), u"delta  1");
    EXPECT_EQ(m_rooms.GetLabel(135).GetTextColor(), 0xFFFFFF00u);

    // Within 5 s nothing is asked again; after it only the room list (the own rooms wait 60 s).
    m_rooms.ShowWindow(0);
    m_rooms.ShowWindow(1);
    EXPECT_TRUE(Drain().empty());
    m_clock.Advance(5001);
    m_rooms.ShowWindow(1);
    sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4512);
    EXPECT_TRUE(m_rooms.GetRooms().empty());  // emptied by the request
    // A second request is refused silently while one waits.
    m_clock.Advance(5001);
    m_rooms.RequestRoomList();
    EXPECT_TRUE(Drain().empty());

    // While idle the list is asked for again every 120 s by the frame step, without a wait.
    Send(13756, 1, 0, 0, {});
    m_clock.Advance(120001);
    m_rooms.Render(0, 0);
    sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4512);
    EXPECT_EQ(m_rooms.GetWaitState(), CChatRoomDlg::kWaitIdle);
}

// Joining sends the room id and waits; the answer makes the room current and marks its row;
// joining it again only tells so; leaving sends p1 1 and the member change ends the stay.
TEST_F(ChatRoomTest, JoinAndLeave)
{
    OpenWith({RoomInfo(5, 0, 2, u"den"), RoomInfo(6, 0, 7, u"hall")});
    m_rooms.OnChildClick(CChatRoomDlg::kJoin);
    EXPECT_EQ(BallTexts().back(), u"T35543");  // nothing selected
    EXPECT_EQ(Row(33), u"den  2");
    m_rooms.OnChildClick(33);
    EXPECT_EQ(m_rooms.GetSelectedRoom(), 5u);
    EXPECT_EQ(m_rooms.GetLabel(33).GetTextBkColor(), 0x4C00FF80u);
    m_rooms.OnChildClick(CChatRoomDlg::kJoin);
    auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4515);
    ASSERT_EQ(sent[0].body.size(), 4u);
    EXPECT_EQ(RoomU32(sent[0].body, 0), 5u);
    EXPECT_EQ(m_rooms.GetWaitText(), u"joining den");
    EXPECT_EQ(Row(CChatRoomDlg::kRoomName), u"den");
    // Leave while the join waits: refused silently.
    m_rooms.OnChildClick(CChatRoomDlg::kLeave);
    EXPECT_TRUE(Drain().empty());

    SJoinChatRoom_R joined;
    joined.dwRoomID = 5;
    std::memcpy(joined.wszText, u"welcome", 14);
    Send(13734, 1, 0, 0, RoomRecordBytes(joined));
    EXPECT_EQ(m_rooms.GetRoomID(), 5);
    EXPECT_EQ(m_rooms.GetWaitState(), CChatRoomDlg::kWaitIdle);
    const auto balls = BallTexts();
    ASSERT_GE(balls.size(), 2u);
    EXPECT_EQ(balls[balls.size() - 2], u"T35318");
    EXPECT_EQ(balls.back(), u"welcome");
    EXPECT_EQ(m_rooms.GetViewedRoom().id, 5u);
    ASSERT_EQ(m_rooms.GetViewedRoom().members.size(), 1u);
    EXPECT_EQ(m_rooms.GetViewedRoom().members[0].id, kSelf);
    EXPECT_EQ(Row(33), u"den  3");
    EXPECT_EQ(Disabled(54), 0);
    EXPECT_EQ(m_rooms.GetChild(31)->IsRender(), 1);  // the current-room bar
    EXPECT_EQ(m_rooms.GetChild(31)->GetY(), m_rooms.GetLabel(33).GetY());

    m_rooms.JoinRoom(5);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(BallTexts().back(), u"T35528");

    // Another member comes: its name is put into the text.
    std::vector<uint8_t> change(48, 0);
    corpstest::Put32(change, 0, 5);
    corpstest::Put32(change, 4, 77);
    corpstest::PutWide(change, 8, u"Zed");
    Send(13736, 7, 1, 0, change);
    EXPECT_EQ(BallTexts().back(), u"Zed came");
    ASSERT_EQ(m_rooms.GetViewedRoom().members.size(), 2u);

    m_rooms.OnChildClick(CChatRoomDlg::kLeave);
    sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4535);
    EXPECT_EQ(sent[0].code, 1);
    EXPECT_EQ(RoomU32(sent[0].body, 0), 5u);
    EXPECT_EQ(m_rooms.IsOpen(), 0);
    std::vector<uint8_t> room(4, 0);
    corpstest::Put32(room, 0, 5);
    Send(13735, 1, 1, 0, room);
    EXPECT_EQ(BallTexts().back(), u"T35320");
    EXPECT_EQ(m_rooms.GetRoomID(), -1);
    EXPECT_EQ(m_rooms.GetViewedRoom().id, 0xFFFFFFFFu);
    EXPECT_EQ(m_rooms.GetWaitState(), CChatRoomDlg::kWaitIdle);
}

// A join refused because the room is gone asks for the list again once the wait has ended.
TEST_F(ChatRoomTest, AJoinToAGoneRoomAsksForTheListAgain)
{
    OpenWith({RoomInfo(5, 0, 2, u"den")});
    m_rooms.JoinRoom(5);
    Drain();
    m_clock.Advance(5001);
    Send(13734, 0, 2, 0, {});
    EXPECT_EQ(BallTexts().back(), u"T35513");
    const auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4512);
    EXPECT_EQ(m_rooms.GetWaitState(), CChatRoomDlg::kWaitRoomList);
}

// Member packs are used only when their length holds the entries; a refused change shows its text.
TEST_F(ChatRoomTest, MemberPacksAreCheckedAgainstTheirLength)
{
    OpenWith({RoomInfo(5, 0, 2, u"den")});
    SJoinChatRoom_R joined;
    joined.dwRoomID = 5;
    m_rooms.JoinRoom(5);
    Send(13734, 1, 0, 0, RoomRecordBytes(joined));
    std::vector<uint8_t> pack(4 + 2 * 44, 0);
    corpstest::Put32(pack, 0, 5);
    corpstest::Put32(pack, 4, 30);
    corpstest::PutWide(pack, 8, u"bob");
    corpstest::Put32(pack, 48, 31);
    corpstest::PutWide(pack, 52, u"Al");
    std::vector<uint8_t> shortPack(pack.begin(), pack.end() - 1);
    Send(13755, 1, 2, 0, shortPack);
    EXPECT_EQ(m_rooms.GetViewedRoom().members.size(), 1u);
    Send(13755, 1, 2, 0, pack);
    const auto& members = m_rooms.GetViewedRoom().members;
    ASSERT_EQ(members.size(), 2u);  // the first pack replaced the lists
    EXPECT_EQ(members[0].name, u"Al");
    EXPECT_EQ(members[1].name, u"bob");
    Send(13755, 1, 1, 1, std::vector<uint8_t>(pack.begin(), pack.begin() + 48));
    EXPECT_EQ(m_rooms.GetBlackName(5, 30), u"bob");
    EXPECT_EQ(m_rooms.GetMemberName(5, 30), u"");
    Send(13736, 0, 0, 1, std::vector<uint8_t>(48, 0));
    EXPECT_EQ(BallTexts().back(), u"T35524");
}

namespace
{
SCTOSChatRoomCreateInfo DecodedCreateInfo(const std::vector<uint8_t>& body)
{
    SCTOSChatRoomCreateInfo info;
    EXPECT_EQ(info.LoadFromBuffer(body.data(), static_cast<unsigned>(body.size())), static_cast<int>(body.size()));
    return info;
}

// Typed as characters: a password box takes no text set from outside.
void TypeInto(CUICtrlEditBox& box, const std::u16string& text)
{
    for (char16_t c : text) box.SetWindowData(WM_CHAR, c);
}

std::string RoomDigestOf(const SCTOSChatRoomCreateInfo& info)
{
    return std::string(reinterpret_cast<const char*>(info.byData), 16);
}
}  // namespace

// Creating sends the record with the digest of the password only, the name cut to 9
// characters, kind 2 and the member limit; the dialog waits with the room's name. The name box
// has the keyboard at the opening, the password box again after two passwords that differ.
TEST_F(ChatRoomTest, CreateSendsTheDigestAndWaits)
{
    // The private kind cannot be chosen, and its word shows it.
    EXPECT_EQ(m_rooms.GetCreateDlg().GetLabel(19).GetTextColor(), CChatRoomCreateDlg::kDisabledWords);
    OpenWith({});
    CUIMessageBoxDlg boxes;
    CChatRoomCreateDlg& create = m_rooms.GetCreateDlg();
    m_rooms.OnChildClick(CChatRoomDlg::kCreate);
    EXPECT_EQ(create.IsShown(), 1);
    EXPECT_EQ(CUIWndBase::GetCurEditBox(), &create.GetEditBox(25));  // the name box has the keyboard
    EXPECT_EQ(create.GetEditBox(28).GetNumb(), 8);                   // "FreeMemberNum"
    EXPECT_EQ(create.GetCheckBox(32).IsSelect(), 1);
    EXPECT_EQ(create.GetCheckBox(33).IsSelect(), 0);
    // No name (or only spaces): nothing sent, the name box has the keyboard again.
    for (const char16_t* name : {u"", u"  "})
    {
        create.GetEditBox(25).SetText(name, -1);
        CUIWndBase::SetCurEditBox(nullptr);
        create.OnChildClick(CChatRoomCreateDlg::kOK);
        EXPECT_TRUE(Drain().empty());
        EXPECT_EQ(CUIWndBase::GetCurEditBox(), &create.GetEditBox(25));
        EXPECT_EQ(create.IsShown(), 1);
    }
    create.GetEditBox(25).SetText(u"ABCDEFGHIJKL", -1);
    TypeInto(create.GetEditBox(26), u"pw");
    TypeInto(create.GetEditBox(27), u"px");
    create.GetEditBox(29).SetText(u"hello", -1);
    // Different password texts: both emptied, the message box, nothing sent.
    create.OnChildClick(CChatRoomCreateDlg::kOK);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(create.GetEditBox(26).GetTextLeng(), 0);
    EXPECT_EQ(create.GetEditBox(27).GetTextLeng(), 0);
    ASSERT_EQ(boxes.GetMessageBoxNumb(), 1);
    EXPECT_EQ(std::u16string(boxes.GetBox(0)->GetLabel()->GetCaption()), u"T35311");
    // Its OK gives the password box the keyboard again, whichever box had it before.
    CUIWndBase::SetCurEditBox(&create.GetEditBox(27));
    boxes.GetBox(0)->KeyDown(13);
    EXPECT_EQ(CUIWndBase::GetCurEditBox(), &create.GetEditBox(26));

    TypeInto(create.GetEditBox(26), u"pw");
    TypeInto(create.GetEditBox(27), u"pw");
    create.OnChildClick(CChatRoomCreateDlg::kOK);
    auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4536);
    EXPECT_EQ(sent[0].code, 1);
    const SCTOSChatRoomCreateInfo info = DecodedCreateInfo(sent[0].body);
    EXPECT_EQ(info.nType, 2);
    EXPECT_EQ(info.nRoomID, -1);
    EXPECT_EQ(info.wFlag, 8);
    EXPECT_EQ(RoomDigestOf(info), "d9917cbd111ac042");
    EXPECT_EQ(std::u16string(info.wszRoomName), u"ABCDEFGHI");
    EXPECT_EQ(std::u16string(info.wszText), u"hello");
    // The password itself is nowhere in the request.
    const std::string body(sent[0].body.begin(), sent[0].body.end());
    EXPECT_EQ(body.find(std::string("p\0w\0", 4)), std::string::npos);
    EXPECT_EQ(create.IsShown(), 0);
    EXPECT_EQ(m_rooms.GetWaitState(), CChatRoomDlg::kWaitCreate);
    EXPECT_EQ(m_rooms.GetWaitText(), u"founding ABCDEFGHI");
    EXPECT_EQ(Disabled(52), 1);
    EXPECT_EQ(create.GetChild(30)->IsActive(), 0);
    // Pending: a second create sends nothing.
    create.OnChildClick(CChatRoomCreateDlg::kOK);
    EXPECT_TRUE(Drain().empty());

    // The answer ends the wait; the room becomes the player's own.
    SCTOSChatRoomCreateInfo answer;
    answer.nRoomID = 9;
    answer.nType = 2;
    answer.wFlag = 8;
    std::memcpy(answer.wszRoomName, u"ABCDEFGHI", 18);
    Send(13758, 1, 0, 1, RoomRecordBytes(answer));
    EXPECT_EQ(m_rooms.GetWaitState(), CChatRoomDlg::kWaitIdle);
    EXPECT_EQ(m_rooms.HasOwnRoom(), 1);
    EXPECT_EQ(Disabled(53), 0);
    EXPECT_EQ(create.GetChild(30)->IsActive(), 1);
    ASSERT_EQ(m_rooms.GetRooms().size(), 1u);
    EXPECT_EQ(m_rooms.GetRooms()[0].name, u"ABCDEFGHI");

    // The empty password is digested too.
    m_rooms.OnChildClick(CChatRoomDlg::kCreate);
    create.GetEditBox(25).SetText(u"x", -1);
    create.OnChildClick(CChatRoomCreateDlg::kOK);
    sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(RoomDigestOf(DecodedCreateInfo(sent[0].body)), "d18d80b0e809ef47");
}

// Tab and Shift+Tab cycle the five boxes.
TEST_F(ChatRoomTest, TabCyclesTheCreateBoxes)
{
    CChatRoomCreateDlg& create = m_rooms.GetCreateDlg();
    CUIWndBase::SetKeyFocusWnd(&create.GetEditBox(28));
    create.KeyDownAfter(9);
    EXPECT_EQ(CUIWndBase::GetKeyFocusWnd(), &create.GetEditBox(29));
    create.KeyDownAfter(9);
    EXPECT_EQ(CUIWndBase::GetKeyFocusWnd(), &create.GetEditBox(25));
    plat::SetKeyDown(VK_SHIFT, true);
    create.KeyDownAfter(9);
    plat::SetKeyDown(VK_SHIFT, false);
    EXPECT_EQ(CUIWndBase::GetKeyFocusWnd(), &create.GetEditBox(29));
    CUIWndBase::SetKeyFocusWnd(nullptr);
}

// Settings edit the first own room (4536 p1 2); dissolving sends 4535 p1 2 at once.
TEST_F(ChatRoomTest, SettingsChangeAndDissolveTheOwnRoom)
{
    OpenWith({});
    CChatRoomSetDlg& settings = m_rooms.GetSetDlg();
    m_rooms.OnChildClick(CChatRoomDlg::kSettings);
    EXPECT_EQ(settings.IsShown(), 0);  // no own room
    settings.OnChildClick(CChatRoomSetDlg::kDissolve);
    EXPECT_EQ(BallTexts().back(), u"T35490");
    EXPECT_TRUE(Drain().empty());

    SCTOSChatRoomCreateInfo own;
    own.nRoomID = 9;
    own.nType = 1;
    own.wFlag = 5;
    std::memcpy(own.wszRoomName, u"mine", 8);
    std::memcpy(own.wszText, u"hi", 4);
    Send(13757, 1, 1, 0, RoomRecordBytes(own));
    m_rooms.OnChildClick(CChatRoomDlg::kSettings);
    ASSERT_EQ(settings.IsShown(), 1);
    EXPECT_EQ(std::u16string(settings.GetEditBox(30).GetText().GetString()), u"mine");
    EXPECT_EQ(settings.GetEditBox(21).GetNumb(), 5);
    TypeInto(settings.GetEditBox(19), u"pw");
    TypeInto(settings.GetEditBox(20), u"pw");
    settings.OnChildClick(CChatRoomSetDlg::kOK);
    auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4536);
    EXPECT_EQ(sent[0].code, 2);
    const SCTOSChatRoomCreateInfo info = DecodedCreateInfo(sent[0].body);
    EXPECT_EQ(info.nRoomID, 9);
    EXPECT_EQ(info.nType, 1);
    EXPECT_EQ(info.wFlag, 5);
    EXPECT_EQ(std::u16string(info.wszText), u"hi");
    EXPECT_EQ(RoomDigestOf(info), "d9917cbd111ac042");
    EXPECT_EQ(m_rooms.GetWaitState(), CChatRoomDlg::kWaitChange);
    Send(13758, 1, 0, 2, RoomRecordBytes(own));
    EXPECT_EQ(m_rooms.GetWaitState(), CChatRoomDlg::kWaitIdle);

    m_rooms.OnChildClick(CChatRoomDlg::kSettings);
    settings.OnChildClick(CChatRoomSetDlg::kDissolve);
    sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4535);
    EXPECT_EQ(sent[0].code, 2);
    EXPECT_EQ(RoomU32(sent[0].body, 0), 9u);
    EXPECT_EQ(settings.IsShown(), 0);
}

namespace
{
// A member-list pack: the room id, then 44 bytes per member (id, 20-unit name).
std::vector<uint8_t> MemberPack(uint32_t room, const std::vector<std::pair<uint32_t, std::u16string>>& members)
{
    std::vector<uint8_t> out(4 + members.size() * 44, 0);
    corpstest::Put32(out, 0, room);
    for (size_t i = 0; i < members.size(); ++i)
    {
        corpstest::Put32(out, 4 + i * 44, members[i].first);
        corpstest::PutWide(out, 8 + i * 44, members[i].second);
    }
    return out;
}

class ChatLookTest : public ChatRoomTest
{
protected:
    // In room 5 ("den", kind 1), the member list open and its request answered.
    void EnterRoom(int memberCount)
    {
        OpenWith({RoomInfo(5, 1, 2, u"den")});
        SJoinChatRoom_R joined;
        joined.dwRoomID = 5;
        m_rooms.JoinRoom(5);
        Send(13734, 1, 0, 0, RoomRecordBytes(joined));
        m_rooms.ShowWindow(0);
        Drain();
        m_rooms.ShowWindow(1);
        m_members.clear();
        m_members.push_back({kSelf, u"Me"});
        for (int i = 0; i < memberCount; ++i)
        {
            std::string n = "m" + std::to_string(100 + i);
            m_members.push_back({static_cast<uint32_t>(100 + i), std::u16string(n.begin(), n.end())});
        }
    }
    CChatLookDlg& Look() { return m_rooms.GetLookDlg(); }
    std::u16string LookRow(int i) { return Look().GetLabel(CChatLookDlg::kFirstRow + i).GetLabelString().GetString(); }
    DWORD LookRowId(int i) { return Look().GetLabel(CChatLookDlg::kFirstRow + i).GetBasePlusData(); }
    int RowOf(uint32_t id)
    {
        for (int i = 0; i < CChatLookDlg::kRows; ++i)
            if (LookRowId(i) == id) return i;
        return -1;
    }
    std::vector<std::u16string> MenuTexts()
    {
        std::vector<std::u16string> out;
        CUICtrlMenu& menu = Look().GetMenu();
        for (int i = 0; i < menu.GetItemCount(); ++i) out.emplace_back(menu.GetItem(i).strMenuName.GetString());
        return out;
    }
    // Chooses the menu item with the text as a click on it would.
    void Choose(const std::u16string& text)
    {
        const auto texts = MenuTexts();
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i] == text)
            {
                Look().GetMenu().Click(1, 2, static_cast<LONG>(i) * 20 + 5);
                return;
            }
        ADD_FAILURE() << "no menu item";
    }
    void RightClickRow(int row)
    {
        Look().OnChildClick(1, CChatLookDlg::kFirstRow + static_cast<DWORD>(row));
        Look().OnChildClick(3, CChatLookDlg::kFirstRow + static_cast<DWORD>(row));
    }
    std::vector<std::pair<uint32_t, std::u16string>> m_members;
    CNUIMakeFriendDlg m_friends;  // blocks through the player data
};
}  // namespace

// Showing the member list away from the pointer leaves the tooltip with the window that had it.
TEST_F(ChatLookTest, ShowingAwayFromThePointerKeepsTheTooltip)
{
    CUIWndDialog elsewhere;
    CUIWndBase::SetTooltipsWnd(&elsewhere);
    const SMOUSEINFO saved = CUICore::s_info;
    CUICore::s_info.x = Look().GetX() + static_cast<LONG>(Look().GetWindowWidth()) + 50;
    CUICore::s_info.y = Look().GetY();
    EnterRoom(39);
    ASSERT_EQ(Look().IsShown(), 1);
    EXPECT_EQ(CUIWndBase::GetTooltipsWnd(), &elsewhere);
    Look().ShowWindow(0);
    EXPECT_EQ(CUIWndBase::GetTooltipsWnd(), &elsewhere);
    CUIWndBase::SetTooltipsWnd(nullptr);
    CUICore::s_info = saved;
    Drain();
}

// Opening while in a room shows only the member list; it asks for the members with a wait, shows
// 32 rows of them (range count - 32) and asks again every 120 s without a wait.
TEST_F(ChatLookTest, OpensInARoomAndShowsItsMembers)
{
    EnterRoom(39);
    EXPECT_EQ(Look().IsShown(), 1);
    EXPECT_EQ(m_rooms.IsShown(), 0);
    EXPECT_EQ(m_rooms.IsOpen(), 1);
    EXPECT_EQ(std::u16string(Look().GetCaption()), u"den");
    auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4538);
    EXPECT_EQ(sent[0].p3, 0);
    ASSERT_EQ(sent[0].body.size(), 4u);
    EXPECT_EQ(RoomU32(sent[0].body, 0), 5u);
    EXPECT_EQ(m_rooms.GetWaitState(), CChatRoomDlg::kWaitMembers);
    EXPECT_EQ(m_rooms.GetWaitText(), u"T35496");
    for (DWORD id : {52u, 53u, 54u}) EXPECT_EQ(Disabled(id), 1) << id;
    EXPECT_TRUE(m_rooms.GetViewedRoom().members.empty());

    // A pack one byte short is not used; the full one fills the rows and ends the wait.
    std::vector<uint8_t> pack = MemberPack(5, m_members);
    Send(13755, 1, static_cast<int>(m_members.size()), 0, std::vector<uint8_t>(pack.begin(), pack.end() - 1));
    EXPECT_EQ(LookRow(0), u"");
    EXPECT_EQ(m_rooms.GetWaitState(), CChatRoomDlg::kWaitMembers);
    Send(13755, 1, static_cast<int>(m_members.size()), 0, pack);
    EXPECT_EQ(m_rooms.GetWaitState(), CChatRoomDlg::kWaitIdle);
    EXPECT_EQ(Look().GetScrollBar(CChatLookDlg::kScroll).GetMaxVal(), 40 - 32);
    EXPECT_EQ(LookRow(0), u"m100");
    EXPECT_EQ(LookRow(31), u"m131");
    EXPECT_EQ(LookRowId(31), 131u);
    EXPECT_EQ(Look().GetLabel(CChatLookDlg::kFirstRow).GetTextColor(), CChatLookDlg::kNormalColor);

    // Nothing before 120 s; after them one request, no wait.
    m_clock.Advance(120000);
    Look().Render(0, 0);
    EXPECT_TRUE(Drain().empty());
    m_clock.Advance(1);
    Look().Render(0, 0);
    sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4538);
    EXPECT_EQ(m_rooms.GetWaitState(), CChatRoomDlg::kWaitIdle);

    // Back to the room list; closing everything hides both.
    Look().OnChildClick(1, CChatLookDlg::kBack);
    EXPECT_EQ(Look().IsShown(), 0);
    EXPECT_EQ(m_rooms.IsShown(), 1);
    m_rooms.ShowWindow(0);
    EXPECT_EQ(m_rooms.IsOpen(), 0);
}

// Outside a room the member list stays closed; a short list has range 0 and empty rows.
TEST_F(ChatLookTest, OutsideARoomOnlyTheRoomListOpens)
{
    OpenWith({RoomInfo(5, 1, 2, u"den")});
    Look().ShowWindow(1);
    EXPECT_EQ(Look().IsShown(), 0);
    EXPECT_TRUE(Drain().empty());
    EnterRoom(2);
    // An empty pack ends the wait too, so the dialog is not left waiting.
    Send(13755, 1, 0, 0, {});
    EXPECT_EQ(m_rooms.GetWaitState(), CChatRoomDlg::kWaitIdle);
    Send(13755, 1, 3, 0, MemberPack(5, m_members));
    EXPECT_EQ(Look().GetScrollBar(CChatLookDlg::kScroll).GetMaxVal(), 0);
    EXPECT_EQ(LookRow(3), u"");
    EXPECT_EQ(LookRowId(3), 0xFFFFFFFFu);
}

// Selections are kept per tab, hovering marks a row, and the menu fits the tab and the ownership.
TEST_F(ChatLookTest, SelectionsPerTabAndTheMemberMenu)
{
    EnterRoom(2);
    Send(13755, 0, 3, 0, MemberPack(5, m_members));
    Send(13755, 1, 1, 1, MemberPack(5, {{300, u"Zed"}}));
    const int row = RowOf(101);
    ASSERT_GE(row, 0);
    Look().OnChildClick(1, CChatLookDlg::kFirstRow + static_cast<DWORD>(row));
    EXPECT_EQ(Look().GetSelected(), 101u);
    EXPECT_EQ(Look().GetLabel(CChatLookDlg::kFirstRow + row).GetTextBkColor(), CChatLookDlg::kSelectedBack);
    Look().OnChildClick(1, CChatLookDlg::kBlackTab);
    EXPECT_EQ(Look().GetTab(), 1);
    EXPECT_EQ(Look().GetSelected(), 0xFFFFFFFFu);
    EXPECT_EQ(LookRow(0), u"Zed");
    Look().KeyDown(0, 0, 0, 0);  // the key moves to the next tab
    EXPECT_EQ(Look().GetTab(), 0);
    EXPECT_EQ(Look().GetSelected(), 101u);

    CUICtrlLabel& hovered = Look().GetLabel(CChatLookDlg::kFirstRow + row);
    Look().MouseOn(hovered.Left() + 1, hovered.Top() + 1, 0);
    EXPECT_EQ(Look().GetHovered(), 101u);
    EXPECT_EQ(hovered.GetTextColor(), CChatLookDlg::kHoverColor);

    // Not the owner: no owner commands. The own row opens no menu.
    RightClickRow(row);
    EXPECT_EQ(MenuTexts(), (std::vector<std::u16string>{u"T4937", u"T7262", u"T7161", u"T30729"}));
    Look().GetMenu().DelAllMenuItem();
    RightClickRow(RowOf(kSelf));
    EXPECT_TRUE(MenuTexts().empty());

    // Blocking through the menu turns the item into unblocking.
    RightClickRow(row);
    Choose(u"T7262");
    EXPECT_EQ(m_data->IsShield(101), 1);
    RightClickRow(row);
    EXPECT_EQ(MenuTexts()[1], u"T7267");

    // Owning the room adds the commands of the tab.
    SCTOSChatRoomCreateInfo own;
    own.nRoomID = 5;
    own.nType = 1;
    Send(13757, 1, 1, 0, RoomRecordBytes(own));
    RightClickRow(row);
    EXPECT_EQ(MenuTexts()[0], u"T35533");
    EXPECT_EQ(MenuTexts()[1], u"T35534");
    Look().SelectTab(1);
    RightClickRow(0);
    EXPECT_EQ(MenuTexts()[0], u"T35535");
    EXPECT_EQ(MenuTexts().size(), 5u);
}

// The owner's commands send the room and the member; the wrong tab, the own row and a waiting
// request stop them.
TEST_F(ChatLookTest, OwnerCommandsSendOrAreRefused)
{
    EnterRoom(2);
    Send(13755, 1, 3, 0, MemberPack(5, m_members));
    Send(13755, 1, 1, 1, MemberPack(5, {{300, u"Zed"}}));
    Drain();
    Look().OnChildClick(1, CChatLookDlg::kFirstRow + static_cast<DWORD>(RowOf(100)));
    const struct
    {
        int tab, command;
        uint32_t member;
        WORD p1;
        const char16_t* ball;
    } cases[] = {
        {0, 0, 100, 1, nullptr},   {0, 1, 100, 2, nullptr},   {1, 2, 300, 3, nullptr},     {1, 0, 300, 0, u"T35536"},
        {1, 1, 300, 0, u"T35537"}, {0, 2, 100, 0, u"T35538"}, {0, 0, kSelf, 0, u"T35492"}, {0, 2, kSelf, 0, u"T35492"},
    };
    for (const auto& c : cases)
    {
        Look().SelectTab(c.tab);
        const int row = RowOf(c.member);
        ASSERT_GE(row, 0);
        Look().OnChildClick(1, CChatLookDlg::kFirstRow + static_cast<DWORD>(row));
        Look().ClickMenu(c.command);
        const auto sent = Drain();
        if (c.ball)
        {
            EXPECT_TRUE(sent.empty()) << c.command;
            EXPECT_EQ(BallTexts().back(), c.ball);
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.command;
        EXPECT_EQ(sent[0].id, 4534);
        EXPECT_EQ(sent[0].code, c.p1);
        ASSERT_EQ(sent[0].body.size(), 8u);
        EXPECT_EQ(RoomU32(sent[0].body, 0), 5u);
        EXPECT_EQ(RoomU32(sent[0].body, 4), c.member);
    }
    // While another request waits, nothing is sent and nothing told.
    Look().SelectTab(0);
    Look().OnChildClick(1, CChatLookDlg::kFirstRow + static_cast<DWORD>(RowOf(100)));
    ASSERT_EQ(m_rooms.SetWaitState(CChatRoomDlg::kWaitJoin, 1, nullptr, 0, u"x"), 1);
    const size_t balls = BallTexts().size();
    Look().ClickMenu(0);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(BallTexts().size(), balls);
}

namespace
{
struct DigestCatcher : CPasswardValidateCallBack
{
    void OnPasswardAccept(const void* data, int bytes) override
    {
        const auto* p = static_cast<const uint8_t*>(data);
        accepted.assign(p, p + 128);
        count = bytes;
    }
    void OnPasswardCancel() override { ++cancels; }
    std::vector<uint8_t> accepted;
    int count = 0, cancels = 0;
};
}  // namespace

// The prompt hands only the digest of the typed password (in a zeroed 128-byte buffer); both
// cancel buttons report; without a callback nothing happens.
TEST_F(ChatRoomTest, PasswordPromptHandsOnlyTheDigest)
{
    CPasswardValidateDlg& prompt = m_rooms.GetPasswardDlg();
    EXPECT_EQ(CPasswardValidateDlg::GetInstance(), &prompt);
    EXPECT_EQ(prompt.GetEditBox(CPasswardValidateDlg::kPassword).GetInputType(), 4u);
    prompt.OnChildClick(CPasswardValidateDlg::kAccept);  // no callback yet
    DigestCatcher catcher;
    prompt.SetCallBack(&catcher);
    TypeInto(prompt.GetEditBox(CPasswardValidateDlg::kPassword), u"s3cret");
    prompt.OnChildClick(CPasswardValidateDlg::kAccept);
    EXPECT_EQ(catcher.count, 16);
    ASSERT_EQ(catcher.accepted.size(), 128u);
    const std::array<uint8_t, 16> digest = GetPasswordDigest(u"s3cret");
    EXPECT_TRUE(std::equal(digest.begin(), digest.end(), catcher.accepted.begin()));
    EXPECT_TRUE(std::all_of(catcher.accepted.begin() + 16, catcher.accepted.end(), [](uint8_t b) { return b == 0; }));
    const std::string clear = "s3cret";
    EXPECT_EQ(std::search(catcher.accepted.begin(), catcher.accepted.end(), clear.begin(), clear.end()),
              catcher.accepted.end());
    prompt.OnChildClick(CPasswardValidateDlg::kCancel);
    prompt.OnChildClick(CPasswardValidateDlg::kClose);
    EXPECT_EQ(catcher.cancels, 2);
    prompt.SetCallBack(nullptr);
}
