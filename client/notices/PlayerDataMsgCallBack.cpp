#include "client/notices/PlayerDataMsgCallBack.h"

#include "client/notices/Notice.h"

CNpcChatDlg* g_pTalkDialog = nullptr;

int PlayerDataMsgCallBack(int id, int p1, int p2, int p3, const void* data, int length, const void* pack)
{
    SNotice notice;
    notice.id = static_cast<uint32_t>(id);
    notice.p1 = static_cast<uint16_t>(p1);
    notice.p2 = static_cast<uint16_t>(p2);
    notice.p3 = static_cast<uint16_t>(p3);
    notice.data = static_cast<const uint8_t*>(data);
    notice.length = data && length > 0 ? length : 0;
    notice.pack = pack;
    if (HandleTradeNotice(notice) || HandleItemNotice(notice) || HandleSocialNotice(notice) ||
        HandleCombatNotice(notice))
        return 0;
    HandleFileNotice(notice);
    return 0;
}
