#pragma once
// CSceneRecordStore: blocks of per-scene records, one block per key, made on demand with
// their number of records.

#include <map>

class CSceneRecordStore
{
public:
    // Makes a block of `count` records for the key when there is none (a negative count
    // makes an empty one); the block's size.
    int EnsureBlock(int key, int count);
    // The block's number of records, -1 without a block.
    int GetBlockSize(int key) const;
    void Clear() { m_Blocks.clear(); }

private:
    std::map<int, int> m_Blocks;
};

// The store of this server.
CSceneRecordStore& SceneRecordStore();
