#include "client/social/chat/NUIChatInput.h"

#include <algorithm>
#include <cstring>

#include "base/records/ItemWholeInfo.h"
#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/map/NUIBigRaderMap.h"
#include "client/items/tooltips/ItemColors.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/social/corps/NUICorps.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PDItem.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/text/UIHyperlinkMng.h"

namespace
{
// The channel buttons of the layout and their channels.
constexpr int kInputChannelButtons[][2] = {{3, 5}, {5, 13}, {6, 4}, {7, 2}, {8, 1}, {9, 3}, {10, 12}, {4, 17}};
constexpr int kInputGfxButton = 11;
constexpr int kInputActionButton = 12;
}  // namespace

int CNUIChatInput::Create(int x, int y)
{
    if (m_bCreated) return 1;
    // The side windows are built before the input's own layout.
    if (m_pOwner)
    {
        m_pOwner->GetMemoryWords().Create();
        m_pOwner->GetSerchWords().Create();
        m_pOwner->GetChatGfx().Create();
    }
    if (!InitUIWindow("NUI_TALK_INPUT")) return 0;
    m_bCreated = 1;
    SetWindowPosition(x, y);
    if (CUICtrlEditBox* edit = GetEdit())
    {
        edit->SetInputRange(0, kInputBytes, 1);
        edit->SetCtrlInfo(1, 1, 1);
        edit->AttachEditBoxEvent(this);
        edit->SetText(m_strText.c_str(), -1);
        if (m_pOwner)
        {
            m_pOwner->GetMemoryWords().SetEditBox(edit);
            m_pOwner->GetSerchWords().SetEditBox(edit);
            m_pOwner->GetChatGfx().SetEditBox(edit);
        }
    }
    if (m_pOwner) SetChannel(m_pOwner->GetChatData().GetCurChannel());
    return 1;
}

void CNUIChatInput::PlaceAboveActionButton(CUIWndBase& wnd)
{
    if (!m_bCreated) return;
    const CUIWndBase* button = GetChild(kInputActionButton);
    if (!button) return;
    const LONG x = GetX() + button->GetX();
    const LONG y = GetY() + button->GetY() - static_cast<LONG>(wnd.GetWindowHeight());
    wnd.SetWindowPosition(x, y < 0 ? 0 : y);
}

CUICtrlEditBox* CNUIChatInput::GetEdit()
{
    if (!m_bCreated) return nullptr;
    CUICtrlEditBox& edit = GetEditBox(kEditChild);
    return GetChild(kEditChild) == &edit ? &edit : nullptr;
}

const std::u16string& CNUIChatInput::GetText()
{
    if (CUICtrlEditBox* edit = GetEdit())
    {
        const CUIEditString& text = edit->GetText();
        m_strText.assign(text.GetString() ? text.GetString() : u"", static_cast<size_t>(text.GetLength()));
    }
    return m_strText;
}

void CNUIChatInput::SetText(const std::u16string& text)
{
    m_strText = text;
    CUICtrlEditBox* edit = GetEdit();
    if (!edit || m_bSetting) return;
    m_bSetting = 1;
    edit->SetText(text.c_str(), static_cast<int>(text.size()));
    m_bSetting = 0;
}

void CNUIChatInput::FocusEdit()
{
    if (CUICtrlEditBox* edit = GetEdit()) CUIWndBase::SetCurEditBox(edit);
}

void CNUIChatInput::ReleaseEdit()
{
    CUICtrlEditBox* edit = GetEdit();
    if (edit && CUIWndBase::GetCurEditBox() == edit) CUIWndBase::SetCurEditBox(nullptr);
}

int CNUIChatInput::HasEditFocus() const
{
    CUIWndBase* focus = CUIWndBase::GetCurEditBox();
    return focus && focus == const_cast<CNUIChatInput*>(this)->GetEdit() ? 1 : 0;
}

int CNUIChatInput::ChannelButtonOf(int channel)
{
    if (channel >= 14 && channel <= 16) channel = 3;
    for (const auto& pair : kInputChannelButtons)
        if (pair[1] == channel) return pair[0];
    return -1;
}

