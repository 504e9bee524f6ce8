#pragma once
// COrnamentalObjMng: the ornamental groups of one kind (birds or fish) that a client scene
// reads from its map file; the groups are owned.

#include <cstdint>
#include <vector>

#include "brelix/BXArchive.h"
#include "system/env/EnvArchiveLeft.h"
#include "system/env/OrnamentalObjGroup.h"

template <class Group>
class COrnamentalObjMng
{
public:
    COrnamentalObjMng() = default;
    ~COrnamentalObjMng() { RemoveAll(); }
    COrnamentalObjMng(const COrnamentalObjMng&) = delete;
    COrnamentalObjMng& operator=(const COrnamentalObjMng&) = delete;

    // Every group released and deleted; the list is left empty.
    void RemoveAll()
    {
        for (Group* group : m_vGroups)
            if (group)
            {
                group->Release();
                delete group;
            }
        std::vector<Group*>().swap(m_vGroups);
    }

    // Version (0 written, ignored on reading), count, then each group's own record. A count the
    // bytes left cannot hold throws the archive's end-of-file exception before anything is made.
    void Serialize(CBXArchive& ar)
    {
        if (ar.IsStoring())
        {
            ar << uint32_t{0} << static_cast<int32_t>(m_vGroups.size());
            for (Group* group : m_vGroups)
                if (group) group->Serialize(ar);
            return;
        }
        RemoveAll();
        uint32_t version = 0;
        int32_t count = 0;
        ar >> version >> count;
        EnvCheckLeft(ar, static_cast<uint32_t>(count), Group::kMinStoredBytes);
        m_vGroups.resize(static_cast<size_t>(count), nullptr);
        for (Group*& group : m_vGroups)
        {
            group = new Group();
            group->Serialize(ar);
        }
    }

    // Appends a group the list then owns.
    void Add(Group* group)
    {
        if (group) m_vGroups.push_back(group);
    }
    size_t GetNumGroups() const { return m_vGroups.size(); }
    Group* GetGroup(size_t i) const { return i < m_vGroups.size() ? m_vGroups[i] : nullptr; }
    typename std::vector<Group*>::const_iterator begin() const { return m_vGroups.begin(); }
    typename std::vector<Group*>::const_iterator end() const { return m_vGroups.end(); }

private:
    std::vector<Group*> m_vGroups;
};

using CBirdsGroupMng = COrnamentalObjMng<CBirdsGroup>;
using CFishGroupMng = COrnamentalObjMng<CFishGroup>;
