#pragma once
// CNUIPlayerState: the player state panel in the top-left corner (layout "NUI_PLAYERSTATE"):
// portrait, level, HP, MP and stamina bars and the three PK-mode buttons, which the quick bar
// operates.

#include <cstdint>

#include "ui/core/UICoreTask.h"
#include "ui/core/UIWndDialog.h"

class CNUIPlayerState : public CUIWndDialog, public CUICoreTask
{
public:
    CNUIPlayerState() { s_pInstance = this; }
    ~CNUIPlayerState() override;
    static CNUIPlayerState* GetInstance() { return s_pInstance; }

    // Builds the panel once: the layout, its hidden pictures, the tooltips, the PK buttons
    // handed to the quick bar; registers the per-frame task and shows the panel. 1 when built.
    int Create();
    int IsCreated() const { return m_bCreated; }
    void Click(DWORD button, LONG x, LONG y) override;
    // A click on a child by its layout id.
    void OnChildClick(int child, DWORD button);

    void RefreshStateIcons() {}
    void RefreshMPBar() {}

private:
    inline static CNUIPlayerState* s_pInstance = nullptr;
    int32_t m_bCreated = 0;
    float m_fLastQueueTime = 0.0f;
};
