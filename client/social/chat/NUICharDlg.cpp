#include "client/social/chat/NUICharDlg.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/records/ChatLine.h"
#include "client/common/CaptionTexts.h"
#include "client/common/ChatSaveMng.h"
#include "client/common/ClientAccessors.h"
#include "client/common/TableLookups.h"
#include "client/hud/map/NUIBigRaderMap.h"
#include "client/hud/map/NUIProclaimBar.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/team/NUITeammate.h"
#include "client/items/boards/UIAdvertisement.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/social/chat/ChatRoomDlg.h"
#include "client/social/chat/NUIChatSerchWords.h"
#include "client/social/corps/NUICorps.h"
#include "client/social/friends/NUILeaveWord.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/WordFilter.h"
#include "system/config/SystemConfig.h"
#include "system/scene/Scene.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/core/ScreenMsg.h"
#include "ui/core/UICore.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/render/UIGfxMng.h"
#include "ui/text/UIHyperlinkMng.h"
#include "ui/text/UIMessageBallMng.h"

namespace
{
constexpr int kChatSendLimit = 120;
constexpr int kChatTextLimit = 240;
constexpr int kChatNameLimit = 20;
constexpr DWORD kChatNameLinkColor = 0xFFFF0000u;

std::u16string ChatText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? std::u16string(text) : std::u16string();
}

void ChatBall(uint32_t id)
{
    ShowMsgBall(Quillet_GetStringW(id), 0, 0xFFFFFFFFu, nullptr, -1);
}

void ChatBallText(const std::u16string& text)
{
    ShowMsgBall(text.c_str(), 0, 0xFFFFFFFFu, nullptr, -1);
}

std::u16string ChatReplace(std::u16string text, const char16_t* code, const std::u16string& with)
{
    const size_t codeLen = std::char_traits<char16_t>::length(code);
    for (size_t at = text.find(code); at != std::u16string::npos; at = text.find(code, at + with.size()))
        text.replace(at, codeLen, with);
    return text;
}

std::u16string ChatNumber(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Full-width forms of the prefix characters read as their ASCII ones.
char16_t ChatPrefixChar(char16_t c)
{
    switch (c)
    {
        case u'！':
            return u'!';
        case u'～':
            return u'~';
        case u'＠':
            return u'@';
        case u'／':
            return u'/';
        default:
            return c;
    }
}

char16_t ChatLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Whether the text at pos starts with the scheme (ASCII letters in any case).
int ChatStartsWithScheme(const std::u16string& text, size_t pos, const char16_t* scheme)
{
    for (size_t i = 0; scheme[i]; ++i)
        if (pos + i >= text.size() || ChatLower(text[pos + i]) != scheme[i]) return 0;
    return 1;
}

// The local player's values the chat reads.
struct SChatSelf
{
    CSceneObj* unit = nullptr;
    std::u16string name;
    DWORD id = 0xFFFFFFFFu;
};

SChatSelf ReadChatSelf()
{
    SChatSelf self;
    self.unit = GetLocalPlayer();
    if (self.unit)
    {
        const char16_t* name = self.unit->GetNameText();
        if (name) self.name = name;
        self.id = self.unit->GetGlobalID();
    }
    return self;
}

// Digits of a link code at pos ("&<" at pos): -1 when they are not four digits.
int ChatLinkNumber(const std::u16string& text, size_t pos)
{
    if (pos + 6 > text.size()) return -1;
    int value = 0;
    for (size_t i = pos + 2; i < pos + 6; ++i)
    {
        if (text[i] < u'0' || text[i] > u'9') return -1;
        value = value * 10 + (text[i] - u'0');
    }
    return value;
}

void ChatWriteDigits(std::u16string& text, size_t pos, uint32_t value)
{
    for (int i = 3; i >= 0; --i)
    {
        text[pos + 2 + static_cast<size_t>(i)] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    }
}

// The 522-byte plus data of an item link: two zero ids, the byte count and the bytes.
void ChatFillItemBlock(uint8_t (&block)[524], const uint8_t* bytes, int count)
{
    std::memset(block, 0, sizeof block);
    const uint16_t n = static_cast<uint16_t>(count);
    std::memcpy(block + 8, &n, sizeof n);
    if (count > 0) std::memcpy(block + 10, bytes, static_cast<size_t>(count));
}
// The speaker's speech bubble over its unit.
void ShowChatBubble(DWORD unitCrid, const std::u16string& text)
{
    if (auto* unit = dynamic_cast<CBattleUnit*>(GetLivingCmdReceiverByID(unitCrid))) unit->SetShowTalk(text.c_str());
}

// The in-game shell's area name (the local server group); empty without a shell.
std::u16string ChatAreaName()
{
    const CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg();
    return shell && shell->GetAreaName() ? std::u16string(shell->GetAreaName()) : std::u16string();
}
}  // namespace

// ---- texts ----------------------------------------------------------------------------------

int ChatDisplayUnits(const std::u16string& text, int limit, size_t* cut)
{
    int units = 0;
    size_t i = 0;
    if (cut) *cut = text.size();
    while (i < text.size())
    {
        size_t length = 1;
        int cost = 1;
        if (text[i] == u'&' && i + 1 < text.size())
        {
            const char16_t next = text[i + 1];
            size_t end = 0;
            if (next == u'&')
                length = 2, cost = 2;
            else if (next == u'1' && i + 4 <= text.size())
                length = 4, cost = 4;
            else if (next == u'2' && i + 11 <= text.size())
                length = 11, cost = 11;
            else if (next == u'3' && i + 12 <= text.size())
                length = 12, cost = 3;
            else if (next == u'<' && (end = text.find(u"&>", i + 2)) != std::u16string::npos)
                length = end + 2 - i, cost = static_cast<int>(length);
            else if (next == u'>')
                length = 2, cost = 2;
            else
                cost = 0;
        }
        if (limit >= 0 && units + cost > limit && cut && *cut == text.size()) *cut = i;
        units += cost;
        i += length;
    }
    return units;
}

