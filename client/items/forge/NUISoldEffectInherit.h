#pragma once
// CNUISoldEffectInherit: the soldier-effect inheritance window ("NUI_SOLD_INHERIT"). Two full
// soldier souls lie in slots 0 and 2 of panel 39, an essence in slot 4; the player picks one
// to three attribute rows and asks the server (12001) to pass them from the second soul to
// the first. While shown the window mirrors panel 39 every frame.

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CUICtrlPic;
struct SPDItem;

#pragma pack(push, 1)
// The request: the attribute entry of each chosen row (16 + row), 0 for a row not chosen.
struct SSoldInheritRequest
{
    uint32_t dwEntry[5];
};
static_assert(sizeof(SSoldInheritRequest) == 20);
static_assert(offsetof(SSoldInheritRequest, dwEntry) == 0);
#pragma pack(pop)

class CNUISoldEffectInherit : public TDlgSingleton<CNUISoldEffectInherit, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr int kPanel = 39;
    static constexpr int kSlots = 5;
    static constexpr int kRows = 5;
    static constexpr int kFirstMark = 21;
    static constexpr int kFirstCheck = 28;
    static constexpr int kFirstSoulLine = 2;
    static constexpr int kSecondSoulLine = 8;
    static constexpr int kEssenceAmount = 16;
    static constexpr int kFirstCaption = 15;
    static constexpr int kSecondCaption = 14;
    static constexpr int kEssenceCaption = 17;
    static constexpr int kCost = 26;
    static constexpr int kConfirm = 27;
    static constexpr int kClose = 33;
    static constexpr int kReturn = 34;
    static constexpr int kFullLevel = 15;
    static constexpr int kPointsPerRow = 6000;
    static constexpr DWORD kChosenColour = 0xFFD9D919u;
    static constexpr DWORD kPlainColour = 0xFF808080u;
    static constexpr DWORD kDropAllowed = 0x404AA8A9u;
    static constexpr DWORD kDropRefused = 0x40C90606u;
    static constexpr WORD kRequestMsg = 12001;
    static constexpr int kOpenSystemSlot = 47;

    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void ShowWindow(int show) override;

    // Builds the window once; 1, or 0 when the layout or a control is missing.
    int Create();
    int IsLayoutBuilt() const { return m_bLayoutBuilt; }
    int IsShown() const { return m_bShown; }

    void UpdateItemSlot(int slot, int row);
    void RefreshSlots();
    void RefreshSlotTooltips();
    void RefreshAttributes();
    void UpdateCost();
    void OnAttributeCheck(int checked, int boxId);
    void HideAttributeChecks();
    void SendInheritRequest();
    void ConfirmInherit();
    void ReturnItemsToBag();
    // The server's answer (12002): 0 refreshes, 1 to 6 show their refusal.
    void OnInheritResult(uint16_t code);

    int GetSelectedCount() const { return m_nSelectedCount; }
    const SSoldInheritRequest& GetRequest() const { return m_Request; }
    const CUICtrlPic* GetMark(int row) const { return row >= 0 && row < kRows ? m_pMarkPic[row] : nullptr; }

private:
    void OnLeftClick(int child);
    // The slot whose picture is the child, or -1.
    int SlotOfChild(int child) const;
    static SPDItem* SlotItem(int slot);
    void SetCaption(int label, const char16_t* text);
    using CUIWndDialog::SetCaption;
    void SetLineColours(int first, DWORD colour);
    void FillSoulLines(SPDItem* item, int firstLabel);

    int m_bLayoutBuilt = 0;
    int m_bShown = 0;
    CUICtrlPic* m_pSlotPic[kSlots] = {};
    CUICtrlPic* m_pMarkPic[kRows] = {};
    int m_nSelectedCount = 0;
    SSoldInheritRequest m_Request{};
};
