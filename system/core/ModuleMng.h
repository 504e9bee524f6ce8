#pragma once
// The module manager: base of the client application. Its Run paces logic frames, frame
// moves and renders, switches modules, applies resolution changes and recovers a lost
// device. Main thread only.

#include <cstdint>

#include "base/time/GameClock.h"
#include "brelix/KBManager.h"
#include "brelix/MsgPool.h"
#include "system/core/ProgramExit.h"
#include "vantor/VantorConfig.h"
#include "win32/rect.h"
#include "win32/types.h"

class IDirect3DDevice8;

enum ENUM_MODULE_STATE : int32_t
{
    MODULE_NONE = 0,
    MODULE_LOGIN = 1,
    MODULE_SHELL = 2,
    MODULE_CREATE_CHARACTER = 4,
    MODULE_LOADING = 5,
    MODULE_GAME = 6,
    MODULE_QUIT = 8,
};

// Global messages of the manager.
inline constexpr UINT GLBMSG_DISPLAYMODE_CHANGED = 1225;
inline constexpr UINT GLBMSG_DISPLAYMODE_CHANGING = 1226;
inline constexpr UINT GLBMSG_DEVOBJECTS_CHANGED = 1227;
inline constexpr UINT GLBMSG_DEVOBJECTS_CHANGING = 1228;

struct SModuleState
{
    ENUM_VANTOR_RESOLUTION eResolution = static_cast<ENUM_VANTOR_RESOLUTION>(-1);
    ENUM_VANTOR_RESOLUTION eNewResolution = static_cast<ENUM_VANTOR_RESOLUTION>(-1);
    ENUM_MODULE_STATE eState = static_cast<ENUM_MODULE_STATE>(-1);
    ENUM_MODULE_STATE eNewState = static_cast<ENUM_MODULE_STATE>(-1);
};

// One screen of the program; receives the global messages.
class CModule : public CMsgHooker
{
public:
    CModule() = default;
    ~CModule() override = default;

    virtual HRESULT Release() = 0;
    virtual HRESULT Build() = 0;
    virtual int IsBuilt() { return m_bBuilt; }
    virtual ENUM_MODULE_STATE GetState() = 0;
    virtual HRESULT LogicFrame() { return 0; }
    virtual HRESULT NetFrame() { return 0; }
    virtual HRESULT FrameMove(float) { return 0; }
    virtual HRESULT Render(IDirect3DDevice8*) { return 0; }

protected:
    int m_bBuilt = 0;
};

class CModuleMng
{
public:
    static constexpr int PATH_SIZE = 520;

    CModuleMng();
    virtual ~CModuleMng();
    CModuleMng(const CModuleMng&) = delete;
    CModuleMng& operator=(const CModuleMng&) = delete;

    static CModuleMng* GetModuleMng() { return m_pModuleMng; }

    // The module of a state; null for a state without module.
    virtual CModule* GetModule(ENUM_MODULE_STATE state) = 0;

    virtual HRESULT Release();
    virtual HRESULT Build();
    virtual HRESULT LogicFrame();
    virtual HRESULT NetFrame();
    virtual HRESULT FrameMove(int unused);
    virtual HRESULT Render();

    // One step of the main loop.
    HRESULT Run();

    void SetModuleState(ENUM_MODULE_STATE state) { m_State.eNewState = state; }
    // Quits with `code` as the program's exit code (the first code given stands).
    void QuitWithExitCode(ENUM_PROGRAM_EXIT code)
    {
        KeepExitCode(code);
        SetModuleState(MODULE_QUIT);
    }
    // Keeps `code` for the quit to come, however it comes (the first code given stands).
    void KeepExitCode(ENUM_PROGRAM_EXIT code)
    {
        if (m_eExitCode == PROGRAM_EXIT_QUIT) m_eExitCode = code;
    }
    ENUM_PROGRAM_EXIT GetExitCode() const { return m_eExitCode; }
    ENUM_MODULE_STATE GetModuleState() const { return m_State.eState; }
    ENUM_MODULE_STATE GetAppNewState() const { return m_State.eNewState; }
    HRESULT SetResolution(ENUM_VANTOR_RESOLUTION resolution, int applyNow);
    ENUM_VANTOR_RESOLUTION GetResolution() const { return m_State.eResolution; }

