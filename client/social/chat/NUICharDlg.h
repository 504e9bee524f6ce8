#pragma once
// The chat window: CChatDataMng turns received chat into coloured lines and typed lines into
// outgoing chat; CNUIChatDlgMng is the chat window manager with the private-name list, the
// channel clocks and the chat windows built from their layouts: the bar of three buttons
// ("NUI_TALK_CTRL"), the chat list, the input and the channel menu (null until one is
// constructed). The lines are also kept in the data manager's own list (at most 101 rows).

#include <cstdint>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "client/social/chat/NUIChatGfx.h"
#include "client/social/chat/NUIChatInput.h"
#include "client/social/chat/NUIChatList.h"
#include "client/social/chat/NUIChatMemoryWords.h"
#include "client/social/chat/NUIChatMenu.h"
#include "client/social/chat/NUIChatSerchWords.h"
#include "ui/controls/UICtrlMenu.h"
#include "ui/core/UIWndDialog.h"
#include "ui/text/MsgBallEvent.h"
#include "win32/types.h"

class CNUIChatDlgMng;
struct SChatCtoSInfo;
struct SChatStoCInfo;

inline constexpr int kChatChannelCount = 19;
inline constexpr int kChatLinkMax = 20;

// Splits a typed line into its prefix, target name and text; the channel (Part of the chat
// input's table; an empty line gives 1).
int ParseChatInput(const char16_t* line, std::u16string& prefix, std::u16string& name, std::u16string& text);
// Nonzero when the text is refused (too long or a forbidden word), after showing why.
int CheckChatText(const char16_t* text);
// The emoticon code of an emoticon id: "&3", its width and height and the four-digit id.
std::u16string ChatEmoticonCode(uint32_t id);
// The code of link `id` (four digits) around its visible text: "&<" id text "&>".
std::u16string ChatLinkCode(uint32_t id, const std::u16string& text);
// The network form of a text: the emoticon header and the text without emoticon codes.
std::u16string& EncodeChatEmoticons(const std::u16string& text, std::u16string& out);
// Puts the emoticon codes of the header back; 0 (out untouched) for a malformed header.
int DecodeChatEmoticons(const std::u16string& text, std::u16string& out);
// Display units of a typed text: 1 a character, 2 "&&", 4 an "&1" code, 11 an "&2" code, 3
// an emoticon code, 1 per character of a link code, 0 a lone '&' before another character.
// `cut` (when given) receives the length of the longest start of the text within `limit`
// units that splits no code.
int ChatDisplayUnits(const std::u16string& text, int limit = -1, size_t* cut = nullptr);
// Case-insensitive (ASCII) comparison of two wide texts, as strcmp answers.
int ChatNameCompare(const std::u16string& a, const std::u16string& b);

// A whisper sent and not yet echoed by the server.
struct SChatNamePair
{
    std::u16string text;
    std::u16string name;
    float time = 0.0f;
};

// A known player's name with its ids (-1 when unknown).
struct SChatLinkText
{
    std::u16string name;
    DWORD firstId = 0xFFFFFFFFu;
    DWORD secondId = 0xFFFFFFFFu;
};

class CChatDataMng : public CMsgBallEvent
{
public:
    struct SLine
    {
        std::u16string text;
        int channel = 0;  // the row's item data
        DWORD color = 0;
        DWORD bkColor = 0;
        DWORD frame = 0;
        int flash = 0;
    };
    struct SColours
    {
        DWORD color = 0;
        DWORD bkColor = 0;
        DWORD frame = 0;
        int flash = 0;
    };

    static constexpr int kLineLimit = 100;
    // The filterable channels, in the order of their show flags.
    static constexpr int kFilterChannels[8] = {1, 5, 12, 2, 13, 4, 3, 17};

    void SetOwner(CNUIChatDlgMng* owner) { m_pOwner = owner; }

    // A message ball's line in the chat list: its picture code and text, item data 9, its
    // link text; the row or -1.
    int AddMsgBallToChatList(CUICtrlMessageBallDesc* ball) override;
    // The ball's row leaves the chat list.
    void ClickMsgBall(CUICtrlMessageBallDesc* ball) override;

