#include "rules/services/DataBaseResult.h"

CDataBaseResultAtom::CDataBaseResultAtom(const char* data, uint32_t size) : m_bNull(false)
{
    if (data && size) m_Bytes.assign(data, size);
}

CDataBaseResult::CDataBaseResult(uint32_t fieldNum, const uint32_t* sizes)
{
    Reset(fieldNum, sizes);
}

void CDataBaseResult::Reset(uint32_t fieldNum, const uint32_t* sizes)
{
    m_Rows.clear();
    m_nFieldNum = fieldNum;
    if (sizes)
        m_FieldSizes.assign(sizes, sizes + fieldNum);
    else
        m_FieldSizes.assign(fieldNum, 0);
}
