#pragma once
// CUICoreTask: an object the UI core runs once per logic frame and once after all windows
// are drawn.

#include <cstdint>

class CUICoreTask
{
public:
    virtual ~CUICoreTask() = default;
    // Run in the logic step.
    virtual void uicore_task() {}
    // Run after every window is drawn.
    virtual void task_after_render_window() {}

    // 1 while the task is in the core's task table.
    int32_t m_bAdded = 0;
};
