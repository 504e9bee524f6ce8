#pragma once
// CUICore: the core of the interface: layers of windows, input dispatch and the tasks run
// every frame.

#include <cstdint>

#include "win32/types.h"

class CUICoreTask;
class CUIDriver;
class CUIWndBase;

class CUICore
{
public:
    CUICore() = default;
    CUICore(const CUICore&) = delete;
    CUICore& operator=(const CUICore&) = delete;

    // Sets the core up on the driver; 1 on success.
    int Build(CUIDriver* driver);
    // Adds a task run every frame; 0 when it cannot be added.
    int AddTask(CUICoreTask* task);
    int GetTaskCount() const { return m_nTaskCount; }
    CUICoreTask* GetTask(int index) const;

    // The frame's mouse and keyboard dispatch and window logic.
    void uicoreUICoreLogicTask();
    // Draws every window by layer.
    void uicoreUICoreRenderTask();
    // Runs the tasks that draw after the windows.
    void RenderTaskAfterWnd();
    // The loading window, drawn above everything while set.
    CUIWndBase* GetLoadingWindow() const { return m_pLoadingWindow; }
    void SetLoadingWindow(CUIWndBase* window) { m_pLoadingWindow = window; }

    // The UI frame clock: ticks in milliseconds of this frame and of the one before.
    DWORD m_dwCurFrameTick = 0;
    DWORD m_dwLastFrameTick = 0;

private:
    static constexpr int kMaxTasks = 32;
    CUIDriver* m_pDriver = nullptr;
    CUICoreTask* m_pTasks[kMaxTasks] = {};
    int m_nTaskCount = 0;
    CUIWndBase* m_pLoadingWindow = nullptr;
};
