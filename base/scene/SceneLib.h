#pragma once
// CSceneLib: the catalogue of scenes, an index library ("Scene.idx") of SSceneAttrib
// records, with lookups by scene ID and by the rules library's room index.

#include <map>
#include <string>

#include "base/scene/SceneAttrib.h"
#include "brelix/IndexLib.h"
#include "win32/types.h"

class CSceneLib : public CIndexLib
{
public:
    CSceneLib() = default;
    ~CSceneLib() override;

    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    // The record of a scene; IDs of scene copies (above 10000) name their original scene
    // (see NormalizeSceneID). Null when the library has no such record.
    const SSceneAttrib* GetSceneAttrib(DWORD dwSceneID) const;
    // The record at a library position; null outside the library.
    const SSceneAttrib* GetSceneAttribByIndex(DWORD dwIndex) const;
    // Empty texts when there is no record.
    const char* GetMapFileName(DWORD dwSceneID) const;
    const char* GetKvIndex(DWORD dwSceneID) const;

    // The first record in library order whose room index equals the text (case-sensitive);
    // null for a null or empty text.
    const SSceneAttrib* GetSceneAttribByKvIndex(const char* szKvIndex) const;
    // That record's scene ID, or 0xFFFFFFFF.
    DWORD GetSceneIDByKvIndex(const char* szKvIndex) const;
    // Builds the room-index map over the records read so far; the lookups then use it
    // until the library's items change.
    void InitKvIndexMap();

    // 25003 -> 3, 30017 -> 17, 10500 -> 500, 11000 -> 1000, 10000 -> 0, 20000 -> 0.
    static DWORD NormalizeSceneID(DWORD dwSceneID);

private:
    const SSceneAttrib* ScanKvIndex(const char* szKvIndex) const;
    void DropKvIndexMap();

    std::map<std::string, const SSceneAttrib*> m_KvIndexMap;
    bool m_bKvIndexMapValid = false;
};

// Whether the library knows the scene ID (not normalised); 0 for a null library.
DWORD IsSceneIDValid(const CSceneLib* pLib, DWORD dwSceneID);
// The scene's room index; an empty text (with a warning) when the scene or its room index is
// missing.
const char* GetKvRoomIndexBySceneID(const CSceneLib* pLib, DWORD dwSceneID);
DWORD GetSceneIDByKvRoomIndex(const CSceneLib* pLib, const char* szKvIndex);
// The default country of the scene with that room index; -1 when none.
int GetDefaultCountryIDByKvRoomIndex(const CSceneLib* pLib, const char* szKvIndex);
