#pragma once
// SSceneAttrib: one scene record of the scene library (an index-library item whose ID is the
// scene ID): map file name, display-name text ID, links to other scenes, flags, default
// country, world section and the rules library's room index.
//
// Record bytes (little-endian), read by Load:
//   version u32 (0..5), map name length i32 + bytes, flags u32 (v5), room index length
//   i32 + bytes (v1+), name text ID u32 (v2+), default country i32 (v4+), link count i32,
//   the links, section ID u32 (v3+).
// Link bytes: version u32 (0..4), remote scene ID, remote pin ID, local pin ID (u32), link
//   type i32 (v1+), flag word i32 (v2+), one dropped u32 (v3 only).

#include <memory>
#include <string>
#include <vector>

#include "brelix/IdxLibItem.h"
#include "win32/types.h"

class CBXArchive;

// Non-zero in the game server: map file names are read in lower case with ".map" turned
// into ".smp".
extern int gbKvBaseIsInServer;

struct SceneLink
{
    static constexpr DWORD kVersion = 4;

    SceneLink() { Reset(); }

    void Reset()
    {
        m_dwRemoteSceneID = 0xFFFFFFFFu;
        m_dwRemotePinID = 0;
        m_dwLocalPinID = 0;
        m_nLinkType = -1;
        m_nFlag = 0;
    }
    bool IsValid() const { return m_dwRemoteSceneID != 0xFFFFFFFFu; }

    // Reads one link; 0 for a version above 4. A short read throws CBXArchiveException.
    int Load(CBXArchive& ar);
    // Writes the link as version 4 (six 32-bit words).
    void Save(CBXArchive& ar) const;

    DWORD m_dwRemoteSceneID;  // 0xFFFFFFFF: not valid
    DWORD m_dwRemotePinID;
    DWORD m_dwLocalPinID;
    int m_nLinkType;  // -1 none, else 0..3
    int m_nFlag;
};

struct SSceneAttrib : public SIdxLibItem
{
    static constexpr DWORD kVersion = 5;

    SSceneAttrib() = default;
    ~SSceneAttrib() override;
    SSceneAttrib(const SSceneAttrib&) = delete;
    SSceneAttrib& operator=(const SSceneAttrib&) = delete;

    // Reads the record from the bytes; a record that does not read whole is refused and the
    // item stays unloaded and empty.
    void OnInitFromFileInMemory(const void* data, DWORD size) override;
    // Save to `folder` followed by the item's name.
    void OnUpdateToFile(const char* folder) const override;
    void Release() override;
    virtual void CleanUp();
    // Writes the record (version 5, links of version 4) to a new file; 1, or 0 for a null
    // path or a file that cannot be written.
    virtual int Save(const char* path) const;
    // Reads the record from a loading archive; 1, or 0 (the record emptied) for a bad record.
    virtual int Load(CBXArchive& ar);

    int IsHaveFlag(DWORD dwMask) const { return (m_dwFlags & dwMask) ? 1 : 0; }
    void ModifyFlag(DWORD dwSet, DWORD dwClear) { m_dwFlags = (m_dwFlags | dwSet) & ~dwClear; }

    // Appends a reset link; its position goes to *pIndex when given.
    SceneLink* CreateLink(int* pIndex);
    // The link at a position; null outside the list.
    SceneLink* GetLink(int nIndex);
    const SceneLink* GetConstLink(int nIndex) const;
    int GetNumLinks() const { return static_cast<int>(m_Links.size()); }
    HRESULT DestoryLinkByIndex(int nIndex);
    HRESULT DestoryLink(SceneLink* pLink);
    void DestoryAllLinks() { m_Links.clear(); }
    SceneLink* FindLinkByLocalPin(DWORD dwPin);
    SceneLink* FindLinkByRemoteSceneID(DWORD dwSceneID);

    const char* GetMapFileName() const { return m_strMapFileName.c_str(); }
    const char* GetKvIndex() const { return m_strKvIndex.c_str(); }

    DWORD m_dwNameTextID = 0xFFFFFFFFu;  // text ID of the display name
    std::string m_strMapFileName;
    std::string m_strKvIndex;  // the rules library's room index; empty when none
    DWORD m_dwFlags = 0;
    int m_nDefaultCountry = -1;  // -1..2
    DWORD m_dwSectionID = 0xFFFFFFFFu;

private:
    void ResetFields();
    // The record's fields; false for a bad version or a length past the data.
    bool ReadRecord(CBXArchive& ar);

    std::vector<std::unique_ptr<SceneLink>> m_Links;
};
