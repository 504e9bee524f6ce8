#include "ui/core/UIWndDialog.h"

#include <cstring>
#include <initializer_list>
#include <new>
#include <utility>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/types/KnownCast.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlDropList.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlFrame.h"
#include "ui/controls/UICtrlGrid.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlLabelButton.h"
#include "ui/controls/UICtrlLine.h"
#include "ui/controls/UICtrlListBox.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlProgressBar.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/controls/UICtrlSpinBar.h"
#include "ui/core/UIResourceFile.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UICtrlItemTootips.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"

namespace
{
constexpr DWORD kCtrlKindDropList = 7;

// The dummies of the control classes, one each for the whole process.
template <class T>
T& DialogDummy()
{
    static T dummy;
    return dummy;
}

// Names kept out of the reload pool: "ChildWin" with either case of each word's first letter.
bool IsDiscardName(const char* name)
{
    return (name[0] == 'C' || name[0] == 'c') && std::strncmp(name + 1, "hild", 4) == 0 &&
           (name[5] == 'W' || name[5] == 'w') && std::strncmp(name + 6, "in", 2) == 0;
}

const SUIDialogLayout& EmptyLayout()
{
    static const SUIDialogLayout empty;
    return empty;
}

void DialogScreenSize(int& w, int& h)
{
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    w = cfg ? Vantor_GetWinCxByRes(cfg->eResolution) : 0;
    h = cfg ? Vantor_GetWinCyByRes(cfg->eResolution) : 0;
}
}  // namespace

CUIWndDialog::CUIWndDialog()
{
    m_bRender = 0;
    m_bActive = 0;
    m_nMouseID = -1;
    m_dwBackColor = 0x99000000u;
}

CUIWndDialog::~CUIWndDialog()
{
    // A modal dialog that goes while open no longer counts as open.
    if (m_bModal && m_dwLayer && s_nModelWndNumb > 0) --s_nModelWndNumb;
    FreeChildren(false);
    if (m_pReloadPool)
    {
        for (int i = 0; i < m_pReloadPool->m_nCount; ++i)
        {
            SUIWndNode* node = m_pReloadPool->GetAt(i);
            if (node->bOwned) delete node->pWnd;
        }
        delete m_pReloadPool;
    }
}

CUIWndBase* CUIWndDialog::GetDefaultCtrl(DWORD kind)
{
    switch (kind)
    {
        case 1:
            return &DialogDummy<CUICtrlButton>();
        case 2:
            return &DialogDummy<CUICtrlLine>();
        case 3:
            return &DialogDummy<CUICtrlCheckBox>();
        case 4:
            return &DialogDummy<CUICtrlRadioButton>();
        case 5:
            return &DialogDummy<CUICtrlSpinBar>();
        case 6:
            return &DialogDummy<CUICtrlListBox>();
        case 7:
            return &DialogDummy<CUICtrlDropList>();
        case 8:
            return &DialogDummy<CUICtrlProgressBar>();
        case 9:
        case 10:
            return &DialogDummy<CUICtrlScrollBar>();
        case 11:
            return &DialogDummy<CUICtrlLabel>();
        case 13:
            return &DialogDummy<CUICtrlEditBox>();
        case 14:
            return &DialogDummy<CUICtrlGrid>();
        case 15:
            return &DialogDummy<CUICtrlLabelButton>();
        case 16:
            return &DialogDummy<CUICtrlFrame>();
        default:
            return &DialogDummy<CUICtrlPic>();
    }
}

CUIWndBase* CUIWndDialog::NewWndBase(DWORD kind, int number)
{
    CUIWndBase* wnd = nullptr;
    switch (kind)
    {
        case 1:
            wnd = new (std::nothrow) CUICtrlButton();
            break;
        case 2:
            wnd = new (std::nothrow) CUICtrlLine();
            break;
        case 3:
            wnd = new (std::nothrow) CUICtrlCheckBox();
            break;
        case 4:
            wnd = new (std::nothrow) CUICtrlRadioButton();
            break;
        case 5:
            wnd = new (std::nothrow) CUICtrlSpinBar();
            break;
        case 6:
            wnd = new (std::nothrow) CUICtrlListBox();
            break;
        case 7:
            wnd = new (std::nothrow) CUICtrlDropList();
            break;
        case 8:
            wnd = new (std::nothrow) CUICtrlProgressBar();
            break;
        case 9:
        case 10:
            wnd = new (std::nothrow) CUICtrlScrollBar();
            break;
        case 11:
            wnd = new (std::nothrow) CUICtrlLabel();
            break;
        case 12:
            wnd = new (std::nothrow) CUICtrlPic();
            break;
        case 13:
            wnd = new (std::nothrow) CUICtrlEditBox();
            break;
        case 14:
            wnd = new (std::nothrow) CUICtrlGrid();
            break;
        case 15:
            wnd = new (std::nothrow) CUICtrlLabelButton();
            break;
        case 16:
            wnd = new (std::nothrow) CUICtrlFrame();
            break;
        default:
            OutputInformation(0, "不认识的控件类型", "UIWndDialog", 237);
            wnd = new (std::nothrow) CUICtrlPic();
            break;
    }
    if (wnd && number >= 0 && number < m_nChildCount && m_pNotOwned) m_pNotOwned[number] = 0;
    return wnd;
}

