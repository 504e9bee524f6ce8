#pragma once
// The map links of a scene: where each link pin lies on the map (read from the map file's
// link part) and, once resolved against the scene library, the area that leads to the linked
// scene: the far map's extent for a direct link, a small square around the pin for a portal.

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "base/scene/SceneAttrib.h"
#include "vantor/Plane.h"
#include "win32/types.h"

class CArchive;
class CBXArchive;

// One position of a link that covers several blocks (block coordinates; y is the z axis).
struct __MUTI_MAP_POS
{
    int32_t x = 0;
    int32_t y = 0;
};

// A link pin's place on this map.
struct SMapLinkInfo
{
    static constexpr DWORD kVersion = 2;

    SMapLinkInfo() = default;
    virtual ~SMapLinkInfo() = default;
    SMapLinkInfo(const SMapLinkInfo&) = delete;
    SMapLinkInfo& operator=(const SMapLinkInfo&) = delete;

    // The pin block's centre.
    float GetLocalX() const { return m_nX * 4.0f + 2.0f; }
    float GetLocalZ() const { return m_nZ * 4.0f + 2.0f; }
    // The flag of a direction 0-3; 1 for any other.
    int IsLinkDirEnable(int dir) const { return dir >= 0 && dir < 4 ? m_bDirEnable[dir] : 1; }
    int IsLinkEnable() const { return m_bDirEnable[0] & m_bDirEnable[1] & m_bDirEnable[2] & m_bDirEnable[3]; }
    DWORD GetMutiLinkCount() const { return static_cast<DWORD>(m_arrMutiPos.size()); }
    int IsMutiLink() const { return static_cast<int>(GetMutiLinkCount()); }
    __MUTI_MAP_POS* GetMutiLinkPos(int i) const;
    int GetMutiLinkPosX(int i) const;
    int GetMutiLinkPosY(int i) const;
    __MUTI_MAP_POS* AddMutiLinkPos(int x, int y);
    void ClearMutiLinkInfo() { m_arrMutiPos.clear(); }

    // The link record: version 2 written; versions 0 and 1 read. A short read (or a
    // position count past the archive's bytes) throws the archive's exception.
    void Serialize(CBXArchive& ar);
    void Serialize(CArchive& ar);

    uint32_t m_dwLocalPinID = 0;
    int32_t m_nX = 0;
    int32_t m_nZ = 0;
    int32_t m_bDirEnable[4] = {1, 1, 1, 1};
    std::vector<std::unique_ptr<__MUTI_MAP_POS>> m_arrMutiPos;
};

// A link with its scene-library record and the area it covers.
struct SMapLinkInfoEx : SMapLinkInfo
{
    // Set when the far end was found and a scene link is active.
    int IsValid() const { return m_bValid && m_pCurSceneLink ? 1 : 0; }
    const SceneLink* GetRealSceneLink() const { return m_pCurSceneLink; }
    int IsDirectlyLink() const
    {
        return m_pCurSceneLink && m_pCurSceneLink->m_nLinkType >= 0 && m_pCurSceneLink->m_nLinkType <= 3 ? 1 : 0;
    }
    // Switches the link's state without touching the scene library's record: the local copy
    // becomes the active record with its disabled flag !enable. 0 for an invalid link.
    int SetRemoteSceneLinkEnable(int enable);
    // The scene library's record becomes the active one again.
    void ClearTempSceneLink() { m_pCurSceneLink = m_pBaseSceneLink; }
    // The context rectangle (and, for a portal, the arrival point) from the far end.
    void CalcRelativePos(float sizeX, float sizeZ);
    const VANTORRECT2& GetContextRect() const { return m_rcContext; }

    SceneLink* m_pCurSceneLink = nullptr;
    SceneLink* m_pBaseSceneLink = nullptr;
    SceneLink m_LocalSceneLink;
    VANTORRECT2 m_rcContext;
    float m_fArriveX = 0.0f;
    float m_fArriveZ = 0.0f;
    int32_t m_nRemoteX = 0;
    int32_t m_nRemoteZ = 0;
    int32_t m_bValid = 0;
};

class CMapLinkMng
{
public:
    using LinkList = std::list<std::unique_ptr<SMapLinkInfoEx>>;
    using DirectLinkList = std::list<SMapLinkInfoEx*>;

    CMapLinkMng() = default;
    virtual ~CMapLinkMng() = default;
    CMapLinkMng(const CMapLinkMng&) = delete;
    CMapLinkMng& operator=(const CMapLinkMng&) = delete;

    // A new link with the smallest pin no link uses, appended.
    SMapLinkInfo* CreateLinkInfo();
    // Removes and deletes a link of this manager; anything else is left alone.
    void DestoryLinkInfo(const SMapLinkInfo* link);
    void DestoryAllLinkInfo();
    SMapLinkInfo* FirstLink();
    SMapLinkInfo* NextLink();
    DWORD GetNumLinks() const { return static_cast<DWORD>(m_Links.size()); }
    const DirectLinkList& GetValidDirectLinkInfoList() const { return m_ValidDirectLinks; }
    DirectLinkList& GetValidDirectLinkInfoList() { return m_ValidDirectLinks; }

    // The first valid link whose context rectangle holds (x, z).
    SMapLinkInfoEx* FindContextLinkByCheckPos(float x, float z) const;
    // The first valid link into that scene.
    SMapLinkInfoEx* FindContextLinkByRemotoLink(DWORD sceneID) const;
    // The first link of that pin, valid or not.
    SMapLinkInfoEx* FindContextLinkByLocalPin(DWORD pin) const;
    // The first link at the block (x, z): its own position, or the box from its first to its
    // last multi-position.
    SMapLinkInfoEx* FindContextLinkByLocalPos(int x, int z) const;

    // In client run mode: the valid, enabled direct links in list order; else empty.
    void UpdateValidDirectLinkInfoList();
    // Finds every link's far end through the scene library and the far map file, then
    // rebuilds the direct links.
    void UpdateAllLinkInfoExs(SSceneAttrib* attrib);

    // The link part: version 0, the count, the records. Loading empties the manager first; a
    // short read empties it again and throws the archive's exception.
    void Serialize(CBXArchive& ar);
    void Serialize(CArchive& ar);

private:
    template <class Ar>
    void Load(Ar& ar);
    SMapLinkInfoEx* AppendLink();
    template <class Ar>
    void Store(Ar& ar);
    // Resolves one link; false when it is to be reported.
    bool ResolveLink(SMapLinkInfoEx& link, SSceneAttrib* attrib);

    LinkList m_Links;
    LinkList::iterator m_Next = m_Links.end();  // the link NextLink hands out
    bool m_bCursorStarted = false;
    DirectLinkList m_ValidDirectLinks;
};
