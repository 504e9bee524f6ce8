#pragma once
// Icons: a rectangle of a texture per icon id, kept in the index library "Icon.idx".

#include <cstdint>

#include "brelix/IdxLibItem.h"
#include "brelix/IndexLib.h"
#include "win32/types.h"

class CBXArchive;

// Stored record (little-endian, 24 bytes): version 0 (read and not tested), texture id,
// u, v, w, h.
struct SIcon : public SIdxLibItem
{
    static constexpr uint32_t kRecordSize = 24;

    SIcon() = default;
    ~SIcon() override;

    void Release() override;
    virtual void Cleanup() { Release(); }

    void OnInitFromFileInMemory(const void* data, DWORD size) override;
    void OnUpdateToFile(const char* folder) const override;
    // Storing writes the record; loading cleans up first and answers E_FAIL on an archive
    // that is not loading. A short read throws CBXArchiveException.
    HRESULT Serialize(CBXArchive& ar, int bStoring);

    DWORD GetTextureID() const { return m_dwTextureID; }
    float GetU() const { return m_fU; }
    float GetV() const { return m_fV; }
    float GetW() const { return m_fW; }
    float GetH() const { return m_fH; }
    void SetTextureID(DWORD id) { m_dwTextureID = id; }
    void SetU(float u) { m_fU = u; }
    void SetV(float v) { m_fV = v; }
    void SetW(float w) { m_fW = w; }
    void SetH(float h) { m_fH = h; }
    void Set(float u, float v, float w, float h);
    // A pixel rectangle in texture coordinates; the scales are 1 / the texture's size.
    void Set(int x, int y, int width, int height, float scaleX, float scaleY);

    uint32_t m_dwTextureID = 0xFFFFFFFFu;
    float m_fU = 0.0f;
    float m_fV = 0.0f;
    float m_fW = 0.0f;
    float m_fH = 0.0f;
};

class CIconLib : public CIndexLib
{
public:
    // The first library constructed is the registered one.
    CIconLib();
    ~CIconLib() override;

    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    static CIconLib* GetIconLib() { return m_pIconLib; }

    // Read the item's record on first use; null for an unknown id or an empty slot.
    SIcon* GetSafeIcon(DWORD id);
    SIcon* GetSafeIconByIndex(DWORD index);
    // The table only.
    SIcon* GetIcon(DWORD id) const;
    SIcon* GetIconByIndex(DWORD index) const;

private:
    static CIconLib* m_pIconLib;
};