int ChatNameCompare(const std::u16string& a, const std::u16string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
    {
        const char16_t x = ChatLower(a[i]), y = ChatLower(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int ParseChatInput(const char16_t* line, std::u16string& prefix, std::u16string& name, std::u16string& text)
{
    prefix.clear();
    name.clear();
    text.clear();
    if (!line || !*line) return 1;
    const std::u16string s(line);
    const char16_t c0 = ChatPrefixChar(s[0]);
    const char16_t c1 = s.size() > 1 ? ChatPrefixChar(s[1]) : 0;
    int channel = 1;
    size_t length = 0;
    if (c0 == u'!')
    {
        if (c1 == u'!')
            channel = 4, length = 2;
        else if (c1 == u'~')
            channel = 3, length = 2;
        else
            channel = 2, length = 1;
    }
    else if (c0 == u'@')
        channel = 12, length = 1;
    else if (c0 == u'~')
        channel = 13, length = 1;
    else if (c0 == u'/')
        channel = 5, length = 0;
    else
    {
        text = s;
        return 1;
    }
    prefix = s.substr(0, length);
    const std::u16string rest = s.substr(length);
    if (rest.empty() || ChatPrefixChar(rest[0]) != u'/')
    {
        text = rest;
        if (channel == 3 && text.size() >= 2 && ChatPrefixChar(text[text.size() - 2]) == u'/')
        {
            const char16_t last = text.back();
            int item = 0;
            if (last == u'F' || last == u'f')
                item = 14;
            else if (last == u'A' || last == u'a')
                item = 15;
            else if (last == u'#')
                item = 16;
            if (item)
            {
                text.resize(text.size() - 2);
                channel = item;
            }
        }
        return channel;
    }
    const std::u16string after = rest.substr(1);
    const size_t space = after.find(u' ');
    if (space != std::u16string::npos)
    {
        name = after.substr(0, space);
        text = after.substr(space + 1);
    }
    else if (after.size() > static_cast<size_t>(kChatNameLimit) || after.find(u'&') != std::u16string::npos)
        text = after;
    else
        name = after;
    // The separator the input puts after a name ("/Rowan: ") is no part of it.
    std::u16string separator = ChatText(15946);
    while (!separator.empty() && separator.back() == u' ') separator.pop_back();
    if (!separator.empty() && name.size() > separator.size() &&
        name.compare(name.size() - separator.size(), separator.size(), separator) == 0)
        name.resize(name.size() - separator.size());
    return channel;
}

int CheckChatText(const char16_t* text)
{
    if (!text) return 1;
    const size_t length = std::char_traits<char16_t>::length(text);
    if (length > static_cast<size_t>(kChatTextLimit))
    {
        ChatBall(5064);
        return 1;
    }
    if (!gpWordFilter)
    {
        OutputError(0xE001000Eu, "聊天系统：敏感词汇过滤错误，gpWordFilter指针为空！", "NUICharDlg", 1561);
        return 0;
    }
    char16_t result[256] = {};  // the filter may write a whole 256-character text
    int bytes = static_cast<int>(length * 2);
    const int answer = gpWordFilter->CheckText(text, &bytes, result);
    if (answer == 1 || answer == 2)
    {
        if (CPlayerData::GetPlayerData()) ChatBall(5063);
        return 1;
    }
    return 0;
}

int CChatDataMng::LabelPixelWidth(const std::u16string& label)
{
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (driver) return driver->GetStringWidth(label.c_str(), CUIDriver::GetDefCharGap(), 1);
    return static_cast<int>(label.size()) * 6;
}

std::u16string ChatLinkCode(uint32_t id, const std::u16string& text)
{
    std::u16string out = u"&<0000";
    ChatWriteDigits(out, 0, id);
    return out + text + u"&>";
}

// A line's label: the text colour's code, "[", the gate and the channel's word (or the system
// notice's), "]&199".
std::u16string ChatLineLabel(DWORD color, int channel, const std::u16string& gate, bool system)
{
    CUIEditString colourCode;
    UI_D3DCOLOR_TO_CTRLSTR(colourCode, color);
    std::u16string label = colourCode.GetString() ? colourCode.GetString() : u"";
    label += u"[";
    if (system) return label + CaptionText(kCaptionSystemNotice, u"系统公告") + std::u16string(u"]：&199");
    static constexpr uint32_t kLabels[19] = {0, 2166, 2169,  4936,  2168, 4937, 0,    0,     0, 0,
                                             0, 0,    28057, 18447, 4936, 4936, 4936, 35241, 0};
    label += gate;
    if (channel >= 0 && channel < 19 && kLabels[channel]) label += ChatText(kLabels[channel]);
    return label + u"]&199";
}

std::u16string ChatEmoticonCode(uint32_t id)
{
    if (CUIGfxMng::s_pUIGfxMng)
    {
        const char16_t* code = CUIGfxMng::s_pUIGfxMng->GetFormatString(id, 0, 0);
        if (code) return code;
    }
    std::u16string code = u"&3000000";
    const std::string digits = std::to_string(10000 + id % 10000).substr(1);
    return code + std::u16string(digits.begin(), digits.end());
}

std::u16string& EncodeChatEmoticons(const std::u16string& text, std::u16string& out)
{
    std::u16string header(1, u'0');
    std::u16string body;
    int pairs = 0;
    for (size_t i = 0; i < text.size();)
    {
        const bool code = text[i] == u'&' && i + 1 < text.size() && text[i + 1] == u'3' &&
                          (i == 0 || text[i - 1] != u'&') && i + 12 <= text.size();
        if (!code)
        {
            body += text[i++];
            continue;
        }
        int id = 0;
        for (size_t k = i + 8; k < i + 12; ++k)
            id = id * 10 + (text[k] >= u'0' && text[k] <= u'9' ? text[k] - u'0' : 0);
        if (id == 0)
        {
            body += u'&';
            ++i;
            continue;
        }
        header += static_cast<char16_t>(u'0' + id);
        header += static_cast<char16_t>(u'0' + i);
        ++pairs;
        i += 12;
    }
    header[0] = static_cast<char16_t>(u'0' + pairs);
    out = header + body;
    return out;
}

int DecodeChatEmoticons(const std::u16string& text, std::u16string& out)
{
    if (text.empty()) return 0;
    const int count = static_cast<int>(text[0]) - u'0';
    if (count < 0 || count >= 125 || 1 + 2 * static_cast<size_t>(count) > text.size()) return 0;
    std::u16string body = text.substr(1 + 2 * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const int id = static_cast<int>(text[1 + 2 * i]) - u'0';
        const int at = static_cast<int>(text[2 + 2 * i]) - u'0';
        if (id <= 0) continue;
        const size_t pos = std::min(static_cast<size_t>(std::max(at, 0)), body.size());
        body.insert(pos, ChatEmoticonCode(static_cast<uint32_t>(id)));
    }
    out = body;
    return 1;
}

// ---- CChatDataMng: lines ---------------------------------------------------------------------

CChatDataMng::SColours CChatDataMng::GetLineColours(int channel, int level)
{
    const SConfigUI& ui = g_CfgMirvane.m_UI;
    const int l = std::clamp(level, 0, 7);
    SColours c;
    switch (channel)
    {
        case 3:
        case 4:
            c = {ui.ui_ChatColorDaHan[l], ui.ui_ChatColorBkDaHan[l], ui.ui_ChatFrameDaHan[l], 0};
            break;
        case 12:
            c = {ui.ui_ChatColorScene[l], ui.ui_ChatColorBkScene[l], ui.ui_ChatFrameScene[l], 0};
            break;
        case 14:
            c = {0xFF00FFFFu, ui.ui_ChatColorBkDaHan[l], ui.ui_ChatFrameDaHan[l], 3};
            break;
        case 15:
            c = {0xFF00FF00u, ui.ui_ChatColorBkDaHan[l], ui.ui_ChatFrameDaHan[l], 3};
            break;
        case 16:
            c = {ui.ui_ChatColorDaHan[7], ui.ui_ChatColorBkDaHan[l], ui.ui_ChatFrameDaHan[l], 0};
            break;
        default:
            if (channel >= 0 && channel <= 17)
                c = {ui.ui_ChatColor[channel], ui.ui_ChatBkColor[channel], 0, 0};
            else
                c = {0xFFE7CD7Eu, 0, 0, 0};
    }
    return c;
}

int CChatDataMng::AddColouredLine(const char16_t* text, DWORD color, DWORD bkColor, DWORD frame, int flash,
                                  int itemData)
{
    if (!text || !*text) return -1;
    if (m_Lines.size() > static_cast<size_t>(kLineLimit)) m_Lines.erase(m_Lines.begin());
    m_Lines.push_back({text, itemData, color, bkColor, frame, flash});
    if (m_pOwner) m_pOwner->GetChatList().AddLine(text, color, bkColor, frame, flash, itemData);
    return static_cast<int>(m_Lines.size()) - 1;
}

namespace
{
std::u16string ChatBallLine(const CUICtrlMessageBallDesc& ball)
{
    const char16_t* text = ball.m_strText.GetString();
    return ChatEmoticonCode(ball.m_dwPic) + (text ? text : u"");
}
}  // namespace

int CChatDataMng::AddMsgBallToChatList(CUICtrlMessageBallDesc* ball)
{
    CUICtrlListBox* list = ball && m_pOwner ? m_pOwner->GetChatList().GetList() : nullptr;
    if (!list) return -1;
    const std::u16string line = ChatBallLine(*ball);
    if (list->GetCount() > kLineLimit) list->DelString(0);
    const int row = list->AddString(line.c_str());
    if (row < 0) return -1;
    list->SetItemData(row, 9);
    if (ball->m_strLink.GetLength() > 0) list->SetItemLinkTxt(row, ball->m_strLink.GetString());
    list->SetShowLastLine();
    return row;
}

void CChatDataMng::ClickMsgBall(CUICtrlMessageBallDesc* ball)
{
    CUICtrlListBox* list = ball && m_pOwner ? m_pOwner->GetChatList().GetList() : nullptr;
    if (!list) return;
    const std::u16string line = ChatBallLine(*ball);
    for (int row = 0; row < list->GetCount(); ++row)
    {
        const char16_t* text = list->GetString(row);
        if (text && line == text)
        {
            list->DelString(row);
            return;
        }
    }
}

int CChatDataMng::AddChatLine(const char16_t* text, int channel)
{
    if (channel == 7 && g_CfgMirvane.m_UI.ui_HideSysMsgChannel) return -1;
    const SColours c = GetLineColours(channel, 0);
    return AddColouredLine(text, c.color, c.bkColor, 0, 0, channel);
}

int CChatDataMng::GetShowFlag(int channel) const
{
    for (int i = 0; i < 8; ++i)
        if (kFilterChannels[i] == channel) return m_nShowFlags[i];
    return 1;
}

void CChatDataMng::SetShowFlag(int channel, int show)
{
    for (int i = 0; i < 8; ++i)
        if (kFilterChannels[i] == channel) m_nShowFlags[i] = show ? 1 : 0;
}

void CChatDataMng::ClearLogic()
{
    m_PendingWhispers.clear();
    m_Labels.clear();
    m_nLabelWidth = 0;
    m_nCurChannel = 1;
    m_nTaskTick = 0;
}

// ---- CChatDataMng: links of received lines --------------------------------------------------

int CChatDataMng::FreeLinkIndex() const
{
    for (int i = 0; i < kChatLinkMax; ++i)
        if (m_dwLinkIds[i] == 0) return i;
    return -1;
}

uint32_t CChatDataMng::NewLink(int type, const char16_t* text)
{
    CUIHyperlinkMng* links = CUIHyperlinkMng::GetUIHyperlinkMng();
    const int index = FreeLinkIndex();
    if (!links || index < 0) return 0;
    const uint32_t id = links->CreateHyperlink();
    if (!id) return 0;
    UIHyperlinkDesc* desc = links->GetHyperlinkDesc(id);
    if (desc)
    {
        desc->nType = type;
        if (text) desc->strPlusData.SetString(text, 0, static_cast<int>(std::char_traits<char16_t>::length(text)));
    }
    m_dwLinkIds[index] = id;
    return id;
}

void CChatDataMng::ResolveReceivedLinks(std::u16string& text, const SChatStoCInfo& info)
{
    std::fill(std::begin(m_dwLinkIds), std::end(m_dwLinkIds), 0u);
    CUIHyperlinkMng* links = CUIHyperlinkMng::GetUIHyperlinkMng();
    const int packs = std::min<int>(info.wPackNum, static_cast<int>(CHAT_MAX_PACK_NUM));
    int made = 0;
    for (size_t pos = 0; pos + 1 < text.size(); ++pos)
    {
        if (text[pos] != u'&' || text[pos + 1] != u'<' || (pos > 0 && text[pos - 1] == u'&')) continue;
        const int number = ChatLinkNumber(text, pos);
        if (number < 0 || text.find(u"&>", pos + 6) == std::u16string::npos) continue;
        if (number == 0) continue;
        if (number > packs || made >= kChatLinkMax || !links)
        {
            ChatWriteDigits(text, pos, 0);
            continue;
        }
        const uint32_t id = links->CreateHyperlink();
        if (!id)
        {
            ChatWriteDigits(text, pos, 0);
            continue;
        }
        const SChatAccessoryPack& pack = info.Packs[number - 1];
        const int length = std::min<int>(pack.wLen, static_cast<int>(CHAT_PACK_DATA_SIZE));
        uint8_t block[524];
        int kind = 2;
        if (pack.dwType == 200)
            ChatFillItemBlock(block, pack.byData, std::min(length, 512));
        else
        {
            uint32_t first = 0;
            if (length >= 4) std::memcpy(&first, pack.byData, sizeof first);
            kind = static_cast<int>(first);
            ChatFillItemBlock(block, pack.byData + 4, std::clamp(length - 4, 0, 508));
        }
        if (UIHyperlinkDesc* desc = links->GetHyperlinkDesc(id))
        {
            desc->nType = kind;
            desc->SetPlusData(block, kind);
        }
        m_dwLinkIds[made++] = id;
        ChatWriteDigits(text, pos, id);
    }
}

void CChatDataMng::SendRecord(int channel, const std::u16string& name, std::u16string send)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    const SChatSelf self = ReadChatSelf();
    if (!m_pOwner || !data || !self.unit) return;
    SChatLinkText ids;
    if (!name.empty()) m_pOwner->FindPrivateName(name.c_str(), ids);
    SChatCtoSInfo& out = data->GetChatSent();
    out.Clear();
    AddChatItemLinks(send, out);
    out.wChannel = static_cast<WORD>(channel);
    out.dwParam = ids.firstId;
    out.dwTarget = ids.secondId;
    out.SetChatName(name.empty() ? nullptr : name.c_str());
    out.SetChatText(send.c_str());
    const CSoldier* soldier = dynamic_cast<const CSoldier*>(self.unit);
    out.dwValue1 = (soldier && (soldier->GetPlayerRights() & 1)) ? 2u : 0u;
    const CChatRoomDlg* room = CChatRoomDlg::GetInstance();
    out.nValue2 = room ? room->GetRoomID() : -1;
    out.byValue3 = static_cast<uint8_t>(CalcPrestigeLevel(data->GetPrestigeValue()));
    if (channel == 5 || (channel >= 13 && channel <= 16)) out.SetGateName(ChatAreaName().c_str());
    out.wValue4 = static_cast<WORD>(self.unit->GetCountry());
    out.wValue5 = 0;
    data->SendChatToServer();
}

void CChatDataMng::AddChatItemLinks(std::u16string& text, SChatCtoSInfo& out)
{
    CUIHyperlinkMng* links = CUIHyperlinkMng::GetUIHyperlinkMng();
    CPlayerData* data = CPlayerData::GetPlayerData();
    int made = 0;
    for (size_t pos = 0; pos + 8 <= text.size(); ++pos)
    {
        if (text[pos] != u'&' || text[pos + 1] != u'<' || (pos > 0 && text[pos - 1] == u'&')) continue;
        if (text.find(u"&>", pos + 2) == std::u16string::npos) continue;
        const int number = ChatLinkNumber(text, pos);
        if (number < 0) continue;  // not a link code
        const UIHyperlinkDesc* desc =
            number > 0 && number <= 1028 && links && links->IsValid(static_cast<uint32_t>(number))
                ? links->GetHyperlinkDesc(static_cast<uint32_t>(number))
                : nullptr;
        const auto* plus = desc ? static_cast<const uint8_t*>(desc->GetPlusData()) : nullptr;
        if (!desc || made >= kChatLinkMax)
        {
            ChatWriteDigits(text, pos, 0);
            continue;
        }
        ++made;
        const uint32_t kind = static_cast<uint32_t>(desc->nType);
        std::vector<uint8_t> pack(4);
        std::memcpy(pack.data(), &kind, 4);
        DWORD type = 101;
        const int size = desc->GetMemSizeByType(desc->nType);
        if ((kind == 1 || kind == 2) && plus && size >= 10)
        {
            uint32_t itemId = 0, unique = 0;
            uint16_t count = 0;
            std::memcpy(&itemId, plus, 4);
            std::memcpy(&unique, plus + 4, 4);
            std::memcpy(&count, plus + 8, 2);
            count = static_cast<uint16_t>(std::min<int>(count, size - 10));
            const SPDItem* own = kind == 1 && data ? data->GetPDItemByKVID(static_cast<int32_t>(itemId)) : nullptr;
            if (own && own->GetExcelID() == unique)
            {
                type = 100;
                std::memcpy(pack.data(), &itemId, 4);
            }
            else
                pack.insert(pack.end(), plus + 10, plus + 10 + count);
        }
        else if (kind == 3 && plus && size >= 14)
        {
            // The card from its eleventh byte: country, PK value and the corps name's characters.
            size_t n = 0;
            while (14 + 2 * (n + 1) <= static_cast<size_t>(size) && (plus[14 + 2 * n] || plus[15 + 2 * n])) ++n;
            const size_t bytes = std::min<size_t>(14 + 2 * n, static_cast<size_t>(size) - 10);
            pack.insert(pack.end(), plus + 10, plus + 10 + bytes);
        }
        else if ((kind == 4 || kind == 6) && plus && size >= 4)
            pack.insert(pack.end(), plus, plus + 4);
        const int added = out.AddAccessoryPack(type, pack.data(), static_cast<int>(pack.size()));
        ChatWriteDigits(text, pos, added ? out.wPackNum : 0u);
    }
}

void CChatDataMng::AddAddressLinks(std::u16string& text, int allowHttp)
{
    for (size_t pos = 0; pos < text.size(); ++pos)
    {
        int kind = 0;
        if (allowHttp && ChatStartsWithScheme(text, pos, u"http:"))
            kind = 4;
        else if (ChatStartsWithScheme(text, pos, u"ftp:"))
            kind = 4;
        else if (ChatStartsWithScheme(text, pos, u"mailto:"))
            kind = 5;
        if (!kind) continue;
        if (FreeLinkIndex() < 0) return;
        size_t end = pos;
        while (end < text.size() && text[end] != u' ' && text[end] <= 256 && text.compare(end, 2, u"&>") != 0) ++end;
        const std::u16string address = text.substr(pos, end - pos);
        const uint32_t id = NewLink(kind, address.c_str());
        if (!id) return;
        const bool closed = text.compare(end, 2, u"&>") == 0;
        if (!closed) text.insert(end, u"&>");
        if (!(pos >= 2 && text[pos - 2] == u'&' && text[pos - 1] == u'<'))
        {
            std::u16string open = u"&<0000";
            ChatWriteDigits(open, 0, id);
            text.insert(pos, open);
            end += open.size();
        }
        pos = end + 1;
    }
}

// ---- CChatDataMng: received chat ------------------------------------------------------------

void CChatDataMng::ShowReceivedChat()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    const SChatSelf self = ReadChatSelf();
    CScene* scene = GetActiveScene();
    if (!m_pOwner || !m_pOwner->IsCreated() || !self.unit || !data || !scene) return;
    const SChatStoCInfo& info = data->GetChatInfo();
    const int channel = info.wChannel;
    const DWORD senderId = info.dwSenderID2;
    const DWORD receiverId = info.dwName2ID;

    auto wide = [](const char16_t* units, size_t count)
    {
        size_t n = 0;
        while (n < count && units[n]) ++n;
        return std::u16string(units, n);
    };
    const std::u16string sender = wide(info.wszName, CHAT_NAME_UNITS);
    const std::u16string receiver = wide(info.wszName2, CHAT_NAME_UNITS);
    const std::u16string gate = wide(info.wszGateName, CHAT_NAME_UNITS);
    std::u16string text = wide(info.wszText, CHAT_TEXT_UNITS);

    // 5. Refusals carry no names: they come before the test of whose whisper it is. A refused
    // whisper is answered, so it no longer waits for its line.
    if (info.wResult >= 1 && info.wResult <= 3)
    {
        static constexpr uint32_t kRefusals[3] = {5063, 5222, 5225};
        if (channel == 5 && !m_PendingWhispers.empty())
        {
            AddSentWhisperLine(m_PendingWhispers.front());
            m_PendingWhispers.erase(m_PendingWhispers.begin());
        }
        ShowMsgBall(Quillet_GetStringW(kRefusals[info.wResult - 1]), 0, 0xFFFFFFFFu, nullptr, -1);
        return;
    }
    // 2. Other players' whispers.
    if (channel == 5 && senderId != self.id && receiverId != self.id) return;
    // 3. Other server groups.
    if (!gate.empty())
    {
        const std::u16string area = ChatAreaName();
        if (!area.empty() && area == gate)
            m_pOwner->DelOtherServerID(senderId);
        else
            m_pOwner->AddOtherServerID(senderId);
    }
    // 4. Direct notices.
    if (channel == 8)
    {
        m_pOwner->AddPrivateName(sender.c_str(), 0xFFFFFFFFu, senderId);
        const int16_t kind = static_cast<int16_t>(info.wReserve);
        if (kind == 0)
        {
            if (CScreenMsg::s_pScreenMsg) CScreenMsg::s_pScreenMsg->ShowMessage(0, text.c_str(), -1.0f);
        }
        else if (kind == 1)
        {
            if (CUIAdvertisement* ad = CUIAdvertisement::GetInstance()) ad->AddAdText(text.c_str());
        }
        else if (kind == 2)
            AddChatLine(text.c_str(), 8);
        return;
    }
    // 6. Hidden channels (channel 1 becomes a bubble below).
    const int shown = GetShowFlag(channel);
    if (!shown && channel != 1) return;
    // 7. Colours and label.
    const int level = info.byValue3;
    const SColours colours = GetLineColours(channel, level);
    const bool system = info.wValue4 == 1;
    const std::u16string label = ChatLineLabel(colours.color, channel, gate, system);
    // 8. Channels outside 1-18 and empty texts.
    if (channel <= 0 || channel > 18 || text.empty()) return;
    // 9. Label list.
    RememberLabel(label);
    // 10. Known names.
    if (!sender.empty()) m_pOwner->AddPrivateName(sender.c_str(), 0xFFFFFFFFu, senderId);
    if (!receiver.empty()) m_pOwner->AddPrivateName(receiver.c_str(), 0xFFFFFFFFu, receiverId);
    // 11. The text.
    bool expanded = false;
    std::u16string target = receiver;
    if (channel == 5)
    {
        for (auto it = m_PendingWhispers.begin(); it != m_PendingWhispers.end(); ++it)
            if (it->text == text)
            {
                m_PendingWhispers.erase(it);
                break;
            }
    }
    if ((channel < 14 || channel > 16) && data->IsShield(senderId)) return;
    std::u16string decoded;
    if (DecodeChatEmoticons(text, decoded))
        text = decoded;
    else
        ChatBall(18572);
    {
        std::u16string actionTarget;
        expanded = ExpandActionWord(text, receiver.empty() ? &actionTarget : nullptr) != 0;
        if (expanded && receiver.empty()) target = actionTarget;
    }
    ResolveReceivedLinks(text, info);
    AddAddressLinks(text, (info.dwValue1 & 2u) != 0);
    if (channel == 16)
        if (CNUIProclaimBar* bar = CNUIProclaimBar::GetInstance())
            bar->ShowProclaim(0, system ? CaptionText(kCaptionSystemNotice, u"系统公告") : sender.c_str(),
                              text.c_str());
    // 12. Channel 1 while hidden: only the bubble.
    CUIHyperlinkMng* links = CUIHyperlinkMng::GetUIHyperlinkMng();
    if (channel == 1 && !shown)
    {
        if (links)
        {
            CUIEditString linked;
            linked.SetString(text.c_str(), 0, static_cast<int>(text.size()));
            links->ScanfAndDelHyperlink(linked);
        }
        std::fill(std::begin(m_dwLinkIds), std::end(m_dwLinkIds), 0u);
        ShowChatBubble(info.dwSenderID1, text);
        return;
    }
    // 13. Message-ball lines.
    if (channel == 9) ChatBallText(text);
    // 14. The line.
    const bool forbid = scene->IsForbidPlayerName() != 0;
    uint32_t lastName = 0;
    auto nameLink = [&](const std::u16string& name)
    {
        const uint32_t id = NewLink(8, name.c_str());
        if (!id) return name;
        lastName = id;
        return ChatLinkCode(id, name);
    };
    const std::u16string me = u"&103" + ChatText(15974) + u"&199";
    std::u16string line = label;
    if (!system)
    {
        if (!sender.empty() && ChatNameCompare(sender, self.name) == 0)
            line += me;
        else if (forbid)
            line += CaptionText(kCaptionSomeone, u"有人");
        else
            line += nameLink(sender);
    }
    if (expanded || channel == 5)
    {
        line += ChatText(4929);
        if (!target.empty() && ChatNameCompare(target, self.name) == 0)
            line += me;
        else if (!target.empty())
            line += forbid ? std::u16string(CaptionText(kCaptionHim, u"他")) : nameLink(target);
        else
            line += u"&103" + ChatText(15004) + u"&199";
    }
    if (lastName && links)
        if (UIHyperlinkDesc* desc = links->GetHyperlinkDesc(lastName)) desc->dwLinkColor = kChatNameLinkColor;
    if (!system) line += ChatText(4930);
    line += text;
    // 15.
    AddColouredLine(line.c_str(), colours.color, colours.bkColor, colours.frame, colours.flash, channel);
    // 16. Whispers are kept; a friend's plays a sound.
    if (channel == 5)
    {
        if (g_pChatSaveMng)
            g_pChatSaveMng->AddTalk(sender.c_str(), senderId, receiver.c_str(), receiverId, text.c_str());
        if (data->GetFriendList().FindFriend(senderId) >= 0)
            PlaySoundInUI(585, 1, static_cast<ENUM_SORREL_PLAYMODE>(0));
    }
    // 17. Nearby chat also speaks over the speaker.
    if (channel == 1 && !forbid) ShowChatBubble(info.dwSenderID1, text);
}

int CChatDataMng::ExpandActionWord(std::u16string& text, std::u16string* target)
{
    const CNUIChatSerchWords* words = CNUIChatSerchWords::GetInstance();
    const size_t slash = text.find(u'\\');
    if (!words || slash == std::u16string::npos) return 0;
    size_t end = text.find(u' ', slash + 1);
    const std::u16string word =
        text.substr(slash + 1, end == std::u16string::npos ? std::u16string::npos : end - slash - 1);
    const int index = words->FindActionWord(word);
    if (index < 0) return 0;
    end = end == std::u16string::npos ? text.size() : end + 1;
    text.erase(slash, end - slash);
    // A name after the word is its target.
    const size_t nameEnd = std::min(text.find(u' ', slash), text.size());
    const std::u16string name = text.substr(slash, nameEnd - slash);
    bool hasTarget = false;
    if (!name.empty() && name.find(u'&') == std::u16string::npos && words->FindActionWord(name) < 0)
    {
        hasTarget = true;
        if (target) *target = name;
        text.erase(slash, nameEnd < text.size() ? nameEnd - slash + 1 : nameEnd - slash);
    }
    const SChatActionWord& action = words->GetActionWords()[static_cast<size_t>(index)];
    text.insert(slash, hasTarget ? action.strTexts[2] : action.strTexts[3]);
    return 1;
}

void CChatDataMng::RememberLabel(const std::u16string& label)
{
    if (std::find(m_Labels.begin(), m_Labels.end(), label) != m_Labels.end()) return;
    m_Labels.push_back(label);
    m_nLabelWidth = std::max(m_nLabelWidth, LabelPixelWidth(label));
}

void CChatDataMng::AddSentWhisperLine(const SChatNamePair& whisper)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!m_pOwner || !m_pOwner->IsCreated() || !data || whisper.text.empty()) return;
    std::u16string text;
    if (!DecodeChatEmoticons(whisper.text, text)) return;
    // The line an echo would have shown: the label (no gate: the player's own), "You", " to ", the name and the text.
    const SColours colours = GetLineColours(5, CalcPrestigeLevel(data->GetPrestigeValue()));
    const std::u16string label = ChatLineLabel(colours.color, 5, u"", false);
    RememberLabel(label);
    std::fill(std::begin(m_dwLinkIds), std::end(m_dwLinkIds), 0u);
    std::u16string line = label + u"&103" + ChatText(15974) + u"&199" + ChatText(4929);
    if (const uint32_t id = NewLink(8, whisper.name.c_str()))
    {
        line += ChatLinkCode(id, whisper.name);
        if (CUIHyperlinkMng* links = CUIHyperlinkMng::GetUIHyperlinkMng())
            if (UIHyperlinkDesc* desc = links->GetHyperlinkDesc(id)) desc->dwLinkColor = kChatNameLinkColor;
    }
    else
        line += whisper.name;
    line += ChatText(4930) + text;
    AddColouredLine(line.c_str(), colours.color, colours.bkColor, colours.frame, colours.flash, 5);
}

