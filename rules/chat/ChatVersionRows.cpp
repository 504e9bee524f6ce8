#include "rules/chat/ChatVersionRows.h"

#include <cstdlib>

#include "rules/services/DataBaseContainer.h"
#include "rules/services/DataBaseResult.h"

bool ChatReadVersionRow(CDataBaseContainer& db, int row, int& value)
{
    if (db.Query("select F_Version from t_versioncontrol where F_ID = %d limit 1", row) != 0) return false;
    CDataBaseResult result;
    if (db.GetStoreResult(&result) < 0 || result.GetRowNum() != 1) return false;
    const auto& cells = result.GetRows().front();
    if (cells.empty()) return false;
    value = std::atoi(cells.front().c_str());
    return true;
}

void ChatWriteVersionRow(CDataBaseContainer& db, int row, int value)
{
    db.Query("update t_versioncontrol set F_Version = %d where F_ID = %d limit 1", value, row);
}
