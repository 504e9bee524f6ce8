#pragma once
// CNUIEquipConsolidateDlg: the scroll strengthening page of the forge group
// ("NUI_SCROLL_CONSOL", item panel 28): a scroll in cell 0, strengthening items in cells 1-6;
// shows the scroll's name, level, degree, experience, the experience the items would give and
// its cool-down, strengthens it and clears its degree for points that rise with the clears of
// the day.

#include <string>

#include "client/items/forge/AwaitedAnswers.h"
#include "client/items/forge/NUIEquipForgePage.h"

struct SPDItem;

// The text followed by the string, as a new wide string.
std::u16string ConcatText(const char16_t* text, const char16_t* string);

class CNUIEquipConsolidateDlg : public CNUIEquipForgePage
{
public:
    // The requests of its action awaiting the server's result.
    CAwaitedAnswers& Awaited() { return m_Awaited; }
    static constexpr int kAction = 9;
    static constexpr int kClearButton = 112;
    static constexpr int kExpLabel = 109;
    static constexpr int kGainLabel = 110;
    static constexpr int kInfoLabel = 111;
    static constexpr int kNameLabel = 113;
    static constexpr int kLevelLabel = 114;
    static constexpr int kDegreeLabel = 115;
    static constexpr int kDegreeCaption = 116;
    static constexpr int kCoolLabel = 117;
    static constexpr WORD kRequest = 4570;
    static constexpr WORD kClearRequest = 4571;

    CNUIEquipConsolidateDlg();
    ~CNUIEquipConsolidateDlg() override;
    static CNUIEquipConsolidateDlg* GetInstance();

    void Render(LONG x, LONG y) override;
    void RefreshInfo() override { RefreshInfo(0); }
    // `slot` is the cell whose click caused the refresh: 0 (re)starts the cool-down from the
    // scroll's minutes.
    void RefreshInfo(int slot);
    void DoConsolidate();
    void ClearConsolidation();
    // Notice 13807 and the page's own refusals.
    void OnNotice(int result, int code, int third);

    int GetGain() const { return m_nGain; }
    int GetDegree() const { return m_nDegree; }
    int GetClearCount() const { return m_byClearCount; }
    // The price of the next clear.
    int GetClearPrice() const;

    // The scroll fields of an item.
    static int ScrollDegree(const SPDItem* item);
    static int ScrollCoolMinutes(const SPDItem* item);
    static int ScrollCoolFlag(const SPDItem* item);
    static int ScrollLevel(const SPDItem* item);
    static int ScrollExperience(const SPDItem* item);

protected:
    int OnCreated() override;
    void OnAction() override;
    bool OnOtherClick(int child) override;
    void OnCellClicked(int slot) override { RefreshInfo(slot); }
    bool ShowsGemCount(int slot) const override { return slot <= 2; }
    void AfterRefreshSlot(int) override;

private:
    void SyncClearCount();
    void AskClear();

    std::u16string m_strName;
    std::u16string m_strLevel;
    int m_nDegree = 0;
    int m_nGain = 0;
    uint8_t m_byClearCount = 0;
    int m_nCoolMinutes = 0;
    int m_nCoolFlag = 0;
    int m_nScrollLevel = 0;
    DWORD m_dwCoolEnd = 0;
    CAwaitedAnswers m_Awaited;
};
