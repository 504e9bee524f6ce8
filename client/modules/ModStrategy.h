#pragma once
// CModStrategy: the module of the game (state 6). It hands the checker and the mouse input to
// the UI, chooses the scene's music every 500 ms and drives the room-change loading.

#include "system/core/ModuleMng.h"
#include "win32/types.h"

inline constexpr DWORD STRATEGY_MUSIC_INTERVAL_MS = 500;

class CModStrategy : public CModule
{
public:
    int ReceiveMsg(UINT, int, int) override { return 1; }
    HRESULT Release() override;
    HRESULT Build() override;
    ENUM_MODULE_STATE GetState() override { return MODULE_GAME; }
    HRESULT LogicFrame() override;
    HRESULT FrameMove(float) override;

private:
    DWORD m_dwLastMusic = 0;
    int m_bMusicChosen = 0;
};

extern CModStrategy g_ModStrategy;
