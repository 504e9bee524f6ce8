#pragma once
// The library's sub-effect table built for one test from text rows (effect ID, value kind,
// third field, base, growth, effect type), released when the test ends.

#include <string>

#include "rules/data/schemas/SkillTables.h"
#include "rules/items/SubEffectNewMng.h"
#include "testing/base/table_load.h"

namespace kvtest
{
class ScopedSubEffectTable
{
public:
    explicit ScopedSubEffectTable(const std::string& rows) : m_load(g_SubEffectTable, rows)
    {
        CKVSubEffectNewMng::m_pSubEffectNewMng->Release();
        CKVSubEffectNewMng::m_pSubEffectNewMng->Build(&g_SubEffectTable);
    }
    ~ScopedSubEffectTable() { CKVSubEffectNewMng::m_pSubEffectNewMng->Release(); }
    ScopedSubEffectTable(const ScopedSubEffectTable&) = delete;
    ScopedSubEffectTable& operator=(const ScopedSubEffectTable&) = delete;

private:
    ScopedTableLoad<CSubEffectTable> m_load;
};
}  // namespace kvtest
