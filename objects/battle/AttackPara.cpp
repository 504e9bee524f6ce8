#include "objects/battle/AttackPara.h"

#include <cstring>

#include "brelix/BXArchive.h"
#include "objects/core/GameObjFunctions.h"

namespace
{
// Fields of the buffer form by offset.
template <class T>
void PutAt(uint8_t* buf, DWORD offset, T value)
{
    std::memcpy(buf + offset, &value, sizeof(T));
}

template <class T>
T GetAt(const uint8_t* buf, DWORD offset)
{
    T value;
    std::memcpy(&value, buf + offset, sizeof(T));
    return value;
}
}  // namespace

void SAttackPara::Reset()
{
    m_nIntA = 0;
    m_nIntB = 0;
    m_dwTargetCRID = 0xFFFFFFFFu;
    m_fFloatA = -1.0f;
    m_fFloatB = -1.0f;
    m_nIntC = -1;
    m_nIntD = -1;
    m_nIntE = -1;
    m_nIntF = 0;
    m_nIntG = -1;
    m_nIntH = -1;
    m_nIntI = -1;
    m_nIntJ = 0;
    m_fAimX = m_fAimY = m_fAimZ = 0.0f;
    m_fFloatC = m_fFloatD = m_fFloatE = 0.0f;
    UpdateAimCells();
}

void SAttackPara::UpdateAimCells()
{
    m_nAimCellX = WorldToMapPos(m_fAimX);
    m_nAimCellZ = WorldToMapPos(m_fAimZ);
}

void SAttackPara::SetAimAtPos(float x, float y, float z)
{
    m_fAimX = x;
    m_fAimY = y;
    m_fAimZ = z;
    UpdateAimCells();
}

void SAttackPara::SetAimAtPos(const D3DXVECTOR3* pos)
{
    if (pos) SetAimAtPos(pos->x, pos->y, pos->z);
}

void SAttackPara::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_nIntA << m_dwTargetCRID << m_fAimX << m_fAimY << m_fAimZ << m_fFloatC << m_fFloatD
           << m_fFloatE;
        return;
    }
    uint32_t version = 0;
    int32_t intA = 0;
    uint32_t target = 0;
    float dropped = 0.0f;
    int32_t droppedInt = 0;
    float aim[3] = {m_fAimX, m_fAimY, m_fAimZ};
    float c = m_fFloatC, d = m_fFloatD, e = m_fFloatE;
    ar >> version >> intA >> target;
    if (version < 5) ar >> dropped >> dropped;
    if (version <= 1) ar >> c >> e;
    if (version < 5) ar >> dropped;
    if (version < 3) ar >> dropped;
    if (version >= 3 && version < 5) ar >> droppedInt;
    if (version < 5) ar >> droppedInt;
    if (version >= 2) ar >> aim[0] >> aim[1] >> aim[2] >> c >> d >> e;
    if (version == 4) ar >> droppedInt;
    m_nIntA = intA;
    m_dwTargetCRID = target;
    m_fFloatC = c;
    m_fFloatD = d;
    m_fFloatE = e;
    SetAimAtPos(aim[0], aim[1], aim[2]);
}

HRESULT SAttackPara::FillBuf(void* buffer, DWORD* length) const
{
    if (!buffer || !length || *length < kBufSize) return E_FAIL;
    auto* buf = static_cast<uint8_t*>(buffer);
    PutAt(buf, 0, m_nIntA);
    PutAt(buf, 4, m_nIntB);
    PutAt(buf, 8, m_dwTargetCRID);
    PutAt(buf, 12, m_fFloatA);
    PutAt(buf, 16, m_fFloatB);
    PutAt(buf, 20, m_nIntC);
    PutAt(buf, 24, m_nIntD);
    PutAt(buf, 28, m_nIntE);
    PutAt(buf, 32, m_nIntF);
    PutAt(buf, 36, m_nIntG);
    PutAt(buf, 40, m_fFloatC);
    PutAt(buf, 44, m_fFloatE);
    *length = kBufSize;
    return S_OK;
}

HRESULT SAttackPara::InitByBuf(const void* buffer, DWORD* length)
{
    if (!buffer || !length || *length < kBufSize) return E_FAIL;
    const auto* buf = static_cast<const uint8_t*>(buffer);
    m_nIntA = GetAt<int32_t>(buf, 0);
    m_nIntB = GetAt<int32_t>(buf, 4);
    m_dwTargetCRID = GetAt<uint32_t>(buf, 8);
    m_fFloatA = GetAt<float>(buf, 12);
    m_fFloatB = GetAt<float>(buf, 16);
    m_nIntC = GetAt<int32_t>(buf, 20);
    m_nIntD = GetAt<int32_t>(buf, 24);
    m_nIntE = GetAt<int32_t>(buf, 28);
    m_nIntF = GetAt<int32_t>(buf, 32);
    m_nIntG = GetAt<int32_t>(buf, 36);
    m_fFloatC = GetAt<float>(buf, 40);
    m_fFloatE = GetAt<float>(buf, 44);
    m_nIntH = -1;
    m_nIntI = -1;
    m_nIntJ = 0;
    *length = kBufSize;
    return S_OK;
}
