#include "rules/services/GlobleIDTable.h"

CGlobleIDTable* CGlobleIDTable::m_pGlobleIDTable = nullptr;
CGlobleIDTable g_GlobleIDTable;

CGlobleIDTable::CGlobleIDTable()
{
    if (!m_pGlobleIDTable) m_pGlobleIDTable = this;
}

CGlobleIDTable::CGlobleIDTable(const CGlobleIDTable&)
{
    if (!m_pGlobleIDTable) m_pGlobleIDTable = this;
}

CGlobleIDTable::~CGlobleIDTable()
{
    m_pGlobleIDTable = nullptr;
}
