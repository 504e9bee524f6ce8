#include "client/social/chat/ScrollMsgMng.h"

#include <cfloat>
#include <list>
#include <new>

#include "base/time/GameClock.h"
#include "d3d8/D3D8.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "ui/core/UICore.h"
#include "ui/core/UIWndBase.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxTextDevice3D.h"
#include "vantor/GfxTextDeviceBase.h"
#include "vantor/VantorConfig.h"

CScrollMsgMng::CScrollMsgMng()
{
    if (CUICore* core = CUICore::GetUICore()) core->AddTask(this);
}

CScrollMsgMng::~CScrollMsgMng()
{
    if (m_bAdded)
        if (CUICore* core = CUICore::GetUICore()) core->DelTask(this);
    while (!m_Texts.empty()) RemoveAt(0);
}

uint32_t CScrollMsgMng::AddMessage(const SScrollMsgParam& param)
{
    std::unique_ptr<SScrollMsgText> text(new (std::nothrow) SScrollMsgText);
    if (!text) return 0xFFFFFFFFu;
    text->param = param;
    if (CUIDriver* drv = CUIDriver::s_pDriver)
    {
        const int savedFont = drv->GetFontType();
        drv->SetFontType(param.font);
        if (SGfxTextAttri3D* attr = drv->GetFontInfo()) attr->dwFormat = kMeasureFlags;
        text->textWidth = drv->GetStringWidth(param.text.c_str(), param.charSpacing, 1);
        text->fontHeight = drv->GetFontHeight();
        drv->SetFontType(savedFont);
    }
    text->length = static_cast<int>(param.text.size());
    // One line: the inline pictures and link areas that the text device lays out.
    if (CGfxTextDevice3D* device = g_SysGobals.pTextDevice; device && text->textWidth > 0)
    {
        std::list<SGfxTextHyperlinkInfo> links;
        std::list<SGfxTextSpaceInfo> spaces;
        DWORD lines = 0;
        device->CalcAllInfo_Lines(param.text.c_str(), text->length, 0, 0, text->textWidth + 1, &lines, &links, &spaces);
        for (const SGfxTextSpaceInfo& space : spaces)
        {
            UIGfxInstance picture;
            picture.bPlaying = 1;
            picture.bLoop = 1;
            picture.dwGfxID = space.dwGfxID;
            picture.nOffsetX = space.left;
            picture.nOffsetY = space.top;
            if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng) gfx->InitGfxInstanceByGfxID(picture, space.dwGfxID);
            text->pictures.push_back(picture);
        }
        for (const SGfxTextHyperlinkInfo& link : links)
        {
            SUIRectNode area;
            area.left = link.left;
            area.top = link.top;
            area.right = link.right;
            area.bottom = link.bottom;
            area.SetType(UI_RECTNODE_HYPERLINK);
            area.dwNumber = link.dwLinkID;
            text->links.push_back(area);
        }
    }
    text->curX = static_cast<float>(param.x + param.width);
    text->curY = static_cast<float>(param.y + (param.height - text->fontHeight) / 2);
    if (m_dwNextId != 0xFFFFFFFFu)
        text->id = m_dwNextId++;
    else if (!m_FreeIds.empty())
    {
        text->id = m_FreeIds.back();
        m_FreeIds.pop_back();
    }
    else
        text->id = 0xFFFFFFFFu;
    const uint32_t id = text->id;
    m_Texts.push_back(std::move(text));
    return id;
}

const SScrollMsgText* CScrollMsgMng::Find(uint32_t id) const
{
    for (const auto& text : m_Texts)
        if (text->id == id) return text.get();
    return nullptr;
}

int CScrollMsgMng::SetFinishCallback(uint32_t id, std::function<void()> callback)
{
    for (auto& text : m_Texts)
        if (text->id == id)
        {
            text->finish = callback ? std::make_unique<std::function<void()>>(std::move(callback)) : nullptr;
            return 1;
        }
    return 0;
}

void CScrollMsgMng::DelMessage(uint32_t id)
{
    for (size_t i = 0; i < m_Texts.size(); ++i)
        if (m_Texts[i]->id == id)
        {
            RemoveAt(i);
            return;
        }
}

void CScrollMsgMng::RemoveAt(size_t index)
{
    std::unique_ptr<SScrollMsgText> text = std::move(m_Texts[index]);
    m_Texts.erase(m_Texts.begin() + static_cast<std::ptrdiff_t>(index));
    // The callback may add or remove texts: the record is out of the queue first.
    if (text->finish && *text->finish) (*text->finish)();
    m_FreeIds.push_back(text->id);
}

void CScrollMsgMng::task_after_render_window()
{
    const CGameClock* clock = CGameClock::GetClock();
    const float dt = clock ? clock->GetAbsDisplayElapsedTime() : FLT_MAX;
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (drv) drv->EndBatch();
    const int screenW = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    const int screenH = Vantor_GetWinCyByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    for (size_t i = m_Texts.size(); i-- > 0;)
    {
        SScrollMsgText& text = *m_Texts[i];
        const SScrollMsgParam& p = text.param;
        int boxX = p.x, boxY = p.y;
        float curX = text.curX, curY = text.curY;
        if (p.parent)
        {
            const int px = static_cast<int>(p.parent->GetX()), py = static_cast<int>(p.parent->GetY());
            boxX += px;
            boxY += py;
            curX += static_cast<float>(px);
            curY += static_cast<float>(py);
        }
        if (drv)
        {
            IDirect3DDevice8* device = drv->GetD3dDevice();
            D3DVIEWPORT8 saved{};
            if (device)
            {
                device->GetViewport(&saved);
                const int left = boxX < 0 ? 0 : boxX, top = boxY < 0 ? 0 : boxY;
                int right = boxX + p.width, bottom = boxY + p.height;
                if (right > screenW) right = screenW;
                if (bottom > screenH) bottom = screenH;
                D3DVIEWPORT8 box{};
                box.X = static_cast<DWORD>(left);
                box.Y = static_cast<DWORD>(top);
                box.Width = right > left ? static_cast<DWORD>(right - left) : 0;
                box.Height = bottom > top ? static_cast<DWORD>(bottom - top) : 0;
                box.MinZ = saved.MinZ;
                box.MaxZ = saved.MaxZ;
                if (FAILED(device->SetViewport(&box))) return;
            }
            if (SGfxTextAttri3D* attr = drv->GetFontInfo())
            {
                attr->dwFormat = p.effect ? kEffectDrawFlags : kDrawFlags;
                attr->dwColor = p.textColor;
                attr->nCharGap = p.charSpacing;
                attr->dwOutlineColor = p.effectColor;
            }
            drv->SetFontType(p.font);
            if (p.background) drv->FillScreen(boxX, boxY, p.width, p.height, p.backColor, 0.0f);
            drv->FastShowString(p.text.c_str(), text.length, static_cast<int>(curX), static_cast<int>(curY));
            if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng)
                for (UIGfxInstance& picture : text.pictures)
                    gfx->DrawGfx(picture, static_cast<int>(curX), static_cast<int>(curY));
            drv->EndBatch();
            if (device) device->SetViewport(&saved);
        }
        text.curX -= dt * p.speed;
        if (static_cast<float>(p.x) > text.curX + static_cast<float>(text.textWidth)) RemoveAt(i);
    }
}
