#pragma once
// The section library: every section of the world map, one file an item, and the position
// conversions between a scene and its section. One library serves the process.

#include "brelix/IndexLib.h"
#include "system/scene/SectionItem.h"
#include "win32/types.h"

class CSectionLib : public CIndexLib
{
public:
    CSectionLib() = default;
    ~CSectionLib() override;

    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    // Saves an empty section named `name` in the library's folder and imports it, which gives
    // the ID; E_FAIL when the name is taken or nothing can be written.
    HRESULT CreateSectionItem(DWORD& id, const char* name);
    // The item, read on first use; null when absent or unreadable.
    SSectionItem* GetSectionItem(DWORD id);
    SSectionItem* GetSectionItemByIndex(DWORD index);

    // The first section in index order that places the scene, with its ID.
    int GetSectionPosFromScene(DWORD sceneID, float x, float z, float& sx, float& sy, DWORD& sectionID);
    // On the named section; `unitIndex` is a unit index there.
    int GetSectionPosFromScene(DWORD unitIndex, float x, float z, DWORD sectionID, float& sx, float& sy);
    int GetScenePosFromSection(DWORD sectionID, float sx, float sy, float& x, float& z, DWORD& sceneID);
    int GetScenePosFromSection(DWORD sectionID, float sx, float sy, DWORD index, float& x, float& z);
    // The first section in index order that lists the scene.
    int GetSectionIDFromSceneID(DWORD sceneID, DWORD& sectionID);

    // Child sections: -1 no parent, -2 no child; -4 the child has a parent already, -3 the
    // point was not added (set) or is missing (remove, update); else 0.
    int SetSectionChildSection(DWORD parent, DWORD child, float x, float y);
    int RemoveChildSection(DWORD parent, DWORD child);
    int UpdateChildSection(DWORD parent, DWORD child, float x, float y);
};

CSectionLib* GetSectionLib();
extern CSectionLib* g_pSectionLib;
