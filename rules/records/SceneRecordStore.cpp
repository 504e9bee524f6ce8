#include "rules/records/SceneRecordStore.h"

int CSceneRecordStore::EnsureBlock(int key, int count)
{
    return m_Blocks.try_emplace(key, count < 0 ? 0 : count).first->second;
}

int CSceneRecordStore::GetBlockSize(int key) const
{
    auto it = m_Blocks.find(key);
    return it == m_Blocks.end() ? -1 : it->second;
}

CSceneRecordStore& SceneRecordStore()
{
    static CSceneRecordStore store;
    return store;
}
