#include "client/hud/TalkDialogForSpeaker.h"

#include "client/common/ClientAccessors.h"
#include "client/items/NpcChatDlg.h"
#include "client/items/PlayerChatDlg.h"
#include "system/sceneobj/SceneObj.h"

CNpcChatDlg* GetTalkDialogForSpeaker(DWORD speaker)
{
    const CSceneObj* local = GetLocalPlayer();
    if (local && local->GetCRID() == speaker) return CPlayerChatDlg::GetInstance();
    return CNpcChatDlg::GetNpcChatDlg();
}
