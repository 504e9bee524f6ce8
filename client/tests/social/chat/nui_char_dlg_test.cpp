#include "client/social/chat/NUICharDlg.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/packs/PackHeader.h"
#include "base/records/ChatLine.h"
#include "base/records/ItemWholeInfo.h"
#include "base/time/GameClock.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/map/NUIBigRaderMap.h"
#include "client/hud/map/NUIProclaimBar.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/quickbar/ShortcutBindings.h"
#include "client/hud/team/NUITeammate.h"
#include "client/items/boards/UIAdvertisement.h"
#include "client/modules/NUILoadingDlg.h"
#include "client/social/chat/ChatRoomDlg.h"
#include "client/social/corps/NUICorps.h"
#include "client/social/friends/NUILeaveWord.h"
#include "client/social/friends/NUIMakeFriendDlg.h"
#include "client/tests/support/chat_layouts.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/player_world.h"
#include "client/tests/support/room_states.h"
#include "client/tests/support/sys_msg_drain.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/GameDataLoad.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/WordFilter.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysIme.h"
#include "system/core/SysMessage.h"
#include "system/scene/SceneMng.h"
#include "testing/base/table_load.h"
#include "ui/controls/UICtrlListBox.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UICore.h"
#include "ui/text/UIHyperlinkMng.h"
#include "ui/text/UIMessageBallMng.h"
#include "win32ui/messages.h"