void CChatDataMng::CheckPendingWhispers()
{
    if (m_PendingWhispers.empty()) return;
    if (++m_nTaskTick % 10 != 0) return;
    const float now = GetGameTime();
    for (auto it = m_PendingWhispers.begin(); it != m_PendingWhispers.end(); ++it)
        if (now - it->time > 10.0f)
        {
            ChatBallText(u"&103" + it->name + u"&199" + ChatText(5065));
            m_PendingWhispers.erase(it);
            return;
        }
}

// ---- CChatDataMng: sending -------------------------------------------------------------------

const char16_t* CChatDataMng::GetChannelPrefix(int channel)
{
    switch (channel)
    {
        case 2:
            return u"!";
        case 3:
            return u"!~";
        case 4:
            return u"!!";
        case 12:
            return u"@";
        case 13:
            return u"~";
        case 14:
            return u"!~";
        case 15:
            return u"!~";
        case 16:
            return u"!~";
        default:
            return u"";
    }
}

void CChatDataMng::SetChannel(int channel)
{
    m_nCurChannel = channel;
    if (!m_pOwner) return;
    // What was typed stays; only the channel's prefix before it changes.
    std::u16string prefix, name, typed;
    ParseChatInput(m_pOwner->GetInputText().c_str(), prefix, name, typed);
    const std::u16string& target = name.empty() ? m_strLastTarget : name;
    if (channel == 5 && !target.empty())
        m_pOwner->SetInputText(ChatText(5216).substr(0, 1) + target + ChatText(15946) + typed);
    else
        m_pOwner->SetInputText(GetChannelPrefix(channel) + typed);
    m_pOwner->GetChatInput().SetChannel(channel);
}

