#pragma once
// A scene's map from CRID to scene object (one per object kind). While a walker holds it
// deferred, insertions and removals are queued and applied when the last deferral ends.
// The manager does not own the objects.

#include <cstdint>
#include <list>
#include <map>
#include <utility>

#include "kelmor/TaggedAllocator.h"
#include "win32/types.h"

class CSceneObj;

class CSceneObjPtrMng
{
public:
    using Map = std::map<uint32_t, CSceneObj*>;

    // A null object answers false. Deferred: the CRID is queued (true). Immediate: false when
    // the CRID is present (the old value stays).
    bool Insert(DWORD crid, CSceneObj* obj);
    // Immediate: whether an entry went. Deferred: queued, the value nulled at once (true).
    bool Remove(DWORD crid);
    // 0 enters deferred mode (nestable); non-zero leaves one level and applies the queue
    // when the last one ends.
    void EnableImmediate(int bEnable);
    // Inserts take the receiver g_CRTable holds now; removes erase. Empties the queue.
    void ApplyInsertAndRemove();

    const Map& GetMap() const { return m_mapObjs; }
    int IsImmediate() const { return m_nImmediate == 0 ? 1 : 0; }
    size_t GetNumPending() const { return m_listPending.size(); }

private:
    Map m_mapObjs;
    using Pending = std::pair<uint32_t, uint32_t>;  // (CRID, 0 insert / 1 remove)
    std::list<Pending, kelmor::TaggedAllocator<Pending, "__ALLOC__SCENE_H__">> m_listPending;
    int32_t m_nImmediate = 0;
};
