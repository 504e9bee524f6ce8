#include "system/core/ConsoleUI.h"

#include <algorithm>
#include <cstring>

#include "brelix/KVWideStr.h"
#include "d3d8/D3D8.h"
#include "quillet/Convert.h"
#include "system/core/IConsole.h"
#include "vantor/GfxLine2d.h"
#include "vantor/GfxTextDevice3D.h"
#include "win32ui/clipboard.h"

CConsoleUI* CConsoleUI::m_pConsoleUI = nullptr;

namespace
{
constexpr char16_t kEmptyCmdLine[] = u">$";
constexpr UINT kConsoleVkControl = 17;
constexpr UINT kConsoleVkC = 67;
constexpr UINT kConsoleVkV = 86;
constexpr int kConsoleLineStride = CConsoleUI::LINE_SIZE + 1;

// "Clear" and "????" empty the board.
bool IsClearCommand(const std::u16string& cmd)
{
    return KV_wcsicmp(cmd.c_str(), u"Clear") == 0 || cmd == u"????";
}
}  // namespace

CConsoleUI::CConsoleUI() : m_strCmdLine(kEmptyCmdLine)
{
    for (auto& h : m_History) h = kEmptyCmdLine;
    if (m_pConsoleUI == nullptr) m_pConsoleUI = this;
}

CConsoleUI::~CConsoleUI()
{
    Release();
    if (m_pConsoleUI == this) m_pConsoleUI = nullptr;
}

HRESULT CConsoleUI::Create(IDirect3DDevice8* device, int lineCount, IConsole* console, CGfxFont* font,
                           CGfxLine2d* line2d, CGfxTextDevice3D* textDevice)
{
    Release();
    if (lineCount < 1) return E_FAIL;
    m_pConsole = console;
    m_pLine2d = line2d;
    if (textDevice != nullptr)
    {
        m_pTextDevice = textDevice;
        m_bExternalTextDevice = 1;
    }
    else
    {
        auto* own = new (std::nothrow) CGfxTextDevice3D();
        if (own == nullptr) return E_OUTOFMEMORY;
        const HRESULT hr = own->Create(device, font, 64, 0, 21, 3200);
        if (FAILED(hr))
        {
            delete own;
            return hr;
        }
        m_pTextDevice = own;
        m_bExternalTextDevice = 0;
    }
    m_pLines.reset(new (std::nothrow) char16_t[static_cast<size_t>(lineCount) * kConsoleLineStride]());
    if (!m_pLines)
    {
        Release();
        return E_OUTOFMEMORY;
    }
    m_nLineCount = lineCount;
    // The first line added goes to index 0.
    m_nNewest = lineCount - 1;
    m_nView = m_nNewest;
    return S_OK;
}

void CConsoleUI::Release()
{
    m_pLines.reset();
    m_nLineCount = 0;
    m_nNewest = 0;
    m_nView = 0;
    if (m_pTextDevice != nullptr && !m_bExternalTextDevice)
    {
        m_pTextDevice->Release();
        delete m_pTextDevice;
    }
    m_pTextDevice = nullptr;
    m_bExternalTextDevice = 0;
}

HRESULT CConsoleUI::Restore()
{
    return m_pTextDevice != nullptr ? m_pTextDevice->Restore() : S_OK;
}

HRESULT CConsoleUI::Invalidate()
{
    return m_pTextDevice != nullptr ? m_pTextDevice->Invalidate() : S_OK;
}

int CConsoleUI::AddString(const char16_t* text)
{
    if (text == nullptr || text[0] == 0) return -1;
    return AddLine(text);
}

int CConsoleUI::AddLine(const char16_t* text)
{
    if (m_nLineCount <= 0) return -1;
    m_nNewest = (m_nNewest + 1) % m_nLineCount;
    SetString(m_nNewest, text);
    m_nView = m_nNewest;
    return m_nNewest;
}

void CConsoleUI::SetString(int index, const char16_t* text)
{
    if (index < 0 || index >= m_nLineCount) return;
    char16_t* line = m_pLines.get() + static_cast<size_t>(index) * kConsoleLineStride;
    const uint32_t n = KV_wcsnlen(text, LINE_SIZE);
    if (n > 0) std::memcpy(line, text, sizeof(char16_t) * n);
    line[n] = 0;
}

void CConsoleUI::ClearString(int index)
{
    if (index == -1)
    {
        for (int i = 0; i < m_nLineCount; ++i) SetString(i, nullptr);
        return;
    }
    SetString(index, nullptr);
}

const char16_t* CConsoleUI::GetString(int index) const
{
    if (index < 0 || index >= m_nLineCount) return nullptr;
    return m_pLines.get() + static_cast<size_t>(index) * kConsoleLineStride;
}

