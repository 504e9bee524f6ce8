#include "ui/render/UIIconMng.h"

#include "ui/render/UIDriver_DX8.h"
#include "vantor/TextureMng.h"

CUIIconMng* CUIIconMng::s_pIconMng = nullptr;

namespace
{
// The library's instance.
CUIIconMng g_UIIconMngInstance;

constexpr DWORD kIconTableFirstGrowth = 64;
constexpr DWORD kIconNoTexture = 0xFFFFFFFFu;

CTexture* QueryIconTexture(CTextureMng* mng, DWORD texID)
{
    return mng->QueryTexture(texID, 1, nullptr, D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0);
}
}  // namespace

CUIIconMng::CUIIconMng()
{
    s_pIconMng = this;
}

CUIIconMng::~CUIIconMng()
{
    if (s_pIconMng == this) s_pIconMng = nullptr;
    m_EmptyIDs.ClearAll();
}

int CUIIconMng::IsValid(DWORD id) const
{
    return id != 0 && id <= m_Icons.size() && m_Icons[id - 1].bValid ? 1 : 0;
}

int CUIIconMng::IsValid(DWORD id, const void* owner) const
{
    return IsValid(id) && m_Icons[id - 1].pOwner == owner ? 1 : 0;
}

PICTILE_ICON* CUIIconMng::Record(DWORD id, const void* owner)
{
    return IsValid(id, owner) ? &m_Icons[id - 1] : nullptr;
}

const __PICTILE_INFO& CUIIconMng::GetPicInfo(DWORD id) const
{
    return IsValid(id) ? m_Icons[id - 1] : m_NullIcon;
}

DWORD CUIIconMng::GetPicW(DWORD id) const
{
    return IsValid(id) ? m_Icons[id - 1].dwWidth : 0;
}

DWORD CUIIconMng::GetPicH(DWORD id) const
{
    return IsValid(id) ? m_Icons[id - 1].dwHeight : 0;
}

DWORD CUIIconMng::QueryInstance()
{
    if (m_EmptyIDs.IsEmpty())
    {
        const DWORD n = static_cast<DWORD>(m_Icons.size());
        const DWORD grown = n * 3 >= 128 ? n * 3 / 2 : kIconTableFirstGrowth;
        if (grown <= n) return 0;
        m_Icons.resize(grown);
        m_EmptyIDs.PushEmtpyID(n + 1, grown);
    }
    const DWORD id = m_EmptyIDs.Pop();
    if (id == 0 || id > m_Icons.size()) return 0;
    PICTILE_ICON& icon = m_Icons[id - 1];
    icon.bValid = 1;
    icon.nQueryCount = 0;
    return id;
}

void CUIIconMng::ReleaseInstanceTexture(PICTILE_ICON& icon)
{
    if (!icon.pTextureMng || !icon.pTexture || icon.nQueryCount <= 0) return;
    icon.nQueryCount = 0;
    icon.pTextureMng->ReleaseTexture(icon.dwTexID, 1);
}

void CUIIconMng::ReleaseInstance(DWORD id)
{
    PICTILE_ICON& icon = m_Icons[id - 1];
    icon.bValid = 0;
    icon.nQueryCount = 0;
    icon.pTexture = nullptr;
    icon.pTextureMng = nullptr;
    icon.pOwner = nullptr;
    m_EmptyIDs.PushEmtpyID(id);
}

DWORD CUIIconMng::CreatePic(void* owner, DWORD texID, CTextureMng* mng, int left, int top, int width, int height,
                            int texWidth, int texHeight, int query)
{
    if (texID == kIconNoTexture) return 0;
    const DWORD id = QueryInstance();
    if (id == 0) return 0;
    PICTILE_ICON& icon = m_Icons[id - 1];
    icon.pOwner = owner;
    icon.nLeft = left;
    icon.nTop = top;
    icon.dwWidth = static_cast<uint32_t>(width);
    icon.dwHeight = static_cast<uint32_t>(height);
    icon.dwTexID = texID;
    icon.pTextureMng = mng;
    icon.pTexture = nullptr;
    icon.nQueryCount = 0;
    if (query && mng)
    {
        icon.nQueryCount = 1;
        icon.pTexture = QueryIconTexture(mng, texID);
        if ((texWidth == -1 || texHeight == -1) && icon.pTexture)
        {
            texWidth = static_cast<int>(icon.pTexture->GetWidth());
            texHeight = static_cast<int>(icon.pTexture->GetHeight());
        }
    }
    if ((texWidth == -1 || texHeight == -1) && mng)
    {
        if (CTexture* texture = QueryIconTexture(mng, texID))
        {
            texWidth = static_cast<int>(texture->GetWidth());
            texHeight = static_cast<int>(texture->GetHeight());
            mng->ReleaseTexture(texID, 1);
        }
    }
    if (texWidth == -1 || texHeight == -1) texWidth = texHeight = 256;
    if (width == -1 || height == -1)
    {
        width = texWidth;
        height = texHeight;
    }
    CUIDriver::TransformUV(icon, left, top, width, height, texWidth, texHeight);
    return id;
}