namespace
{
using hudtest::TextOf;

struct ChatCase
{
    const char16_t* line;
    int channel;
    const char16_t* prefix;
    const char16_t* name;
    const char16_t* text;
};

TEST(ChatParse, PrefixesNamesAndItemShouts)
{
    const std::u16string longWord(21, u'w');
    const std::u16string slashLong = u"/" + longWord;
    const ChatCase cases[] = {
        {u"", 1, u"", u"", u""},
        {u"hello", 1, u"", u"", u"hello"},
        {u"!!hello", 4, u"!!", u"", u"hello"},
        {u"!~hello", 3, u"!~", u"", u"hello"},
        {u"!~hello/f", 14, u"!~", u"", u"hello"},
        {u"!~hi/A", 15, u"!~", u"", u"hi"},
        {u"!~hi/#", 16, u"!~", u"", u"hi"},
        {u"！～hi／F", 14, u"！～", u"", u"hi"},
        {u"!hi", 2, u"!", u"", u"hi"},
        {u"＠hi", 12, u"＠", u"", u"hi"},
        {u"~hi", 13, u"~", u"", u"hi"},
        {u"!~/Tom", 3, u"!~", u"Tom", u""},
        {u"/Tom hi there", 5, u"", u"Tom", u"hi there"},
        {u"/Tom", 5, u"", u"Tom", u""},
        {u"/a&b", 5, u"", u"", u"a&b"},
        {slashLong.c_str(), 5, u"", u"", longWord.c_str()},
    };
    for (const ChatCase& c : cases)
    {
        std::u16string prefix = u"x", name = u"x", text = u"x";
        EXPECT_EQ(ParseChatInput(c.line, prefix, name, text), c.channel) << (&c - cases);
        EXPECT_EQ(prefix, c.prefix) << (&c - cases);
        EXPECT_EQ(name, c.name) << (&c - cases);
        EXPECT_EQ(text, c.text) << (&c - cases);
    }
}

TEST(ChatEmoticons, HeaderRoundTripAndMalformedHeaders)
{
    const std::u16string smile = ChatEmoticonCode(7);
    ASSERT_EQ(smile.size(), 12u);
    const std::u16string text = u"a" + smile + u"b&&3x" + ChatEmoticonCode(0) + u"c";
    std::u16string out;
    EncodeChatEmoticons(text, out);
    // One pair: id 7 at position 1; the id-0 code stays as a plain '&' and its rest.
    EXPECT_EQ(out.substr(0, 3), std::u16string(u"1") + char16_t(u'0' + 7) + char16_t(u'0' + 1));
    EXPECT_EQ(out.substr(3, 6), u"ab&&3x");
    std::u16string back;
    ASSERT_EQ(DecodeChatEmoticons(u"1" + std::u16string(1, u'0' + 7) + u"1ab", back), 1);
    EXPECT_EQ(back, u"a" + smile + u"b");
    // A count of 125 or more, or pairs longer than the text, leave it alone.
    back = u"kept";
    EXPECT_EQ(DecodeChatEmoticons(std::u16string(1, u'0' + 125) + u"xx", back), 0);
    EXPECT_EQ(DecodeChatEmoticons(u"3ab", back), 0);
    EXPECT_EQ(DecodeChatEmoticons(std::u16string(1, u'/') + u"ab", back), 0);
    EXPECT_EQ(back, u"kept");
}

TEST(ChatDisplayUnits, CodesCountAsTheirUnits)
{
    const std::u16string smile = ChatEmoticonCode(7);
    struct Case
    {
        std::u16string text;
        int units;
    };
    const Case cases[] = {
        {u"abc", 3},       {u"a&&b", 4},         {u"&100x", 5}, {u"&2001002003y", 12},
        {smile + u"z", 4}, {u"&<0001ab&>c", 11}, {u"&>", 2},    {u"&xy", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(ChatDisplayUnits(c.text), c.units) << (&c - cases);
    size_t cut = 0;
    ChatDisplayUnits(u"ab&<0001cd&>", 5, &cut);
    EXPECT_EQ(cut, 2u);  // a link is never split
}

class NamedSoldier : public playertest::TestSoldier
{
public:
    const char16_t* GetNameText() const override { return name.c_str(); }
    void SetRights(uint8_t rights) { m_byFightState = rights; }
    DWORD GetGlobalID() const override { return id; }
    std::u16string name = u"Me";
    DWORD id = 1000;
};

class BuiltChatScene : public CScene
{
public:
    BuiltChatScene() { SetBuilt(1, 1); }
};

// A scripted word filter: its answer for every text.
class ScriptedFilter : public IWordFilter
{
public:
    int CheckText(const char16_t*, int*, char16_t*) override { return answer; }
    int answer = 0;
};

struct ChatSentMsg
{
    WORD id, p1, p2, p3;
    std::vector<uint8_t> body;
};

std::vector<ChatSentMsg> DrainChatSent()
{
    std::vector<ChatSentMsg> out;
    while (BYTE* raw = g_SysMsgQueue.GetPointer())
    {
        HPACK_CLIENT_HEADER header;
        std::memcpy(&header, raw, sizeof header);
        const uint8_t* body = raw + HPACK_HEADER_SIZE;
        out.push_back({header.wPara[0], header.wPara[1], header.wPara[2], header.wPara[3],
                       std::vector<uint8_t>(body, body + (header.wPackSize - HPACK_HEADER_SIZE))});
        DestroyHPack(reinterpret_cast<char*>(raw), 1);
    }
    return out;
}

void ChatPutU16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void ChatPutU32(std::vector<uint8_t>& out, uint32_t v)
{
    ChatPutU16(out, v & 0xFFFF);
    ChatPutU16(out, v >> 16);
}
void ChatPutWide(std::vector<uint8_t>& out, const std::u16string& s)
{
    for (char16_t c : s) ChatPutU16(out, c);
    ChatPutU16(out, 0);
}

class ChatWindow : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        DrainChatSent();
        m_savedFilter = gpWordFilter;
        gpWordFilter = &m_filter;
        m_savedParams = gFormulaParaSet;
        m_savedUI = g_CfgMirvane.m_UI;
        m_savedRunMode = g_SysGobals.nRunMode;
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_states.Enter(MODULE_GAME);
        ASSERT_EQ(m_scenes.Build(1), S_OK);
        m_scenes.SetScene(0, &m_scene);
        m_scenes.SetCurrentSceneIndex(0);
        m_world.Place(&m_me, 1.5f, 1.5f);
        m_checker.SetCurrentPlayerCRID(m_me.GetCRID());
        m_balls = std::make_unique<CUIMessageBallMng>();
        for (int c = 0; c < 18; ++c)
        {
            g_CfgMirvane.m_UI.ui_ChatColor[c] = 0xFF000000u + static_cast<DWORD>(c);
            g_CfgMirvane.m_UI.ui_ChatBkColor[c] = 0x10000000u + static_cast<DWORD>(c);
        }
        for (int l = 0; l < 8; ++l)
        {
            g_CfgMirvane.m_UI.ui_ChatColorDaHan[l] = 0xFF0A0000u + static_cast<DWORD>(l);
            g_CfgMirvane.m_UI.ui_ChatColorBkDaHan[l] = 0x200A0000u + static_cast<DWORD>(l);
            g_CfgMirvane.m_UI.ui_ChatFrameDaHan[l] = 0x300A0000u + static_cast<DWORD>(l);
        }
        gFormulaParaSet.CHAT_PRIVATE_TIME = 2;
        gFormulaParaSet.CHAT_SHOUT_TIME = 30;
        gFormulaParaSet.CHAT_SCENE_TIME = 40;
        for (int k = 0; k < 4; ++k)
        {
            gFormulaParaSet.WorldCallPraisePrestigeLevel[k] = 2 + k;
            gFormulaParaSet.WorldCallCoolDown[k] = 20 - k;
            gFormulaParaSet.SceneCallPraisePrestigeLevel[k] = 1 + k;
            gFormulaParaSet.SceneCallCoolDown[k] = 50 + k;
        }
        LoadTexts({26561, 26562, 2166, 4937, 4929, 4930, 15974, 15004, 5063, 5222,  5225,  5060,
                   26528, 5064,  7248, 7249, 7250, 7251, 5062,  5065,  5216, 18572, 26529, 35244});
        if (CGameClock* clock = CGameClock::GetClock()) clock->StartAppClock(1);
        m_layouts = chattest::LoadChatLayouts(m_dir.File("UIResource.dat"));
        m_core = std::make_unique<CUICore>();
        ASSERT_EQ(1, m_core->Build(nullptr));
        m_core->SetMouseInput(&m_mouse);
        // The key table's Enter as the shortcut file binds it.
        m_mouse.GetShortCut().SetShortCutFunction(13, 0, &ShortcutChatSwitchInput, -1);
        m_chat = std::make_unique<CNUIChatDlgMng>();
        m_chat->LoadChannelIntervals(0);
        m_chat->Create();
        ASSERT_NE(m_chat->GetChatInput().GetEdit(), nullptr);
        ASSERT_NE(m_chat->GetChatList().GetList(), nullptr);
    }
    void TearDown() override
    {
        CUIWndBase::SetCurEditBox(nullptr);
        m_chat.reset();
        m_core.reset();
        m_layouts.reset();
        m_balls.reset();
        m_checker.SetCurrentPlayerCRID(CChecker::kNone);
        m_scenes.SetScene(0, nullptr);
        DrainChatSent();
        gpWordFilter = m_savedFilter;
        gFormulaParaSet = m_savedParams;
        g_CfgMirvane.m_UI = m_savedUI;
        g_SysGobals.nRunMode = m_savedRunMode;
        HudFixture::TearDown();
    }

    std::vector<std::u16string> BallTexts() const
    {
        std::vector<std::u16string> out;
        for (int i = 0; const CUICtrlMessageBallDesc* b = m_balls->GetWaitBall(i); ++i)
            out.push_back(b->m_strText.GetString());
        for (int i = 0; const CUICtrlMessageBallDesc* b = m_balls->GetFlyBall(i); ++i)
            out.push_back(b->m_strText.GetString());
        return out;
    }

    // A received message as the network layer leaves it in the player data.
    SChatStoCInfo& Msg(int channel, const std::u16string& sender, DWORD senderId, const std::u16string& text)
    {
        SChatStoCInfo& info = Data().GetChatInfo();
        info.Clear();
        info.wChannel = static_cast<WORD>(channel);
        info.wResult = 0;
        info.dwSenderID2 = senderId;
        std::memcpy(info.wszName, sender.c_str(), (sender.size() + 1) * 2);
        std::memcpy(info.wszText, text.c_str(), (text.size() + 1) * 2);
        return info;
    }
    void SetReceiver(const std::u16string& name, DWORD id)
    {
        SChatStoCInfo& info = Data().GetChatInfo();
        info.dwName2ID = id;
        std::memcpy(info.wszName2, name.c_str(), (name.size() + 1) * 2);
    }
    // Game time moves on by ms (the first clock made is the game's).
    void Advance(uint64_t ms)
    {
        m_world.Step(ms);
        if (CGameClock* clock = CGameClock::GetClock()) clock->Run();
    }
    // The controller is the player data.
    CPlayerData& Data() { return m_checker; }
    const std::vector<CChatDataMng::SLine>& Lines() { return m_chat->GetChatData().GetLines(); }
    void Key(int code) { m_core->ReceiveMsg(WM_KEYDOWN, code, 0); }
    // Enter shows the input when hidden; the line replaces the input's text (typed key by key
    // when it is plain ASCII within the 119 units typing allows) and Enter sends it.
    void Type(const std::u16string& line)
    {
        if (!m_chat->IsInputShown()) Key(13);
        ASSERT_EQ(m_chat->IsInputShown(), 1);
        ASSERT_EQ(m_chat->GetChatInput().HasEditFocus(), 1);
        bool ascii = line.size() < 119;
        for (char16_t c : line) ascii = ascii && c > 31 && c < 127;
        if (ascii)
        {
            m_chat->GetChatInput().GetEdit()->Empty();
            for (char16_t c : line) m_core->ReceiveMsg(WM_CHAR, static_cast<int>(c), 0);
            ASSERT_EQ(m_chat->GetInputText(), line);
        }
        else
            m_chat->SetInputText(line);
        Key(13);
    }
    // The rows of the chat list's list box.
    std::vector<std::u16string> ListRows()
    {
        std::vector<std::u16string> out;
        CUICtrlListBox* list = m_chat->GetChatList().GetList();
        for (int i = 0; list && i < list->GetCount(); ++i) out.push_back(list->GetString(i));
        return out;
    }
    // "[label]" label code of a channel in its level-0 colour.
    std::u16string Label(int channel, const std::u16string& labelText)
    {
        CUIEditString code;
        UI_D3DCOLOR_TO_CTRLSTR(code, CChatDataMng::GetLineColours(channel, 0).color);
        return std::u16string(code.GetString()) + u"[" + labelText + u"]&199";
    }

    ScriptedFilter m_filter;
    IWordFilter* m_savedFilter = nullptr;
    SFormulaParameter m_savedParams{};
    SConfigUI m_savedUI{};
    int m_savedRunMode = 0;
    clienttest::RoomStates m_states;
    CSceneMng m_scenes;
    BuiltChatScene m_scene;
    objtest::World m_world{2};
    NamedSoldier m_me;
    NamedSoldier m_other;  // placed by the tests that need another player in sight
    playertest::TestCheckerEx m_checker;
    CUIHyperlinkMng m_links;
    std::unique_ptr<CUIMessageBallMng> m_balls;
    CSysIme m_ime;  // the edit boxes take characters only with the input method up
    CMouseInput m_mouse;
    std::unique_ptr<CUIResourceFile> m_layouts;
    std::unique_ptr<CUICore> m_core;
    std::unique_ptr<CNUIChatDlgMng> m_chat;
};

TEST_F(ChatWindow, WhisperLineNamesLinksAndHistory)
{
    m_chat->GetChatData().AddPendingWhisper({u"0hi", u"Tom", 0.0f});
    Msg(5, u"Tom", 77, u"0hi");
    SetReceiver(u"Me", 1000);
    m_chat->OnChatMessage();
    EXPECT_TRUE(m_chat->GetChatData().GetPendingWhispers().empty());  // the echo confirms it
    ASSERT_EQ(Lines().size(), 1u);
    const CChatDataMng::SLine& line = Lines()[0];
    EXPECT_EQ(line.channel, 5);
    EXPECT_EQ(line.color, 0xFF000005u);
    EXPECT_EQ(line.bkColor, 0x10000005u);
    // Sender as a name link, the receiver (me) as text 15974.
    const DWORD link = m_chat->GetChatData().GetLinkIds()[0];
    ASSERT_NE(link, 0u);
    std::u16string code = u"&<0000";
    for (int i = 5, v = static_cast<int>(link); i >= 2; --i, v /= 10) code[static_cast<size_t>(i)] = u'0' + v % 10;
    EXPECT_EQ(line.text, Label(5, TextOf(4937)) + code + u"Tom&>" + TextOf(4929) + u"&103" + TextOf(15974) + u"&199" +
                             TextOf(4930) + u"hi");
    EXPECT_EQ(m_links.GetHyperlinkType(link), 8);
    EXPECT_EQ(m_links.GetHyperlinkDesc(link)->dwLinkColor, 0xFFFF0000u);
    EXPECT_EQ(m_chat->FindPrivateId(u"tom"), 77u);
    EXPECT_EQ(m_chat->FindPrivateId(u"ME"), 1000u);

    // Between two other players: dropped.
    Msg(5, u"Ann", 5, u"0x");
    SetReceiver(u"Bob", 6);
    m_chat->OnChatMessage();
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(ChatWindow, RefusalsDroppedChannelsBlockListAndRowLimit)
{
    for (int code = 1; code <= 3; ++code)
    {
        Msg(1, u"Tom", 77, u"0x").wResult = static_cast<WORD>(code);
        m_chat->OnChatMessage();
    }
    EXPECT_EQ(BallTexts(), (std::vector<std::u16string>{TextOf(5063), TextOf(5222), TextOf(5225)}));
    for (int channel : {0, 19})
    {
        Msg(channel, u"Tom", 77, u"0x");
        m_chat->OnChatMessage();
    }
    Msg(1, u"Tom", 77, u"");
    m_chat->OnChatMessage();
    EXPECT_TRUE(Lines().empty());

    // A blocked sender's item shouts still show; his nearby lines do not.
    Data().AddShieldByGRID(77);
    Msg(1, u"Tom", 77, u"0near");
    m_chat->OnChatMessage();
    Msg(14, u"Tom", 77, u"0shout");
    m_chat->OnChatMessage();
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].channel, 14);
    EXPECT_EQ(Lines()[0].color, 0xFF00FFFFu);
    EXPECT_EQ(Lines()[0].flash, 3);

