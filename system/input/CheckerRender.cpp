// The checker's drawing: the mouse ring and the developer aids of the "Graphic" switches.

#include <cstdarg>

#include "system/config/SystemConfig.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysGlobals.h"
#include "system/input/Checker.h"
#include "system/input/CheckerMouseBound.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneZone.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapBlock.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/GfxTextDevice3D.h"
#include "win32/crt.h"

namespace
{
constexpr D3DCOLOR kBoundBoxColour = 0xFF00FF00u;
constexpr D3DCOLOR kTextColour = 0xFFFFFFFFu;
constexpr D3DCOLOR kShadowColour = 0xFF000000u;
constexpr DWORD kTextFormat = 6;

// Zone flag bits.
constexpr DWORD kZoneNoReliveInPlace = 0x2u;
constexpr DWORD kZoneNoTeam = 0x4u;
constexpr DWORD kZoneNoTrade = 0x8u;
constexpr DWORD kZoneNoDrop = 0x10u;
constexpr DWORD kZoneSafe = 0x100u;
constexpr DWORD kZoneRelivePoint = 0x200u;
constexpr DWORD kZoneMusic = 0x400u;
constexpr DWORD kZoneFirstAmount = 0x10000u;

// A text of at most kMouseInfoChars - 1 units, formatted piece by piece.
class CBoundedText
{
public:
    static constexpr size_t kSize = 520;

    void Append(const char16_t* format, ...)
    {
        if (m_len + 1 >= kSize) return;
        va_list args;
        va_start(args, format);
        const int n = _vsnwprintf(m_buf + m_len, kSize - 1 - m_len, format, args);
        va_end(args);
        m_len = n < 0 || static_cast<size_t>(n) >= kSize - 1 - m_len ? kSize - 1 : m_len + static_cast<size_t>(n);
        m_buf[m_len] = 0;
    }
    bool Empty() const { return m_len == 0; }
    std::u16string Text() const { return std::u16string(m_buf, m_len); }

private:
    char16_t m_buf[kSize] = {};
    size_t m_len = 0;
};

bool Has(const SSceneZoneEx& zone, DWORD bit)
{
    return (zone.m_dwAttrib & bit) != 0;
}

// The lines of one zone, in drawing order (upward); lines with no piece are left out.
std::vector<std::u16string> ZoneLines(const SSceneZoneEx& zone)
{
    std::vector<std::u16string> lines;
    CBoundedText head;
    head.Append(u"SceneZone ID=%u, Is安全区[%s] ------------------", zone.m_dwID,
                Has(zone, kZoneSafe) ? u"Yes" : u"No");
    lines.push_back(head.Text());

    CBoundedText rules;
    if (Has(zone, kZoneNoDrop)) rules.Append(u"禁止丢弃物品; ");
    if (Has(zone, kZoneNoTrade)) rules.Append(u"禁止交易; ");
    if (Has(zone, kZoneNoTeam)) rules.Append(u"禁止组队; ");
    if (Has(zone, kZoneNoReliveInPlace)) rules.Append(u"禁止(原地)复活; ");

    CBoundedText places;
    if (Has(zone, kZoneRelivePoint))
        places.Append(u"指定了复活点(SceneID=%u,TerritoryID=%u); ", zone.m_dwValueA, zone.m_dwValueB);
    if (Has(zone, kZoneMusic)) places.Append(u"指定了音乐(MusicID=%u); ", zone.m_dwValueC);

    static const char16_t* const kAmounts[scene::SSceneZone::kNumValues] = {
        u"影响僵化抗性(%d); ",   u"影响冰冻抗性(%d); ",     u"影响中毒抗性(%d); ", u"影响HP回复速度(%d); ",
        u"影响MP回复速度(%d); ", u"影响体力消耗速度(%d); ", u"影响移动速度(%d); ", u"影响攻击速度(%d); ",
    };
    CBoundedText resist, speeds;
    for (int i = 0; i < scene::SSceneZone::kNumValues; ++i)
        if (Has(zone, kZoneFirstAmount << i)) (i < 3 ? resist : speeds).Append(kAmounts[i], zone.m_nValues[i]);

    for (const CBoundedText* t : {&rules, &places, &resist, &speeds})
        if (!t->Empty()) lines.push_back(t->Text());
    return lines;
}

int FloorDiv(float value, float size)
{
    return FloorToInt(value / size);
}
}  // namespace

