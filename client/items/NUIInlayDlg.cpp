#include "client/items/NUIInlayDlg.h"

#include <cstdio>

int CNUIInlayDlg::Create()
{
    if (m_bCreated) return 1;
    for (int i = 0; i < kLayouts; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "NewInlayDlg0%d", (i + 1) % 10);
        if (!m_Layouts[i].InitUIWindow(name)) return 0;
    }
    m_bCreated = 1;
    return 1;
}

CUIWndDialog* CNUIInlayDlg::GetLayout(int sockets)
{
    return sockets >= 1 && sockets <= kLayouts ? &m_Layouts[sockets - 1] : nullptr;
}
