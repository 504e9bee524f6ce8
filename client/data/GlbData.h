#pragma once
// CGlbData: the program-wide services that belong to no module: the mouse input, the console,
// the input method, the resource libraries the scenes and objects read, the sound emitters and
// the default fonts. One instance, g_pGlbData, built once after the main window exists.
//
// Every library is read from its folder of the path manager; the steps that only log leave the
// program running without that library, the others stop the build (nothing published).

#include <cstdint>
#include <vector>

#include "system/core/IConsole.h"
#include "vantor/GfxFont.h"
#include "win32/types.h"

class CMouseInput;
class PymInputDevice;
class CSysIme;
class CObjBuilder;
class CCheckerEx;
class CGameBrainBuilder;
class CSceneLib;
class CActorLib;
class CWaterLib;
class CSkeletonShapeLib;
class CActorFigureLib;
class CActionDataLib;
class CItemShapeLib;
class CSkeletonMsdLib;
class CIconLib;
class CGridObjFormLib;
class CBulletLib;
class CSectionLib;
class CSkeletonMng;
class CSkinSetMng;
class CTeamFormManager;
class CIndexLib;
class CLoudSpeakerLib;
class CTrailResLib;
class CTressEffectLib;
class CLoudSpeakerMng;
class IWordFilter;
class CNUIShellDlg;
class CUIWindowMng;
class CRollingHelpMng;
class CGameEventCenter;
class CClientStallMng;

class CGlbData : public IConsoleHandler
{
public:
    CGlbData();
    ~CGlbData() override;
    CGlbData(const CGlbData&) = delete;
    CGlbData& operator=(const CGlbData&) = delete;

    // The console's commands (client/console/): registration, the dispatcher by id range and
    // one handler per range. A handler's result is the dispatcher's; ids in no range return
    // themselves.
    int32_t RegisterConsoleCommands();
    int32_t OnConsoleCommand(uint32_t id, CConsoleParms* parms);
    void OnCommand(int id, CConsoleParms* parms) override { OnConsoleCommand(static_cast<uint32_t>(id), parms); }
    void OnVarChanged(DWORD, void*, CConsoleParms*) override {}
    virtual int32_t HandleRenderCmd(uint32_t id, CConsoleParms* parms);
    virtual int32_t HandleAudioCmd(uint32_t id, CConsoleParms* parms);
    virtual int32_t HandleGodCmd(uint32_t id, CConsoleParms* parms);
    virtual int32_t HandleGameCmd(uint32_t id, CConsoleParms* parms);
    virtual int32_t HandleUICmd(uint32_t id, CConsoleParms* parms);
    virtual int32_t HandleDebugCmd(uint32_t id, CConsoleParms* parms);
    virtual void HandleEditCmd(uint32_t id, CConsoleParms* parms);

    // Builds everything (a built object is released first); S_OK when complete.
    HRESULT Build();
    // Releases everything; safe on a partly built object.
    void Release();
    int IsBuilt() const { return m_bBuilt; }

    int32_t m_bBuilt = 0;
    CGfxFont m_Font;
    PymInputDevice* m_pInputDevice = nullptr;
    CMouseInput* m_pMouseInput = nullptr;
    IConsole* m_pGlbConsole = nullptr;
    CObjBuilder* m_pGameObjBuilder = nullptr;
    CCheckerEx* m_pChecker = nullptr;
    CGameBrainBuilder* m_pGameBrainBuilder = nullptr;
    CSysIme* m_pSysIme = nullptr;
    CSceneLib* m_pSceneLib = nullptr;
    CActorLib* m_pActorAttribLib = nullptr;
    CTressEffectLib* m_pTressEffectLib = nullptr;
    CWaterLib* m_pWaterResLib = nullptr;
    CSkeletonShapeLib* m_pSkeletonShapelib = nullptr;
    CActorFigureLib* m_pActorFigurelib = nullptr;
    CActionDataLib* m_pActionDataLib = nullptr;
    CItemShapeLib* m_pItemShapeLib = nullptr;
    CSkeletonMsdLib* m_pSkeletonMsdLib = nullptr;
    CIconLib* m_pIconLib = nullptr;
    CGridObjFormLib* m_pMOFormLib = nullptr;
    CTrailResLib* m_pTrailResLib = nullptr;
    CBulletLib* m_pBulletLib = nullptr;
    CSectionLib* m_pSectonLib = nullptr;
    CSkeletonMng* m_pSkeletonMng = nullptr;
    CSkinSetMng* m_pSkinSetMng = nullptr;
    CTeamFormManager* m_pTeamFormManager = nullptr;
    CUIWindowMng* m_pWindowMng = nullptr;
    IWordFilter* m_pWordFilter = nullptr;
    CNUIShellDlg* m_pShellDlg = nullptr;
    CIndexLib* m_pMusicLib = nullptr;
    CLoudSpeakerLib* m_pLoudSpeakerLib = nullptr;
    CLoudSpeakerMng* m_pLoudSpeakerMng = nullptr;
    int32_t m_nTestUI;
    // The game events of the world and the rolling help lines they show, made with the world's
    // object builder and checker.
    CRollingHelpMng* m_pRollingHelpMng = nullptr;
    CGameEventCenter* m_pGameEventCenter = nullptr;
    // The stalls the client knows (the singleton table the stall notices and dialogs fill).
    CClientStallMng* m_pClientStallMng = nullptr;
};

extern CGlbData* g_pGlbData;

// The actor figures the build loads ahead for a custom version ("g_CustomVersion"): slot by
// slot, the ids of the columns the version selects, in column order (ids of 0 included).
std::vector<DWORD> FigurePreloadIds(int32_t customVersion);

// Lines the rolling help manager holds at once.
inline constexpr int kRollingHelpLines = 8;

// The global data's mouse input and default font; null without a global data.
CMouseInput* GetGlbMouseInput();
CGfxFont* GetGlbFont();