DWORD CUIIconMng::CreateItemIcon(void*, DWORD, int, int, int)
{
    return 0;
}

DWORD CUIIconMng::CopyIconIns(void* owner, DWORD id, int)
{
    if (!IsValid(id)) return 0;
    const DWORD copy = QueryInstance();
    if (copy == 0) return 0;
    PICTILE_ICON& icon = m_Icons[copy - 1];
    icon = m_Icons[id - 1];
    icon.pOwner = owner;
    icon.nQueryCount = 1;
    icon.pTexture = nullptr;
    return copy;
}

void CUIIconMng::QueryPic(void* owner, DWORD id)
{
    PICTILE_ICON* icon = Record(id, owner);
    if (!icon || !icon->pTextureMng) return;
    icon->pTexture = QueryIconTexture(icon->pTextureMng, icon->dwTexID);
    ++icon->nQueryCount;
}

void CUIIconMng::ReleasePic(void* owner, DWORD id)
{
    PICTILE_ICON* icon = Record(id, owner);
    if (!icon || !icon->pTextureMng || icon->nQueryCount <= 0) return;
    icon->pTextureMng->ReleaseTexture(icon->dwTexID, 1);
    --icon->nQueryCount;
}

void CUIIconMng::DeletePic(void* owner, DWORD& id)
{
    if (PICTILE_ICON* icon = Record(id, owner))
    {
        ReleaseInstanceTexture(*icon);
        ReleaseInstance(id);
    }
    id = 0;
}

void CUIIconMng::DeletePicAll(void* owner)
{
    for (DWORD id = 1; id <= m_Icons.size(); ++id)
    {
        PICTILE_ICON& icon = m_Icons[id - 1];
        if (!icon.bValid || icon.pOwner != owner) continue;
        ReleaseInstanceTexture(icon);
        ReleaseInstance(id);
    }
}

void CUIIconMng::DrawPic(DWORD id, int x, int y)
{
    if (CUIDriver* driver = CUIDriver::s_pDriver; driver && IsValid(id)) driver->DrawPic(m_Icons[id - 1], x, y);
}

void CUIIconMng::DrawPic(DWORD id, int x, int y, DWORD color)
{
    if (CUIDriver* driver = CUIDriver::s_pDriver; driver && IsValid(id)) driver->DrawPic(m_Icons[id - 1], x, y, color);
}

void CUIIconMng::DrawPic(DWORD id, int x, int y, int width, int height)
{
    if (CUIDriver* driver = CUIDriver::s_pDriver; driver && IsValid(id))
        driver->ExtendPic(m_Icons[id - 1], x, y, static_cast<DWORD>(width), static_cast<DWORD>(height));
}

void CUIIconMng::DrawPic(DWORD id, int x, int y, int width, int height, DWORD color)
{
    if (color == 0)
    {
        DrawPic(id, x, y, width, height);
        return;
    }
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (!driver || !IsValid(id)) return;
    PICTILE_ICON& icon = m_Icons[id - 1];
    const uint32_t w = icon.dwWidth, h = icon.dwHeight;
    icon.dwWidth = static_cast<uint32_t>(width);
    icon.dwHeight = static_cast<uint32_t>(height);
    driver->DrawPic(icon, x, y, color);
    icon.dwWidth = w;
    icon.dwHeight = h;
}

void CUIIconMng::DrawBillboard(DWORD id, int x, int y, float scale)
{
    if (CUIDriver* driver = CUIDriver::s_pDriver; driver && IsValid(id))
        driver->DrawBillboard(m_Icons[id - 1], x, y, scale);
}