    // A malformed emoticon header keeps the text and shows 18572.
    Msg(14, u"Tom", 77, u"9bad");
    m_chat->OnChatMessage();
    EXPECT_EQ(BallTexts().back(), TextOf(18572));
    EXPECT_NE(Lines().back().text.find(u"9bad"), std::u16string::npos);

    for (int i = 0; i < 150; ++i) m_chat->GetChatData().AddChatLine(u"row", 2);
    EXPECT_EQ(Lines().size(), 101u);
    EXPECT_EQ(ListRows().size(), 101u);
}

// Received lines land in the chat list's list box with their colours and channel; a message
// ball's line joins it with item data 9 and leaves it when the ball is clicked; the manager
// menu's clear empties the list box.
TEST_F(ChatWindow, ReceivedAndBallLinesFillTheListBox)
{
    Msg(2, u"Tom", 77, u"0hi");
    m_chat->OnChatMessage();
    ASSERT_EQ(Lines().size(), 1u);
    ASSERT_EQ(ListRows(), std::vector<std::u16string>{Lines()[0].text});
    CUICtrlListBox& list = *m_chat->GetChatList().GetList();
    EXPECT_EQ(list.GetItemData(0), 2u);
    SUIListNode row;
    ASSERT_EQ(list.GetItemNode(0, row), 1);
    EXPECT_EQ(row.dwTxtColor, Lines()[0].color);
    EXPECT_EQ(row.dwBkColor, Lines()[0].bkColor);

    ASSERT_EQ(m_balls->GetMsgBallEvent(), &m_chat->GetChatData());
    CUICtrlMessageBallDesc ball;
    ball.m_dwPic = 12;
    ball.m_strText.SetString(u"mail", 0, 4);
    ball.m_strLink.SetString(u"open", 0, 4);
    ASSERT_EQ(m_balls->GetMsgBallEvent()->AddMsgBallToChatList(&ball), 1);
    EXPECT_EQ(ListRows()[1], ChatEmoticonCode(12) + u"mail");
    EXPECT_EQ(list.GetItemData(1), 9u);
    EXPECT_EQ(std::u16string(list.GetItemLinkTxt(1)), u"open");
    m_balls->GetMsgBallEvent()->ClickMsgBall(&ball);
    EXPECT_EQ(ListRows().size(), 1u);

    m_chat->ClickMenu(2);
    EXPECT_TRUE(ListRows().empty());
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ChatWindow, HiddenChannelOneAndSystemLines)
{
    m_chat->GetChatData().SetShowFlag(1, 0);
    Msg(1, u"Tom", 77, u"0hi");
    m_chat->OnChatMessage();
    EXPECT_TRUE(Lines().empty());
    m_chat->GetChatData().SetShowFlag(1, 1);
    Msg(1, u"", 0xFFFFFFFFu, u"0notice").wValue4 = 1;
    m_chat->OnChatMessage();
    ASSERT_EQ(Lines().size(), 1u);
    CUIEditString code;
    UI_D3DCOLOR_TO_CTRLSTR(code, 0xFF000001u);
    EXPECT_EQ(Lines()[0].text, std::u16string(code.GetString()) + u"[系统公告]：&199notice");
}

TEST_F(ChatWindow, LinkCodesResolveAgainstPacksAndStopAtTwenty)
{
    SChatStoCInfo info;
    uint8_t item[600] = {};
    item[0] = 0xAB;
    ASSERT_EQ(info.AddAccessoryPack(200, item, 600), 1);
    uint8_t card[8] = {3, 0, 0, 0, 9, 9, 9, 9};
    ASSERT_EQ(info.AddAccessoryPack(101, card, 8), 1);
    std::u16string text = u"&<0001sword&> &&<0002x&> &<0002card&> &<0009none&> &<0000zero&>";
    CChatDataMng& chat = m_chat->GetChatData();
    chat.ResolveReceivedLinks(text, info);
    const DWORD first = chat.GetLinkIds()[0], second = chat.GetLinkIds()[1];
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_EQ(chat.GetLinkIds()[2], 0u);
    EXPECT_EQ(m_links.GetHyperlinkType(first), 2);
    const uint8_t* block = static_cast<const uint8_t*>(m_links.GetLinkData(first));
    ASSERT_NE(block, nullptr);
    uint16_t count = 0;
    std::memcpy(&count, block + 8, 2);
    EXPECT_EQ(count, 512);
    EXPECT_EQ(block[10], 0xAB);
    EXPECT_EQ(m_links.GetHyperlinkType(second), 3);
    EXPECT_NE(text.find(u"&&<0002x&>"), std::u16string::npos);  // literal after '&'
    EXPECT_NE(text.find(u"&<0000none&>"), std::u16string::npos);
    EXPECT_NE(text.find(u"&<0000zero&>"), std::u16string::npos);

    // Twenty-one codes over one pack: twenty links, the last stays "0000".
    SChatStoCInfo one;
    ASSERT_EQ(one.AddAccessoryPack(101, card, 8), 1);
    std::u16string many;
    for (int i = 0; i < 21; ++i) many += u"&<0001c&>";
    chat.ResolveReceivedLinks(many, one);
    for (int i = 0; i < kChatLinkMax; ++i) EXPECT_NE(chat.GetLinkIds()[i], 0u) << i;
    EXPECT_EQ(many.substr(many.size() - 9), u"&<0000c&>");

    // No free slot: the link stays text with "0000".
    while (m_links.CreateHyperlink() != 0)
    {
    }
    std::u16string full = u"&<0001c&>";
    chat.ResolveReceivedLinks(full, one);
    EXPECT_EQ(full, u"&<0000c&>");
    EXPECT_EQ(chat.GetLinkIds()[0], 0u);
}