void CChatDataMng::ResetInputPrefix()
{
    if (!m_pOwner) return;
    if (m_nCurChannel == 5 && !m_strLastTarget.empty())
    {
        const std::u16string prefix = ChatText(5216);
        m_pOwner->SetInputText(prefix.substr(0, 1) + m_strLastTarget + u" ");
        return;
    }
    m_pOwner->SetInputText(GetChannelPrefix(m_nCurChannel));
}

int CChatDataMng::CanSendOnChannel(int channel)
{
    if (!m_pOwner) return 0;
    const int level = m_pOwner->GetPrestigeLevel();
    CPlayerData* data = CPlayerData::GetPlayerData();
    switch (channel)
    {
        case 2:
        {
            const CNUITeammate* team = CNUITeammate::GetInstance();
            if (!team || team->GetMemberCount() <= 0)
            {
                ChatBall(26529);
                return 0;
            }
            break;
        }
        case 3:
        case 4:
            if (level < gFormulaParaSet.WorldCallPraisePrestigeLevel[0])
            {
                ChatBallText(
                    ChatReplace(ChatText(32974), u"&001", ChatNumber(gFormulaParaSet.WorldCallPraisePrestigeLevel[0])));
                return 0;
            }
            break;
        case 12:
        {
            if (level < gFormulaParaSet.SceneCallPraisePrestigeLevel[0])
            {
                ChatBallText(
                    ChatReplace(ChatText(26531), u"&001", ChatNumber(gFormulaParaSet.SceneCallPraisePrestigeLevel[0])));
                return 0;
            }
            CScene* scene = GetActiveScene();
            CSceneObj* self = GetLocalPlayer();
            const DWORD sceneId = scene ? scene->GetSceneID() : 0xFFFFFFFFu;
            const int playerLevel = self ? static_cast<int>(self->GetLevel()) : 0;
            if (!IsNewPlayerBirthScene(sceneId) && playerLevel < gFormulaParaSet.SceneChatMinLevel)
            {
                ChatBall(34974);
                return 0;
            }
            break;
        }
        case 13:
        {
            const CNUICorps* corps = CNUICorps::GetInstance();
            if (!corps || corps->GetOwnInfo().dwFactionID == 0xFFFFFFFFu)
            {
                ChatBall(26532);
                return 0;
            }
            if (!corps->GetOwnInfo().byTrue)
            {
                ChatBall(30684);
                return 0;
            }
            break;
        }
        case 17:
        {
            const CChatRoomDlg* room = CChatRoomDlg::GetInstance();
            if (!room || room->GetRoomID() == -1)
            {
                ChatBall(35244);
                return 0;
            }
            break;
        }
        case 14:
        case 15:
        case 16:
        {
            int count = 0;
            const SFormulaParameter& p = gFormulaParaSet;
            const uint32_t what = channel == 14 ? 35078u : channel == 15 ? 34822u : 35120u;
            const int32_t item = channel == 14   ? p.CHAT_ITEM_GATE_ID
                                 : channel == 15 ? p.CHAT_ITEM_ZONE_ID
                                                 : p.CHAT_ITEM_ENOUNCE_ID;
            if (data)
                count = channel == 14   ? data->GetNumbChatItem_Gate()
                        : channel == 15 ? data->GetNumbChatItem_Zone()
                                        : data->GetNumbChatItem_Enounce();
            if (count <= 0)
            {
                const char16_t* name = GetItemNameText(item);
                ChatBallText(
                    ChatReplace(ChatReplace(ChatText(34961), u"&001", name ? name : u""), u"&002", ChatText(what)));
                return 0;
            }
            break;
        }
        default:
            break;
    }
    if (m_pOwner->IsClockRunning(channel))
    {
        ChatBall(5062);
        return 0;
    }
    return 1;
}

