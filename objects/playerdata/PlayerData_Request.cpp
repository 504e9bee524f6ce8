// The player data's requests to the server that its panels send.

#include <cstring>

#include "objects/playerdata/PlayerData.h"
#include "system/core/SysMessage.h"

namespace
{
constexpr WORD kPDMsgGetItemInfo = 4278;
constexpr WORD kPDMsgShortcutPos = 4302;
}  // namespace

HRESULT CPlayerData::SendGetPDItemInfoMsgToServer(int panel, int all, BYTE x, BYTE y)
{
    if (panel < 0 || panel >= PANEL_FLAGS) return E_FAIL;
    const WORD p1 = static_cast<WORD>(panel);
    if (all)
    {
        if (m_nPanelRequested[panel]) return S_OK;
        m_nPanelRequested[panel] = 1;
        return SYS_Message(kPDMsgGetItemInfo, p1, 1, 0xFFFF, nullptr, 0);
    }
    const BYTE body[2] = {x, y};
    return SYS_Message(kPDMsgGetItemInfo, p1, 0, 0xFFFF, body, sizeof(body));
}

HRESULT CPlayerData::SendUpdatePDItemPosMsgToServer()
{
    // The position flush is the requests' own; the queue is kept for it.
    return S_OK;
}

HRESULT CPlayerData::SendShortCutPosToServer(const SPDItem* item, int flag)
{
    if (!item) return E_FAIL;
    const SPDItemPos& cur = item->GetConstCurPos();
    if (cur.nPanel < 5 || cur.nPanel > 8) return E_FAIL;
    const SPDItemPos& server = item->GetConstServerPos();
    BYTE body[11] = {static_cast<BYTE>(flag ? 1 : 0),
                     static_cast<BYTE>(cur.nPanel),
                     cur.byX,
                     cur.byY,
                     static_cast<BYTE>(server.nPanel),
                     server.byX,
                     server.byY};
    const DWORD excelID = item->GetExcelID();
    std::memcpy(body + 7, &excelID, sizeof(excelID));
    return SYS_Message(kPDMsgShortcutPos, 1, 0xFFFF, 0xFFFF, body, sizeof(body));
}