TEST_F(ChatWindow, WebAndMailAddressesBecomeLinks)
{
    CChatDataMng& chat = m_chat->GetChatData();
    SChatStoCInfo none;
    std::u16string text = u"see HTTP://a.b/c and mailto:x@y";
    chat.ResolveReceivedLinks(text, none);
    std::u16string plain = text;
    chat.AddAddressLinks(plain, 0);
    EXPECT_EQ(plain.find(u"&<"), plain.find(u"&<", 0));
    EXPECT_EQ(plain.find(u"HTTP://a.b/c&>"), std::u16string::npos);  // no web links without flag 2
    EXPECT_NE(plain.find(u"mailto:x@y&>"), std::u16string::npos);
    chat.ResolveReceivedLinks(text, none);
    chat.AddAddressLinks(text, 1);
    const DWORD web = chat.GetLinkIds()[0], mail = chat.GetLinkIds()[1];
    EXPECT_EQ(m_links.GetHyperlinkType(web), 4);
    EXPECT_EQ(m_links.GetHyperlinkType(mail), 5);
    EXPECT_EQ(std::u16string(m_links.GetHyperlinkDesc(web)->strPlusData.GetString()), u"HTTP://a.b/c");
    EXPECT_NE(text.find(u"HTTP://a.b/c&> and &<"), std::u16string::npos);
}

TEST_F(ChatWindow, TypedWhisperSendsOneRecordAndWaitsForItsEcho)
{
    m_chat->AddPrivateName(u"tom", 55, 66);
    Advance(3000);  // past the private interval of 2 s
    Type(u"/Tom hi");
    const std::vector<ChatSentMsg> sent = DrainChatSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4223);
    EXPECT_EQ(sent[0].p1, 0xFFFF);
    EXPECT_EQ(sent[0].p2, 0xFFFF);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
    std::vector<uint8_t> want;
    ChatPutU16(want, 5);
    ChatPutU16(want, 8);  // "0hi" and its terminator
    ChatPutU16(want, 8);  // "Tom"
    ChatPutU32(want, 55);
    ChatPutWide(want, u"Tom");
    ChatPutWide(want, u"0hi");
    ChatPutU16(want, 0);           // packs
    ChatPutU32(want, 0);           // rights flag
    ChatPutU32(want, 0xFFFFFFFF);  // no chat room
    want.push_back(0);             // prestige level
    ChatPutU16(want, 0);           // no gate name without the shell
    ChatPutU16(want, static_cast<uint32_t>(m_me.GetCountry()));
    ChatPutU16(want, 0);
    EXPECT_EQ(sent[0].body, want);
    EXPECT_EQ(m_chat->GetInputText(), TextOf(5216).substr(0, 1) + u"Tom ");
    EXPECT_EQ(m_chat->IsClockRunning(5), 1);

    // No echo: the tenth counted check after ten seconds reports it.
    Advance(11000);
    CChatDataMng& chat = m_chat->GetChatData();
    for (int i = 0; i < 9; ++i) chat.CheckPendingWhispers();
    EXPECT_TRUE(BallTexts().empty());
    chat.CheckPendingWhispers();
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{u"&103Tom&199" + TextOf(5065)});
    EXPECT_TRUE(chat.GetPendingWhispers().empty());

    // Rights bit 1 sends the rights flag 2.
    EXPECT_EQ(Data().GetChatSent().dwValue1, 0u);
    m_me.SetRights(1);
    Type(u"/Tom yo");
    ASSERT_EQ(DrainChatSent().size(), 1u);
    EXPECT_EQ(Data().GetChatSent().dwValue1, 2u);
}

// The server's refusal of a whisper carries no names: the line sent shows as its echo would
// have shown it, then the refusal in words, and the whisper waits no more, so no second notice
// follows. The separator the input writes after a name is no part of it.
TEST_F(ChatWindow, ARefusedWhisperSaysSoOnce)
{
    LoadTexts({5222, 5065, 5216}, {{15946, u": "}, {15974, u"You"}, {4929, u" to "}, {4930, u": "}});
    Advance(3000);
    Type(u"/Bob: hello");
    ASSERT_EQ(DrainChatSent().size(), 1u);
    ASSERT_EQ(m_chat->GetChatData().GetPendingWhispers().size(), 1u);
    EXPECT_EQ(m_chat->GetChatData().GetPendingWhispers()[0].name, u"Bob");
    SChatStoCInfo& info = Data().GetChatInfo();
    info.Clear();
    info.wChannel = 5;
    info.wResult = 2;
    const size_t lines = m_chat->GetChatData().GetLines().size();
    m_chat->OnChatMessage();
    ASSERT_EQ(m_chat->GetChatData().GetLines().size(), lines + 1);
    const CChatDataMng::SLine& line = m_chat->GetChatData().GetLines().back();
    EXPECT_EQ(line.channel, 5);
    EXPECT_NE(line.text.find(u"&103You&199 to &<"), std::u16string::npos);
    EXPECT_TRUE(line.text.ends_with(u"Bob&>: hello"));
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(5222)});
    EXPECT_TRUE(m_chat->GetChatData().GetPendingWhispers().empty());
    EXPECT_FALSE(TextOf(5065).empty());
}

// From version 3 a whisper to an offline friend goes out as an offline message: no chat
// record is sent and the input returns to the whisper prefix.
TEST_F(ChatWindow, WhisperToAnOfflineFriendBecomesAnOfflineMessage)
{
    CNUIMakeFriendDlg friends;
    CNUILeaveWord words;
    SFriendList_Person ann;
    ann.SetName(u"Ann");
    ann.dwGlobleID = 40;
    ann.dwValue = 1040;
    ann.dwOnline = 0;
    Data().GetFriendList().m_Friend.vecPerson.push_back(ann);
    friends.OnFriendUpdate(1, 0);
    const int saved = gFormulaParaSet.g_CustomVersion;
    gFormulaParaSet.g_CustomVersion = 3;
    Advance(3000);
    Type(u"/Ann hi");
    gFormulaParaSet.g_CustomVersion = saved;
    const std::vector<ChatSentMsg> sent = DrainChatSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 18134);
    EXPECT_EQ(sent[0].p1, 3);
    EXPECT_EQ(m_chat->GetChatData().GetLastWhisperTarget(), u"Ann");
    EXPECT_EQ(m_chat->GetChatData().GetPendingWhispers().size(), 0u);
    Data().GetFriendList().m_Friend.vecPerson.clear();
}

TEST_F(ChatWindow, DirectNoticesAndTheEnterKey)
{
    CUIAdvertisement ad;
    Msg(8, u"Gm", 3, u"line").wReserve = 2;
    m_chat->OnChatMessage();
    Msg(8, u"Gm", 3, u"advert").wReserve = 1;
    m_chat->OnChatMessage();
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].text, u"line");
    EXPECT_EQ(Lines()[0].channel, 8);
    ASSERT_EQ(ad.GetEntries().size(), 1u);  // an inserted entry, shown three times
    EXPECT_EQ(*ad.GetEntries()[0]->text, u"advert");
    EXPECT_EQ(ad.GetEntries()[0]->kind, 2);
    EXPECT_EQ(m_chat->FindPrivateId(u"Gm"), 3u);

    // The input is shown at creation with the edit focus; Enter on an empty line hides it,
    // Enter again shows it.
    EXPECT_EQ(m_chat->IsInputShown(), 1);
    EXPECT_EQ(m_chat->GetChatInput().HasEditFocus(), 1);
    m_chat->GetChatInput().OnChildClick(11, 1);  // the emoticon window opens
    EXPECT_EQ(m_chat->GetChatGfx().IsShown(), 1);
    Key(13);
    EXPECT_EQ(m_chat->IsInputShown(), 0);
    EXPECT_EQ(m_chat->GetChatGfx().IsShown(), 0);  // and closes with the input
    EXPECT_EQ(CUIWndBase::GetCurEditBox(), nullptr);
    Advance(100);
    Key(13);
    EXPECT_EQ(m_chat->IsInputShown(), 1);
    EXPECT_EQ(m_chat->GetChatInput().HasEditFocus(), 1);
    // Another edit box with the focus: Enter leaves the input alone.
    CUICtrlEditBox other;
    CUIWndBase::SetCurEditBox(&other);
    Advance(100);
    m_chat->SwitchInput();
    EXPECT_EQ(m_chat->IsInputShown(), 1);
    CUIWndBase::SetCurEditBox(nullptr);
    // The big map shown: Enter does nothing.
    {
        CNUIBigRaderMap bigMap;
        bigMap.ShowWindow(1);
        ASSERT_EQ(bigMap.IsShown(), 1);
        Advance(100);
        m_chat->SwitchInput();
        EXPECT_EQ(m_chat->IsInputShown(), 1);
        m_chat->GetChatInput().ShowWindow(0);
        EXPECT_EQ(m_chat->IsInputShown(), 1);
        bigMap.ShowWindow(0);
    }
    // Button 1 of the bar locks the input open, and the system-button bar learns of it.
    m_chat->OnChildClick(CNUIChatDlgMng::kLockButton, 1);
    EXPECT_EQ(BallTexts().back(), TextOf(26561));
    EXPECT_EQ(g_OpenSystemButtons.GetSlot(27)->dialogHidden, 0);
    Advance(100);
    Key(13);
    EXPECT_EQ(m_chat->IsInputShown(), 1);  // locked open
    // Button 2 hides and shows the chat list.
    EXPECT_EQ(m_chat->GetChatList().IsShown(), 1);
    m_chat->OnChildClick(CNUIChatDlgMng::kListButton, 1);
    EXPECT_EQ(m_chat->GetChatList().IsShown(), 0);
    m_chat->OnChildClick(CNUIChatDlgMng::kListButton, 1);
    EXPECT_EQ(m_chat->GetChatList().IsShown(), 1);
    m_chat->OnChildClick(CNUIChatDlgMng::kLockButton, 1);
    EXPECT_EQ(g_OpenSystemButtons.GetSlot(27)->dialogHidden, 1);
}

