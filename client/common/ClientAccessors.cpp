#include "client/common/ClientAccessors.h"

#include "base/time/GameClock.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/input/Checker.h"
#include "system/scene/SceneMng.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/text/UIMessageBallMng.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "vantor/VantorConfig.h"

namespace
{
// The text table of an item table type; -1 for none.
int ItemExcelTableOf(int tableType)
{
    switch (tableType)
    {
        case 1:
        case 7:
        case 8:
        case 9:
            return ETT_ITEM;
        case 2:
        case 10:
        case 111:
        case 112:
        case 113:
        case 114:
        case 115:
        case 116:
            return ETT_EQUIP;
        case 3:
            return ETT_MEDIC;
        case 4:
            return ETT_STUFF;
        case 5:
            return ETT_GEM;
        case 11:
            return ETT_GHOST;
        default:
            return -1;
    }
}
}  // namespace

float GetGameTime()
{
    CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
}

CScene* GetActiveScene()
{
    return CSceneMng::m_pSceneMng ? CSceneMng::m_pSceneMng->GetCurrentScene() : nullptr;
}

CSceneObj* GetLocalPlayer()
{
    CChecker* checker = CChecker::GetChecker();
    return checker ? checker->GetCurrentPlayer() : nullptr;
}

HWND GetAppMainWnd()
{
    CModuleMng* mng = CModuleMng::GetModuleMng();
    return mng ? mng->GetMainWnd() : nullptr;
}

CKBManager* GetAppKBMng()
{
    CModuleMng* mng = CModuleMng::GetModuleMng();
    return mng ? mng->GetKBMng() : nullptr;
}

int32_t GetAppWinCx()
{
    if (CModuleMng* mng = CModuleMng::GetModuleMng()) return static_cast<int32_t>(mng->GetWinCx());
    return Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
}

int32_t GetAppWinCy()
{
    if (CModuleMng* mng = CModuleMng::GetModuleMng()) return static_cast<int32_t>(mng->GetWinCy());
    return Vantor_GetWinCyByRes(g_CfgMirvane.m_VantorCfg.eResolution);
}

CCommandReceiver* GetCmdReceiverByID(DWORD crid)
{
    return g_CRTable.GetCmdReceiver(crid);
}

CCommandReceiver* GetLivingCmdReceiverByID(DWORD crid)
{
    CCommandReceiver* receiver = GetCmdReceiverByID(crid);
    auto* obj = dynamic_cast<CSceneObj*>(receiver);
    if (obj && obj->IsDead()) return nullptr;
    return receiver;
}

DWORD GetItemExcelDataDWORD(int32_t itemId, int col, DWORD def)
{
    if (itemId == -1) return 0xFFFFFFFFu;
    const int table = ItemExcelTableOf(GetItemTableTypeByItemID(itemId));
    if (table < 0) return 0xFFFFFFFFu;
    int found = 0;
    const DWORD value = GetExcelTextTableDataDWORD(static_cast<ENUM_EXCELTEXTTABLETYPE>(table),
                                                   static_cast<DWORD>(itemId), col, &found);
    return found ? value : def;
}

int32_t GetItemExcelDataInt(int32_t itemId, int col, int32_t def)
{
    if (itemId == -1) return -1;
    const int table = ItemExcelTableOf(GetItemTableTypeByItemID(itemId));
    if (table < 0) return -1;
    int found = 0;
    const int value =
        GetExcelTextTableDataInt(static_cast<ENUM_EXCELTEXTTABLETYPE>(table), static_cast<DWORD>(itemId), col, &found);
    return found ? value : def;
}

DWORD GetExcelTable10DWORD(DWORD id, int col, DWORD def)
{
    int found = 0;
    const DWORD value = GetExcelTextTableDataDWORD(ETT_NPC, id, col, &found);
    return found ? value : def;
}

SConfigGame* GetLanguageConfig()
{
    return &g_CfgMirvane.m_Game;
}

CUICtrlMessageBox* ShowMessageBox(const char16_t* text)
{
    return ShowMessageBoxEx(nullptr, text, nullptr, 1);
}

CUICtrlMessageBox* ShowMessageBoxEx(CUIWndBase* parent, const char16_t* text, const char16_t* caption, int style)
{
    CUIMessageBoxDlg* dlg = CUIMessageBoxDlg::GetMessageBoxDlg();
    return dlg ? dlg->MessageBoxA(parent, text, caption, style) : nullptr;
}

int32_t ShowMsgBall(const char16_t* text, uint32_t level, uint32_t clickKind, const char16_t* link, int32_t linkLen)
{
    CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg;
    if (!balls || !text) return -1;
    return balls->AddMsgBall(text, static_cast<int>(level), clickKind, link, linkLen);
}

void DoNothing() {}