void CNUIChatInput::SetChannel(int channel)
{
    if (!m_bCreated) return;
    const int shown = ChannelButtonOf(channel);
    for (const auto& pair : kInputChannelButtons) SetChildWndRenderState(pair[0], pair[0] == shown ? 1 : 0);
    CUIWndBase* tooltip = CUIWndBase::GetTooltipsWnd();
    for (const auto& pair : kInputChannelButtons)
        if (tooltip && tooltip == GetChild(pair[0]) && pair[0] != shown)
            CUIWndBase::SetTooltipsWnd(shown >= 0 ? GetChild(shown) : nullptr);
    if (!m_pOwner) return;
    SetChildWndRenderState(kMuteMark, m_pOwner->GetChatData().GetShowFlag(channel) ? 0 : 1);
    const CChatDataMng::SColours colours = CChatDataMng::GetLineColours(channel, m_pOwner->GetPrestigeLevel());
    if (CUICtrlEditBox* edit = GetEdit()) edit->SetTextColor(colours.color, colours.bkColor);
}

void CNUIChatInput::ShowWindow(int show)
{
    const CNUIBigRaderMap* bigMap = CNUIBigRaderMap::GetBigMap();
    if (bigMap && bigMap->IsShown()) return;
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
    if (m_bShown)
    {
        if (m_pOwner && m_pOwner->GetChatList().IsCreated()) m_pOwner->GetChatList().ShowWindow(1);
        FocusEdit();
        return;
    }
    if (m_pOwner)
    {
        m_pOwner->GetMemoryWords().ShowWindow(0);
        m_pOwner->GetChatGfx().ShowWindow(0);
        m_pOwner->GetSerchWords().ShowWindow(0);
        if (m_pOwner->GetChatMenu().IsCreated()) m_pOwner->GetChatMenu().ShowMenu(0);
    }
    ReleaseEdit();
}

void CNUIChatInput::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex(), button);
}

void CNUIChatInput::OnChildClick(int child, DWORD button)
{
    if (!m_pOwner) return;
    for (const auto& pair : kInputChannelButtons)
    {
        if (pair[0] != child) continue;
        if (button == 3)
            m_pOwner->RightClickChannelButton(pair[1]);
        else
            m_pOwner->GetChatMenu().ShowMenu(m_pOwner->GetChatMenu().IsMenuShown() ? 0 : 1);
        return;
    }
    if (child == kInputGfxButton)
    {
        CNUIChatGfx& gfx = m_pOwner->GetChatGfx();
        gfx.ShowWindow(gfx.IsShown() ? 0 : 1);
        FocusEdit();
    }
    else if (child == kInputActionButton)
    {
        CNUIChatSerchWords& words = m_pOwner->GetSerchWords();
        words.ShowWindow(words.IsShown() ? 0 : 1);
        FocusEdit();
    }
}

void CNUIChatInput::KeyDownReturn()
{
    if (m_pOwner) m_pOwner->KeyDownReturn();
}

void CNUIChatInput::ChangeData()
{
    if (m_bSetting || !m_pOwner) return;
    GetText();
    m_pOwner->ChangeData();
}

void CNUIChatInput::KeyDownBefore(int key)
{
    if (!m_pOwner) return;
    if (m_pOwner->GetChatGfx().IsShown())
        m_pOwner->GetChatGfx().KeyDownBefore(key);
    else
        m_pOwner->GetMemoryWords().KeyDownBefore(key);
}

void CNUIChatInput::KeyDownAfter(int key)
{
    if (m_pOwner) m_pOwner->GetMemoryWords().KeyDownAfter(key);
}

void CNUIChatInput::ReceiveIMEBefore(int msg, uintptr_t data)
{
    if (!m_pOwner) return;
    m_pOwner->GetChatGfx().ReceiveIMEBefore(msg, data);
    m_pOwner->GetSerchWords().ReceiveIMEBefore(msg, data);
}

void CNUIChatInput::ReceiveIMEAfter(int msg, uintptr_t data)
{
    if (!m_pOwner) return;
    m_pOwner->GetChatGfx().ReceiveIMEAfter(msg, data);
    m_pOwner->GetSerchWords().ReceiveIMEAfter(msg, data);
}