TEST_F(ChatWindow, TheManagerMenuSwapsItsItemsAndTakesTheKeyTexts)
{
    LoadTexts({15977, 15978, 15979, 31928, 31929});
    CUICtrlMenu& menu = m_chat->GetMenu();
    m_chat->OnChildClick(-1, 3);  // a right click on the bar
    EXPECT_EQ(menu.IsRender(), 1);
    ASSERT_EQ(menu.GetItemCount(), 3);
    struct Step
    {
        int item;
        int newId;
        uint32_t text;
        int listShown;
    };
    const Step steps[] = {{1, 0, 0, 0}, {0, 1, 15977, 1}, {1, 0, 15978, 0}, {3, 4, 31929, 0}, {4, 3, 31928, 0}};
    for (const Step& st : steps)
    {
        m_chat->ClickMenu(st.item);
        EXPECT_EQ(m_chat->GetChatList().IsShown(), st.listShown) << st.item;
        if (st.text)
        {
            EXPECT_EQ(std::u16string(menu.GetMenuName(st.newId)), TextOf(st.text)) << st.item;
        }
    }
    EXPECT_EQ(menu.GetItemCount(), 3);
    auto tips = [&menu](int index) { return std::u16string(menu.GetItem(index).strShortKeyTips.GetString()); };
    EXPECT_EQ(tips(1), u" Ctrl + A ");
    m_chat->SetMenuShortKeyTips(u"F1", 90);
    m_chat->SetMenuShortKeyTips(u"F2", 96);
    m_chat->SetMenuShortKeyTips(u"F3", 92);
    EXPECT_EQ(tips(0), u"F1");
    EXPECT_EQ(tips(1), u"F2");
    EXPECT_EQ(tips(2), u"");
}

TEST_F(ChatWindow, LabelsUnderThePointerAndThePlayerMenu)
{
    Advance(1000);
    Msg(4, u"Tom", 77, u"0hello");
    m_chat->OnChatMessage();
    CUICtrlListBox* list = m_chat->GetChatList().GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 1);
    CNUIChatList& chatList = m_chat->GetChatList();
    const int width = m_chat->GetChatData().GetLabelWidth();
    ASSERT_GT(width, 0);
    // Within the label the row's channel; beyond it, on another row or a row without a known
    // label, nothing.
    EXPECT_EQ(chatList.LabelChannelAt(0, 1), 4);
    EXPECT_EQ(chatList.LabelChannelAt(0, width), 4);
    EXPECT_EQ(chatList.LabelChannelAt(0, width + 1), -1);
    EXPECT_EQ(chatList.LabelChannelAt(1, 1), -1);
    chatList.AddLine(u"plain text without a label", 0, 0, 0, 0, 3);
    EXPECT_EQ(chatList.LabelChannelAt(1, 1), -1);

    // The player menu: Tom is out of sight, no friend and not blocked.
    chatList.PopupPlayerMenu(u"Tom");
    EXPECT_EQ(chatList.GetMenuTargetId(), 77u);
    EXPECT_EQ(chatList.GetMenuTargetObject(), 0xFFFFFFFFu);
    EXPECT_EQ(chatList.GetMenuItems(), (std::vector<int>{5, 6, 7, 9, 11}));
    EXPECT_EQ(chatList.GetPlayerMenu().IsRender(), 1);
    chatList.ClickMenu(10);
    EXPECT_EQ(chatList.GetPlayerMenu().IsRender(), 0);
    chatList.ClickMenu(11);
    EXPECT_EQ(Data().IsShield(77), 1);
    chatList.PopupPlayerMenu(u"Tom");
    EXPECT_EQ(chatList.GetMenuItems().back(), 12);
    // Tom in sight: his unit is the menu's object and the menu offers item 8.
    NamedSoldier& tom = m_other;
    tom.name = u"Tom";
    tom.id = 77;
    m_world.Place(&tom, 2.5f, 2.5f);
    m_world.Scene().GetDynamicObjMng().Insert(tom.GetCRID(), &tom);
    m_world.Scene().ApplyInsertAndRemoveInMng();
    chatList.PopupPlayerMenu(u"Tom");
    EXPECT_EQ(chatList.GetMenuTargetObject(), tom.GetCRID());
    EXPECT_EQ(chatList.GetMenuItems(), (std::vector<int>{5, 6, 7, 8, 9, 12}));
    m_world.Scene().GetDynamicObjMng().Remove(tom.GetCRID());
    m_world.Scene().ApplyInsertAndRemoveInMng();
    // One's own name opens nothing.
    m_chat->AddPrivateName(u"Me", 0xFFFFFFFFu, 1000);
    chatList.PopupPlayerMenu(u"Me");
    EXPECT_EQ(chatList.GetMenuTargetId(), 77u);

    // Hiding the list tells the system-button bar and renames the manager's item.
    chatList.ShowWindow(0);
    EXPECT_EQ(g_OpenSystemButtons.GetSlot(28)->dialogHidden, 1);
    EXPECT_EQ(m_chat->GetMenu().GetMenuID(0), 0);
    chatList.ShowWindow(1);
    EXPECT_EQ(g_OpenSystemButtons.GetSlot(28)->dialogHidden, 0);
    EXPECT_EQ(m_chat->GetMenu().GetMenuID(0), 1);
    DrainChatSent();
}

TEST_F(ChatWindow, APositionLinkCarriesTheLocalPlayersCard)
{
    m_chat->SetInputText(u"here ");
    m_chat->GetChatInput().InsertPositionLink();
    const std::u16string input = m_chat->GetInputText();
    ASSERT_EQ(input.size(), 5u + 10u);
    EXPECT_EQ(input.substr(0, 7), u"here &<");
    EXPECT_EQ(input.substr(11), u"Me&>");
    const uint32_t link = static_cast<uint32_t>(std::stoi(std::string(input.begin() + 7, input.begin() + 11)));
    EXPECT_EQ(m_links.GetHyperlinkType(link), 3);
    const auto* card = static_cast<const uint8_t*>(m_links.GetLinkData(link));
    ASSERT_NE(card, nullptr);
    uint32_t id = 0;
    uint16_t level = 0;
    std::memcpy(&id, card, 4);
    std::memcpy(&level, card + 6, 2);
    EXPECT_EQ(id, 1000u);
    EXPECT_EQ(level, m_me.GetLevel());
    // The chat list reads the card back as the player's seven lines.
    m_chat->GetChatList().ClickLink(link, 1, 0, u"Me");
    const std::vector<std::u16string>& tip = m_chat->GetChatList().GetTooltip();
    ASSERT_EQ(tip.size(), 7u);
    const std::string digits = std::to_string(m_me.GetLevel());
    EXPECT_EQ(tip[2].substr(tip[2].size() - digits.size()), std::u16string(digits.begin(), digits.end()));
}

