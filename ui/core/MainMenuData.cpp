#include "ui/core/MainMenuData.h"

#include <cstring>

#include "rules/data/ExcelTextTableData.h"
#include "win32/crt.h"

CMainMenuData* CMainMenuData::m_pMenuData = nullptr;

namespace
{
void PutMenuU16(uint8_t* at, uint16_t v)
{
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}

void PutMenuU32(uint8_t* at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
}  // namespace

SMAINMENU_DATA_CHARACTOR_INFO::SMAINMENU_DATA_CHARACTOR_INFO()
{
    std::memset(Record, 0, sizeof Record);
    PutMenuU16(Record, kRecordSize);
    PutMenuU16(Record + 80, 0xFFFF);
    PutMenuU32(Record + 93, 0xFFFFFFFFu);
    PutMenuU32(Record + 97, 0xFFFFFFFFu);
}

CMainMenuData::CMainMenuData()
{
    if (!m_pMenuData) m_pMenuData = this;
    for (int i = 0; i < 12; ++i) m_strText[0] += static_cast<char>('0' + msvc_rand() % 10);
    m_nValues[2] = 1;  // value 3: the role id
}

CMainMenuData::~CMainMenuData()
{
    if (m_pMenuData == this) m_pMenuData = nullptr;
}

void CMainMenuData::SetDefault(DWORD role)
{
    m_strText[2].clear();
    m_nValues[1] = -1;
    m_nValues[2] = static_cast<int32_t>(role);
    m_nValues[3] = m_nValues[4] = 0;
    for (int k = 10; k <= 13; ++k)
    {
        const int v = GetExcelTextTableDataInt(ETT_ROLE_ATTRIB, role, k, nullptr);
        m_nValues[5 + (k - 10)] = v;
        m_nValues[9 + (k - 10)] = v;
    }
    m_nValues[23] = 6;
}

int CMainMenuData::GetNullCharacter() const
{
    for (int i = 0; i < kCharacterSlots; ++i)
        if (!m_Characters[i].bUsed) return i;
    return -1;
}
