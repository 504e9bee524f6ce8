#pragma once
// The stored reference to an effect of the effect library (its id and how it attaches to
// its parent), and the editors' form that adds the effect's file name.
//
// Record (little-endian, 24 bytes, the same over CBXArchive and CArchive): version (1003
// written), effect id, sing place, link type, delay, yaw offset (from version 1002).

#include <cstdint>
#include <string>

#include "win32/types.h"

class CBXArchive;
class CArchive;

struct SGraphicEffect
{
    static constexpr uint32_t kVersion = 1003;
    static constexpr uint32_t kRecordSize = 24;

    SGraphicEffect() = default;
    SGraphicEffect(const SGraphicEffect&) = default;
    virtual ~SGraphicEffect();
    // Reads or writes the record by the archive's direction; the version read or written
    // goes to `pVersion` when given. S_OK; a short read throws the archive's exception.
    virtual HRESULT Serialize(CBXArchive& ar, DWORD* pVersion = nullptr);
    virtual HRESULT Serialize(CArchive& ar, DWORD* pVersion = nullptr);
    virtual SGraphicEffect& operator=(const SGraphicEffect& other);

    void Reset();
    int IsValid() const { return m_dwEffectID != 0xFFFFFFFFu ? 1 : 0; }

    uint32_t m_dwEffectID = 0xFFFFFFFFu;
    int32_t m_nSingPlace = 0;  // attachment point, 0 to 19
    int32_t m_nLinkType = 0;
    float m_fYawOffset = 0.0f;
    float m_fDelayTime = -1.0f;  // -1: none

protected:
    // The record's values after the version, read into the fields.
    template <class Archive>
    void ReadBody(Archive& ar, DWORD version);
};

// After the base record (read only when its version is 1003 or more): the editor version
// (1001 over CBXArchive, 1000 over CArchive), the name's length n and its n bytes.
struct SGraphicEffectInEditor : public SGraphicEffect
{
    static constexpr uint32_t kEditorVersionBX = 1001;
    static constexpr uint32_t kEditorVersionArchive = 1000;

    SGraphicEffectInEditor() = default;
    SGraphicEffectInEditor(const SGraphicEffectInEditor&) = default;
    SGraphicEffectInEditor& operator=(const SGraphicEffectInEditor& other);
    SGraphicEffect& operator=(const SGraphicEffect& other) override;

    HRESULT Serialize(CBXArchive& ar, DWORD* pVersion = nullptr) override;
    HRESULT Serialize(CArchive& ar, DWORD* pVersion = nullptr) override;
    virtual void SetEffectFileName(const char* name);

    std::string m_strEffectFileName;
};
