#include "base/tables/ShareTableHelper.h"

CFSDExcelTable* CShareTableHelper::m_pShareTable = nullptr;
