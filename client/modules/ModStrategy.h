#pragma once
// CModStrategy: the module of the game (state 6). It hands the checker and the mouse input to
// the UI, chooses the scene's music every 500 ms and drives the room-change loading.

#include "system/core/ModuleMng.h"
#include "system/scene/map/MapFile.h"
#include "win32/types.h"

inline constexpr DWORD STRATEGY_MUSIC_INTERVAL_MS = 500;
inline constexpr DWORD STRATEGY_MUSIC_REPEAT_MS = 60000;

// The scene music from a map header's list: none (-1) for an empty list, the first entry in
// mode 0 for one entry, else entry random % count (entries held) in the first entry's mode.
struct SStrategyMusic
{
    DWORD dwMusicID = 0xFFFFFFFFu;
    int nMode = 0;
};
SStrategyMusic ChooseStrategyMusic(const SDynamicMapInit& header, int random);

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