void CChatDataMng::SendInputLine()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    const SChatSelf self = ReadChatSelf();
    if (!m_pOwner || !data || !self.unit) return;
    std::u16string prefix, name, text;
    int channel = ParseChatInput(m_pOwner->GetInputText().c_str(), prefix, name, text);
    if (m_nCurChannel == 17 && channel == 1) channel = 17;
    if (channel != m_nCurChannel) m_nCurChannel = channel;
    // 2.
    if (text.empty() && name.empty()) return;
    if (channel == 5 && name.empty())
    {
        ChatBall(5060);
        return;
    }
    if (text.empty())
    {
        ChatBall(26528);
        return;
    }
    // 3.
    std::u16string send;
    EncodeChatEmoticons(text, send);
    if (send.size() > static_cast<size_t>(kChatSendLimit))
    {
        ChatBall(5064);
        return;
    }
    if (CheckChatText(send.c_str())) return;
    // 4. A whisper to an offline friend becomes an offline message.
    if (CNUILeaveWord* words = CNUILeaveWord::GetInstance(); words && words->SendWhisperAsLeaveWord(name, send))
    {
        m_strLastTarget = name;
        ResetInputPrefix();
        return;
    }
    // 5.
    if (!CanSendOnChannel(channel)) return;
    // 6.
    if (name.size() > static_cast<size_t>(kChatNameLimit))
    {
        ChatBall(26527);
        return;
    }
    // 7.
    if (!name.empty() && ChatNameCompare(name, self.name) == 0)
    {
        ChatBall(7248 + static_cast<uint32_t>(std::min(m_nSelfWhisperCount, 3)));
        ++m_nSelfWhisperCount;
        return;
    }
    // 8, 9.
    SendRecord(channel, name, send);
    m_pOwner->StartChannelClock(channel);
    // 10.
    if (channel == 5)
    {
        const std::u16string whisper = ChatText(5216);
        m_pOwner->SetInputText(whisper.substr(0, 1) + name + u" ");
        m_PendingWhispers.push_back({send, name, GetGameTime()});
        m_strLastTarget = name;
    }
    else if (channel == 1)
        m_pOwner->SetInputText(u"");
    else
        m_pOwner->SetInputText(GetChannelPrefix(channel));
}