bool CUIWndDialog::AllocChildren(int count)
{
    CUIWndBase** children = nullptr;
    int* flags = nullptr;
    if (count > 0)
    {
        children = new (std::nothrow) CUIWndBase*[count]();
        flags = new (std::nothrow) int[count]();
        if (!children || !flags)
        {
            delete[] children;
            delete[] flags;
            return false;
        }
    }
    delete[] m_ppChild;
    delete[] m_pNotOwned;
    m_ppChild = children;
    m_pNotOwned = flags;
    m_nChildCount = count;
    return true;
}

void CUIWndDialog::FreeChildren(bool destroy)
{
    for (int i = 0; i < m_nChildCount; ++i)
    {
        CUIWndBase* child = m_ppChild ? m_ppChild[i] : nullptr;
        if (!child || !m_pNotOwned || m_pNotOwned[i]) continue;
        if (destroy) child->DestroyWindow();
        delete child;
    }
    delete[] m_ppChild;
    delete[] m_pNotOwned;
    delete[] m_pResizeBase;
    m_ppChild = nullptr;
    m_pNotOwned = nullptr;
    m_pResizeBase = nullptr;
    m_nResizeCount = 0;
    m_nChildCount = 0;
}

CUIWndBase* CUIWndDialog::BuildChild(const SUICtrlRecord& rec, int i, bool fromLayout)
{
    const CUIResourceFile* rf = CUIResourceFile::GetUIResourceFile();
    static const SUICtrlClassRecord kNoClass{};
    const SUICtrlClassRecord& cls = rf ? rf->GetCtrlClass(rec.dwClass) : kNoClass;
    m_pNotOwned[i] = 1;
    CUIWndBase* child = NewWndBase(cls.dwKind, i);
    if (!child) return nullptr;
    m_ppChild[i] = child;
    child->InitCtrl(const_cast<BYTE*>(&cls.byInitData[0]), rec.dwWidth, rec.dwHeight);
    child->SetWindowPosition(rec.nX, rec.nY);
    if (!child->GetWindowLayer() && child != this) child->SetFatherWnd(this);
    child->SetWndStyle(cls.dwKind);
    char name[33] = {};
    std::memcpy(name, rec.szName, sizeof(rec.szName));
    child->SetWindowName(name);
    child->SetIndexInFather(i);
    if (fromLayout)
    {
        if (rec.nKeenVoice != 0 && rec.nKeenVoice != -1) child->SetKeenVoiceID(rec.nKeenVoice);
        if (rec.nMouseID != 0 && rec.nMouseID != -1) child->SetMouseID(rec.nMouseID);
        if (cls.dwKind == kCtrlKindDropList) m_pActiveDropList = child;
    }
    return child;
}

int CUIWndDialog::InitUIWindow(const char* name, DWORD, DWORD)
{
    if (m_bBuilt) return 1;
    m_bBuilt = 1;
    CUIResourceFile* rf = CUIResourceFile::GetUIResourceFile();
    if (rf && !rf->IsLoaded()) rf->LoadUIResourceFile();
    const int found = rf ? rf->FindUILayoutByName(name) : -1;
    const SUIDialogLayout& layout = rf ? rf->GetDialog(found) : EmptyLayout();
    NoteLayout(name, found);
    const int count = static_cast<int>(layout.head.dwCtrlCount);
    if (!AllocChildren(count))
    {
        m_nChildCount = 0;
        m_bInitSucceed = 0;
        return 0;
    }
    m_nBuildingIndex = 0;
    for (int i = 0; i < count; ++i)
    {
        if (!BuildChild(layout.pCtrls[i], i, true))
        {
            m_nChildCount = i;
            m_bInitSucceed = 0;
            OutputInformation(0, "错误的控件类型 或 内存分配失败", "UIWndDialog", 287);
            return 0;
        }
        ++m_nBuildingIndex;
    }
    m_dwWidth = layout.head.dwWidth;
    m_dwHeight = layout.head.dwHeight;
    m_nFillOffsetX = 3;
    m_nFillOffsetY = 3;
    m_dwFillWidth = m_dwWidth - 6;
    m_dwFillHeight = m_dwHeight - 6;
    m_nX = layout.head.nX;
    m_nY = layout.head.nY;
    RegistryWindow();
    SetWindowName(name);
    m_dwStyle = UI_KIND_DIALOG;
    m_bInitSucceed = 1;
    m_bBuilt = 1;
    VersionCtrl();
    return 1;
}

