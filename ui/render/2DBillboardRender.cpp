// C2DBillboardMng's drawing: the plates projected over the scene, their mouse hits and
// callbacks, the floating numbers and the title colours.

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "base/time/GameClock.h"
#include "d3d8/D3DXMath.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/camera/GameEye.h"
#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/env/RenderStateMng.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/core/UICore.h"
#include "ui/core/UIWndBase.h"
#include "ui/render/2DBillboardMng.h"
#include "ui/render/TextRenderAttrib.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/render/UIIconMng.h"
#include "vantor/GfxTextDevice3D.h"
#include "vantor/Vantor.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kPlateNone = 0xFFFFFFFFu;
constexpr float kPlateFarDepth = 0.999999f;
constexpr DWORD kPlateDepthBits = 0x60;
constexpr DWORD kPlateTextFormat = 0x66;
constexpr DWORD kPlateTalkFormat = 0x68;
constexpr DWORD kPlateTalkGfxFormat = 0x268;
constexpr DWORD kPlateOutline = 0x400;
constexpr DWORD kPlateTeamBk = 0x4C38854Fu;
constexpr DWORD kPlateSlowFillMs = 2000;
constexpr int kPlateNoName = 0x100000;
constexpr int kPlateKeepsOwnTitle = BB_TYPE_FRIEND | BB_TYPE_CONSORT | BB_TYPE_TEAMMATE;
constexpr int kPlateLevelMarkSpace = 18;
constexpr int kPlateBloodWidth = 100;
// The profession-level mark of professions 0-4 among the five flag pictures after the PK mark.
constexpr int kPlateLevelMark[5] = {0, 4, 2, 1, 3};
constexpr float kTextPicLife = 1.5f;
// Picture numbers of the table (1-based): the four pictures of value 0, the kind-4 prefix.
constexpr int kTextPicZeroFlagKind5 = 123;
constexpr int kTextPicZeroFlag = 121;
constexpr int kTextPicZeroKind5 = 124;
constexpr int kTextPicZero = 122;
constexpr int kTextPicPlus = 125;
constexpr int kTextPicMinus = 126;
constexpr int kTextPicPrefix = 127;

CSceneObj* PlateCurrentPlayer()
{
    CChecker* checker = CChecker::GetChecker();
    return checker ? checker->GetCurrentPlayer() : nullptr;
}

float PlateFrameElapsed()
{
    CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAbsDisplayElapsedTime() : FLT_MAX;
}

void PlateScreenSize(int& width, int& height)
{
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    width = cfg ? Vantor_GetWinCxByRes(cfg->eResolution) : 0;
    height = cfg ? Vantor_GetWinCyByRes(cfg->eResolution) : 0;
}

// A screen coordinate that an int holds; false for a far or undefined one.
bool PlateToPixel(float v, int& out)
{
    if (!(std::fabs(v) < 1.0e8f)) return false;
    out = static_cast<int>(v);
    return true;
}

// The world point through the camera onto the viewport; false when it has no pixel.
bool PlateProject(const D3DXVECTOR3& world, const D3DVIEWPORT8& viewport, const CGameEye& eye, int& x, int& y,
                  float& depth)
{
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    D3DXVECTOR3 screen;
    D3DXVec3Project(&screen, &world, &viewport, &eye.GetProjMatrix(), &eye.GetViewMatrix(), &identity);
    depth = screen.z;
    return PlateToPixel(screen.x, x) && PlateToPixel(screen.y, y) && !std::isnan(depth);
}

int PlateTextLength(const CUIEditString& s)
{
    return s.GetLength();
}
}  // namespace

// What one Render keeps while it walks the plates.
struct S2DBillboardFrame
{
    CUIDriver* drv = nullptr;
    SGfxTextAttri3D* attr = nullptr;
    const CGameEye* eye = nullptr;
    CSceneObj* player = nullptr;
    const CScene* scene = nullptr;
    D3DVIEWPORT8 viewport{};
    int screenW = 0, screenH = 0;
    int fontHeight = 0, lineHeight = 0;
    int playerCountry = -1;
    DWORD playerGlobalID = kPlateNone;
    float talkRangeSq = 0.0f;
    DWORD now = 0;
    bool highQuality = false;
    bool hideCharFrame = false;
    bool forbidNames = false;
    // The nearest plate whose name is under the mouse.
    int hover = -1;
    float hoverDepth = 1.0f;
    int hoverLineX = 0, hoverLineY = 0;
    bool hoverNameDrawn = false;
};