int CConsoleUI::GetLineHeight()
{
    if (m_pTextDevice == nullptr) return 0;
    return m_pTextDevice->GetFontHeight() + m_pTextDevice->GetLineSpacing();
}

int CConsoleUI::GetBoardLines()
{
    const int h = GetLineHeight();
    return h > 0 ? (m_rcBoard.bottom - m_rcBoard.top) / h : 0;
}

void CConsoleUI::MoveViewPos(int d)
{
    if (m_nLineCount <= 0) return;
    const int available = m_nView > m_nNewest ? m_nView - m_nNewest : m_nLineCount - m_nNewest + m_nView;
    if (d >= 1)
        d = std::min(d, m_nLineCount - available);
    else
        d = std::max(d, 1 - available);
    m_nView = ((m_nView + d) % m_nLineCount + m_nLineCount) % m_nLineCount;
}

void CConsoleUI::RecallCmd(int up)
{
    if (up == 0)
    {
        if (m_nRecall < m_nHistoryCount) ++m_nRecall;
    }
    else if (m_nRecall >= 1)
        --m_nRecall;
    m_nRecall = std::max(0, std::min(m_nRecall, m_nHistoryCount - 1));
    m_strCmdLine = m_History[m_nRecall];
}

const char16_t* CConsoleUI::GetLastCmd() const
{
    if (m_nRecall < 0 || m_nRecall >= HISTORY_SIZE) return kEmptyCmdLine;
    return m_History[m_nRecall].c_str();
}

void CConsoleUI::InsertText(const std::u16string& text)
{
    if (m_strCmdLine.empty()) m_strCmdLine = kEmptyCmdLine;
    m_strCmdLine.insert(m_strCmdLine.size() - 1, text);
}

void CConsoleUI::OnEnter()
{
    AddLine(m_strCmdLine.c_str());
    if (m_strCmdLine.size() > 2)
    {
        const std::u16string cmd = m_strCmdLine.substr(1, m_strCmdLine.size() - 2);
        const int answer = m_pConsole != nullptr ? m_pConsole->ExecuteCommand(cmd.c_str()) : 0;
        if (answer == 1)
        {
            int stored = -1;
            for (int i = 0; i < m_nHistoryCount; ++i)
            {
                if (m_History[i] != m_strCmdLine) continue;
                for (int j = i; j + 1 < m_nHistoryCount; ++j) m_History[j] = m_History[j + 1];
                stored = m_nHistoryCount - 1;
                break;
            }
            if (stored < 0)
            {
                if (m_nHistoryCount < HISTORY_SIZE)
                    stored = m_nHistoryCount++;
                else
                {
                    for (int j = 0; j + 1 < HISTORY_SIZE; ++j) m_History[j] = m_History[j + 1];
                    stored = HISTORY_SIZE - 1;
                }
            }
            m_History[stored] = m_strCmdLine;
            m_nRecall = stored + 1;
        }
        else
        {
            const std::u16string line = u"Unknown command \"" + cmd + u"\" :(";
            AddLine(line.c_str());
        }
        if (IsClearCommand(cmd))
        {
            m_nNewest = 0;
            m_nView = 0;
        }
    }
    m_strCmdLine = kEmptyCmdLine;
}

void CConsoleUI::GetClipboardString(std::u16string& out, HWND window)
{
    if (!OpenClipboard(window)) return;
    if (HANDLE mem = GetClipboardData(CF_UNICODETEXT))
    {
        const auto* text = static_cast<const char16_t*>(GlobalLock(mem));
        const size_t units = GlobalSize(mem) / sizeof(char16_t);
        out.assign(text, text != nullptr ? KV_wcsnlen(text, static_cast<uint32_t>(units)) : 0);
        GlobalUnlock(mem);
    }
    else if (HANDLE narrow =
                 IsClipboardFormatAvailable(CF_TEXT) ? GetClipboardData(CF_TEXT) : GetClipboardData(CF_OEMTEXT))
    {
        const auto* text = static_cast<const char*>(GlobalLock(narrow));
        const size_t bytes = GlobalSize(narrow);
        out = text != nullptr ? quillet::GbkToUtf16(std::string_view(text, strnlen(text, bytes))) : std::u16string();
        GlobalUnlock(narrow);
    }
    CloseClipboard();
}