int CUIWndDialog::CompareNodes(const SUIWndNode* a, const SUIWndNode* b)
{
    if (!a->pWnd || !b->pWnd) return (a->pWnd ? -1 : 0) + (b->pWnd ? 1 : 0);
    return std::strcmp(a->pWnd->GetWindowName(), b->pWnd->GetWindowName());
}

void CUIWndDialog::SwapNodes(SUIWndNode* a, SUIWndNode* b, SUIWndNode* temp)
{
    *temp = *a;
    *a = *b;
    *b = *temp;
}

int CUIWndDialog::ReloadUI(const char* name)
{
    if (!m_bBuilt) return InitUIWindow(name, 0, 0);
    if (!m_pReloadPool)
    {
        m_pReloadPool = new (std::nothrow) CSortArray<SUIWndNode>();
        if (!m_pReloadPool) return 0;
        m_pReloadPool->m_bSort = 1;
        m_pReloadPool->m_pfnCmp = &CompareNodes;
        m_pReloadPool->m_pfnSwap = &SwapNodes;
    }
    std::vector<SUIWndNode> discard;
    for (int i = 0; i < m_nChildCount; ++i)
    {
        CUIWndBase* child = m_ppChild[i];
        if (!child) continue;
        bool pooled = false;
        for (int p = 0; p < m_pReloadPool->m_nCount && !pooled; ++p) pooled = m_pReloadPool->GetAt(p)->pWnd == child;
        if (pooled) continue;
        SUIWndNode node{child, m_pNotOwned[i] ? 0 : 1};
        if (IsDiscardName(child->GetWindowName()))
            discard.push_back(node);
        else
            m_pReloadPool->Insert(m_pReloadPool->m_nCount, &node);
    }
    m_bBuilt = 1;
    m_nActiveChild = -1;
    CUIResourceFile* rf = CUIResourceFile::GetUIResourceFile();
    bool loadedHere = false;
    if (rf && !rf->IsLoaded())
    {
        rf->LoadUIResourceFile();
        loadedHere = true;
    }
    const int found = rf ? rf->FindUILayoutByName(name) : -1;
    const SUIDialogLayout& layout = rf ? rf->GetDialog(found) : EmptyLayout();
    NoteLayout(name, found);
    const int count = static_cast<int>(layout.head.dwCtrlCount);
    auto dropDiscarded = [&]
    {
        for (const SUIWndNode& node : discard)
        {
            if (m_bQuery) node.pWnd->ReleasePic();
            if (m_pActiveDropList == node.pWnd) m_pActiveDropList = nullptr;
            if (m_pMouseChild == node.pWnd) m_pMouseChild = nullptr;
            if (m_pSelRadioButton == node.pWnd) m_pSelRadioButton = nullptr;
            if (node.bOwned) delete node.pWnd;
        }
        discard.clear();
    };
    if (count != m_nChildCount)
    {
        // The kept children live on in the pool; the old arrays go.
        delete[] m_ppChild;
        delete[] m_pNotOwned;
        m_ppChild = nullptr;
        m_pNotOwned = nullptr;
        m_nChildCount = 0;
        if (!AllocChildren(count))
        {
            m_bInitSucceed = 0;
            dropDiscarded();
            return 0;
        }
    }
    for (int i = 0; i < m_nChildCount; ++i)
    {
        m_ppChild[i] = nullptr;
        m_pNotOwned[i] = 0;
    }
    m_nBuildingIndex = 0;
    CUICtrlLabel key;
    for (int i = 0; i < count; ++i)
    {
        const SUICtrlRecord& rec = layout.pCtrls[i];
        const SUICtrlClassRecord& cls = rf->GetCtrlClass(rec.dwClass);
        char recName[33] = {};
        std::memcpy(recName, rec.szName, sizeof(rec.szName));
        key.SetWindowName(recName);
        SUIWndNode probe{&key, 0};
        const int at = m_pReloadPool->Find(&probe, 0, m_pReloadPool->m_nCount - 1);
        if (at >= 0 && m_pReloadPool->GetAt(at)->pWnd->GetWndStyle() == cls.dwKind)
        {
            const SUIWndNode node = *m_pReloadPool->GetAt(at);
            m_pReloadPool->MoveDown(at, 1);
            --m_pReloadPool->m_nCount;
            m_ppChild[i] = node.pWnd;
            m_pNotOwned[i] = node.bOwned ? 0 : 1;
            node.pWnd->SetWindowPosition(rec.nX, rec.nY);
        }
        else
        {
            CUIWndBase* child = BuildChild(rec, i, false);
            if (!child)
            {
                m_nChildCount = i;
                m_bInitSucceed = 0;
                OutputInformation(0, "错误的控件类型 或 内存分配失败", "UIWndDialog", 459);
                dropDiscarded();
                return 0;
            }
            if (m_bQuery) child->QueryPic();
        }
        ++m_nBuildingIndex;
    }
    SetWindowName(name);
    m_dwWidth = layout.head.dwWidth;
    m_dwHeight = layout.head.dwHeight;
    m_bInitSucceed = 1;
    m_bBuilt = 1;
    // Pointers to children that left the dialog are dropped.
    auto isChild = [&](const CUIWndBase* wnd)
    {
        for (int i = 0; i < m_nChildCount; ++i)
            if (m_ppChild[i] == wnd) return true;
        return false;
    };
    if (!isChild(m_pActiveDropList)) m_pActiveDropList = nullptr;
    if (!isChild(m_pMouseChild)) m_pMouseChild = nullptr;
    if (!isChild(m_pSelRadioButton)) m_pSelRadioButton = nullptr;
    dropDiscarded();
    delete[] m_pResizeBase;
    m_pResizeBase = nullptr;
    m_nResizeCount = 0;
    if (loadedHere && rf) rf->Release();
    return 1;
}