    // Received chat: the player data's current message.
    void ShowReceivedChat();
    // A finished text as a line of a channel; the row or -1.
    int AddChatLine(const char16_t* text, int channel);
    int AddColouredLine(const char16_t* text, DWORD color, DWORD bkColor, DWORD frame, int flash, int itemData);
    // The line colours of a channel at a prestige level (clamped to 0-7).
    static SColours GetLineColours(int channel, int level);
    // Replaces the first action word ("\\" and the word) by its action text; a name after
    // it becomes the target. 1 when a word was replaced.
    int ExpandActionWord(std::u16string& text, std::u16string* target);
    // The whisper delivery check of the chat list's task step.
    void CheckPendingWhispers();

    // Sending.
    int CanSendOnChannel(int channel);
    void SendInputLine();
    // Step 9 of sending: the outgoing record filled from an encoded text (its link codes made
    // into packs) and sent on the channel, to `name` for a whisper.
    void SendRecord(int channel, const std::u16string& name, std::u16string send);
    // The link codes of an outgoing text made into packs of the record; their digits become
    // the pack numbers (1-20), or "0000" for a code without a usable link.
    static void AddChatItemLinks(std::u16string& text, SChatCtoSInfo& out);
    void SetChannel(int channel);
    void ResetInputPrefix();
    static const char16_t* GetChannelPrefix(int channel);

    // The show flag of a channel; 1 for a channel without one.
    int GetShowFlag(int channel) const;
    void SetShowFlag(int channel, int show);

    // Link codes of a received text resolved against its packs (slots in the current
    // hyperlink manager); web and mail addresses made into links.
    void ResolveReceivedLinks(std::u16string& text, const SChatStoCInfo& info);
    void AddAddressLinks(std::u16string& text, int allowHttp);
    const DWORD* GetLinkIds() const { return m_dwLinkIds; }

    void ClearLogic();
    void ClearLines() { m_Lines.clear(); }

    const std::vector<SLine>& GetLines() const { return m_Lines; }
    const std::vector<SChatNamePair>& GetPendingWhispers() const { return m_PendingWhispers; }
    const std::vector<std::u16string>& GetLabels() const { return m_Labels; }
    // The widest label's pixel width, and one label's (colour codes skipped).
    int GetLabelWidth() const { return m_nLabelWidth; }
    static int LabelPixelWidth(const std::u16string& label);
    int GetCurChannel() const { return m_nCurChannel; }
    const std::u16string& GetLastWhisperTarget() const { return m_strLastTarget; }
    void AddPendingWhisper(const SChatNamePair& pair) { m_PendingWhispers.push_back(pair); }

private:
    int FreeLinkIndex() const;
    void RememberLabel(const std::u16string& label);
    // A whisper the server refused shows as the line its echo would have made.
    void AddSentWhisperLine(const SChatNamePair& whisper);
    uint32_t NewLink(int type, const char16_t* text);

    CNUIChatDlgMng* m_pOwner = nullptr;
    std::vector<SChatNamePair> m_PendingWhispers;
    std::vector<std::u16string> m_Labels;
    int m_nLabelWidth = 0;
    int m_nSelfWhisperCount = 0;
    int m_nCurChannel = 1;
    int m_nTaskTick = 0;
    int m_nShowFlags[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    std::u16string m_strLastTarget;
    DWORD m_dwLinkIds[kChatLinkMax] = {};
    std::vector<SLine> m_Lines;
};

class CNUIChatDlgMng : public TDlgSingleton<CNUIChatDlgMng, CUIWndDialog>, public ctrlMenuEvent
{
public:
    static constexpr int kLockButton = 1;
    static constexpr int kListButton = 2;
    static constexpr int kRoomButton = 3;

    CNUIChatDlgMng();
    ~CNUIChatDlgMng() override;

    // Builds the bar, the chat list, the input and the channel menu from their layouts once.
    int Create();
    int IsCreated() const { return m_bCreated; }
    void ClealLogicData() override;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override { Click(button, x, y); }
    void OnChildClick(int child, DWORD button);
    void ShowWindow(int show) override;
    int IsShown() const { return m_bShown; }
    void ToggleChatList();
    void ToggleChatRoom();
    // Button 3's tooltip: 35285 while the chat-room dialog is open, else 35284.
    void UpdateRoomButtonTip();
    CChatDataMng& GetChatData() { return m_ChatData; }
    void OnChatMessage();
    // The prestige step of Render: a changed level reloads the intervals and restarts the
    // clocks of channels 4, 3 and 12.
    void UpdatePrestige();
    int GetPrestigeLevel() const { return m_nPrestigeLevel; }