void CConsoleUI::OnKeyDown(HWND window, UINT virtualKey, LONG)
{
    if (virtualKey == kConsoleVkControl) m_bCtrlDown = 1;
    if (!m_bActive) return;
    if (virtualKey == kConsoleVkC && m_bCtrlDown)
    {
        if (m_strCmdLine.size() < 2) return;
        const std::u16string typed = m_strCmdLine.substr(1, m_strCmdLine.size() - 2);
        HGLOBAL mem = GlobalAlloc(GMEM_DDESHARE, (typed.size() + 1) * sizeof(char16_t));
        if (mem == nullptr) return;
        auto* dst = static_cast<char16_t*>(GlobalLock(mem));
        if (!typed.empty()) std::memcpy(dst, typed.data(), typed.size() * sizeof(char16_t));
        dst[typed.size()] = 0;
        GlobalUnlock(mem);
        if (OpenClipboard(window))
        {
            EmptyClipboard();
            if (SetClipboardData(CF_UNICODETEXT, mem) == nullptr) GlobalFree(mem);
            CloseClipboard();
        }
        else
            GlobalFree(mem);
    }
    else if (virtualKey == kConsoleVkV && m_bCtrlDown)
    {
        if (m_strCmdLine.empty()) return;
        std::u16string text;
        GetClipboardString(text, window);
        size_t start = 0;
        while (true)
        {
            const size_t end = text.find(u"\r\n", start);
            InsertText(text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
            OnEnter();
            if (end == std::u16string::npos) break;
            start = end + 2;
        }
    }
}

void CConsoleUI::OnKeyUp(UINT virtualKey, LONG)
{
    if (virtualKey == kConsoleVkControl) m_bCtrlDown = 0;
}

void CConsoleUI::OnChar(HWND window, UINT character, LONG)
{
    m_CharBytes[m_nCharBytes++] = static_cast<char>(character & 0xFF);
    const uint8_t first = static_cast<uint8_t>(m_CharBytes[0]);
    if (m_bActive && character != 96)
    {
        if (m_nCharBytes == 2)
        {
            if (!m_strCmdLine.empty())
            {
                const char bytes[3] = {m_CharBytes[0], m_CharBytes[1], 0};
                InsertText(quillet::GbkToUtf16(std::string_view(bytes, 2)));
            }
        }
        else if (first >= 32 && first <= 127)
        {
            if ((first == 'v' || first == 'V') && m_bCtrlDown)
            {
                std::u16string text;
                GetClipboardString(text, window);
                InsertText(text);
            }
            else
                InsertText(std::u16string(1, static_cast<char16_t>(first)));
        }
        else if (first == 8)
        {
            if (m_strCmdLine.size() > 2) m_strCmdLine.erase(m_strCmdLine.size() - 2, 1);
        }
        else if (first == 13)
            OnEnter();
    }
    // A lead byte waits for its partner; everything else is done with.
    if (m_nCharBytes == 2 || first <= 128) m_nCharBytes = 0;
}

HRESULT CConsoleUI::Render(IDirect3DDevice8* device)
{
    if (!m_bActive || device == nullptr || m_pTextDevice == nullptr) return S_OK;
    DWORD fillMode = D3DFILL_SOLID;
    device->GetRenderState(D3DRS_FILLMODE, &fillMode);
    if (fillMode != D3DFILL_SOLID) device->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    if (m_pTextDevice->GetNumCacheNodes() > 0) m_pTextDevice->DiscardCacheNodes();
    const int h = GetLineHeight();
    const RECT& b = m_rcBoard;
    const float height = static_cast<float>(b.bottom - b.top);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    if (m_pLine2d != nullptr)
    {
        const float y = static_cast<float>(b.top) + height / 2.0f;
        m_pLine2d->DrawLine(device, static_cast<float>(b.left), y, static_cast<float>(b.right), y, BOARD_COLOR, height,
                            0.0f);
    }
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    SGfxTextAttri3D* attr = m_pTextDevice->GetAttrib();
    attr->dwLinkColor = 0xFFFF0000;
    attr->dwHoverLinkColor = 0xFF0000FF;
    attr->dwFormat = kGfxTextOneLine | kGfxTextPixelAligned;
    m_pTextDevice->DrawTextTo2D(m_strCmdLine.c_str(), -1, static_cast<float>(b.left), static_cast<float>(b.bottom - h));
    if (m_nLineCount > 0 && h > 0)
    {
        const int available = m_nView > m_nNewest ? m_nView - m_nNewest : m_nLineCount - m_nNewest + m_nView;
        int index = m_nView;
        int top = b.bottom - 2 * h;
        for (int n = 0; n < available && top >= b.top; ++n, top -= h)
        {
            const char16_t* line = GetString(index);
            if (line[0] != 0)
                m_pTextDevice->DrawTextTo2D(line, -1, static_cast<float>(b.left), static_cast<float>(top));
            index = index == 0 ? m_nLineCount - 1 : index - 1;
        }
    }
    if (fillMode != D3DFILL_SOLID) device->SetRenderState(D3DRS_FILLMODE, fillMode);
    return S_OK;
}