// Children.

CUIWndBase* CUIWndDialog::GetSafeChildWnd(DWORD number, DWORD kind)
{
    if (number < static_cast<DWORD>(m_nChildCount) && m_ppChild[number] && m_ppChild[number]->GetWndStyle() == kind)
        return m_ppChild[number];
    NoteMissingChild(static_cast<int>(number), kind);
    return GetDefaultCtrl(kind);
}

namespace
{
// The child as the getter's class when its style is one of the kinds, else the dummy (the miss
// logged by the dialog).
template <class T>
T& TypedDialogChild(const CUIWndDialog& dialog, DWORD number, std::initializer_list<DWORD> kinds)
{
    const int at = static_cast<int>(number);
    if (CUIWndBase* child = at >= 0 && at < dialog.GetChildNumb() ? dialog.GetChild(at) : nullptr)
        for (DWORD kind : kinds)
            if (child->GetWndStyle() == kind)
            {
                if (T* typed = KnownCast<T>(child)) return *typed;
                break;
            }
    dialog.NoteMissingChild(at, *kinds.begin());
    return DialogDummy<T>();
}
}  // namespace

void CUIWndDialog::NoteLayout(const char* name, int found)
{
    m_bLayoutFound = found >= 0;
    m_MissLogged.clear();
    if (!m_bLayoutFound) OutputWarning(0, "UIWndDialog", __LINE__, "no layout \"%s\"", name ? name : "");
}

void CUIWndDialog::NoteMissingChild(int number, DWORD kind) const
{
    if (!m_bLayoutFound || number < 0) return;
    for (const int logged : m_MissLogged)
        if (logged == number) return;
    m_MissLogged.push_back(number);
    OutputWarning(0, "UIWndDialog", __LINE__, "layout \"%s\" has no control %d of kind %u", GetWindowName(), number,
                  static_cast<unsigned>(kind));
}

