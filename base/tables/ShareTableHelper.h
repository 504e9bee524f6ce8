#pragma once
// The typed table that row operations work for. A row does not know its table: every table
// operation that reaches into rows points this at itself and restores it before it returns.

class CFSDExcelTable;

class CShareTableHelper
{
public:
    static CFSDExcelTable* m_pShareTable;
};

// Points m_pShareTable at a table for the life of the scope.
class CShareTableScope
{
public:
    explicit CShareTableScope(CFSDExcelTable* table) : m_pSaved(CShareTableHelper::m_pShareTable)
    {
        CShareTableHelper::m_pShareTable = table;
    }
    ~CShareTableScope() { CShareTableHelper::m_pShareTable = m_pSaved; }
    CShareTableScope(const CShareTableScope&) = delete;
    CShareTableScope& operator=(const CShareTableScope&) = delete;

private:
    CFSDExcelTable* m_pSaved;
};
