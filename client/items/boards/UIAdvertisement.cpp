#include "client/items/boards/UIAdvertisement.h"

#include <algorithm>
#include <cfloat>
#include <climits>

#include "base/time/GameClock.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/social/chat/NUIChatList.h"
#include "d3d8/D3D8.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysMessage.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/core/UICore.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxTextDeviceBase.h"
#include "vantor/VantorConfig.h"

namespace
{
constexpr WORD kAdListRequest = 4501;

// The bar's text settings: font 1 for measuring and drawing.
void SetAdTextSettings(CUIDriver& drv, uint32_t colour)
{
    if (SGfxTextAttri3D* attr = drv.GetFontInfo())
    {
        attr->dwFontIndex = 1;
        attr->dwColor = colour;
        attr->dwBkColor = 0;
        attr->fScaleX = 1.0f;
        attr->fScaleY = 1.0f;
        attr->nCharGap = 0;
    }
}
}  // namespace

CUIAdvertisement::~CUIAdvertisement()
{
    if (m_bAdded)
        if (CUICore* core = CUICore::GetUICore()) core->DelTask(this);
}

uint32_t CUIAdvertisement::KindColour(int kind)
{
    switch (kind)
    {
        case 0:
            return 0xFFF8F516u;
        case 1:
            return 0xFF1616F8u;
        case 2:
            return 0xFF16F816u;
        default:
            return 0xFFF81616u;
    }
}

void CUIAdvertisement::Start()
{
    if (!m_bAdded)
        if (CUICore* core = CUICore::GetUICore()) core->AddTask(this);
    m_bActive = 1;
    RequestList();
}

void CUIAdvertisement::RequestList()
{
    SYS_Message(kAdListRequest, m_nReceived, 0xFFFF, 0xFFFF, nullptr, 0);
    m_bListComplete = 0;
    m_nState = kRequested;
}

int CUIAdvertisement::AddText(const char16_t* text, int wait, int minLevel, int maxLevel, int count, int kind)
{
    if (!text || !text[0] || kind < 0 || kind > 2) return 0;
    auto entry = std::make_unique<SAdEntry>();
    entry->text = std::make_unique<std::u16string>(text);
    entry->wait = wait;
    entry->remaining = count;
    entry->kind = kind;
    entry->minLevel = static_cast<uint16_t>(minLevel);
    entry->maxLevel = static_cast<uint16_t>(maxLevel);
    if (kind == 0)
    {
        m_entries.push_back(std::move(entry));
        ++m_nReceived;
        return 1;
    }
    entry->counted = 1;
    if (kind == 1)
    {
        m_priorityEntries.push_back(std::move(entry));
        SelectEntry(0, 1);
        return 1;
    }
    const auto current = std::find_if(m_entries.begin(), m_entries.end(),
                                      [this](const std::unique_ptr<SAdEntry>& e) { return e.get() == m_pCurrent; });
    if (m_pCurrent && current != m_entries.end())
    {
        m_nIndex = static_cast<int>(current - m_entries.begin());
        m_entries.insert(current, std::move(entry));
        SelectEntry(m_nIndex, 1);
    }
    else if (m_entries.empty())
    {
        m_entries.push_back(std::move(entry));
        m_nIndex = 0;
        SelectEntry(0, 1);
    }
    else
    {
        // No rotation entry is current yet: the entry comes next.
        const int at = std::clamp(m_nIndex + 1, 0, static_cast<int>(m_entries.size()));
        m_entries.insert(m_entries.begin() + at, std::move(entry));
    }
    return 1;
}

void CUIAdvertisement::AddAdText(const char16_t* text)
{
    if (!text) return;
    std::u16string_view line(text);
    int count = 3;
    if (line.substr(0, 2) == u"/l")
    {
        const size_t blank = line.find(u' ', 2);
        if (blank == std::u16string_view::npos) return;
        long long n = 0;
        for (size_t i = 2; i < blank && line[i] >= u'0' && line[i] <= u'9'; ++i)
            n = std::min<long long>(n * 10 + (line[i] - u'0'), INT_MAX);
        count = static_cast<int>(n);
        line = line.substr(blank + 1);
    }
    const std::u16string proper(line);
    AddText(proper.c_str(), 0, 0, 0, count, 2);
}

void CUIAdvertisement::OnSubNotice0()
{
    m_bListComplete = 1;
    OnSubNotice4();
}

void CUIAdvertisement::OnSubNotice4()
{
    ++m_nIndex;
    if (m_nIndex >= 0 && m_nIndex < static_cast<int>(m_entries.size()))
    {
        SelectEntry(m_nIndex, 0);
        if (m_nIndex == 0) m_nState = kScrolling;
    }
}

void CUIAdvertisement::ClearList()
{
    m_entries.clear();
    m_priorityEntries.clear();
    m_pCurrent = nullptr;
    m_bListComplete = 0;
    m_nReceived = 0;
    m_fScroll = 0.0f;
    m_fWait = 0.0f;
    m_nState = kIdle;
    m_nIndex = -1;
}

void CUIAdvertisement::SelectEntry(int index, int reset)
{
    if (!m_priorityEntries.empty())
        m_pCurrent = m_priorityEntries.back().get();
    else if (index >= 0 && index < static_cast<int>(m_entries.size()))
    {
        m_nIndex = index;
        m_pCurrent = m_entries[static_cast<size_t>(index)].get();
    }
    else
        return;
    if (m_pCurrent->remaining > 0) --m_pCurrent->remaining;
    Measure();
    if (reset)
    {
        m_fScroll = 0.0f;
        m_fWait = 0.0f;
        m_nState = kScrolling;
    }
}

