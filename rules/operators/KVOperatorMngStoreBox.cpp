// The operator manager's store-box lookups.

#include "rules/data/schemas/ForgeTables.h"
#include "rules/operators/KVOperatorMng.h"

bool CKVOperatorMng::GetStoreBoxAndKeyByLv(DWORD level, DWORD& boxID, DWORD& keyID)
{
    const int boxRow = g_StoreBoxExc.FindLn(1, static_cast<int>(level));
    if (boxRow >= 0) g_StoreBoxExc.Get(boxRow, 0, boxID, boxID);
    const int rows = static_cast<int>(g_StoreKeyBoxExc.GetMaxLn());
    for (int row = 0; row < rows; ++row)
    {
        g_StoreKeyBoxExc.Get(row, 1, keyID, keyID);
        int universal = 0;
        g_StoreKeyBoxExc.Get(row, 0, universal, 0);
        if (universal == 1) return true;
    }
    return false;
}
