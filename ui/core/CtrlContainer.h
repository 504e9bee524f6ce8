#pragma once
// CCtrlContainer: a long, scrollable list of content nodes inside a rectangle of a parent
// window, drawn through a small pool of reusable template windows. Only nodes that meet the
// visible band are bound to a template instance; instances are released as nodes scroll out.
// Kept as part of the interface library's interface: nothing in the program calls it; only its
// tests reach it.

#include <vector>

#include "ui/core/MouseInfo.h"
#include "win32/rect.h"
#include "win32/types.h"

class CUIWndBase;

// The data record of one content node; the owner derives its own. The container deletes it.
struct STmplData
{
    virtual ~STmplData() = default;
};

class CCtrlContainer
{
public:
    // Makes a further instance of the template with the given index; null on failure.
    using NewTmplFunc = CUIWndBase* (*)(int templateIndex);

    CCtrlContainer() = default;
    ~CCtrlContainer();
    // Instances and data records belong to one container.
    CCtrlContainer(const CCtrlContainer&) = delete;
    CCtrlContainer& operator=(const CCtrlContainer&) = delete;

    void AddTmplInfo(CUIWndBase* wnd);
    // Appends a node; the container owns `data` once the node is added (a refused call
    // leaves it to the caller).
    void AddContent(int templateIndex, STmplData* data);
    void Render();
    void LogicChild(const SMOUSEINFO& info);
    LONG GetHScrollRange() const { return m_nContentWidth - (m_rc.right - m_rc.left); }
    LONG GetVScrollRange() const { return m_nContentHeight - (m_rc.bottom - m_rc.top); }
    void ParentToClient(LONG* x, LONG* y) const;
    void ClientToNode(LONG* x, LONG* y) const;
    void FindActiveNode(int x, int y);

    void SetRect(const RECT& rc) { m_rc = rc; }
    const RECT& GetRect() const { return m_rc; }
    void SetHScroll(LONG v) { m_nHScroll = v; }
    void SetVScroll(LONG v) { m_nVScroll = v; }
    void SetNewTmplFunc(NewTmplFunc func) { m_pfnNewTmpl = func; }
    void SetParent(CUIWndBase* parent) { m_pParent = parent; }
    int GetTemplateCount() const { return static_cast<int>(m_Templates.size()); }
    int GetInstanceCount(int templateIndex) const;
    int GetNodeCount() const { return static_cast<int>(m_Nodes.size()); }
    // The node under the mouse, -1 when none.
    int GetActiveNode() const { return m_nActiveNode; }
    // The instance bound to a node, null when it has none.
    CUIWndBase* GetBoundInstance(int node) const;
    LONG GetContentHeight() const { return m_nContentHeight; }
    LONG GetContentWidth() const { return m_nContentWidth; }

private:
    struct STemplate
    {
        DWORD dwWidth = 0;
        DWORD dwHeight = 0;
        std::vector<CUIWndBase*> instances;
        std::vector<int> inUse;
    };
    struct SNode
    {
        LONG x = 0;
        LONG y = 0;
        int bBound = 0;
        STmplData* pData = nullptr;
        int nTemplate = -1;
        int nInstance = -1;
    };
    bool ValidTemplate(const SNode& node) const
    {
        return node.nTemplate >= 0 && node.nTemplate < static_cast<int>(m_Templates.size());
    }
    bool NodeContains(const SNode& node, LONG y) const;
    void ReleaseNode(SNode& node);
    void DrawNodes();

    std::vector<STemplate> m_Templates;
    std::vector<SNode> m_Nodes;
    RECT m_rc{};
    LONG m_nContentWidth = 0;
    LONG m_nContentHeight = 0;
    LONG m_nHScroll = 0;
    LONG m_nVScroll = 0;
    NewTmplFunc m_pfnNewTmpl = nullptr;
    int m_nActiveNode = -1;
    CUIWndBase* m_pParent = nullptr;
};
