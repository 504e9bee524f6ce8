#pragma once
// CGameLoading: the module of the loading screen (state 5). Its build shows the loading
// screen with a tip, plays the loading music and asks for the game state at once; the
// room-change loading keeps the screen up until the world is ready.

#include <cstdint>

#include "system/core/ModuleMng.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "win32/types.h"

// The loading screen's tip: picture and text ids (-1 for none) and the picture's size.
struct SLoadingTip
{
    int32_t nPicture = -1;
    int32_t nText = -1;
    int32_t nWidth = 300;
    int32_t nHeight = 250;
};

// The tip of section "LoadingTips" of `file` for a character of `age` on its first entry
// (firstEntry 0) or a later one; `draw` is the random draw that picks among the pictures.
SLoadingTip ChooseLoadingTip(const char* file, int age, int firstEntry, int draw);

inline constexpr DWORD LOADING_TEXT_CONNECTION_LOST = 26514;
inline constexpr DWORD LOADING_MUSIC = 11;
inline constexpr float LOADING_TIMEOUT = 180.0f;

class CGameLoading : public CModule, public ctrlMessageBoxEvent
{
public:
    int ReceiveMsg(UINT, int, int) override { return 0; }
    HRESULT Release() override;
    HRESULT Build() override;
    ENUM_MODULE_STATE GetState() override { return MODULE_LOADING; }
    HRESULT LogicFrame() override;
    HRESULT FrameMove(float) override;
    void OnMessageBoxOK(CUICtrlMessageBox*) override;

    DWORD GetMinLoadingTime() const { return m_dwMinLoadingTime; }
    uint32_t GetLoadCount() const { return m_dwLoadCount; }
    int IsWaitingForScene() const { return m_bWaitingForScene; }
    int IsConnectionBoxShown() const { return m_bConnectionBoxShown; }

    // The enter-game information the character-select module holds: the character's age and
    // its first-entry value (0 on the first entry).
    static void SetEnterInfo(int age, int firstEntry)
    {
        s_nAge = age;
        s_nFirstEntry = firstEntry;
    }
    static int GetEnterAge() { return s_nAge; }
    static int GetEnterFirstEntry() { return s_nFirstEntry; }

private:
    DWORD m_dwStartTick = 0;
    DWORD m_dwMinLoadingTime = 0;
    DWORD m_dwLastVisibleUpdate = 0;
    int32_t m_bWaitingForScene = 1;
    uint32_t m_dwLoadCount = 0;
    int32_t m_bConnectionBoxShown = 0;

    inline static int s_nAge = 18;
    inline static int s_nFirstEntry = 1;
};

extern CGameLoading g_GameLoading;