void C2DBillboardMng::Render()
{
    if (!m_nState) return;
    CSceneObj* player = PlateCurrentPlayer();
    if (!player || !player->GetGameMap()) return;
    const CGameEye* eye = CGameEye::s_pGameEye;
    if (!eye) return;
    const SConfigUI& ui = g_CfgMirvane.m_UI;
    if (ui.ui_HideBBInfoAll) return;
    CUIDriver* drv = CUIDriver::s_pDriver;
    IDirect3DDevice8* device = drv ? drv->GetD3dDevice() : nullptr;
    if (!device) return;

    S2DBillboardFrame f;
    f.drv = drv;
    f.eye = eye;
    f.player = player;
    if (FAILED(device->GetViewport(&f.viewport))) return;
    PlateScreenSize(f.screenW, f.screenH);
    f.playerCountry = player->GetCountry();
    f.playerGlobalID = player->GetGlobalID();
    f.highQuality = g_CfgMirvane.m_Graphic.r_HighQualityText != 0;
    f.hideCharFrame = ui.ui_HideCharFrame != 0;
    CModuleMng* modules = CModuleMng::GetModuleMng();
    m_nKeyFlags = modules ? (modules->GetKBMng()->GetKeyState(18) & 0xF0) : 0;
    CSceneMng* scenes = CSceneMng::GetSceneMng();
    f.scene = scenes ? scenes->GetCurrentScene() : nullptr;
    f.forbidNames = f.scene && f.scene->IsForbidPlayerName();
    f.now = GetTickCount();

    CRenderStateMng depthTest(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    SGfxTextAttri3D spare;
    f.attr = drv->GetFontInfo() ? drv->GetFontInfo() : &spare;
    const SGfxTextAttri3D saved = *f.attr;
    f.attr->dwFormat = kPlateTextFormat;
    f.attr->fScaleX = f.attr->fScaleY = 1.0f;
    f.attr->dwColor = 0;
    f.attr->dwBkColor = 0;
    f.attr->bColorCtrl = 1;
    f.attr->nCharGap = drv->IsTrueTypeFontEnable() ? 0 : CUIDriver::GetDefCharGap();
    f.attr->nLineGap = CUIDriver::GetDefLineGap();
    f.attr->rcClip = RECT{0, 0, 0, 0};
    const SGfxTextAttri3D plateAttr = *f.attr;
    CTextRenderAttrib batch;
    batch.m_dwFlags = kTextDepthTest | kTextDepthWrite;
    drv->BeginBatchRenderFont(&batch);
    drv->__Effect_Zbuffer_Open();

    f.talkRangeSq = ui.ui_TalkBillboardVisibleRange * ui.ui_TalkBillboardVisibleRange;
    f.fontHeight = drv->GetFontHeight();
    f.lineHeight = f.fontHeight + 2;
    m_nCurOnChat = -1;
    m_bFillBk = 1;

    for (int slot = 0; slot < m_nHighWater; ++slot) RenderPlate(slot, f);

    drv->__Effect_Zbuffer_Close();
    drv->__Effect_Set_Zbuffer(0.0f);
    if (m_pPlaceName && m_pPlacePos)
    {
        drv->ShowStringAndShadow(m_pPlaceName, -1, CUICore::s_info.x + 30, CUICore::s_info.y, 0xFFFFFFFFu, 0, 2, 0);
        m_pPlaceName = nullptr;
    }
    *f.attr = plateAttr;
    f.attr->dwFormat = saved.dwFormat;
    f.attr->fDepth = 0.0f;
    if (f.hover != -1 && !CUIWndBase::IsMouseOnWindow() && f.hoverNameDrawn)
        DrawNameLine(f.hover, f.hoverLineX, f.hoverLineY, f, true);

    const int previous = m_nCurOnName;
    m_nCurOnName = f.hover;
    if (previous != m_nCurOnName && IsValidSlot(previous) && m_Billboard[previous].bUsed && m_Billboard[previous].pMsg)
        m_Billboard[previous].pMsg->Click(1);
    if (m_nCurOnName != -1)
    {
        DWORD code = 0;
        if (m_MouseForMsg.bLButton)
        {
            code = 2;
            m_MouseForMsg.bLButton = 0;
        }
        else if (m_MouseForMsg.bRButton)
        {
            code = 3;
            m_MouseForMsg.bRButton = 0;
        }
        else if (m_MouseForMsg.bMButton)
        {
            code = 4;
            m_MouseForMsg.bMButton = 0;
        }
        C2DBillboardMsg* msg = m_Billboard[m_nCurOnName].pMsg;
        if (msg && !CUIWndBase::IsMouseOnWindow()) msg->Click(code);
    }
    const LONG event = m_MouseForChat.eMouseType;
    if (m_nChatPressed != -1 && event != UI_MOUSE_MOVE && event % 4 == 0)
    {
        m_Billboard[m_nChatPressed].bTalkAsText = 1;
        m_nChatPressed = -1;
    }

    *f.attr = saved;
    RenderTextPic();
    drv->EndBatchRenderFont();

    if (m_fColorTimer > 0.2f) m_fColorTimer = 0.0f;
    m_fColorTimer += PlateFrameElapsed();
}

void C2DBillboardMng::RenderPlate(int slot, S2DBillboardFrame& f)
{
    S2DBillboard& b = m_Billboard[slot];
    if (!b.bUsed) return;
    // The none id names no object.
    const bool keen = b.dwCRID != kPlateNone && b.dwCRID == m_dwKeenObj;
    const bool selected = b.dwCRID != kPlateNone && b.dwCRID == m_dwSelectObj;
    if (!b.bRender && !keen && !selected) return;

    int sx = 0, sy = 0;
    float depth = 0.0f;
    if (!PlateProject(D3DXVECTOR3(b.x, b.y, b.z), f.viewport, *f.eye, sx, sy, depth)) return;
    if (depth > kPlateFarDepth) return;
    f.attr->fDepth = depth;

    bool talk = true;
    // Tick counts wrap: their difference tells the age.
    const int64_t age = static_cast<int32_t>(f.now - b.dwContentTime);
    if (age > static_cast<int64_t>(b.nTalkSeconds) * 1000)
    {
        if (b.bExit)
        {
            DeleteBillboard(slot);
            return;
        }
        talk = false;
    }

    const SConfigUI& ui = g_CfgMirvane.m_UI;
    const bool keyHeld = m_nKeyFlags != 0;
    const bool monster = IsMonster(slot) != 0;
    const bool player = IsPlayerObj(slot) != 0;
    // A player plate's relation comes with its title colours.
    if (player) GetTitleNameColor(slot);
    bool nameShown = true;
    if (monster)
        nameShown = !ui.ui_HideMonsterName || keyHeld;
    else if ((b.nRelation == 1 && ui.ui_HideFriendCountryPlayerName) ||
             (b.nRelation == 0 && ui.ui_HideNatureCountryPlayerName) ||
             (b.nRelation == 2 && ui.ui_HideEnemyCountryPlayerName))
        nameShown = false;
    const bool noName = (b.nType & kPlateNoName) != 0;
    if (!nameShown)
        nameShown = IsBoss(slot) && !noName;
    else if (noName)
        nameShown = false;

    if (!player && ui.ui_HideChaHeadInfo_Soliloquy) talk = false;
    if (player && ui.ui_HideChaHeadInfo_Speak) talk = false;
    if (talk && ui.ui_HideChatPic)
    {
        const D3DXVECTOR3* at = f.player->GetPos();
        const float dx = b.x - at->x, dz = b.z - at->z;
        if (!(dx * dx + dz * dz <= f.talkRangeSq)) talk = false;
    }

    const bool own = b.dwGlobalID != kPlateNone && b.dwGlobalID == f.playerGlobalID;
    bool drawName = false, drawBlood = false;
    if (nameShown)
    {
        drawName = true;
        drawBlood = keen;
    }
    else if (keen || selected)
    {
        drawName = true;
        drawBlood = true;
    }
    else if (own)
        drawName = true;
    if (IsHideBlood(slot) || own) drawBlood = false;
    if (f.forbidNames)
    {
        drawName = false;
        talk = false;
    }
    if (IsTeammate(slot) && drawName) drawBlood = true;
    if (keyHeld && (monster || player) && !own) drawBlood = true;

    const S2DBillboardText& t = m_Text[slot];
    const CUIEditString& name = t.str[S2DBillboardText::Name];
    const CUIEditString& shown = t.str[S2DBillboardText::Shown];
    const CUIEditString& talkText = t.str[S2DBillboardText::Talk];
    const CUIEditString& country = GetCountryNameByIndex(slot);
    const bool drawCountry = m_bShowCountry && !country.IsEmpty();
    drawName = drawName && !name.IsEmpty();
    const bool drawDes = drawName && b.dwPraiseIcon == 0 && !shown.IsEmpty();
    talk = talk && !talkText.IsEmpty();
    const bool chatPic = talk && !b.bTalkAsText && !ui.ui_HideChatPic && m_dwChatPic[0] != 0;

    // Layout, top to bottom: talk, designation line, name line.
    int width = 0, height = 0, nameLineW = 0;
    if (drawName)
    {
        nameLineW = b.nNameWidth;
        if (drawCountry) nameLineW += country.GetStringWidth();
        if (IsGM(slot)) nameLineW += m_strGM.GetStringWidth();
        if (IsVIP(slot)) nameLineW += m_strVIP.GetStringWidth();
        if (IsProLevel(slot)) nameLineW += m_strProName.GetStringWidth();
        width = nameLineW;
        height = f.lineHeight;
    }
    if (drawDes)
    {
        width = std::max({width, b.nDesignationWidth, 100});
        height += f.lineHeight;
    }
    int talkW = 0, talkH = 0;
    if (talk)
    {
        if (chatPic)
        {
            talkW = static_cast<int>(f.drv->GetPicWidth(m_dwChatPic[0]));
            talkH = static_cast<int>(f.drv->GetPicHeight(m_dwChatPic[0]));
        }
        else
        {
            talkW = b.nPanelWidth;
            talkH = b.nPanelHeight;
        }
        width = std::max(width, talkW);
        height += talkH;
    }
    const int left = sx - width / 2;
    const int top = sy - height;
    if (width == 0 || height == 0) return;
    if (left + width < 0 || left + width > f.screenW || sy < 0 || sy > f.screenH) return;
    if (!b.bExit) b.bRender = 0;
    f.drv->__Effect_Set_Zbuffer(depth);

    SGfxTextAttri3D& a = *f.attr;
    int y = top;
    if (talk && chatPic)
    {
        const int px = left + (width > talkW ? (width - talkW) / 2 : 0);
        const SMOUSEINFO& m = m_MouseForChat;
        if (m_nCurOnChat == -1 && m.x >= px && m.x <= px + talkW && m.y >= y && m.y <= y + talkH) m_nCurOnChat = slot;
        if (m_nCurOnChat == slot && m.bLButton)
        {
            f.drv->DrawPic(m_dwChatPic[1], px + 1, y + 1);
            if (m_nChatPressed == -1) m_nChatPressed = slot;
        }
        else
            f.drv->DrawPic(m_nCurOnChat == slot ? m_dwChatPic[2] : m_dwChatPic[0], px, y);
        y += talkH;
    }
    else if (talk)
    {
        const int tx = left + (width > talkW ? (width - talkW) / 2 : 0);
        S2DBillboardGfx& gfx = m_Gfx[slot];
        a.dwColor = b.dwTalkColor;
        a.dwFormat = gfx.nCount ? kPlateTalkGfxFormat : kPlateTalkFormat;
        a.rcClip = RECT{tx, y - 2, tx + b.nTalkWidth, y + talkH + 16};
        if (b.dwTalkBkColor && f.highQuality)
            FillPlateBk(tx - 2, y, talkText.GetStringWidth() + 2, talkH, b.dwTalkBkColor, depth);
        f.drv->FastShowStringAdnShadow(talkText.GetString(), PlateTextLength(talkText), tx, y);
        a.rcClip = RECT{0, 0, 0, 0};
        if (CUIGfxMng* mng = CUIGfxMng::s_pUIGfxMng)
            for (int k = 0; k < gfx.nCount && k < kBillboardGfxCount; ++k)
                mng->DrawGfx(gfx.gfx[k], tx + gfx.gfx[k].nTextPosX, y + gfx.gfx[k].nTextPosY);
        y += talkH;
    }

    if (drawDes)
    {
        const int dx = left + (width - b.nDesignationWidth) / 2;
        DWORD bk = b.dwDesBkColor;
        if (IsTeammate(slot) || (slot == m_nOwn && !t.str[S2DBillboardText::Team].IsEmpty())) bk = kPlateTeamBk;
        a.dwColor = b.dwDesColor;
        a.dwFormat = kPlateTextFormat;
        if (bk && f.highQuality) FillPlateBk(dx - 2, y, b.nDesignationWidth + 4, f.fontHeight, bk, depth);
        f.drv->FastShowStringAdnShadow(shown.GetString(), PlateTextLength(shown), dx, y);
        if (IsTeamLeader(slot))
            if (CUIGfxMng* mng = CUIGfxMng::s_pUIGfxMng)
                mng->DrawGfx(m_TeamLeader, dx - static_cast<int>(mng->GetGfxWidth(m_TeamLeader.dwGfxID)), y);
        y += f.lineHeight;
    }

    if (drawName)
    {
        if (IsFlicker(slot))
        {
            DWORD alpha = static_cast<DWORD>(b.nFlickAlpha);
            UI_LogicFlick(b.bFlickOn, b.dwFlickStamp, alpha, 5000000, 1, 380);
            b.nFlickAlpha = static_cast<int>(alpha);
        }
        const int lx = left + (width - nameLineW) / 2;
        const int nameX = DrawNameLine(slot, lx, y, f, false);
        if (IsOpenPK(slot)) f.drv->DrawPic(m_dwFlagPic[0], nameX + b.nNameWidth + 2, y);
        const LONG mx = CUICore::s_info.x, my = CUICore::s_info.y;
        if (b.pMsg && mx > nameX && mx < nameX + b.nNameWidth && my > y && my < y + f.fontHeight &&
            depth < f.hoverDepth)
        {
            f.hover = slot;
            f.hoverDepth = depth;
            f.hoverLineX = lx;
            f.hoverLineY = y;
            f.hoverNameDrawn = true;
        }
        y += f.lineHeight;
        if (b.dwPraiseIcon != 0 && b.dwGlobalID != kPlateNone)
            if (CUIIconMng* icons = CUIIconMng::s_pIconMng)
                if (icons->IsValid(b.dwPraiseIcon, this))
                {
                    const int iw = static_cast<int>(icons->GetPicW(b.dwPraiseIcon));
                    const int ih = static_cast<int>(icons->GetPicH(b.dwPraiseIcon));
                    icons->DrawPic(b.dwPraiseIcon, sx - iw / 2 - 4, top - ih);
                }
    }

    if (drawBlood && b.nBlood != 0 && b.nBloodMax != 0)
    {
        const int bx = left + width / 2 - kPlateBloodWidth / 2;
        f.drv->FillScreen(bx, y, kPlateBloodWidth, kBillboardBloodRows, m_dwBloodBkColor, depth);
        const double share = static_cast<double>(b.nBlood) / static_cast<double>(b.nBloodMax) * kPlateBloodWidth;
        const int filled = static_cast<int>(std::clamp(share, 0.0, static_cast<double>(kPlateBloodWidth)));
        if (filled > 0) f.drv->FillScreen(bx, y, filled, kBillboardBloodRows, m_dwBloodColor, depth);
    }
}

int C2DBillboardMng::DrawNameLine(int slot, int x, int y, S2DBillboardFrame& f, bool onTop)
{
    S2DBillboard& b = m_Billboard[slot];
    SGfxTextAttri3D& a = *f.attr;
    CUIDriver& drv = *f.drv;
    const DWORD depthBits = onTop ? 0 : kPlateDepthBits;
    const float depth = onTop ? 0.0f : a.fDepth;
    const bool player = IsPlayerObj(slot) != 0;

    a.dwOutlineColor = 0;
    a.dwColor = b.dwNameColor;
    a.dwFormat = 6 | depthBits;
    auto mark = [&](const CUIEditString& s)
    {
        drv.FastShowString(s.GetString(), PlateTextLength(s), x, y);
        x += s.GetStringWidth();
    };
    if (IsGM(slot)) mark(m_strGM);
    if (IsVIP(slot)) mark(m_strVIP);
    if (IsProLevel(slot)) mark(m_strProName);
    if (player && b.nLevel >= gFormulaParaSet.ShowLevelPic.ShowLevel)
    {
        if (b.nProfession >= 0 && b.nProfession < 5)
        {
            const DWORD pic = m_dwFlagPic[1 + kPlateLevelMark[b.nProfession]];
            if (pic) drv.DrawPic(pic, x, y + 1);
        }
        x += kPlateLevelMarkSpace;
    }

    const CUIEditString& country = GetCountryNameByIndex(slot);
    if (m_bShowCountry && !country.IsEmpty())
    {
        const int plateCountry = static_cast<int>(b.dwCountry);
        bool hostile = plateCountry != f.playerCountry;
        if (f.scene && f.scene->GetRoomCountryRelation().IsCountryRelationActive())
            hostile =
                f.scene->GetRoomCountryRelation().GetCountryRelation(plateCountry, f.playerCountry) == RELATION_ENEMY;
        a.dwFormat = 6 | kPlateOutline | depthBits;
        a.dwColor = hostile ? 0xFFD7B708u : 0xFFFFFFFFu;
        a.dwOutlineColor = hostile ? 0xFFA03929u : 0xFFA766C2u;
        if (!onTop && f.highQuality) FillPlateBk(x, y, country.GetStringWidth(), f.fontHeight, kPlateTeamBk, depth);
        drv.FastShowString(country.GetString(), PlateTextLength(country), x, y);
        x += country.GetStringWidth();
    }

    const CUIEditString& name = m_Text[slot].str[S2DBillboardText::Name];
    DWORD color = player ? GetTitleNameColor(slot) : b.dwNameColor;
    DWORD outline = b.dwFrameColor;
    if (IsFlicker(slot))
    {
        const DWORD alpha = static_cast<DWORD>(b.nFlickAlpha & 0xFF) << 24;
        color = (color & 0x00FFFFFFu) | alpha;
        if (!f.hideCharFrame) outline = (outline & 0x00FFFFFFu) | alpha;
    }
    if (player && f.highQuality)
        if (const DWORD bk = GetTitleNameBkColor(slot)) FillPlateBk(x, y, b.nNameWidth, f.fontHeight, bk, depth);
    a.dwColor = color;
    if (f.hideCharFrame)
    {
        a.dwFormat = 6 | depthBits;
        drv.FastShowStringAdnShadow(name.GetString(), PlateTextLength(name), x, y);
    }
    else
    {
        a.dwFormat = 6 | kPlateOutline | depthBits;
        a.dwOutlineColor = outline;
        drv.FastShowString(name.GetString(), PlateTextLength(name), x, y);
    }
    return x;
}

void C2DBillboardMng::FillPlateBk(int x, int y, int width, int height, DWORD color, float depth)
{
    if (!m_bFillBk || !CUIDriver::s_pDriver) return;
    const DWORD start = GetTickCount();
    CUIDriver::s_pDriver->FillScreen(x, y, width, height, color, depth);
    if (GetTickCount() - start > kPlateSlowFillMs) m_bFillBk = 0;
}

void C2DBillboardMng::LogicAfterRenderAllWnd()
{
    if (m_nCurOnChat != -1) CUIWndBase::SetMouseOnWindow(1);
}

DWORD C2DBillboardMng::GetTitleNameColor(int slot)
{
    return TitleColor(slot, false);
}

DWORD C2DBillboardMng::GetTitleNameBkColor(int slot)
{
    return TitleColor(slot, true);
}

DWORD C2DBillboardMng::TitleColor(int slot, bool background)
{
    if (!IsValidSlot(slot)) return 0;
    S2DBillboard& b = m_Billboard[slot];
    DWORD& cached = background ? b.dwTitleBkColor : b.dwTitleColor;
    if (m_fColorTimer < 0.2f) return cached;
    DWORD color = background ? b.dwNameBkColor : b.dwNameColor;
    CSceneObj* player = PlateCurrentPlayer();
    if (!(b.nType & kPlateKeepsOwnTitle) && player && player->GetGlobalID() != b.dwGlobalID)
        if (auto* object = dynamic_cast<CSceneObj*>(g_CRTable.GetCmdReceiver(b.dwCRID)))
        {
            b.nRelation = player->GetRelation(object, 0);
            const int type = b.nRelation == 2 ? BB_TYPE_ENEMY : b.nRelation == 1 ? BB_TYPE_FRIEND : BB_TYPE_PLAYER;
            // A red name stays red whatever the relation.
            if (!IsRedName(slot)) color = background ? GetBBNameBkColorByType(type) : GetBBNameColorByType(type);
        }
    cached = color;
    return color;
}

void C2DBillboardMng::QueryPic()
{
    if (m_bPicQueried) return;
    if (CUIDriver* drv = CUIDriver::s_pDriver)
    {
        const DWORD* pics = &m_PicInfo.dwDigit[0][0];
        for (size_t i = 0; i < sizeof(m_PicInfo) / sizeof(DWORD); ++i)
            if (pics[i]) drv->QueryPic(pics[i]);
        for (DWORD pic : m_dwFlagPic)
            if (pic) drv->QueryPic(pic);
        for (DWORD pic : m_dwChatPic)
            if (pic) drv->QueryPic(pic);
    }
    if (CUIIconMng* icons = CUIIconMng::s_pIconMng)
        for (const S2DBillboard& b : m_Billboard)
            if (b.dwPraiseIcon != 0 && b.dwPraiseIcon != kPlateNone) icons->QueryPic(this, b.dwPraiseIcon);
    m_bPicQueried = 1;
}

void C2DBillboardMng::ReleasePic()
{
    if (!m_bPicQueried) return;
    if (CUIDriver* drv = CUIDriver::s_pDriver)
    {
        const DWORD* pics = &m_PicInfo.dwDigit[0][0];
        for (size_t i = 0; i < sizeof(m_PicInfo) / sizeof(DWORD); ++i)
            if (pics[i]) drv->ReleasePic(pics[i]);
        for (DWORD pic : m_dwFlagPic)
            if (pic) drv->ReleasePic(pic);
        for (DWORD pic : m_dwChatPic)
            if (pic) drv->ReleasePic(pic);
    }
    if (CUIIconMng* icons = CUIIconMng::s_pIconMng)
        for (const S2DBillboard& b : m_Billboard)
            if (b.dwPraiseIcon != 0 && b.dwPraiseIcon != kPlateNone) icons->ReleasePic(this, b.dwPraiseIcon);
    m_bPicQueried = 0;
}

void C2DBillboardMng::RenderTextPic()
{
    if (!PlateCurrentPlayer()) return;
    const CGameEye* eye = CGameEye::s_pGameEye;
    CUIDriver* drv = CUIDriver::s_pDriver;
    IDirect3DDevice8* device = drv ? drv->GetD3dDevice() : nullptr;
    D3DVIEWPORT8 viewport{};
    if (!eye || !device || FAILED(device->GetViewport(&viewport))) return;
    int screenW = 0, screenH = 0;
    PlateScreenSize(screenW, screenH);
    const float elapsed = PlateFrameElapsed();
    drv->__Effect_Alpha_Open();
    drv->__Effect_Zbuffer_Open();
    for (int i = 1; i <= m_nTextPicCount; ++i)
    {
        SBillboardTextPic& pic = m_TextPic[i];
        if (pic.fAge > kTextPicLife)
        {
            pic = m_TextPic[m_nTextPicCount];
            --m_nTextPicCount;
            continue;
        }
        if (pic.nKind == 4)
            pic.fAge += elapsed * 0.4f;
        else
        {
            pic.fAge += elapsed * 0.8f;
            pic.y += elapsed * 0.8f;
        }
        const float alpha = (kTextPicLife - pic.fAge) * 170.0f;
        if (!(alpha > -1.0f && alpha < 256.0f)) continue;
        pic.nAlpha = static_cast<int>(alpha);
        int x = 0, y = 0;
        float depth = 0.0f;
        if (!PlateProject(D3DXVECTOR3(pic.x, pic.y, pic.z), viewport, *eye, x, y, depth)) continue;
        y -= 16;
        if (pic.nKind != 4)
        {
            y -= 20;
            depth += 0.0005f;
        }
        if (depth < 0.0f || depth > kPlateFarDepth) continue;
        if (x < -80 || x > screenW + 80 || y < -40 || y > screenH) continue;
        drv->__Effect_Set_Alpha(static_cast<DWORD>(pic.nAlpha));
        drv->__Effect_Set_Zbuffer(depth);
        DrawTextPic(pic, x, y);
    }
    drv->__Effect_Set_Alpha(0xFF);
    drv->__Effect_Set_Zbuffer(0.0f);
    drv->__Effect_Zbuffer_Close();
    drv->__Effect_Alpha_Close();
}

void C2DBillboardMng::DrawTextPic(const SBillboardTextPic& pic, int x, int y)
{
    CUIDriver& drv = *CUIDriver::s_pDriver;
    const DWORD* table = &m_PicInfo.dwDigit[0][0];
    auto picture = [&](int number) { return table[number - 1]; };
    auto w = [&](DWORD p) { return static_cast<int>(drv.GetPicWidth(p)); };
    auto h = [&](DWORD p) { return static_cast<int>(drv.GetPicHeight(p)); };
    const bool flag = pic.nFlag != 0;
    if (pic.nValue == 0)
    {
        const int number = flag ? (pic.nKind == 5 ? kTextPicZeroFlagKind5 : kTextPicZeroFlag)
                                : (pic.nKind == 5 ? kTextPicZeroKind5 : kTextPicZero);
        const DWORD p = picture(number);
        drv.DrawPic(p, x - w(p) / 2, y - h(p));
        return;
    }
    const bool negative = pic.nValue < 0;
    uint32_t value = negative ? 0u - static_cast<uint32_t>(pic.nValue) : static_cast<uint32_t>(pic.nValue);
    int set = -1;
    switch (pic.nKind)
    {
        case 1:
            set = flag ? (value < 200 ? 0 : 2) : (value < 200 ? 1 : 3);
            break;
        case 2:
            set = flag ? (value < 200 ? 4 : 6) : (value < 200 ? 5 : 7);
            break;
        case 3:
            set = flag ? 8 : 9;
            break;
        case 4:
            set = negative ? 11 : 10;
            x += w(picture(kTextPicPrefix)) / 2;
            break;
        default:
            return;
    }
    const DWORD* digits = m_PicInfo.dwDigit[set];
    const int top = y - h(digits[0]);
    int dx = x;
    int leftmost = x;
    for (bool first = true; first || value; first = false)
    {
        const DWORD p = digits[value % 10];
        if (!first) dx -= w(p) + 2;
        drv.DrawPic(p, dx, top);
        leftmost = dx;
        value /= 10;
    }
    if (pic.nKind != 4) return;
    const DWORD prefix = picture(kTextPicPrefix);
    const DWORD sign = picture(negative ? kTextPicMinus : kTextPicPlus);
    const int prefixTop = y - h(prefix);
    const int signX = leftmost - 2 - w(sign);
    drv.DrawPic(sign, signX, prefixTop + (h(prefix) - h(sign)) / 2);
    drv.DrawPic(prefix, signX - 2 - w(prefix), prefixTop);
}
