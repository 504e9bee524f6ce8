#pragma once
// CUIIconMng: pictures that come and go at run time (tooltip icons, effect and name-plate
// pictures), apart from the driver's fixed tile table. Records are picture tiles with the
// owner that created them, addressed by 1-based ids recycled through a stack of free ids.
// Every operation checks the id and, where it takes one, the owner. One instance lives with
// the library (s_pIconMng). Main thread only.

#include <vector>

#include "ui/render/EmptyeIDMng.h"
#include "ui/render/PicTileInfo.h"
#include "win32/types.h"

struct PICTILE_ICON : __PICTILE_INFO
{
    PICTILE_ICON() : __PICTILE_INFO() {}

    void* pOwner = nullptr;
};

class CUIIconMng
{
public:
    CUIIconMng();
    ~CUIIconMng();
    CUIIconMng(const CUIIconMng&) = delete;
    CUIIconMng& operator=(const CUIIconMng&) = delete;

    int IsValid(DWORD id) const;
    int IsValid(DWORD id, const void* owner) const;
    const __PICTILE_INFO& GetPicInfo(DWORD id) const;
    DWORD GetPicW(DWORD id) const;
    DWORD GetPicH(DWORD id) const;

    // A picture of a texture of the manager; -1 for the texture size takes the texture's, -1
    // for the width or height covers the whole texture. With query the record holds one
    // texture reference. 0 for texture id -1.
    DWORD CreatePic(void* owner, DWORD texID, CTextureMng* mng, int left, int top, int width, int height, int texWidth,
                    int texHeight, int query);
    // Item icons are not made here: always 0.
    DWORD CreateItemIcon(void* owner, DWORD iconID, int query, int width, int height);
    // A new record copying id's for owner; it counts one texture reference without querying.
    DWORD CopyIconIns(void* owner, DWORD id, int flag);
    void QueryPic(void* owner, DWORD id);
    void ReleasePic(void* owner, DWORD id);
    // Frees id's record when owner holds it; id becomes 0 in every case.
    void DeletePic(void* owner, DWORD& id);
    void DeletePicAll(void* owner);

    void DrawPic(DWORD id, int x, int y);
    void DrawPic(DWORD id, int x, int y, DWORD color);
    void DrawPic(DWORD id, int x, int y, int width, int height);
    void DrawPic(DWORD id, int x, int y, int width, int height, DWORD color);
    void DrawBillboard(DWORD id, int x, int y, float scale);

    DWORD GetRecordCount() const { return static_cast<DWORD>(m_Icons.size()); }
    const void* GetOwner(DWORD id) const { return IsValid(id) ? m_Icons[id - 1].pOwner : nullptr; }
    int GetQueryCount(DWORD id) const { return IsValid(id) ? m_Icons[id - 1].nQueryCount : 0; }

    static CUIIconMng* s_pIconMng;

private:
    PICTILE_ICON* Record(DWORD id, const void* owner);
    DWORD QueryInstance();
    void ReleaseInstanceTexture(PICTILE_ICON& icon);
    void ReleaseInstance(DWORD id);

    PICTILE_ICON m_NullIcon;
    std::vector<PICTILE_ICON, UIIconMngAlloc<PICTILE_ICON>> m_Icons;
    CEmptyeIDMng m_EmptyIDs;
};
