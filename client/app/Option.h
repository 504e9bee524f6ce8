#pragma once
// COption: applies the player's graphics and sound options to the running engine, sets the
// three graphics presets, recognises the preset the settings form and saves the configuration.

#include <cstdint>

#include "win32/types.h"

class COption
{
public:
    COption() = default;
    virtual ~COption() = default;
    COption(const COption&) = delete;
    COption& operator=(const COption&) = delete;

    // 0 low, 1 middle, 2 high, -1 custom.
    void CalcQualityLevel();
    int32_t GetQualityLevel() const { return m_nQualityLevel; }
    int32_t IsChanged() const { return m_bChanged; }

    // How often textures are halved for a quality level: 2, 1, then 0.
    static DWORD GetTexReduce(int32_t level);
    static DWORD GetParticleTexReduce();
    static DWORD GetSceneTexReduce();
    static DWORD GetChaTexReduce();
    static int IsSceneTexLow();

    // Each reads its option from the configuration, which the caller has already changed.
    void ApplyParticleLevel();
    void ApplySceneTexQuality();
    void ApplyChaTexQuality();
    void ApplyShadowLevel();
    void ApplyDynamicLightLevel();
    void ApplyMusicVolume();
    void ApplyEffectVolume();
    void ApplyMute();

    // Preset 0, 1 or 2: every level that differs is set and applied, the footprints follow;
    // the configuration is saved when anything changed.
    void SetGraphicLevel(int32_t level);
    // The system and option files in the data folder.
    void Save();

private:
    int32_t m_nQualityLevel = -1;
    int32_t m_bChanged = 0;
};

extern COption g_Option;