CUICtrlButton& CUIWndDialog::GetButton(DWORD n)
{
    return TypedDialogChild<CUICtrlButton>(*this, n, {1});
}
CUICtrlLine& CUIWndDialog::GetLine(DWORD n)
{
    return TypedDialogChild<CUICtrlLine>(*this, n, {2});
}
CUICtrlCheckBox& CUIWndDialog::GetCheckBox(DWORD n)
{
    return TypedDialogChild<CUICtrlCheckBox>(*this, n, {3});
}
CUICtrlRadioButton& CUIWndDialog::GetRadioButton(DWORD n)
{
    return TypedDialogChild<CUICtrlRadioButton>(*this, n, {4});
}
CUICtrlSpinBar& CUIWndDialog::GetSpinBar(DWORD n)
{
    return TypedDialogChild<CUICtrlSpinBar>(*this, n, {5});
}
CUICtrlListBox& CUIWndDialog::GetListBox(DWORD n)
{
    return TypedDialogChild<CUICtrlListBox>(*this, n, {6});
}
CUICtrlDropList& CUIWndDialog::GetDropList(DWORD n)
{
    return TypedDialogChild<CUICtrlDropList>(*this, n, {7});
}
CUICtrlProgressBar& CUIWndDialog::GetProgressBar(DWORD n)
{
    return TypedDialogChild<CUICtrlProgressBar>(*this, n, {8});
}
CUICtrlScrollBar& CUIWndDialog::GetScrollBar(DWORD n)
{
    return TypedDialogChild<CUICtrlScrollBar>(*this, n, {9, 10});
}
CUICtrlLabel& CUIWndDialog::GetLabel(DWORD n)
{
    return TypedDialogChild<CUICtrlLabel>(*this, n, {11, 12});
}
CUICtrlPic& CUIWndDialog::GetStaticPic(DWORD n)
{
    return TypedDialogChild<CUICtrlPic>(*this, n, {12});
}
CUICtrlEditBox& CUIWndDialog::GetEditBox(DWORD n)
{
    return TypedDialogChild<CUICtrlEditBox>(*this, n, {13});
}
CUICtrlGrid& CUIWndDialog::GetGrid(DWORD n)
{
    return TypedDialogChild<CUICtrlGrid>(*this, n, {14});
}
CUICtrlLabelButton& CUIWndDialog::GetLabelButton(DWORD n)
{
    return TypedDialogChild<CUICtrlLabelButton>(*this, n, {15});
}
CUICtrlFrame& CUIWndDialog::GetFrame(DWORD n)
{
    return TypedDialogChild<CUICtrlFrame>(*this, n, {16});
}

CUIWndBase* CUIWndDialog::FindWnd(int start, DWORD kind) const
{
    for (int i = start < 0 ? 0 : start; i < m_nChildCount; ++i)
        if (m_ppChild[i] && m_ppChild[i]->GetWndStyle() == kind) return m_ppChild[i];
    return nullptr;
}

void CUIWndDialog::SetChildWnd(DWORD number, CUIWndBase* wnd)
{
    if (number >= static_cast<DWORD>(m_nChildCount) || !wnd) return;
    if (m_ppChild[number] != wnd)
    {
        if (!m_pNotOwned[number]) delete m_ppChild[number];
        if (m_pMouseChild == m_ppChild[number]) m_pMouseChild = nullptr;
        if (m_pActiveDropList == m_ppChild[number]) m_pActiveDropList = nullptr;
        if (m_pSelRadioButton == m_ppChild[number]) m_pSelRadioButton = nullptr;
    }
    m_ppChild[number] = wnd;
    m_pNotOwned[number] = 1;
}

void CUIWndDialog::SwapChildIndex(int a, int b)
{
    if (a == b || a < 0 || b < 0 || a >= m_nChildCount || b >= m_nChildCount) return;
    std::swap(m_ppChild[a], m_ppChild[b]);
    std::swap(m_pNotOwned[a], m_pNotOwned[b]);
    if (m_ppChild[a]) m_ppChild[a]->SetIndexInFather(a);
    if (m_ppChild[b]) m_ppChild[b]->SetIndexInFather(b);
}

int CUIWndDialog::IsActiveChildWnd(int number) const
{
    const CUIWndBase* child = GetChild(number);
    return child ? child->IsActive() : 0;
}

DWORD CUIWndDialog::GetChildWndStyle(DWORD number) const
{
    const CUIWndBase* child = GetChild(static_cast<int>(number));
    return child ? child->GetWndStyle() : 0;
}

void CUIWndDialog::SetChildWndRenderState(int show)
{
    for (int i = 0; i < m_nChildCount; ++i)
        if (m_ppChild[i]) m_ppChild[i]->SetRenderState(show);
}

void CUIWndDialog::SetChildWndRenderState(int number, int show)
{
    if (CUIWndBase* child = GetChild(number)) child->SetRenderState(show);
}

void CUIWndDialog::SetChildWndActiveState(int number, int active)
{
    if (CUIWndBase* child = GetChild(number)) child->SetWindowActive(active);
}

void CUIWndDialog::SetChildWndBackColor(DWORD number, DWORD color)
{
    if (CUIWndBase* child = GetChild(static_cast<int>(number))) child->SetWndBackColor(color);
}