TEST_F(ChatWindow, TheRoomButtonOpensAndClosesTheChatRoomWithItsTooltip)
{
    LoadTexts({35284, 35285});
    CUIWndBase* button = m_chat->GetChild(CNUIChatDlgMng::kRoomButton);
    ASSERT_NE(button, nullptr);
    m_chat->OnChildClick(CNUIChatDlgMng::kRoomButton, 1);  // no chat-room dialog: nothing
    CChatRoomDlg rooms;
    m_chat->UpdateRoomButtonTip();
    EXPECT_EQ(std::u16string(button->GetTootips().GetString()), TextOf(35284));
    m_chat->OnChildClick(CNUIChatDlgMng::kRoomButton, 1);
    EXPECT_EQ(rooms.IsOpen(), 1);
    EXPECT_EQ(std::u16string(button->GetTootips().GetString()), TextOf(35285));
    m_chat->OnChildClick(CNUIChatDlgMng::kRoomButton, 1);
    EXPECT_EQ(rooms.IsOpen(), 0);
    EXPECT_EQ(std::u16string(button->GetTootips().GetString()), TextOf(35284));
    DrainChatSent();
}

TEST_F(ChatWindow, RefusalsKeepTheLineAndSendNothing)
{
    Advance(100000);
    struct Case
    {
        std::u16string line;
        std::u16string ball;
    };
    const Case cases[] = {
        {u"/" + std::u16string(21, u'w'), TextOf(5060)},
        {u"/Tom", TextOf(26528)},
        {u"/me hi", TextOf(7248)},
        {u"/Me hi", TextOf(7249)},
        {u"/ME hi", TextOf(7250)},
        {u"/me hi", TextOf(7251)},
        {u"/me hi", TextOf(7251)},
        {u"!hi", TextOf(26529)},
        {std::u16string(120, u'x'), TextOf(5064)},  // 121 with the header
    };
    for (const Case& c : cases)
    {
        Type(c.line);
        EXPECT_EQ(m_chat->GetInputText(), c.line);
        ASSERT_FALSE(BallTexts().empty());
        EXPECT_EQ(BallTexts().back(), c.ball) << (&c - cases);
    }
    EXPECT_TRUE(DrainChatSent().empty());
    // Forbidden words.
    for (int answer : {1, 2})
    {
        m_filter.answer = answer;
        Type(u"bad");
        EXPECT_EQ(BallTexts().back(), TextOf(5063));
    }
    EXPECT_TRUE(DrainChatSent().empty());
    // 119 characters and the header: exactly 120 are sent.
    m_filter.answer = 0;
    Type(std::u16string(119, u'x'));
    EXPECT_EQ(DrainChatSent().size(), 1u);
    // The clock now runs: 5062 (Enter shows the input again a moment later).
    Advance(100);
    Type(u"again");
    EXPECT_EQ(BallTexts().back(), TextOf(5062));
    EXPECT_TRUE(DrainChatSent().empty());
}

// Corps lines need a corps and formal membership; an item shout without the item names the
// item and the channel's kind; an announcement reaches the proclaim bar.
TEST_F(ChatWindow, CorpsAndItemShoutRefusalsAndTheProclaimBar)
{
    LoadTexts({26532, 30684, 35078, 4444}, {{34961, u"need &001 (&002)"}});
    Advance(100000);
    Type(u"~hi");
    EXPECT_EQ(BallTexts().back(), TextOf(26532));
    CNUICorps corps;
    corps.GetOwnInfo().dwFactionID = 9;
    Type(u"~hi");
    EXPECT_EQ(BallTexts().back(), TextOf(30684));
    EXPECT_TRUE(DrainChatSent().empty());
    corps.GetOwnInfo().byTrue = 1;
    Type(u"~hi");
    EXPECT_EQ(DrainChatSent().size(), 1u);

    const int id = 210001;
    gFormulaParaSet.CHAT_ITEM_GATE_ID = id;
    kvtest::ScopedTableLoad<CItemAttribTable> table(
        g_EquipTable, kvtest::TableRow(g_EquipTable.GetMaxCol(), {{0, "1"}, {1, std::to_string(id)}, {2, "4444"}}));
    Advance(100);
    Type(u"!~hi/F");
    EXPECT_EQ(BallTexts().back(), u"need " + TextOf(4444) + u" (" + TextOf(35078) + u")");
    EXPECT_TRUE(DrainChatSent().empty());

    CNUIProclaimBar bar;
    ASSERT_EQ(bar.Create(), 1);
    Msg(16, u"Ann", 5, u"0sale");
    m_chat->OnChatMessage();
    EXPECT_EQ(bar.GetSender(), u"Ann");
    EXPECT_EQ(bar.GetText(), u"sale");
    // A click on the scrolling text does nothing; one on the name opens Ann's player menu.
    const UIRect name = bar.GetNameRect();
    bar.Click(1, name.right + 4, name.top + 1);
    EXPECT_EQ(m_chat->GetChatList().GetPlayerMenu().IsRender(), 0);
    bar.Click(1, name.left, name.top + 1);
    EXPECT_EQ(m_chat->GetChatList().GetMenuTargetId(), 5u);
    EXPECT_EQ(m_chat->GetChatList().GetPlayerMenu().IsRender(), 1);
    Msg(16, u"", 0xFFFFFFFFu, u"0notice").wValue4 = 1;
    m_chat->OnChatMessage();
    EXPECT_EQ(bar.GetSender(), u"系统公告");
}

