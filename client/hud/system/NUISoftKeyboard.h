#pragma once
// CNUISoftKeyboard: the on-screen keyboard ("NewKeyboardDlg") that password dialogs show
// beside themselves: it places itself beside the window of the box it types into. A click on a key types its character
// into the edit box that held the keyboard focus when the keyboard opened; the 47 character keys are shuffled at every
// opening and can be reshuffled or put back in order. Key faces come from "NewKeyInfoDlg".

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CNUISoftKeyboard : public TDlgSingleton<CNUISoftKeyboard, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr int kKeyCount = 53;
    static constexpr int kSpecialKeys = 6;
    static constexpr int kCharKeys = kKeyCount - kSpecialKeys;
    static constexpr int kFirstKeyChild = 5;
    static constexpr int kShiftChild = 8;
    static constexpr int kShuffleChild = 9;
    static constexpr int kCloseChild = 58;

    struct SKey
    {
        uint16_t normalChar = 0;
        uint16_t shiftChar = 0;
        uint16_t currentChar = 0;
        uint32_t normalPic = 0;
        uint32_t shiftPic = 0;
        uint32_t normalWidth = 0, normalHeight = 0;
        uint32_t shiftWidth = 0, shiftHeight = 0;
        uint32_t currentPic = 0, currentWidth = 0, currentHeight = 0;
    };

    CNUISoftKeyboard();
    ~CNUISoftKeyboard() override;

    static CNUISoftKeyboard* GetSoftKeyboard() { return GetInstance(); }

    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void Click(DWORD button, LONG x, LONG y) override;
    void MouseDown(DWORD button, LONG x, LONG y) override;
    void MouseUp(DWORD button, LONG x, LONG y) override;
    void QueryPic() override;
    void ReleasePic() override;
    void ShowWindow(int show) override;

    // Builds the keyboard once; 1 when built, 0 when its layout cannot be built.
    int Create();
    int IsBuilt() const { return IsBuild(); }
    int IsShown() const { return m_bShown; }
    // Shows or hides the keyboard; a given box becomes the one typed into.
    void Show(int show, CUIWndBase* target);
    // Types into target from now on when the keyboard is shown; opens nothing.
    void Retarget(CUIWndBase* target);
    // Once the window of the box typed into shows, the keyboard moves beside it, where it covers
    // nothing of it, over every window when raise is set. 1 when it was placed.
    int PlaceBeside(int raise = 1);
    CUIWndBase* GetTarget() const { return m_pTargetEdit; }

    // Builds the key records, or puts the saved ones back (build order).
    void BuildKeys();
    void Shuffle();
    void SetShift(int shifted);
    void PressKey(uint16_t c);

    const SKey& GetKey(int k) const { return m_Keys[k]; }
    int IsShifted() const { return m_bShifted; }
    int IsKeysBuilt() const { return m_bKeysBuilt; }
    int GetHoverKey() const { return m_nHoverKey; }
    int GetPressedKey() const { return m_nPressedKey; }

    // The server's switch for the keyboard (notice 13195).
    void SetServerFlag(int flag) { m_nServerFlag = flag; }
    int GetServerFlag() const { return m_nServerFlag; }

    // Seeds the key shuffle's generator from a non-deterministic source; only the first call
    // of a run seeds, so later openings keep one sequence. 1 when this call seeded.
    static int SeedShuffleOnce();
    // A seed taken from the system's entropy source.
    static unsigned DrawShuffleSeed();

private:
    // The child id of a key control whose window number lies in the key range, or -1.
    int KeyChildOf(int child) const;
    void DrawFace(const SKey& key, const CUIWndBase* ctrl, LONG x, LONG y, bool pressed) const;

    CUIWndBase* m_pTargetEdit = nullptr;
    CUIWndBase* m_pKeyControls[kKeyCount] = {};
    DWORD m_dwFirstKeyNumber = 0;
    DWORD m_dwLastKeyNumber = 0;
    SKey m_Keys[kKeyCount];
    int m_nPressedKey = -1;
    int m_bShifted = 0;
    int m_nHoverKey = -1;
    int m_bKeysBuilt = 0;
    SKey m_SavedKeys[kKeyCount];
    int m_bShown = 0;
    int m_nServerFlag = 0;
    int m_bPlaceBeside = 0;  // opened and not yet placed beside its window
};