// ---- CNUIChatDlgMng -------------------------------------------------------------------------

CNUIChatDlgMng::CNUIChatDlgMng()
    : m_ChatList(this), m_ChatInput(this), m_ChatMenu(this), m_MemoryWords(this), m_SerchWords(this), m_ChatGfx(this)
{
    m_ChatData.SetOwner(this);
    LoadChannelIntervals(0);
}

CNUIChatDlgMng::~CNUIChatDlgMng()
{
    CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg;
    if (balls && balls->GetMsgBallEvent() == &m_ChatData) balls->SetMsgBallEvent(nullptr);
}

int CNUIChatDlgMng::Create()
{
    if (m_bCreated) return 1;
    m_bCreated = 1;
    m_ChatData.SetOwner(this);
    if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg) balls->SetMsgBallEvent(&m_ChatData);
    m_SerchWords.LoadActionWords();
    const int height = GetAppWinCy();
    if (InitUIWindow("NUI_TALK_CTRL")) SetWindowPosition(0, height - 94);
    m_ChatList.Create(1, height - 317);
    if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg)
        if (CUICtrlListBox* list = m_ChatList.GetList()) balls->AttachReceiveListBox(list);
    const int inputX = static_cast<int>(GetWindowWidth()) + 4 + static_cast<int>(GetX());
    if (m_ChatInput.Create(inputX, height - 96)) m_ChatInput.SetText(m_ChatInput.GetText());
    m_ChatMenu.Create(inputX + 5, height - 269);
    // A press on the chat window's buttons, its list or its channel menu leaves the keyboard with the line.
    if (CUICore* core = CUICore::GetUICore())
        for (CUIWndBase* side : {static_cast<CUIWndBase*>(this), static_cast<CUIWndBase*>(&m_ChatList),
                                 static_cast<CUIWndBase*>(&m_ChatMenu)})
            core->ShareKeyboard(side, &m_ChatInput);
    UpdateRoomButtonTip();
    m_ChatMenu.SelectChannel(m_ChatData.GetCurChannel());
    m_Menu.InitCtrl(nullptr, 0, 0);
    m_Menu.AttachMenuEvent(this);
    m_Menu.AddMenuItem(ChatText(15978).c_str(), 0);
    m_Menu.AddMenuItem(ChatText(15979).c_str(), 2);
    m_Menu.AddMenuItem(ChatText(31928).c_str(), 3);
    m_Menu.SetMenuShortKeyTips(u" Ctrl + A ", 2);
    RestartAllClocks();
    ShowWindow(1);
    m_ChatList.ShowWindow(1);
    m_ChatInput.ShowWindow(1);
    return 1;
}