// An item link carries at most 512 bytes of the item's whole-info record: a record that does
// not load within them (cut, or a byte count past the link) shows no tooltip and reads nothing
// beyond the link's data.
// Outgoing link codes become the record's packs: an item still in the bag goes by its id
// (type 100), an item record, a player card, an address and any other kind as type 101; a code
// without a usable link, or past the twentieth, becomes "0000".
TEST_F(ChatWindow, OutgoingLinkCodesBecomePacks)
{
    SPDItem bagItem;
    bagItem.SetType(2);
    bagItem.m_dwExcelID = 210001;
    bagItem.m_nKVID = 77;
    bagItem.GetCurPos().nPanel = 1;
    bagItem.m_ServerPos = bagItem.GetCurPos();
    ASSERT_EQ(Data().InsertItem(&bagItem), S_OK);
    SPDItem* own = Data().GetPDItemByKVID(77);
    ASSERT_NE(own, nullptr);
    m_chat->GetChatInput().InsertItemLink(own);
    const std::u16string input = m_chat->GetInputText();
    ASSERT_GE(input.size(), 8u);
    const uint32_t ownLink = static_cast<uint32_t>(std::stoi(std::string(input.begin() + 2, input.begin() + 6)));
    EXPECT_EQ(m_links.GetHyperlinkType(ownLink), 1);
    const auto* ids = static_cast<const uint8_t*>(m_links.GetLinkData(ownLink));
    ASSERT_NE(ids, nullptr);
    uint32_t kvid = 0, excel = 0;
    std::memcpy(&kvid, ids, 4);
    std::memcpy(&excel, ids + 4, 4);
    EXPECT_EQ(kvid, 77u);
    EXPECT_EQ(excel, 210001u);

    uint8_t record[522] = {};
    const uint32_t goneId = 78, recordBytes = 3;
    std::memcpy(record, &goneId, 4);
    std::memcpy(record + 8, &recordBytes, 2);
    record[10] = 0x5A;
    const uint32_t gone = m_links.CreateHyperlink();
    m_links.GetHyperlinkDesc(gone)->nType = 1;  // the item has left the bag
    m_links.GetHyperlinkDesc(gone)->SetPlusData(record, 1);
    uint8_t card[62] = {};
    card[10] = 7;
    const std::u16string corps = u"Ab";
    std::memcpy(card + 14, corps.data(), 4);
    const uint32_t player = m_links.CreateHyperlink();
    m_links.GetHyperlinkDesc(player)->nType = 3;
    m_links.GetHyperlinkDesc(player)->SetPlusData(card, 3);
    const uint32_t mail = m_links.CreateHyperlink();
    m_links.GetHyperlinkDesc(mail)->nType = 8;
    m_links.GetHyperlinkDesc(mail)->SetPlusData(CUIEditString(u"Tom"), 8);

    auto code = [](uint32_t id, const char16_t* text)
    {
        std::string digits = std::to_string(10000 + id).substr(1);
        return u"&<" + std::u16string(digits.begin(), digits.end()) + text + u"&>";
    };
    std::u16string text =
        input + code(gone, u"old") + code(player, u"Me") + code(mail, u"Tom") + u"&<1999x&>" + u"&<0000y&>" + u" &<ab";
    SChatCtoSInfo out;
    CChatDataMng::AddChatItemLinks(text, out);
    ASSERT_EQ(out.wPackNum, 4);
    EXPECT_EQ(out.Packs[0].dwType, 100u);
    EXPECT_EQ(out.Packs[0].wLen, 4);
    EXPECT_EQ(out.Packs[0].byData[0], 77);
    EXPECT_EQ(out.Packs[1].dwType, 101u);
    ASSERT_EQ(out.Packs[1].wLen, 4 + recordBytes);
    EXPECT_EQ(out.Packs[1].byData[0], 1);  // the kind, then the record's bytes
    EXPECT_EQ(out.Packs[1].byData[4], 0x5A);
    EXPECT_EQ(out.Packs[2].wLen, 18 + 2 * 2);  // a card with a two-character corps name
    EXPECT_EQ(out.Packs[2].byData[4], 7);
    EXPECT_EQ(out.Packs[3].wLen, 4);
    EXPECT_EQ(out.Packs[3].byData[0], 8);
    EXPECT_EQ(text.substr(0, 6), u"&<0001");
    EXPECT_NE(text.find(u"&<0004Tom&>"), std::u16string::npos);
    EXPECT_NE(text.find(u"&<0000x&>"), std::u16string::npos);  // above 1028
    EXPECT_NE(text.find(u"&<0000y&>"), std::u16string::npos);
    EXPECT_EQ(text.substr(text.size() - 4), u"&<ab");  // no link code: left as typed

    std::u16string many;
    for (int i = 0; i < 21; ++i) many += code(mail, u"m");
    SChatCtoSInfo full;
    CChatDataMng::AddChatItemLinks(many, full);
    EXPECT_EQ(full.wPackNum, 20);
    EXPECT_EQ(many.substr(many.size() - 9), u"&<0000m&>");
}

// The open-box news goes out at once on its channel with links to the box and the prize, and
// the typed line comes back.
TEST_F(ChatWindow, OpenBoxNewsIsSentAtOnceAndKeepsTheLine)
{
    SPDItem box, prize;
    box.m_dwExcelID = 210001;
    prize.m_dwExcelID = 210002;
    Advance(100000);  // every clock has run out
    m_chat->SetInputText(u"typing");
    m_chat->GetChatInput().InsertOpenBoxNews(13, &box, &prize);  // not a news channel
    EXPECT_TRUE(DrainChatSent().empty());
    m_chat->GetChatInput().InsertOpenBoxNews(15, &box, &prize);
    const std::vector<ChatSentMsg> sent = DrainChatSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4223);
    const SChatCtoSInfo& out = Data().GetChatSent();
    EXPECT_EQ(out.wChannel, 15);
    EXPECT_EQ(out.wPackNum, 2);
    const std::u16string text(out.wszChatText);
    EXPECT_EQ(text.substr(0, 4), u"0恭喜[");
    EXPECT_NE(text.find(u"]开启&<0001"), std::u16string::npos);
    EXPECT_NE(text.find(u"获得了&<0002"), std::u16string::npos);
    EXPECT_EQ(m_chat->GetInputText(), u"typing");
    EXPECT_EQ(m_chat->IsClockRunning(15), 0);
}

TEST_F(ChatWindow, ItemLinksReadOnlyTheirRecordBytes)
{
    SSTOCUpdateItemWholeInfo info;
    info.Clear();
    info.sItemInfo.dwExcelID = 210001;
    uint8_t record[4096] = {};
    const int length = info.SaveToBuffer(record, sizeof record);
    ASSERT_GT(length, 0);
    CNUIChatList& list = m_chat->GetChatList();
    for (const uint16_t count : {static_cast<uint16_t>(length), uint16_t{0xFFFF}, uint16_t{0}})
    {
        uint8_t data[522] = {};
        std::memcpy(data + 8, &count, 2);
        std::memcpy(data + 10, record, std::min<size_t>(static_cast<size_t>(length), 512));
        const uint32_t link = m_links.CreateHyperlink();
        m_links.GetHyperlinkDesc(link)->nType = 2;
        m_links.GetHyperlinkDesc(link)->SetPlusData(data, 2);
        list.ClickLink(link, 1, 1);
        EXPECT_EQ(list.GetItemTooltip().m_nLineNumb, 0u) << count;
        EXPECT_TRUE(m_chat->GetInputText().empty()) << count;
    }
}

// The phrase window remembers a sent line; Up in the input's edit box recalls it.
TEST_F(ChatWindow, UpRecallsTheLastLineThroughTheEditBox)
{
    Advance(100000);
    Type(u"hello");
    ASSERT_EQ(DrainChatSent().size(), 1u);
    EXPECT_EQ(m_chat->IsInputShown(), 0);
    Advance(100);
    Key(13);
    ASSERT_EQ(m_chat->GetChatInput().HasEditFocus(), 1);
    Key(38);
    EXPECT_EQ(m_chat->GetInputText(), u"hello");
}

// The input shows the current channel's button alone (the item shouts the shout's), in the
// channel's colours, with the mute mark while the channel is not shown; a tooltip on the
// button it hides moves to the one it shows. Leaving the game brings back the nearby channel.
TEST_F(ChatWindow, TheInputShowsTheCurrentChannelsButtonAlone)
{
    CNUIChatInput& input = m_chat->GetChatInput();
    auto shownButtons = [&]
    {
        std::vector<int> shown;
        for (int child = 3; child <= 10; ++child)
            if (input.GetChild(child) && input.GetChild(child)->IsRender()) shown.push_back(child);
        return shown;
    };
    auto muted = [&] { return input.GetChild(CNUIChatInput::kMuteMark)->IsRender(); };
    ASSERT_NE(input.GetChild(CNUIChatInput::kMuteMark), nullptr);
    EXPECT_EQ(shownButtons(), std::vector<int>{8}) << "nearby chat at the start";
    EXPECT_EQ(muted(), 0);

    CUIWndBase::SetTooltipsWnd(input.GetChild(8));
    const struct
    {
        int channel, child;
    } cases[] = {{5, 3}, {13, 5}, {4, 6}, {2, 7}, {3, 9}, {12, 10}, {17, 4}, {15, 9}, {16, 9}, {1, 8}};
    for (const auto& c : cases)
    {
        m_chat->GetChatData().SetChannel(c.channel);
        EXPECT_EQ(shownButtons(), std::vector<int>{c.child}) << c.channel;
        EXPECT_EQ(input.GetEdit()->GetTextColor(), CChatDataMng::GetLineColours(c.channel, 0).color) << c.channel;
        EXPECT_EQ(CUIWndBase::GetTooltipsWnd(), input.GetChild(c.child)) << c.channel;
    }
    CUIWndBase::SetTooltipsWnd(nullptr);

    // A right click on the shown button mutes its channel and a second one unmutes it; a
    // channel chosen while muted shows the mark.
    input.OnChildClick(8, 3);
    EXPECT_EQ(m_chat->GetChatData().GetShowFlag(1), 0);
    EXPECT_EQ(muted(), 1);
    m_chat->GetChatData().SetChannel(12);
    EXPECT_EQ(muted(), 0);
    m_chat->GetChatData().SetChannel(1);
    EXPECT_EQ(muted(), 1);
    input.OnChildClick(8, 3);
    EXPECT_EQ(muted(), 0);

    m_chat->GetChatData().SetChannel(13);
    m_chat->ClealLogicData();
    EXPECT_EQ(m_chat->GetChatData().GetCurChannel(), 1);
    EXPECT_EQ(shownButtons(), std::vector<int>{8});
}