HRESULT CChecker::Render3D(IDirect3DDevice8* device)
{
    CSceneObj* player = GetCurrentPlayer();
    if (!player || !player->GetScene()) return 1;
    if (!device) return S_OK;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    device->SetTransform(D3DTS_WORLD, &identity);
    if (m_pMouseBound) m_pMouseBound->Render(device, 0);

    const auto& gfx = g_CfgMirvane.m_Graphic;
    CGameMap* map = player->GetScene()->GetMap();
    const int ux = FloorToInt(m_vPickedPoint.x);
    const int uz = FloorToInt(m_vPickedPoint.z);
    if (gfx.r_MouseInfoMU && map) map->RenderSingleMU(device, ux, uz);
    if (gfx.r_MouseInfoMB && map) map->RenderSingleMB(device, ux >> 2, uz >> 2);
    if (gfx.r_RenderBoundBox)
    {
        CSceneObj* obj = GetBeActiveUnit();
        if (!obj && map)
        {
            if (CMapBlock* block = map->GetSafeBlock(m_vPickedPoint.x, m_vPickedPoint.z))
            {
                CSceneObjList::iterator pos;
                if (block->FindFirstGridObj(pos)) obj = *pos;
            }
        }
        if (obj) obj->RenderBoundBox(device, kBoundBoxColour);
    }
    return S_OK;
}

std::vector<CChecker::SMouseInfoLine> CChecker::GetMouseInfoLines() const
{
    std::vector<SMouseInfoLine> lines;
    CSceneObj* player = GetCurrentPlayer();
    if (!player || !player->GetScene()) return lines;
    const auto& gfx = g_CfgMirvane.m_Graphic;
    const D3DXVECTOR3& p = m_vPickedPoint;
    CBoundedText cursor;
    cursor.Append(u"CursorPos:(x=%.3f y=%.3f z=%.3f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));

    if (gfx.r_MouseInfoZone)
    {
        lines.push_back({cursor.Text(), 0});
        int rise = kMouseInfoStep;
        CSceneZoneMng* zones = player->GetScene()->GetZoneMng();
        SSceneZoneEx* zone = zones && !zones->IsEmpty() ? zones->FindFirstZoneByPos(p.x, p.z) : nullptr;
        if (!zone) lines.push_back({u"Not Any Zone!!", rise});
        for (; zone; zone = zones->FindNextZoneByPos())
        {
            for (std::u16string& text : ZoneLines(*zone))
            {
                lines.push_back({std::move(text), rise});
                rise += kMouseInfoStep;
            }
            rise += kMouseInfoStep;  // an empty line before the next zone
        }
        return lines;
    }
    if (!gfx.r_MouseInfoPos) return lines;

    lines.push_back({cursor.Text(), kMouseInfoStep});
    const CGameMap* map = player->GetScene()->GetMap();
    const int bx = FloorDiv(p.x, 4.0f);
    const int bz = FloorDiv(p.z, 4.0f);
    const DWORD cols = map ? map->GetData().m_dwBlockCols : 0;
    const DWORD rows = map ? map->GetData().m_dwBlockRows : 0;
    const bool inside = bx >= 0 && bz >= 0 && static_cast<DWORD>(bx) < cols && static_cast<DWORD>(bz) < rows;
    CBoundedText block, group;
    if (inside)
    {
        block.Append(u"MBID = %u (MB X=%d MB Z=%d)", static_cast<DWORD>(bz) * cols + static_cast<DWORD>(bx), bx, bz);
        const int gx = FloorDiv(p.x, 16.0f);
        const int gz = FloorDiv(p.z, 16.0f);
        const int id = static_cast<int>((cols * static_cast<DWORD>(gz)) >> 2) + gx;
        group.Append(u"MBGroupID = %d (MBG X=%d MBG Z=%d)", id, gx, gz);
    }
    else
    {
        block.Append(u"Unknown MBID(MB X=%d MB Z=%d)", bx, bz);
        group.Append(u"Unknown MBGroupIndex");
    }
    lines.push_back({block.Text(), 2 * kMouseInfoStep});
    lines.push_back({group.Text(), 3 * kMouseInfoStep});
    return lines;
}

HRESULT CChecker::Render2D(IDirect3DDevice8*)
{
    CGfxTextDevice3D* text = g_SysGobals.pTextDevice;
    if (!text) return S_OK;
    const std::vector<SMouseInfoLine> lines = GetMouseInfoLines();
    if (lines.empty()) return S_OK;
    SGfxTextAttri3D* attr = text->GetAttrib();
    const SGfxTextAttri3D saved = *attr;
    attr->dwFormat = kTextFormat;
    const float x = static_cast<float>(m_nMouseX - kMouseInfoLeft);
    for (const SMouseInfoLine& line : lines)
    {
        const float y = static_cast<float>(m_nMouseY - line.nRise);
        attr->dwColor = kShadowColour;
        text->DrawTextTo2D(line.text.c_str(), -1, x - 1.0f, y + 1.0f);
        attr->dwColor = kTextColour;
        text->DrawTextTo2D(line.text.c_str(), -1, x, y);
    }
    *attr = saved;
    return S_OK;
}