void CNUIChatDlgMng::ShowWindow(int show)
{
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
}

void CNUIChatDlgMng::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex(), button);
}

void CNUIChatDlgMng::OnChildClick(int child, DWORD button)
{
    if (button == 3)
    {
        if (m_bCreated) m_Menu.ShowWindow(1);
        return;
    }
    if (child == kLockButton)
        ToggleInputLock();
    else if (child == kListButton)
        ToggleChatList();
    else if (child == kRoomButton)
        ToggleChatRoom();
}

void CNUIChatDlgMng::ToggleChatList()
{
    m_ChatList.ShowWindow(m_ChatList.IsShown() ? 0 : 1);
}

void CNUIChatDlgMng::ToggleChatRoom()
{
    CChatRoomDlg* rooms = CChatRoomDlg::GetInstance();
    if (!rooms) return;
    rooms->ShowWindow(rooms->IsOpen() ? 0 : 1);
}

void CNUIChatDlgMng::UpdateRoomButtonTip()
{
    if (!m_bCreated || !GetChild(kRoomButton)) return;
    const CChatRoomDlg* rooms = CChatRoomDlg::GetInstance();
    CUIWndBase* button = GetChild(kRoomButton);
    button->SetTootips(ChatText(rooms && rooms->IsOpen() ? 35285 : 35284).c_str());
    if (CUIWndBase::GetTooltipsWnd() == button) CUIWndBase::SetTooltipsWnd(nullptr);
}

void CNUIChatDlgMng::ClealLogicData()
{
    m_nPrestigeCache = -1;
    m_nPrestigeLevel = 0;
    m_ChatData.ClearLogic();
    m_ChatData.ClearLines();
    m_ChatList.ClearList();
    m_ChatInput.SetChannel(m_ChatData.GetCurChannel());
    m_OtherServerIDs.clear();
    LoadChannelIntervals(0);
    RestartAllClocks();
    if (CChatRoomDlg* rooms = CChatRoomDlg::GetInstance()) rooms->ClearData();
}

void CNUIChatDlgMng::OnChatMessage()
{
    if (CPlayerData::GetPlayerData()) m_ChatData.ShowReceivedChat();
}

void CNUIChatDlgMng::UpdatePrestige()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || data->GetPrestigeValue() == m_nPrestigeCache) return;
    m_nPrestigeCache = data->GetPrestigeValue();
    const int level = CalcPrestigeLevel(m_nPrestigeCache);
    if (level == m_nPrestigeLevel) return;
    m_nPrestigeLevel = level;
    LoadChannelIntervals(level);
    if (m_bCreated)
        for (int channel : {4, 3, 12})
        {
            m_bClockOn[channel] = 1;
            m_fClockStart[channel] = GetGameTime();
        }
}

void CNUIChatDlgMng::AddOtherServerID(uint32_t id)
{
    auto at = std::lower_bound(m_OtherServerIDs.begin(), m_OtherServerIDs.end(), id);
    if (at == m_OtherServerIDs.end() || *at != id) m_OtherServerIDs.insert(at, id);
}

void CNUIChatDlgMng::DelOtherServerID(uint32_t id)
{
    auto at = std::lower_bound(m_OtherServerIDs.begin(), m_OtherServerIDs.end(), id);
    if (at != m_OtherServerIDs.end() && *at == id) m_OtherServerIDs.erase(at);
}

int CNUIChatDlgMng::IsOtherServerID(uint32_t id) const
{
    return std::binary_search(m_OtherServerIDs.begin(), m_OtherServerIDs.end(), id) ? 1 : 0;
}

void CNUIChatDlgMng::AddPrivateName(const char16_t* name, DWORD firstId, DWORD secondId)
{
    if (!name || !*name) return;
    const std::u16string key(name);
    auto at = std::lower_bound(m_PrivateNames.begin(), m_PrivateNames.end(), key,
                               [](const SChatLinkText& r, const std::u16string& k)
                               { return ChatNameCompare(r.name, k) < 0; });
    if (at != m_PrivateNames.end() && ChatNameCompare(at->name, key) == 0) return;
    m_PrivateNames.insert(at, {key, firstId, secondId});
}

int CNUIChatDlgMng::FindPrivateName(const char16_t* name, SChatLinkText& record) const
{
    if (!name) return 0;
    const std::u16string key(name);
    auto at = std::lower_bound(m_PrivateNames.begin(), m_PrivateNames.end(), key,
                               [](const SChatLinkText& r, const std::u16string& k)
                               { return ChatNameCompare(r.name, k) < 0; });
    if (at == m_PrivateNames.end() || ChatNameCompare(at->name, key) != 0) return 0;
    record.firstId = at->firstId;
    record.secondId = at->secondId;
    return 1;
}

DWORD CNUIChatDlgMng::FindPrivateId(const char16_t* name) const
{
    SChatLinkText record;
    return FindPrivateName(name, record) ? record.secondId : 0xFFFFFFFFu;
}

void CNUIChatDlgMng::BeginWhisper(const char16_t* name)
{
    m_ChatData.SetChannel(5);
    m_ChatInput.SetText(ChatText(5216) + (name ? std::u16string(name) : std::u16string()) + u" ");
    if (!m_ChatInput.IsShown()) m_ChatInput.ShowWindow(1);
    m_ChatInput.FocusEdit();
}