namespace
{
// A new link of kind 1 (an item of the bag) or 2 (an item record): item id, the table id that
// tells a reused id apart, the record's byte count and its bytes. A record that does not fit
// the link's 512 bytes is left out (count 0): the link still names the item by its ids. 0 when
// no link is free.
uint32_t NewItemLink(const SPDItem& item, int kind)
{
    CUIHyperlinkMng* links = CUIHyperlinkMng::GetUIHyperlinkMng();
    if (!links) return 0;
    SSTOCUpdateItemWholeInfo info;
    item.GetItemInfo(info);
    uint8_t block[524] = {};
    const int saved = std::max(info.SaveToBuffer(block + 10, 512), 0);
    const uint32_t itemId = static_cast<uint32_t>(item.GetKVID());
    const uint32_t unique = item.GetExcelID();
    const uint16_t count = static_cast<uint16_t>(saved);
    std::memcpy(block, &itemId, 4);
    std::memcpy(block + 4, &unique, 4);
    std::memcpy(block + 8, &count, 2);
    const uint32_t id = links->CreateHyperlink();
    UIHyperlinkDesc* desc = id ? links->GetHyperlinkDesc(id) : nullptr;
    if (!desc) return 0;
    desc->nType = kind;
    desc->SetPlusData(block, kind);
    desc->dwLinkColor = GetItemNameColor(static_cast<int32_t>(item.GetExcelID()), item.GetType(), item.GetSonLevel());
    return id;
}

std::u16string ItemLinkName(const SPDItem& item)
{
    const char16_t* name = GetItemNameText(static_cast<int32_t>(item.GetExcelID()));
    return name ? name : u"";
}
}  // namespace

void CNUIChatInput::InsertItemLink(SPDItem* item)
{
    m_pLinkedItem = item;
    if (!item || !m_pOwner) return;
    const uint32_t link = NewItemLink(*item, 1);
    if (!link) return;
    SetText(GetText() + ChatLinkCode(link, ItemLinkName(*item)));
    if (!m_bShown) ShowWindow(1);
    ChangeData();
}

void CNUIChatInput::InsertOpenBoxNews(int kind, const SPDItem* box, const SPDItem* item)
{
    if (kind < 14 || kind > 16 || !box || !item || !m_pOwner) return;
    m_nOpenBoxNewsKind = kind;
    CSceneObj* self = GetLocalPlayer();
    const char16_t* name = self ? self->GetNameText() : nullptr;
    const std::u16string kept = GetText();
    const std::u16string news =
        CaptionText(kCaptionBoxNewsStart, u"恭喜[") + std::u16string(name ? name : u"") +
        CaptionText(kCaptionBoxNewsOpened, u"]开启") + ChatLinkCode(NewItemLink(*box, 2), ItemLinkName(*box)) +
        CaptionText(kCaptionBoxNewsGot, u"获得了") + ChatLinkCode(NewItemLink(*item, 2), ItemLinkName(*item));
    SetText(news);
    std::u16string send;
    EncodeChatEmoticons(news, send);
    m_pOwner->GetChatData().SendRecord(kind, u"", send);
    SetText(kept);
}

void CNUIChatInput::InsertPositionLink()
{
    CSceneObj* self = GetLocalPlayer();
    CUIHyperlinkMng* links = CUIHyperlinkMng::GetUIHyperlinkMng();
    if (!self || !links || !m_pOwner) return;
    // The player card: id, then profession, level, scene, country and PK value as 16-bit
    // words, then the corps name in 24 characters.
    uint8_t card[62] = {};
    const uint32_t id = self->GetGlobalID();
    std::memcpy(card, &id, sizeof id);
    const auto* soldier = dynamic_cast<const CSoldier*>(self);
    const uint16_t words[5] = {static_cast<uint16_t>(self->GetProfession()), static_cast<uint16_t>(self->GetLevel()),
                               static_cast<uint16_t>(self->GetSceneID()), static_cast<uint16_t>(self->GetCountry()),
                               static_cast<uint16_t>(soldier ? static_cast<int16_t>(soldier->GetPKValue()) : 0)};
    std::memcpy(card + 4, words, sizeof words);
    if (const CNUICorps* corps = CNUICorps::GetInstance())
        std::memcpy(card + 14, corps->GetInfoRecord().data() + 4, 40);  // the 20-character name
    const uint32_t link = links->CreateHyperlink();
    UIHyperlinkDesc* desc = link ? links->GetHyperlinkDesc(link) : nullptr;
    if (!desc) return;
    desc->nType = 3;
    desc->SetPlusData(card, 3);
    const char16_t* name = self->GetNameText();
    SetText(GetText() + ChatLinkCode(link, name ? name : u""));
    if (!m_bShown) ShowWindow(1);
    ChangeData();
}
