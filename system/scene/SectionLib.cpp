#include "system/scene/SectionLib.h"

#include <new>
#include <string>

#include "win32/file.h"

namespace
{
CSectionLib g_SectionLibInstance;
}  // namespace

CSectionLib* g_pSectionLib = &g_SectionLibInstance;

CSectionLib* GetSectionLib()
{
    return &g_SectionLibInstance;
}

CSectionLib::~CSectionLib()
{
    CleanUp();
}

HRESULT CSectionLib::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) SSectionItem();
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CSectionLib::OnDeleteItem(SIdxLibItem*& pItem)
{
    delete pItem;
    pItem = nullptr;
}

HRESULT CSectionLib::CreateSectionItem(DWORD& id, const char* name)
{
    if (!name || FindIndexByItemName(name) != NONE) return E_FAIL;
    std::string folder = GetItemPath();
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    if (!folder.empty()) CreateDirectoryA(folder.c_str(), nullptr);
    SSectionItem empty;
    const std::string path = std::string(GetItemPath()) + name;
    if (!empty.Save(path.c_str())) return E_FAIL;
    return Import(path.c_str(), &id);
}

SSectionItem* CSectionLib::GetSectionItem(DWORD id)
{
    auto* item = static_cast<SSectionItem*>(GetItem(id));
    if (!item) return nullptr;
    if (!item->IsLoaded()) LoadItemFile(id);
    return item->IsLoaded() ? item : nullptr;
}

SSectionItem* CSectionLib::GetSectionItemByIndex(DWORD index)
{
    auto* item = static_cast<SSectionItem*>(GetItemByIndex(index));
    if (!item) return nullptr;
    if (!item->IsLoaded()) LoadItemFileByIndex(index);
    return item->IsLoaded() ? item : nullptr;
}

int CSectionLib::GetSectionPosFromScene(DWORD sceneID, float x, float z, float& sx, float& sy, DWORD& sectionID)
{
    for (DWORD i = 0; i < GetNumItems(); ++i)
    {
        SSectionItem* item = GetSectionItemByIndex(i);
        DWORD unit = 0;
        if (item && item->GetSectionPosFromScene(sceneID, x, z, sx, sy, unit))
        {
            sectionID = item->GetID();
            return 1;
        }
    }
    return 0;
}

int CSectionLib::GetSectionPosFromScene(DWORD unitIndex, float x, float z, DWORD sectionID, float& sx, float& sy)
{
    SSectionItem* item = GetSectionItem(sectionID);
    return item ? item->GetSectionPosFromScene(unitIndex, x, z, sx, sy) : 0;
}

int CSectionLib::GetScenePosFromSection(DWORD sectionID, float sx, float sy, float& x, float& z, DWORD& sceneID)
{
    SSectionItem* item = GetSectionItem(sectionID);
    return item ? item->GetScenePosFromSection(sx, sy, x, z, sceneID) : 0;
}

int CSectionLib::GetScenePosFromSection(DWORD sectionID, float sx, float sy, DWORD index, float& x, float& z)
{
    SSectionItem* item = GetSectionItem(sectionID);
    return item ? item->GetScenePosFromSection(sx, sy, index, x, z) : 0;
}

int CSectionLib::GetSectionIDFromSceneID(DWORD sceneID, DWORD& sectionID)
{
    for (DWORD i = 0; i < GetNumItems(); ++i)
    {
        SSectionItem* item = GetSectionItemByIndex(i);
        if (item && item->IsInSection(sceneID))
        {
            sectionID = item->GetID();
            return 1;
        }
    }
    return 0;
}

int CSectionLib::SetSectionChildSection(DWORD parent, DWORD child, float x, float y)
{
    SSectionItem* p = GetSectionItem(parent);
    if (!p) return -1;
    SSectionItem* c = GetSectionItem(child);
    if (!c) return -2;
    if (c->IsSubSection()) return -4;
    if (p->AddPointSection(child, x, y) != S_OK) return -3;
    c->SetParentID(parent);
    return 0;
}

int CSectionLib::RemoveChildSection(DWORD parent, DWORD child)
{
    SSectionItem* p = GetSectionItem(parent);
    if (!p) return -1;
    SSectionItem* c = GetSectionItem(child);
    if (!c) return -2;
    if (p->RemovePointUnitByID(child) != S_OK) return -3;
    c->SetParentID(SSectionItem::kNone);
    return 0;
}

int CSectionLib::UpdateChildSection(DWORD parent, DWORD child, float x, float y)
{
    SSectionItem* p = GetSectionItem(parent);
    if (!p) return -1;
    if (!GetSectionItem(child)) return -2;
    return p->UpdatePointUnitByID(child, x, y) == S_OK ? 0 : -3;
}