TEST_F(ChatWindow, MissingWordFilterIsLoggedAndPasses)
{
    gpWordFilter = nullptr;
    EXPECT_EQ(CheckChatText(u"anything"), 0);
    Advance(100000);
    Type(u"hello");
    EXPECT_EQ(DrainChatSent().size(), 1u);
}

TEST_F(ChatWindow, IntervalsFollowThePrestigeLevel)
{
    EXPECT_EQ(m_chat->GetChannelInterval(3), 30);
    EXPECT_EQ(m_chat->GetChannelInterval(12), 40);
    m_chat->LoadChannelIntervals(3);
    EXPECT_EQ(m_chat->GetChannelInterval(3), 19);  // level 3 reaches tier 1
    EXPECT_EQ(m_chat->GetChannelInterval(4), 19);
    EXPECT_EQ(m_chat->GetChannelInterval(12), 52);
    Advance(100000);
    EXPECT_EQ(m_chat->IsClockRunning(3), 0);
    m_chat->StartChannelClock(4);
    EXPECT_EQ(m_chat->IsClockRunning(3), 1);
    EXPECT_EQ(m_chat->IsClockRunning(17), 0);
}

// The first scene load after entering the game restarts every channel's clock from the menu.
TEST_F(ChatWindow, FirstSceneLoadRestartsTheChannelClocks)
{
    Advance(100000);
    for (int channel : {3, 5, 12}) EXPECT_EQ(m_chat->IsClockRunning(channel), 0) << channel;
    CNUILoadingDlg loading;
    loading.Begin();
    loading.End();
    loading.OnLoadFinished();
    for (int channel : {1, 3, 4, 5, 12, 13}) EXPECT_EQ(m_chat->IsClockRunning(channel), 1) << channel;
    Advance(100000);
    loading.Begin();
    loading.End();
    loading.OnLoadFinished();  // the second load leaves them
    EXPECT_EQ(m_chat->IsClockRunning(3), 0);
    hudtest::DrainSysMessages();
}

TEST_F(ChatWindow, ActionWordsExpandOnReceipt)
{
    SChatActionWord wave;
    wave.strTexts[0] = u"wave";
    wave.strTexts[2] = u"waves at";
    wave.strTexts[3] = u"waves";
    m_chat->GetSerchWords().SetActionWords({wave});
    Msg(1, u"Ann", 5, u"0\\wave Tom");
    m_chat->OnChatMessage();
    Msg(1, u"Ann", 5, u"0\\wave");
    m_chat->OnChatMessage();
    Msg(1, u"Ann", 5, u"0\\nod Tom");
    m_chat->OnChatMessage();
    ASSERT_EQ(Lines().size(), 3u);
    const std::u16string& target = Lines()[0].text;
    EXPECT_NE(target.find(TextOf(4929)), std::u16string::npos);
    EXPECT_NE(target.find(u"Tom&>" + TextOf(4930) + u"waves at"), std::u16string::npos);
    EXPECT_EQ(target.substr(target.size() - 8), u"waves at");
    // Without a name the receiver is nobody (text 15004).
    EXPECT_NE(Lines()[1].text.find(u"&103" + TextOf(15004) + u"&199" + TextOf(4930) + u"waves"), std::u16string::npos);
    EXPECT_EQ(Lines()[2].text.find(TextOf(4929)), std::u16string::npos);  // no action word
}

TEST_F(ChatWindow, InputIsRecolouredAndCutAt119Units)
{
    LoadTexts({15946});
    m_chat->SetInputText(u"!" + std::u16string(130, u'x'));
    m_chat->ChangeData();
    EXPECT_EQ(m_chat->GetInputColor(), 0xFF000002u);
    EXPECT_EQ(m_chat->GetInputText(), u"!" + TextOf(15946) + std::u16string(119, u'x'));
    m_chat->SetInputText(u"!!short");
    m_chat->ChangeData();
    EXPECT_EQ(m_chat->GetInputColor(), 0xFF0A0000u);
    EXPECT_EQ(m_chat->GetInputText(), u"!!short");
}

TEST_F(ChatWindow, PrestigeTierRestartsTheShoutClocks)
{
    SPrestigeLevelTableData saved[KV_PRESTIGE_LEVEL_COUNT];
    std::memcpy(saved, g_PrestigeLevelData, sizeof saved);
    for (int level = 0; level < KV_PRESTIGE_LEVEL_COUNT; ++level) g_PrestigeLevelData[level].nCell[1] = level * 1000;
    Advance(100000);
    Data().SetPrestigeValue(500);
    m_chat->UpdatePrestige();  // still level 0: nothing restarts
    EXPECT_EQ(m_chat->IsClockRunning(3), 0);
    Data().SetPrestigeValue(3500);
    m_chat->UpdatePrestige();
    EXPECT_EQ(m_chat->GetPrestigeLevel(), 3);
    EXPECT_EQ(m_chat->GetChannelInterval(3), 19);
    for (int channel : {3, 4, 12}) EXPECT_EQ(m_chat->IsClockRunning(channel), 1) << channel;
    EXPECT_EQ(m_chat->IsClockRunning(5), 0);
    std::memcpy(g_PrestigeLevelData, saved, sizeof saved);
}

TEST_F(ChatWindow, RandomRecordsNeverReadPastTheirFields)
{
    SChatActionWord wave;
    wave.strTexts[0] = u"w";
    wave.strTexts[2] = u"x";
    m_chat->GetSerchWords().SetActionWords({wave});
    uint32_t seed = 12345;
    auto next = [&seed]
    {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    const char16_t alphabet[] = {u'&', u'<', u'>', u'0', u'1', u'3', u'9',  u'\\',
                                 u' ', u'h', u't', u'p', u':', u'a', 0x4E00};
    for (int round = 0; round < 300; ++round)
    {
        SChatStoCInfo& info = Data().GetChatInfo();
        auto* raw = reinterpret_cast<uint8_t*>(&info);
        for (size_t i = 0; i < offsetof(SChatStoCInfo, Packs); ++i) raw[i] = static_cast<uint8_t>(next());
        info.wChannel = static_cast<WORD>(next() % 2 ? 14 : next() % 21);
        info.wResult = static_cast<WORD>(next() % 5 == 0 ? next() % 4 : 0);
        for (char16_t& c : info.wszText) c = alphabet[next() % (sizeof alphabet / sizeof alphabet[0])];
        if (next() % 2) info.wszText[next() % CHAT_TEXT_UNITS] = u'0' + static_cast<char16_t>(next() % 4);
        info.wszText[0] = u'0' + static_cast<char16_t>(next() % 130);
        for (SChatAccessoryPack& pack : info.Packs)
        {
            pack.wLen = static_cast<WORD>(next());
            pack.dwType = next() % 2 ? 200u : next();
        }
        m_chat->OnChatMessage();
    }
    EXPECT_LE(Lines().size(), 101u);
}

TEST_F(ChatWindow, PrivateNamesStaySortedAndKeepFirstIds)
{
    m_chat->AddPrivateName(u"bob", 1, 2);
    m_chat->AddPrivateName(u"Alice", 3, 4);
    m_chat->AddPrivateName(u"BOB", 5, 6);
    m_chat->AddPrivateName(u"", 7, 8);
    m_chat->AddPrivateName(u"carl", 9, 10);
    const auto& names = m_chat->GetPrivateNames();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].name, u"Alice");
    EXPECT_EQ(names[1].name, u"bob");
    EXPECT_EQ(names[2].name, u"carl");
    SChatLinkText record;
    ASSERT_EQ(m_chat->FindPrivateName(u"Bob", record), 1);
    EXPECT_EQ(record.firstId, 1u);
    EXPECT_EQ(record.secondId, 2u);
    EXPECT_EQ(m_chat->FindPrivateId(u"nobody"), 0xFFFFFFFFu);
}
}  // namespace
