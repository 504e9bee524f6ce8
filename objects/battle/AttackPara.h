#pragma once
// SAttackPara: the attack parameters every battle unit carries: the target, the point aimed
// at (with its map cells) and a few values that are only reset, copied and stored.

#include <cstdint>

#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CBXArchive;

struct SAttackPara
{
    static constexpr uint32_t kRecordVersion = 5;
    static constexpr DWORD kBufSize = 48;

    int32_t m_nIntA;
    int32_t m_nIntB;
    uint32_t m_dwTargetCRID;
    float m_fFloatA;
    float m_fFloatB;
    int32_t m_nIntC;
    int32_t m_nIntD;
    int32_t m_nIntE;
    int32_t m_nIntF;
    int32_t m_nIntG;
    int32_t m_nIntH;
    int32_t m_nIntI;
    int32_t m_nIntJ;
    float m_fAimX;
    float m_fAimY;
    float m_fAimZ;
    int32_t m_nAimCellX;
    int32_t m_nAimCellZ;
    float m_fFloatC;
    float m_fFloatD;
    float m_fFloatE;

    SAttackPara() { Reset(); }
    SAttackPara(const SAttackPara&) = default;
    SAttackPara& operator=(const SAttackPara&) = default;

    void Reset();
    // Sets the aim position and its two map cells.
    void SetAimAtPos(float x, float y, float z);
    void SetAimAtPos(const D3DXVECTOR3* pos);
    // Version 5 written (36 bytes); versions 1 to 5 read. A record cut short throws the
    // archive's error and changes nothing.
    void Serialize(CBXArchive& ar);
    // The 48-byte buffer form. *length holds the buffer's size on entry and 48 on success;
    // E_FAIL for a null pointer or a buffer below 48 bytes (nothing written or changed).
    HRESULT FillBuf(void* buffer, DWORD* length) const;
    HRESULT InitByBuf(const void* buffer, DWORD* length);

private:
    void UpdateAimCells();
};
