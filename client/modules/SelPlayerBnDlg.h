#pragma once
// CSelPlayerBnDlg: the invisible click area over one figure of the select screen: hovering
// brings up the name plate, a click selects, a double click on the selected one enters.

#include <cstdint>

#include "ui/core/UIWndDialog.h"

class CShellMainDlg;

class CSelPlayerBnDlg : public CUIWndDialog
{
public:
    explicit CSelPlayerBnDlg(CShellMainDlg* owner) : m_pOwner(owner) {}

    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override;
    void MouseUp(DWORD, LONG, LONG) override {}

    void SetPosition(uint32_t pos) { m_dwPos = pos; }
    uint32_t GetPosition() const { return m_dwPos; }
    void SetState(uint32_t state) { m_dwState = state; }
    uint32_t GetState() const { return m_dwState; }
    void SetHover(int on) { m_bHover = on ? 1 : 0; }
    int IsHover() const { return m_bHover; }
    void Show(int show);
    int IsShown() const { return m_bShown; }

private:
    CShellMainDlg* m_pOwner;
    uint32_t m_dwState = 0;
    uint32_t m_dwPos = 0;
    uint8_t m_bHover = 0;
    int m_bShown = 0;
};
