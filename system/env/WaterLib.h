#pragma once
// The water library: the kinds of water surface (colour, description, animated textures with
// their reflections, visible altitude, animation speed, wave, transparency and reflection
// flags, wave parameters) as items of an index library. Scene waters look their item up by id.

#include <vector>

#include "brelix/IdxLibItem.h"
#include "brelix/IndexLib.h"
#include "win32/types.h"

class CBXArchive;

// One animation frame: the surface texture and its reflection texture (0xFFFFFFFF: none).
struct SGameWaterTexID
{
    DWORD m_dwTexID = 0xFFFFFFFFu;
    DWORD m_dwReflectionTexID = 0xFFFFFFFFu;
};
using SWaterTexPair = SGameWaterTexID;

// The six wave parameters, handed whole to the terrain.
struct SWaterWave
{
    float m_fPara[6] = {12.0f, 13.0f, 1.0f, 2.0f, 0.2f, 0.15f};
};
static_assert(sizeof(SWaterWave) == 24);

// The item's record (little-endian), by version:
//   u32 version (written 1006); u8 retired (below 1003); 6 f32 wave parameters (1005 on);
//   f32 animation speed (1006 on, older 16.667); u32 colour; f32 visible altitude;
//   i32 wave, i32 transparent (1002 on); 520 description bytes;
//   1006 on: i32 reflection, u32 count, count × (u32 texture, u32 reflection texture);
//   below 1006: 15 u32 textures, then for 1004 and 1005 i32 reflection and 15 u32
//   reflection textures.
struct SWaterLibItem : public SIdxLibItem
{
    static constexpr DWORD kVersion = 1006;
    static constexpr int kIntroSize = 520;
    static constexpr DWORD kOldTexCount = 15;
    static constexpr float kOldAniFps = 16.667f;

    SWaterLibItem();

    void OnInitFromFileInMemory(const void* data, DWORD size) override;
    void OnUpdateToFile(const char* folder) const override;
    // Writes the record to an existing file, cutting what lay beyond it; 1, or E_FAIL with a
    // line in the system log when the file cannot be opened.
    virtual int Save(const char* path) const;
    // Reads the record from a loading archive; a storing one is left alone. A short record
    // throws the archive's exception.
    virtual void Load(CBXArchive& ar);

    DWORD GetWaterColor() const { return m_dwWaterColor; }
    void SetWaterColor(DWORD color) { m_dwWaterColor = color; }
    const char* GetWaterIntro() const { return m_szWaterIntro; }
    void SetWaterIntor(const char* text);
    float GetWaterVisibleAltitude() const { return m_fWaterVisibleAltitude; }
    void SetWaterVisibleAltitude(float altitude) { m_fWaterVisibleAltitude = altitude; }
    float GetAniFps() const { return m_fAniFps; }
    void SetAniFps(float fps) { m_fAniFps = fps < 0.001f ? 0.001f : fps; }
    int IsWaterWave() const { return m_bWaterWave; }
    void SetWaterWave(int wave) { m_bWaterWave = wave; }
    int IsWaterTransparent() const { return m_bWaterTransparent; }
    void SetWaterTransparent(int transparent) { m_bWaterTransparent = transparent; }
    int IsWaterReflection() const { return m_bWaterReflection; }
    void SetWaterReflection(int reflection) { m_bWaterReflection = reflection; }
    SWaterWave* GetWavePara() { return &m_WavePara; }
    const SWaterWave* GetWavePara() const { return &m_WavePara; }

    DWORD GetNumWaterTexs() const { return static_cast<DWORD>(m_vWaterTexs.size()); }
    void SetNumWaterTexs(DWORD count) { m_vWaterTexs.resize(count); }
    DWORD GetWaterTextureByIndex(DWORD i) const
    {
        return i < GetNumWaterTexs() ? m_vWaterTexs[i].m_dwTexID : 0xFFFFFFFFu;
    }
    DWORD GetWaterReflectionTexID(DWORD i) const
    {
        return i < GetNumWaterTexs() ? m_vWaterTexs[i].m_dwReflectionTexID : 0xFFFFFFFFu;
    }
    void SetWaterTexture(DWORD i, DWORD id);
    void SetWaterReflectionTex(DWORD i, DWORD id);

    DWORD m_dwWaterColor;
    char m_szWaterIntro[kIntroSize];
    std::vector<SGameWaterTexID> m_vWaterTexs;
    float m_fWaterVisibleAltitude;
    float m_fAniFps;
    int m_bWaterWave;
    int m_bWaterTransparent;
    int m_bWaterReflection;
    SWaterWave m_WavePara;

private:
    void Clear();
};

class CWaterLib : public CIndexLib
{
public:
    // The first library constructed is the registered one; cleared when it is destroyed.
    CWaterLib();
    ~CWaterLib() override;

    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    // The item in that slot; null while the library is not loaded, for an index past the
    // table or an empty slot.
    SWaterLibItem* GetWaterItemByIndex(DWORD index) const;
    // The item of the id, or null.
    SWaterLibItem* GetWaterItem(DWORD id) const;

    static CWaterLib* m_pWaterLib;
};
