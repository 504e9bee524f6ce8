#pragma once
// CGlbData: the program-wide services that belong to no module: the mouse input, the console,
// the input method, the resource libraries the scenes and objects read, the sound emitters and
// the default fonts. One instance, g_pGlbData, built once after the main window exists.
//
// Here yet: the steps that never stop the build (text resources, input device, mouse input,
// console, object builder, local player controller, input method, scene, actor, water and music
// libraries, the sound-emitter manager), the effect and trail libraries (their absence stops the
// build), the word filter, the fonts, the console variable, the in-game shell and the published
// globals. The other libraries whose absence stops the build join with their files.

#include <cstdint>

#include "system/core/IConsole.h"
#include "vantor/GfxFont.h"
#include "win32/types.h"

class CMouseInput;
class PymInputDevice;
class CSysIme;
class CGameBrainBuilder;
class CObjBuilder;
class CCheckerEx;
class CSceneLib;
class CActorLib;
class CWaterLib;
class CIndexLib;
class CLoudSpeakerLib;
class CTrailResLib;
class CTressEffectLib;
class CLoudSpeakerMng;
class IWordFilter;
class CNUIShellDlg;
class CUIWindowMng;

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
    CIndexLib* m_pMusicLib = nullptr;
    CLoudSpeakerLib* m_pLoudSpeakerLib = nullptr;
    CLoudSpeakerMng* m_pLoudSpeakerMng = nullptr;
    CTrailResLib* m_pTrailResLib = nullptr;
    CUIWindowMng* m_pWindowMng = nullptr;
    IWordFilter* m_pWordFilter = nullptr;
    CNUIShellDlg* m_pShellDlg = nullptr;
    int32_t m_nTestUI;
};

extern CGlbData* g_pGlbData;

// The global data's mouse input and default font; null without a global data.
CMouseInput* GetGlbMouseInput();
CGfxFont* GetGlbFont();
