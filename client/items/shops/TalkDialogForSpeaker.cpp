#include "client/items/shops/TalkDialogForSpeaker.h"

#include "client/common/ClientAccessors.h"
#include "client/items/shops/NpcChatDlg.h"
#include "client/items/shops/PlayerChatDlg.h"
#include "system/sceneobj/SceneObj.h"

CNpcChatDlg* GetTalkDialogForSpeaker(DWORD speaker)
{
    const CSceneObj* local = GetLocalPlayer();
    if (local && local->GetCRID() == speaker) return CPlayerChatDlg::GetInstance();
    return CNpcChatDlg::GetNpcChatDlg();
}