void CNUIChatDlgMng::KeyDownReturn()
{
    const std::u16string typed = m_ChatInput.GetText();
    if (typed.empty()) return;
    m_MemoryWords.KeyDownReturn();
    m_ChatGfx.Show(0);
    m_SerchWords.Show(0);
    m_ChatData.SendInputLine();
    // A refused line stays in the input with the focus, to be mended.
    const bool refused = m_ChatInput.GetText() == typed;
    if (!refused && !m_bInputLock && m_ChatInput.IsCreated()) m_ChatInput.ShowWindow(0);
}

void CNUIChatDlgMng::ChangeData()
{
    std::u16string prefix, name, text;
    const int channel = ParseChatInput(m_ChatInput.GetText().c_str(), prefix, name, text);
    const CChatDataMng::SColours colours = CChatDataMng::GetLineColours(channel, m_nPrestigeLevel);
    m_dwInputColor = colours.color;
    m_dwInputBkColor = colours.bkColor;
    if (CUICtrlEditBox* edit = m_ChatInput.GetEdit()) edit->SetTextColor(colours.color, colours.bkColor);
    size_t cut = text.size();
    if (ChatDisplayUnits(text, 119, &cut) < 119) return;
    std::u16string kept = prefix;
    if (!name.empty()) kept += (channel == 5 ? u"/" : u"") + name;
    if (!prefix.empty() || !name.empty()) kept += ChatText(15946);
    m_ChatInput.SetText(kept + text.substr(0, cut));
}

void CNUIChatDlgMng::InsertLink(DWORD linkId, const char16_t* text)
{
    CUIHyperlinkMng* links = CUIHyperlinkMng::GetUIHyperlinkMng();
    if (!links || !links->IsValid(linkId)) return;
    const std::u16string code = ChatLinkCode(linkId, text ? text : u"");
    CUIEditString copy;
    copy.SetString(code.c_str(), 0, static_cast<int>(code.size()));
    links->ScanfAndCopyHyperlink(copy);
    m_ChatInput.SetText(m_ChatInput.GetText() +
                        std::u16string(copy.GetString(), static_cast<size_t>(copy.GetLength())));
    if (!m_ChatInput.IsShown()) m_ChatInput.ShowWindow(1);
    ChangeData();
}

void CNUIChatDlgMng::RightClickChannelButton(int channel)
{
    const int show = m_ChatData.GetShowFlag(channel) ? 0 : 1;
    m_ChatData.SetShowFlag(channel, show);
    if (channel == m_ChatData.GetCurChannel())
        m_ChatInput.SetChildWndRenderState(CNUIChatInput::kMuteMark, show ? 0 : 1);
    if (channel == 17) return;
    if (CPlayerData* data = CPlayerData::GetPlayerData()) data->SendChangeChatChannelToServer(1, channel, show, 0);
}

void CNUIChatDlgMng::ClickMenu(int item)
{
    switch (item)
    {
        case 0:
        case 1:
            m_ChatList.ShowWindow(item == 0 ? 1 : 0);  // the list renames the item
            break;
        case 2:
            m_ChatData.ClearLines();
            m_ChatList.ClearAllLines();
            break;
        case 3:
            m_ChatList.SetSizeLocked(1);
            m_Menu.ModifyMenuA(3, ChatText(31929).c_str(), 4);
            break;
        case 4:
            m_ChatList.SetSizeLocked(0);
            m_Menu.ModifyMenuA(4, ChatText(31928).c_str(), 3);
            break;
        default:
            break;
    }
}

void CNUIChatDlgMng::SetMenuShortKeyTips(const char16_t* keyText, int keyId)
{
    if (keyId == 90)
    {
        m_Menu.SetMenuShortKeyTips(keyText, 0);
        m_Menu.SetMenuShortKeyTips(keyText, 1);
    }
    else if (keyId == 96)
        m_Menu.SetMenuShortKeyTips(keyText, 2);
}

void CNUIChatDlgMng::SwitchInput()
{
    const CNUIBigRaderMap* bigMap = CNUIBigRaderMap::GetBigMap();
    if (bigMap && bigMap->IsShown()) return;
    CUIWndBase* focus = CUIWndBase::GetCurEditBox();
    if (focus && focus != m_ChatInput.GetEdit()) return;
    // A typed line: the edit box's own Enter sends it and hides the input.
    if (focus && !m_ChatInput.GetText().empty()) return;
    if (!m_ChatInput.IsShown())
        m_ChatInput.ShowWindow(1);
    else if (!m_bInputLock)
        m_ChatInput.ShowWindow(0);
}

void CNUIChatDlgMng::ToggleInputLock()
{
    m_bInputLock = m_bInputLock ? 0 : 1;
    if (m_bInputLock || !m_ChatInput.IsShown())
        m_ChatInput.ShowWindow(1);
    else
        m_ChatInput.ShowWindow(0);
    ChatBall(m_bInputLock ? 26561 : 26562);
    g_OpenSystemButtons.SetDialogHidden(27, m_bInputLock ? 0 : 1);
}

void CNUIChatDlgMng::LoadChannelIntervals(int level)
{
    const SFormulaParameter& p = gFormulaParaSet;
    int shout = p.CHAT_SHOUT_TIME, scene = p.CHAT_SCENE_TIME;
    for (int k = 0; k < 4; ++k)
    {
        if (level >= p.WorldCallPraisePrestigeLevel[k]) shout = p.WorldCallCoolDown[k];
        if (level >= p.SceneCallPraisePrestigeLevel[k]) scene = p.SceneCallCoolDown[k];
    }
    std::fill(std::begin(m_nIntervals), std::end(m_nIntervals), 0);
    m_nIntervals[1] = p.CHAT_CURRENTREGION_TIME;
    m_nIntervals[2] = p.CHAT_TEAM_TIME;
    m_nIntervals[3] = shout;
    m_nIntervals[4] = shout;
    m_nIntervals[5] = p.CHAT_PRIVATE_TIME;
    m_nIntervals[12] = scene;
    m_nIntervals[13] = p.CHAT_CORPS_TIME;
    m_nIntervals[14] = p.CHAT_ITEM_GATE_SHOUT_TIME;
    m_nIntervals[15] = p.CHAT_ITEM_ZONE_SHOUT_TIME;
    m_nIntervals[16] = p.CHAT_ITEM_ANNOUCE_TIME;
}

int CNUIChatDlgMng::GetChannelInterval(int channel) const
{
    return channel >= 0 && channel < kChatChannelCount ? m_nIntervals[channel] : 0;
}

void CNUIChatDlgMng::StartChannelClock(int channel)
{
    if (channel < 0 || channel >= kChatChannelCount) return;
    const float now = GetGameTime();
    m_bClockOn[channel] = 1;
    m_fClockStart[channel] = now;
    if (channel == 3 || channel == 4)
    {
        const int other = channel == 3 ? 4 : 3;
        m_bClockOn[other] = 1;
        m_fClockStart[other] = now;
    }
}

void CNUIChatDlgMng::RestartAllClocks()
{
    const float now = GetGameTime();
    for (int i = 0; i < kChatChannelCount; ++i)
    {
        m_bClockOn[i] = 1;
        m_fClockStart[i] = now;
    }
}

int CNUIChatDlgMng::IsClockRunning(int channel) const
{
    if (channel < 0 || channel >= kChatChannelCount || !m_bClockOn[channel]) return 0;
    return GetGameTime() - m_fClockStart[channel] < static_cast<float>(m_nIntervals[channel]) ? 1 : 0;
}
