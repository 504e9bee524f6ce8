#pragma once
// The bodyguard dialogs: CHousecarlDlg, the bodyguard window (record, item slots, summon,
// merge, revive, heal, compose and refine), and CHirelingSetNameDlg, its rename dialog.

#include <cstdint>
#include <string>

#include "client/common/DlgCallLog.h"
#include "client/social/hirelings/NUIHCEducate.h"
#include "ui/core/UIWndDialog.h"

class CUICtrlMessageBox;
class CUICtrlPic;
struct SPDItem;

// Where a count text of `textWidth` pixels is drawn on a slot picture of a window at (x, y):
// right-aligned at the picture's right edge, bottom-aligned at its bottom edge.
void SlotCountTextPos(const CUIWndBase& pic, LONG x, LONG y, int textWidth, int fontHeight, LONG& outX, LONG& outY);
// Draws a count text there with font 0 in white; nothing without a driver or picture.
void DrawSlotCountText(CUIWndBase* pic, const char16_t* text, LONG x, LONG y);

// The client's copy of the bodyguard: 33 words.
struct SHousecarlData
{
    int32_t nUnitID = -1;
    int32_t nSecondID = -1;
    int32_t nCharmID = -1;
    int32_t nShapeID = -1;
    int32_t nValue1 = 0;
    int32_t nValue2 = 0;
    float fGrowth = 0;
    uint32_t dwValue = 0;
    uint32_t dwValue64Low = 0;
    uint32_t dwValue64High = 0;
    int32_t nLevel = 0;
    int32_t nState = 0;  // 0 idle, 1 summoned, 2 merged with the player
    int32_t nFlag = 0;
    float fValue = 0;
    int32_t nGrade = 0;
    int32_t nStrength = 0;
    int32_t nConstitution = 0;
    int32_t nAgility = 0;
    int32_t nWisdom = 0;
    float fPAttack = 0;
    float fPDefence = 0;
    float fMAttack = 0;
    float fMDefence = 0;
    float fHit = 0;
    float fDodge = 0;
    float fHPMax = 0;
    float fMPMax = 0;
    float fNpc[6] = {};  // NPC table columns 26 to 31

    // The derived words from the tables; a charm id of -1 resets the record instead.
    void ComputeDerived();
};
static_assert(sizeof(SHousecarlData) == 33 * 4);

// The rename dialog ("NUI_HOUSECARLSETNAME_MENU"): 7 sends the name, 8 cancels, 9 the name.
class CHirelingSetNameDlg : public CUIWndDialog
{
public:
    static constexpr int kMaxName = 16;

    void ShowWindow(int show) override;
    void Click(DWORD button, LONG x, LONG y) override;
    // The action of a child, as a click on it.
    void OnChildClick(int child);
    // The name box's text; a test types into it with SetName.
    void SetName(const char16_t* text);
    const char16_t* GetName();
    void ClearName() { SetName(u""); }
    int IsBuilt() const { return m_bCreated; }
    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }

private:
    int m_bCreated = 0;
};

class CHousecarlDlg : public TDlgSingleton<CHousecarlDlg, CUIWndDialog>
{
public:
    static constexpr WORD kRequest = 4557;
    static constexpr int kNotice = 13790;

    ~CHousecarlDlg() override;

    int Create();
    void ClearData();
    void ShowWindow(int show) override;
    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }
    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void Click(DWORD button, LONG x, LONG y) override;
    // The action of a click with `button` on child `child`.
    void OnChildClick(int child, DWORD button);

    void RefreshItemSlot(int slot, int y);
    void RefreshAll();
    void RequestInfo();
    void RefreshItemSlots();
    void OnNotice(int id, int sub, int p2, int p3, const void* data, int length);

    // Compose and refine.
    void SendCompose();
    void OnComposeResult(int code, const void* data, int length);
    int ShowComposeResult(int code);
    int ShowRefineResult(int code);
    int ShowCommonResult(int code);
    void SetOnOKFunction(CUICtrlMessageBox* box, void (CHousecarlDlg::*member)());

    const SHousecarlData* GetRecord() const { return m_pData; }
    CHirelingSetNameDlg& GetSetNameDlg() { return m_SetNameDlg; }
    // The bodyguard's name as its last record gave it, shown on label kNameLabel.
    const std::u16string& GetGuardName() const { return m_strName; }
    static constexpr DWORD kNameLabel = 11;
    int IsCreated() const { return m_bCreated; }
    const char16_t* GetCountText(int slot) const;

private:
    void OnRecord(const void* data, int length);
    void ClickCharmSlot(int picture, DWORD button);
    void ClickItemSlot(int picture, DWORD button);
    void FreeRecordAndAsk();
    void SetState(int state);
    void EnableChild(int child, int on);
    void SetValueLabels();
    void SetSlotItem(int picture);
    void SendWithItem(int sub, const SPDItem* item);
    void ClearSlotPic(int picture);
    SPDItem* SlotItem(int slot);
    int SlotOf(int picture) const;

    std::u16string m_strCount2;
    std::u16string m_strCount1;
    CUIWndBase* m_pCloseButton = nullptr;
    SHousecarlData* m_pData = nullptr;
    CHirelingSetNameDlg m_SetNameDlg;
    std::u16string m_strName;
    int m_bCreated = 0;
    uint8_t m_Compose[16] = {};
};