void CUIWndDialog::SetChildWndCaption(DWORD number, const char16_t* text)
{
    if (CUIWndBase* child = GetChild(static_cast<int>(number))) child->SetCaption(text);
}

void CUIWndDialog::SetCaption(const char16_t* text)
{
    m_strCaption = text ? text : u"";
    m_nCaptionWidth = 0;
    if (CUIDriver* driver = CUIDriver::s_pDriver; driver && text) m_nCaptionWidth = driver->GetStringWidth(text, 2, 0);
}

void CUIWndDialog::ChangeAllChildFather(CUIWndBase* wnd)
{
    for (int i = 0; i < m_nChildCount; ++i)
        if (CUIWndBase* child = m_ppChild[i]; child && !child->GetWindowLayer() && child != wnd)
            child->SetFatherWnd(wnd);
}

void CUIWndDialog::MoveAllChild(int dx, int dy)
{
    for (int i = 0; i < m_nChildCount; ++i)
        if (CUIWndBase* child = m_ppChild[i]) child->SetWindowPosition(child->GetX() + dx, child->GetY() + dy);
}

void CUIWndDialog::RegistryAndActiveChild(int start, int count)
{
    if (start < 0) start = 0;
    for (int i = start; i < start + count && i < m_nChildCount; ++i)
        if (CUIWndBase* child = m_ppChild[i])
        {
            child->RegistryWindow();
            child->SetWindowActive(1);
        }
}

int CUIWndDialog::GetFirstActiveChild(LONG x, LONG y)
{
    if (m_pActiveDropList && m_pActiveDropList->IsOnWindow(x, y)) return m_pActiveDropList->GetIndexInFather();
    for (int i = m_nChildCount - 1; i >= 0; --i)
    {
        CUIWndBase* child = m_ppChild[i];
        if (child && child->GetWindowHandle() && child->IsRender() && child->IsOnWindow(x, y)) return i;
    }
    return -1;
}

void CUIWndDialog::DeliverChildMouse(CUIWndBase* child, const SMOUSEINFO& m)
{
    SMOUSEINFO local = m;
    local.x -= child->GetX();
    local.y -= child->GetY();
    child->mouse_on(local);
}

int CUIWndDialog::ForceLogicChild(const SMOUSEINFO& m, int number)
{
    m_dwActiveHandle = m_dwHandle;
    CUIWndBase* child = GetChild(number);
    if (!child || !child->GetWindowHandle() || !child->IsOnWindow(m.x, m.y)) return 0;
    m_pMouseChild = child;
    m_dwActiveHandle = child->GetWindowHandle();
    s_pKeyFocusWnd = child;
    m_nActiveChild = number;
    DeliverChildMouse(child, m);
    return 1;
}

void CUIWndDialog::FillChild(CUIWndBase* child, LONG x, LONG y)
{
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (driver && child->GetWndBackColor())
        driver->FillScreen(x + child->GetX(), y + child->GetY(), static_cast<int>(child->GetWindowWidth()),
                           static_cast<int>(child->GetWindowHeight()), child->GetWndBackColor(), 0.0f);
}

int CUIWndDialog::ForceRenderChild(LONG x, LONG y, int number)
{
    CUIWndBase* child = GetChild(number);
    if (!child) return 0;
    if (child->IsRender())
    {
        FillChild(child, x + m_nX, y + m_nY);
        child->Render(x + m_nX, y + m_nY);
    }
    return child->IsRender();
}

void CUIWndDialog::SetScreenMoveRange()
{
    int w = 0, h = 0;
    DialogScreenSize(w, h);
    LockX(kScreenMargin - static_cast<LONG>(m_dwWidth), w - kScreenMargin);
    LockY(kScreenMargin - static_cast<LONG>(m_dwHeight), h - kScreenMargin);
}

// Window operations.