    // The ids of players whose messages came from another server group, kept sorted ascending.
    void AddOtherServerID(uint32_t id);
    void DelOtherServerID(uint32_t id);
    int IsOtherServerID(uint32_t id) const;
    void ClearOtherServerIDs() { m_OtherServerIDs.clear(); }

    // The private-name list, sorted by name without regard to case.
    void AddPrivateName(const char16_t* name, DWORD firstId, DWORD secondId);
    DWORD FindPrivateId(const char16_t* name) const;
    int FindPrivateName(const char16_t* name, SChatLinkText& record) const;
    const std::vector<SChatLinkText>& GetPrivateNames() const { return m_PrivateNames; }

    void BeginWhisper(const char16_t* name);
    // The input line (the chat input's edit box).
    const std::u16string& GetInputText() { return m_ChatInput.GetText(); }
    void SetInputText(const std::u16string& text) { m_ChatInput.SetText(text); }
    int IsInputShown() const { return m_ChatInput.IsShown(); }
    void ShowInput(int show) { m_ChatInput.ShowWindow(show); }
    CNUIChatInput& GetChatInput() { return m_ChatInput; }
    // The input's Enter in its edit box: the phrase window remembers the line, the line is
    // sent, and the side windows hide.
    void KeyDownReturn();
    CNUIChatMemoryWords& GetMemoryWords() { return m_MemoryWords; }
    CNUIChatSerchWords& GetSerchWords() { return m_SerchWords; }
    CNUIChatGfx& GetChatGfx() { return m_ChatGfx; }
    CNUIChatList& GetChatList() { return m_ChatList; }
    CNUIChatMenu& GetChatMenu() { return m_ChatMenu; }
    // A copy of a link with its text appended to the input line.
    void InsertLink(DWORD linkId, const char16_t* text);
    // After each change of the input text: the colours follow the parsed channel, and the
    // text is cut at 119 display units.
    void ChangeData();
    DWORD GetInputColor() const { return m_dwInputColor; }
    DWORD GetInputBkColor() const { return m_dwInputBkColor; }
    // A right click on the input's channel button: the show flag flips (the server is told,
    // except for channel 17).
    void RightClickChannelButton(int channel);
    // The manager menu (a right click on the bar): 0 shows the chat list, 1 hides it, 2
    // clears it, 3 locks its size, 4 unlocks it; 0/1 and 3/4 swap text and id when used.
    void ClickMenu(int item) override;
    CUICtrlMenu& GetMenu() { return m_Menu; }
    // The key texts of the HUD: key 90 to items 0 and 1, key 96 to item 2.
    void SetMenuShortKeyTips(const char16_t* keyText, int keyId);
    // Enter: shows the input; hides it again unless locked. Nothing while another edit box
    // than the input's has the edit focus.
    void SwitchInput();
    void ToggleInputLock();
    int IsInputLocked() const { return m_bInputLock; }

    // Channel clocks (seconds of game time).
    void LoadChannelIntervals(int level);
    int GetChannelInterval(int channel) const;
    void StartChannelClock(int channel);
    void RestartAllClocks();
    int IsClockRunning(int channel) const;

private:
    int m_bCreated = 0;
    int m_bInputLock = 0;
    int m_nPrestigeCache = -1;
    int m_nPrestigeLevel = 0;
    int m_bShown = 0;
    CNUIChatList m_ChatList;
    CNUIChatInput m_ChatInput;
    CNUIChatMenu m_ChatMenu;
    CChatDataMng m_ChatData;
    std::vector<SChatLinkText> m_PrivateNames;
    std::vector<uint32_t> m_OtherServerIDs;
    CNUIChatMemoryWords m_MemoryWords;
    CNUIChatSerchWords m_SerchWords;
    CNUIChatGfx m_ChatGfx;
    CUICtrlMenu m_Menu;
    DWORD m_dwInputColor = 0;
    DWORD m_dwInputBkColor = 0;
    int m_nIntervals[kChatChannelCount] = {};
    float m_fClockStart[kChatChannelCount] = {};
    int m_bClockOn[kChatChannelCount] = {};
};