    void SetMainWnd(HWND window);
    HWND GetMainWnd() const { return m_hMainWnd; }
    void SetInstance(HINSTANCE instance) { m_hInstance = instance; }
    HINSTANCE GetHinstance() const { return m_hInstance; }
    int GetVPPosX() const;
    int GetVPPosY() const;
    BOOL GetCursorPos(POINT* point) const;
    BOOL SetCursorPos(POINT* point) const;

    const char* GetModulePath() const { return m_szModulePath; }
    const char* GetIncludePath() const { return m_szIncludePath; }
    CGameClock* GetClock() { return &m_Clock; }
    float GetNetFPS() const { return m_fNetFPS; }
    float GetDisplayFPS() const { return m_fDisplayFPS; }
    float GetLogicFPS() const { return m_fLogicFPS; }
    float GetChaFrameTimeOff() const { return m_fChaFrameTimeOff; }
    static float GetChaFrameMaxTimeOff() { return s_fChaFrameMaxTimeOff; }
    static void SetChaFrameMaxTimeOff(float value);
    float GetDynamicVisibleRange() const { return m_fDynamicVisibleRange; }
    // Back to the configured visible range.
    void SetDynamicVisibleRange(float range);
    int IsDeviceLost() const { return m_bDeviceLost; }
    void SetDeviceLost(int lost) { m_bDeviceLost = lost; }
    CModule* GetCurrentModule() const { return m_pModule; }
    UINT GetWinCx() const { return m_dwWinCx; }
    UINT GetWinCy() const { return m_dwWinCy; }
    UINT GetClientCx() const { return m_dwClientCx; }
    UINT GetClientCy() const { return m_dwClientCy; }
    int IsBuilt() const { return m_bBuilt; }
    CKBManager* GetKBMng() { return &m_KBMng; }

protected:
    virtual HRESULT ChangeModuleState(ENUM_MODULE_STATE newState);
    HRESULT ChangeResolution(ENUM_VANTOR_RESOLUTION resolution, int force);

private:
    void InitPath();
    static void StopVideo();
    // The mode change shared by Run and ChangeResolution (video stopped first); writes the
    // failure text.
    HRESULT ApplyDisplayMode(ENUM_VANTOR_RESOLUTION resolution);
    void SetWinSizeByResolution(ENUM_VANTOR_RESOLUTION resolution);
    void ChooseFpsLimits(float* displayLimit, float* logicLimit) const;
    void AdjustVisibleRange();
    static void SendGlobalMsg(UINT msg);

    char m_szModulePath[PATH_SIZE];
    char m_szIncludePath[PATH_SIZE];
    CGameClock m_Clock;
    float m_fNetFPS;
    float m_fDisplayFPS;
    float m_fLogicFPS;
    float m_fChaFrameTimeOff;
    float m_fDynamicVisibleRange;
    int m_bDeviceLost;
    CModule* m_pModule;
    SModuleState m_State;
    UINT m_dwWinCx;
    UINT m_dwWinCy;
    HWND m_hMainWnd;
    HINSTANCE m_hInstance;
    UINT m_dwClientCx;
    UINT m_dwClientCy;
    int m_bBuilt;
    CKBManager m_KBMng;

    // Frame measurement and pacing.
    HANDLE m_hMainThread = nullptr;
    int m_nLogicFrames = 0;
    float m_fLogicMeasureTime;
    int m_nDisplayFrames = 0;
    float m_fDisplayMeasureTime;
    float m_fLastIdleTime = -1000.0f;
    float m_fVisibleRangeSum = 0.0f;
    float m_fRegrowThreshold = 0.0f;
    ENUM_PROGRAM_EXIT m_eExitCode = PROGRAM_EXIT_QUIT;

    static CModuleMng* m_pModuleMng;
    static float s_fChaFrameMaxTimeOff;
};

extern float gfRealDisplayFPSLimit;
extern float gfRealLogicFPSLimit;
extern int g_bGameActive;
extern int g_bGameMinimized;