void CUIWndDialog::Render(LONG x, LONG y)
{
    const LONG X = x + m_nX;
    const LONG Y = y + m_nY;
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (driver && m_bAlphaFill)
        driver->FillScreen(X + m_nFillOffsetX, Y + m_nFillOffsetY, static_cast<int>(m_dwFillWidth),
                           static_cast<int>(m_dwFillHeight), m_dwBackColor, 0.0f);
    CUIWndBase* drop = m_pActiveDropList;
    const int dropShown = drop ? drop->IsRender() : 0;
    if (drop) drop->SetRenderState(0);
    for (int i = 0; i < m_nChildCount; ++i)
    {
        CUIWndBase* child = m_ppChild[i];
        if (!child || child == drop || child == m_pSelRadioButton || !child->IsRender()) continue;
        FillChild(child, X, Y);
        child->Render(X, Y);
    }
    if (m_pSelRadioButton && m_pSelRadioButton->IsRender())
    {
        FillChild(m_pSelRadioButton, X, Y);
        m_pSelRadioButton->Render(X, Y);
    }
    if (drop)
    {
        drop->SetRenderState(dropShown);
        if (dropShown)
        {
            if (driver) driver->BeginBatchRenderFont(nullptr);
            FillChild(drop, X, Y);
            drop->Render(X, Y);
            if (driver) driver->EndBatchRenderFont();
        }
    }
    if (driver && !m_strCaption.IsEmpty())
        driver->ShowString(m_strCaption.GetString(), m_strCaption.GetLength(),
                           X + static_cast<LONG>(m_dwWidth) / 2 - m_nCaptionWidth / 2, Y + m_nCaptionOffsetY,
                           m_dwCaptionColor, m_dwCaptionBkColor, 2, 0);
    if (m_bModal && !m_pFather) s_bIsMouseOnWnd = 1;
}

void CUIWndDialog::LogicChild(const SMOUSEINFO& m)
{
    m_dwActiveHandle = m_dwHandle;
    CUIWndBase* drop = m_pActiveDropList;
    if (drop && drop->IsOnWindow(m.x, m.y)) m_pMouseChild = drop;
    if (drop && m_pMouseChild && m_pMouseChild->IsOnWindow(m.x, m.y))
    {
        CUIWndBase* child = m_pMouseChild;
        m_nActiveChild = child->GetIndexInFather();
        m_dwActiveHandle = child->GetWindowHandle();
        const int wasActive = child->IsActive();
        DeliverChildMouse(child, m);
        if (child->IsActive() && child->GetWindowHandle())
        {
            s_pKeyFocusWnd = child;
            return;
        }
        if (wasActive) return;
    }
    m_nActiveChild = -1;
    for (int i = m_nChildCount - 1; i >= 0; --i)
    {
        CUIWndBase* child = m_ppChild[i];
        if (!child || !child->GetWindowHandle() || !child->IsOnWindow(m.x, m.y)) continue;
        m_pMouseChild = child;
        m_dwActiveHandle = child->GetWindowHandle();
        s_pKeyFocusWnd = child;
        m_nActiveChild = i;
        const int wasActive = child->IsActive();
        DeliverChildMouse(child, m);
        if (wasActive || child->IsActive()) break;
        m_nActiveChild = -1;
    }
}

void CUIWndDialog::MouseOn(LONG, LONG, LONG)
{
    if (m_pDialogEvent) m_pDialogEvent->MouseOn_Ex(m_dwHandle, m_nActiveChild);
}

void CUIWndDialog::MouseOut()
{
    if (m_pDialogEvent) m_pDialogEvent->MouseOut_Ex(m_dwHandle, m_nActiveChild);
}

void CUIWndDialog::Click(DWORD button, LONG, LONG)
{
    if (m_pDialogEvent) m_pDialogEvent->Click_Ex(m_dwHandle, m_nActiveChild, button);
}

void CUIWndDialog::DbClick(DWORD button, LONG x, LONG y)
{
    if (m_pDialogEvent)
        m_pDialogEvent->DBClick_Ex(m_dwHandle, m_nActiveChild, button);
    else
    {
        Click(button, x, y);
        Click(button, x, y);
    }
}

void CUIWndDialog::MouseDown(DWORD, LONG, LONG)
{
    if (m_pDialogEvent) m_pDialogEvent->MouseDown_Ex(m_dwHandle, m_nActiveChild);
}

void CUIWndDialog::MouseUp(DWORD, LONG, LONG)
{
    if (m_pDialogEvent) m_pDialogEvent->MouseUp_Ex(m_dwHandle, m_nActiveChild);
}

int CUIWndDialog::CallBackRefreshTips(CUIWndBase* wnd, SCallBackTips& tips)
{
    if (m_pFather) return m_pFather->CallBackRefreshTips(wnd, tips);
    if (!wnd || wnd->GetTootips().IsEmpty()) return 0;
    tips.SetTooltips(wnd->GetTootips().GetString());
    return 1;
}