void CUIAdvertisement::Measure()
{
    m_nTextWidth = 0;
    m_nTextHeight = 0;
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv || !m_pCurrent) return;
    SetAdTextSettings(*drv, KindColour(m_pCurrent->kind));
    drv->SetFontType(1);
    m_nTextWidth = drv->GetStringWidth(m_pCurrent->text->c_str(), 0, 1);
    m_nTextHeight = drv->GetFontHeight();
    drv->SetFontType(0);
}

bool CUIAdvertisement::BarRect(int textHeight, int& left, int& top, int& right, int& bottom)
{
    CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance();
    if (!chat) return false;
    CNUIChatList& list = chat->GetChatList();
    left = 0;
    right = static_cast<int>(list.GetX()) + static_cast<int>(list.GetWindowWidth());
    CNUIQuickBar* quick = CNUIQuickBar::GetInstance();
    if (list.IsShown())
        bottom = static_cast<int>(list.GetY());
    else if (quick && quick->GetExpandBar().IsRender())
        bottom = static_cast<int>(quick->GetExpandBar().GetY());
    else if (quick && quick->IsRender())
        bottom = static_cast<int>(chat->GetY());
    else
        return false;
    top = bottom - textHeight;
    return true;
}

void CUIAdvertisement::uicore_task()
{
    CModuleMng* mng = CModuleMng::GetModuleMng();
    if (!mng || mng->GetModuleState() != MODULE_GAME || !m_pCurrent) return;
    if (CUIDriver* drv = CUIDriver::s_pDriver) drv->EndBatch();
    const CGameClock* clock = CGameClock::GetClock();
    Advance(clock ? clock->GetAbsDisplayElapsedTime() : FLT_MAX);
}

void CUIAdvertisement::Advance(float dt)
{
    if (!m_pCurrent) return;
    if (m_nState == kScrolling)
    {
        CSceneObj* player = GetLocalPlayer();
        if (!player) return;
        if (!m_pCurrent->counted)
        {
            const int level = static_cast<int>(player->GetLevel());
            if (level < m_pCurrent->minLevel || level > m_pCurrent->maxLevel)
            {
                m_fWait = static_cast<float>(m_pCurrent->wait);
                m_nState = kWaiting;
                return;
            }
        }
        int left = 0, top = 0, right = 0, bottom = 0;
        if (!BarRect(m_nTextHeight, left, top, right, bottom)) return;
        if (!Draw(left, top, right, bottom)) return;
        m_fScroll += dt * kSpeed;
        if (m_fScroll > static_cast<float>(right - left - 4 + m_nTextWidth))
        {
            m_fScroll = 0.0f;
            m_nState = kWaiting;
        }
        return;
    }
    if (m_nState != kWaiting) return;
    m_fWait += dt;
    if (!(m_fWait > static_cast<float>(m_pCurrent->wait))) return;
    if (m_pCurrent->counted && m_pCurrent->remaining < 1)
    {
        if (m_pCurrent->kind == 1 && !m_priorityEntries.empty() && m_priorityEntries.back().get() == m_pCurrent)
            m_priorityEntries.pop_back();
        else
        {
            const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                         [this](const std::unique_ptr<SAdEntry>& e) { return e.get() == m_pCurrent; });
            if (it != m_entries.end())
            {
                if (static_cast<int>(it - m_entries.begin()) <= m_nIndex) --m_nIndex;
                m_entries.erase(it);
            }
        }
        m_pCurrent = nullptr;
    }
    if (m_nIndex < static_cast<int>(m_entries.size()) - 1)
        SelectEntry(m_nIndex + 1, 0);
    else if (m_bListComplete)
        SelectEntry(0, 0);
    else
    {
        RequestList();
        m_pCurrent = nullptr;
    }
    m_fWait = 0.0f;
    m_nState = kScrolling;
}

bool CUIAdvertisement::Draw(int left, int top, int right, int bottom)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv) return true;
    SetAdTextSettings(*drv, KindColour(m_pCurrent->kind));
    drv->SetFontType(1);
    drv->FillScreen(left, top, right - left, bottom - top, kBackColour, 0.0f);
    IDirect3DDevice8* device = drv->GetD3dDevice();
    D3DVIEWPORT8 saved{};
    if (device)
    {
        const int screenW = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
        const int screenH = Vantor_GetWinCyByRes(g_CfgMirvane.m_VantorCfg.eResolution);
        device->GetViewport(&saved);
        const int clipLeft = std::max(left + 4, 0), clipTop = std::max(top, 0);
        const int clipRight = std::min(left + 4 + (right - left - 8), screenW);
        const int clipBottom = std::min(bottom, screenH);
        D3DVIEWPORT8 box{};
        box.X = static_cast<DWORD>(clipLeft);
        box.Y = static_cast<DWORD>(clipTop);
        box.Width = clipRight > clipLeft ? static_cast<DWORD>(clipRight - clipLeft) : 0;
        box.Height = clipBottom > clipTop ? static_cast<DWORD>(clipBottom - clipTop) : 0;
        box.MinZ = saved.MinZ;
        box.MaxZ = saved.MaxZ;
        if (FAILED(device->SetViewport(&box)))
        {
            drv->SetFontType(0);
            return false;
        }
    }
    const std::u16string& text = *m_pCurrent->text;
    drv->FastShowString(text.c_str(), static_cast<int>(text.size()), static_cast<int>((right - 4) - m_fScroll), top);
    drv->EndBatch();
    if (device) device->SetViewport(&saved);
    drv->SetFontType(0);
    return true;
}
