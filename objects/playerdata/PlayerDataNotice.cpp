// The player data's notices to the program: the UI callback's kinds and the message
// callback.

#include <cstring>

#include "base/packs/PackHeader.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "system/core/SysMessage.h"

void CPlayerData::UINotice(int kind, int a, int b, int c, const char* text, const char16_t* text2, int d)
{
    if (UICallBack callback = m_pUICallBack) callback(kind, a, b, c, text, text2, d);
}

int CPlayerData::OnMsgFormServer(int msg, int p1, int p2, int p3, const void* data, int length, const void* pack)
{
    return m_pMsgCallBack ? m_pMsgCallBack(msg, p1, p2, p3, data, length, pack) : 1;
}

int CPlayerData::OnMsgFormServer(const void* pack, int length)
{
    if (!m_pMsgCallBack) return 1;
    if (!pack || length < static_cast<int>(HPACK_HEADER_SIZE)) return 1;
    HPACK_CLIENT_HEADER header;
    std::memcpy(&header, pack, sizeof(header));
    // The header's total is trusted only within the bytes that arrived.
    if (header.wPackSize < HPACK_HEADER_SIZE || header.wPackSize > length) return 1;
    return OnMsgFormServer(header.wPara[0], header.wPara[1], header.wPara[2], header.wPara[3],
                           static_cast<const char*>(pack) + HPACK_HEADER_SIZE,
                           header.wPackSize - static_cast<int>(HPACK_HEADER_SIZE), pack);
}

void CPlayerData::OpenPanel(int id)
{
    UINotice(0, id, 0, 0);
    if (id >= 0 && id < PANEL_FLAGS)
        SendGetPDItemInfoMsgToServer(id, 1, 0, 0);
    else if (id == 66)
        SYS_Message(4301, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
}

void CPlayerData::ClosePanel(int id)
{
    UINotice(1, id, 0, 0);
    if (id >= 0 && id < PANEL_FLAGS) SendUpdatePDItemPosMsgToServer();
}

void CPlayerData::OpenShortCutPanel()
{
    SYS_Message(4313, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
}

void CPlayerData::SetRollMessage(uint16_t code, int32_t type, int32_t value, const char16_t* link, int linkLength)
{
    ++m_nRollMessages;
    m_nLastRollCode = code;
    m_strLastRollText.clear();
    m_bLastRollText = 0;
    UINotice(4, code, static_cast<uint8_t>(type), value, nullptr, link, linkLength);
}

void CPlayerData::SetRollMessage(int code, const char16_t* text, int type, int value, const char16_t* link,
                                 int linkLength)
{
    ++m_nRollMessages;
    m_nLastRollCode = code;
    m_strLastRollText = text ? text : u"";
    m_bLastRollText = text ? 1 : 0;
    UINotice(4, code, static_cast<uint8_t>(type), value, reinterpret_cast<const char*>(text), link, linkLength);
}

void CPlayerData::SetSystemMsg(DWORD textID)
{
    if (!m_pUICallBack) return;
    SetSystemMsg(Quillet_GetStringW(textID));
}

void CPlayerData::SetSystemMsg(const char16_t* text)
{
    UINotice(6, 0, 0, 0, reinterpret_cast<const char*>(text), nullptr, 0);
}

void CPlayerData::OnInsertItem(const SPDItem* item)
{
    if (!item) return;
    const SPDItemPos& pos = item->GetConstCurPos();
    RefreshPanel(pos.nPanel, pos.byX, pos.byY);
    if (pos.nPanel == 0) UINotice(0, 0, 0, 0);
}

void CPlayerData::OnDeleteItem(int panel, BYTE x, BYTE y)
{
    RefreshPanel(panel, x, y);
    if (panel == 0) UINotice(1, 0, 0, 0);
}

void CPlayerData::OnChangePDItemPos(const SPDItem*, const SPDItemPos* oldPos, const SPDItemPos* newPos)
{
    if (oldPos && !GetPDItem(oldPos->nPanel, oldPos->byX, oldPos->byY))
    {
        RefreshPanel(oldPos->nPanel, oldPos->byX, oldPos->byY);
        if (oldPos->nPanel == 0) UINotice(1, 0, 0, 0);
    }
    if (newPos)
    {
        RefreshPanel(newPos->nPanel, newPos->byX, newPos->byY);
        if (newPos->nPanel == 0) UINotice(0, 0, 0, 0);
    }
}
