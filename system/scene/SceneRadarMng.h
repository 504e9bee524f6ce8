#pragma once
// The radar grid of a map: one radar picture id per cell, row by row, with the world size of
// one cell. Read from the map file's radar part.

#include <cstdint>
#include <memory>

class CArchive;
class CBXArchive;

class CSceneRadarMng
{
public:
    static constexpr uint32_t kNoPicture = 0xFFFFFFFFu;

    CSceneRadarMng() = default;
    virtual ~CSceneRadarMng() { Release(); }
    CSceneRadarMng(const CSceneRadarMng&) = delete;
    CSceneRadarMng& operator=(const CSceneRadarMng&) = delete;

    // Copies count ids (a count that is a multiple of the pitch): 1; 0 leaves it empty.
    int Build(const uint32_t* ids, uint32_t count, uint32_t pitch, float unitWidth, float unitHeight);
    // The same with every id kNoPicture.
    int Build(uint32_t count, uint32_t pitch, float unitWidth, float unitHeight);
    int Release();

    uint32_t GetRadarMapID(uint32_t row, uint32_t column) const;
    int SetRadarMapID(uint32_t id, uint32_t row, uint32_t column);
    int SetRadarMapUnitLen(float unitWidth, float unitHeight);
    float GetUnitWidth() const { return IsBuild() ? m_fUnitWidth : 0.0f; }
    float GetUnitHeight() const { return IsBuild() ? m_fUnitHeight : 0.0f; }
    uint32_t GetNum() const { return IsBuild() ? m_dwCount : 0; }
    uint32_t GetPitchX() const { return IsBuild() ? m_dwPitch : 0; }
    const uint32_t* GetIDs() const { return m_pIDs.get(); }
    int IsBuild() const { return m_pIDs ? 1 : 0; }
    uint32_t GetVersion() const { return m_dwVersion; }

    // The record: version, count, pitch, unit width and height, count ids. Loading
    // releases first; a record that ends early leaves the manager empty and throws the
    // archive's exception.
    void Serialize(CBXArchive& ar);
    void Serialize(CArchive& ar);

private:
    template <class Ar>
    void SerializeRecord(Ar& ar, bool storing);
    bool IsCell(uint32_t row, uint32_t column) const;

    std::unique_ptr<uint32_t[]> m_pIDs;
    uint32_t m_dwCount = 0;
    uint32_t m_dwPitch = 0;
    float m_fUnitWidth = 0.0f;
    float m_fUnitHeight = 0.0f;
    uint32_t m_dwVersion = 0;  // the last read, written back
};
