#include "ui/core/CtrlContainer.h"

#include <algorithm>

#include "d3d8/D3D8.h"
#include "ui/core/UIWndBase.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"

CCtrlContainer::~CCtrlContainer()
{
    for (STemplate& t : m_Templates)
        for (size_t i = 1; i < t.instances.size(); ++i) delete t.instances[i];
    for (SNode& node : m_Nodes) delete node.pData;
}

void CCtrlContainer::AddTmplInfo(CUIWndBase* wnd)
{
    if (!wnd || !m_pfnNewTmpl || wnd->GetWindowHeight() == 0) return;
    STemplate t;
    t.dwWidth = wnd->GetWindowWidth();
    t.dwHeight = wnd->GetWindowHeight();
    const LONG visible = m_rc.bottom - m_rc.top;
    const int count = static_cast<int>(visible / static_cast<LONG>(t.dwHeight)) + 2;
    t.instances.push_back(wnd);
    const int index = static_cast<int>(m_Templates.size());
    for (int i = 1; i < count; ++i)
    {
        CUIWndBase* inst = m_pfnNewTmpl(index);
        if (!inst)
        {
            for (size_t k = 1; k < t.instances.size(); ++k) delete t.instances[k];
            return;
        }
        t.instances.push_back(inst);
    }
    t.inUse.assign(t.instances.size(), 0);
    m_Templates.push_back(std::move(t));
}

void CCtrlContainer::AddContent(int templateIndex, STmplData* data)
{
    if (templateIndex < 0 || templateIndex >= static_cast<int>(m_Templates.size())) return;
    const STemplate& t = m_Templates[templateIndex];
    SNode node;
    node.y = m_nContentHeight;
    node.pData = data;
    node.nTemplate = templateIndex;
    m_Nodes.push_back(node);
    m_nContentHeight += static_cast<LONG>(t.dwHeight);
    m_nContentWidth = std::max(m_nContentWidth, static_cast<LONG>(t.dwWidth));
}

int CCtrlContainer::GetInstanceCount(int templateIndex) const
{
    if (templateIndex < 0 || templateIndex >= static_cast<int>(m_Templates.size())) return 0;
    return static_cast<int>(m_Templates[templateIndex].instances.size());
}

CUIWndBase* CCtrlContainer::GetBoundInstance(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_Nodes.size())) return nullptr;
    const SNode& node = m_Nodes[index];
    if (!node.bBound || !ValidTemplate(node)) return nullptr;
    return m_Templates[node.nTemplate].instances[node.nInstance];
}

void CCtrlContainer::ReleaseNode(SNode& node)
{
    STemplate& t = m_Templates[node.nTemplate];
    t.instances[node.nInstance]->UpdateTmplData(1);
    t.inUse[node.nInstance] = 0;
    node.bBound = 0;
    node.nInstance = -1;
}

void CCtrlContainer::DrawNodes()
{
    const LONG visible = m_rc.bottom - m_rc.top;
    for (SNode& node : m_Nodes)
    {
        if (!node.bBound || !ValidTemplate(node)) continue;
        const LONG h = static_cast<LONG>(m_Templates[node.nTemplate].dwHeight);
        if (node.y - m_nVScroll > visible || node.y + h - m_nVScroll < 0) ReleaseNode(node);
    }
    const LONG left = m_pParent->Left() + m_rc.left;
    const LONG top = m_pParent->Top() + m_rc.top;
    for (SNode& node : m_Nodes)
    {
        if (!ValidTemplate(node)) continue;
        STemplate& t = m_Templates[node.nTemplate];
        const LONG h = static_cast<LONG>(t.dwHeight);
        if (node.y - m_nVScroll > visible || node.y + h - m_nVScroll < 0) continue;
        if (!node.bBound)
        {
            const auto free = std::find(t.inUse.begin(), t.inUse.end(), 0);
            if (free == t.inUse.end()) continue;
            *free = 1;
            node.nInstance = static_cast<int>(free - t.inUse.begin());
            CUIWndBase* inst = t.instances[node.nInstance];
            inst->SetTmplData(reinterpret_cast<uintptr_t>(node.pData));
            inst->UpdateTmplData(0);
            node.bBound = 1;
        }
        t.instances[node.nInstance]->Render(left + node.x - m_nHScroll, top + node.y - m_nVScroll);
    }
}

void CCtrlContainer::Render()
{
    if (!m_pParent || m_Templates.empty() || m_Nodes.empty()) return;
    CUIDriver* driver = CUIDriver::s_pDriver;
    IDirect3DDevice8* device = driver ? driver->GetD3dDevice() : nullptr;
    D3DVIEWPORT8 old{};
    if (!device || FAILED(device->GetViewport(&old)))
    {
        DrawNodes();
        return;
    }
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    const LONG screenW = cfg ? Vantor_GetWinCxByRes(cfg->eResolution) : 0;
    const LONG screenH = cfg ? Vantor_GetWinCyByRes(cfg->eResolution) : 0;
    const LONG x = std::max<LONG>(0, m_pParent->Left() + m_rc.left);
    const LONG y = std::max<LONG>(0, m_pParent->Top() + m_rc.top);
    const LONG w = std::min<LONG>(m_rc.right - m_rc.left, screenW - x);
    const LONG h = std::min<LONG>(m_rc.bottom - m_rc.top, screenH - y);
    driver->EndBatch();
    D3DVIEWPORT8 clip = old;
    clip.X = static_cast<DWORD>(x);
    clip.Y = static_cast<DWORD>(y);
    clip.Width = static_cast<DWORD>(std::max<LONG>(0, w));
    clip.Height = static_cast<DWORD>(std::max<LONG>(0, h));
    if (FAILED(device->SetViewport(&clip))) return;
    DrawNodes();
    driver->EndBatch();
    device->SetViewport(&old);
}

bool CCtrlContainer::NodeContains(const SNode& node, LONG y) const
{
    if (!ValidTemplate(node)) return false;
    const LONG h = static_cast<LONG>(m_Templates[node.nTemplate].dwHeight);
    return node.y <= y && y <= node.y + h;
}

void CCtrlContainer::FindActiveNode(int, int y)
{
    const LONG contentY = y + m_nVScroll;
    if (m_nActiveNode >= 0 && m_nActiveNode < static_cast<int>(m_Nodes.size()) &&
        NodeContains(m_Nodes[m_nActiveNode], contentY))
        return;
    m_nActiveNode = -1;
    for (int i = 0; i < static_cast<int>(m_Nodes.size()); ++i)
        if (NodeContains(m_Nodes[i], contentY)) m_nActiveNode = i;
}

void CCtrlContainer::ParentToClient(LONG* x, LONG* y) const
{
    *x -= m_rc.left;
    *y -= m_rc.top;
}

void CCtrlContainer::ClientToNode(LONG* x, LONG* y) const
{
    if (m_nActiveNode < 0 || m_nActiveNode >= static_cast<int>(m_Nodes.size())) return;
    const SNode& node = m_Nodes[m_nActiveNode];
    *x += m_nHScroll - node.x;
    *y += m_nVScroll - node.y;
}

void CCtrlContainer::LogicChild(const SMOUSEINFO& info)
{
    SMOUSEINFO local = info;
    ParentToClient(&local.x, &local.y);
    FindActiveNode(local.x, local.y);
    if (m_nActiveNode < 0) return;
    CUIWndBase* inst = GetBoundInstance(m_nActiveNode);
    if (!inst) return;
    ClientToNode(&local.x, &local.y);
    inst->LogicChild(local);
}
