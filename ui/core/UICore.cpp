#include "ui/core/UICore.h"

int CUICore::Build(CUIDriver* driver)
{
    m_pDriver = driver;
    return 1;
}

int CUICore::AddTask(CUICoreTask* task)
{
    // A table of N slots takes N - 1 entries.
    if (!task || m_nTaskCount >= kMaxTasks - 1) return 0;
    m_pTasks[m_nTaskCount++] = task;
    return 1;
}

CUICoreTask* CUICore::GetTask(int index) const
{
    return index >= 0 && index < m_nTaskCount ? m_pTasks[index] : nullptr;
}

void CUICore::uicoreUICoreLogicTask() {}

void CUICore::uicoreUICoreRenderTask() {}

void CUICore::RenderTaskAfterWnd() {}