void CUIWndDialog::ShowWindow(int show)
{
    if (!m_bInitSucceed) return;
    if (show)
    {
        const bool wasInLayer = m_dwLayer != 0;
        AddToLayer();
        if (m_dwOpenVoice != static_cast<DWORD>(-1) && !wasInLayer)
            PlaySoundInUI(m_dwOpenVoice, 1, static_cast<ENUM_SORREL_PLAYMODE>(0));
        s_pKeyFocusWnd = this;
        if (CUIWndBase* edit = m_nShowEditBox >= 0 ? GetChild(m_nShowEditBox) : nullptr;
            edit && edit->IsEditBox() && edit->IsActive() && m_dwLayer)
            static_cast<CUICtrlEditBox*>(edit)->ActiveEditBox();
    }
    else
    {
        DelFromLayer();
        if (s_pKeyFocusWnd && (s_pKeyFocusWnd == this || s_pKeyFocusWnd->GetFatherWnd() == this))
            s_pKeyFocusWnd = nullptr;
    }
}

void CUIWndDialog::ReSetWindowSize(DWORD w, DWORD h)
{
    if (w == 0 || h == 0) return;
    if (!m_pResizeBase)
    {
        const int n = m_nChildCount;
        m_pResizeBase = new (std::nothrow) int[static_cast<size_t>(n > 0 ? n : 1) * 4]();
        if (!m_pResizeBase) return;
        m_nResizeCount = n;
        for (int i = 0; i < n; ++i)
        {
            const CUIWndBase* child = m_ppChild[i];
            if (!child) continue;
            m_pResizeBase[4 * i] = child->GetX();
            m_pResizeBase[4 * i + 1] = child->GetY();
            m_pResizeBase[4 * i + 2] = static_cast<int>(child->GetWindowWidth());
            m_pResizeBase[4 * i + 3] = static_cast<int>(child->GetWindowHeight());
        }
        m_dwBaseWidth = m_dwWidth;
        m_dwBaseHeight = m_dwHeight;
        m_dwBaseFillWidth = m_dwFillWidth;
        m_dwBaseFillHeight = m_dwFillHeight;
    }
    const int baseW = m_dwBaseWidth ? static_cast<int>(m_dwBaseWidth) : 1;
    const int baseH = m_dwBaseHeight ? static_cast<int>(m_dwBaseHeight) : 1;
    const int dw = static_cast<int>(w) - baseW;
    const int dh = static_cast<int>(h) - baseH;
    m_dwFillWidth = static_cast<DWORD>(static_cast<int>(m_dwBaseFillWidth) + dw);
    m_dwFillHeight = static_cast<DWORD>(static_cast<int>(m_dwBaseFillHeight) + dh);
    for (int i = 0; i < m_nChildCount && i < m_nResizeCount; ++i)
    {
        CUIWndBase* child = m_ppChild[i];
        if (!child) continue;
        const int* base = m_pResizeBase + 4 * i;
        int x = base[0];
        int y = base[1];
        if (base[0] > baseW / 2 && !child->IsCanZoomX()) x = base[0] + dw;
        if (base[1] > baseH / 2 && !child->IsCanZoomY()) y = base[1] + dh;
        child->ReSetWindowSize(static_cast<DWORD>(base[2] + dw), static_cast<DWORD>(base[3] + dh));
        child->SetWindowPosition(x, y);
    }
    m_dwWidth = w;
    m_dwHeight = h;
}

void CUIWndDialog::QueryPic()
{
    if (m_bQuery) return;
    for (int i = 0; i < m_nChildCount; ++i)
        if (m_ppChild[i]) m_ppChild[i]->QueryPic();
    if (m_pReloadPool)
        for (int i = 0; i < m_pReloadPool->m_nCount; ++i)
            if (CUIWndBase* wnd = m_pReloadPool->GetAt(i)->pWnd; wnd && !wnd->IsQuery()) wnd->QueryPic();
    m_bQuery = 1;
}

void CUIWndDialog::ReleasePic()
{
    if (!m_bQuery) return;
    for (int i = 0; i < m_nChildCount; ++i)
        if (m_ppChild[i]) m_ppChild[i]->ReleasePic();
    if (m_pReloadPool)
        for (int i = 0; i < m_pReloadPool->m_nCount; ++i)
            if (CUIWndBase* wnd = m_pReloadPool->GetAt(i)->pWnd; wnd && wnd->IsQuery()) wnd->ReleasePic();
    m_bQuery = 0;
}

void CUIWndDialog::DestroyWindow()
{
    FreeChildren(true);
    m_bInitSucceed = 0;
    m_bBuilt = 0;
    m_bLayoutFound = 0;
    m_pMouseChild = nullptr;
    m_pActiveDropList = nullptr;
    m_nActiveChild = 0;
    m_nBuildingIndex = 0;
    m_dwBaseWidth = m_dwBaseHeight = 0;
    m_pSelRadioButton = nullptr;
    m_dwWidth = 0;
    m_dwHeight = 0;
}
