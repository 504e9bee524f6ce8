#include "system/core/SysIme.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "brelix/KVWideStr.h"
#include "quillet/Convert.h"
#include "win32/crt.h"
#include "win32ui/imm.h"
#include "win32ui/window.h"

CSysIme* CSysIme::m_pIme = nullptr;

namespace
{
constexpr DWORD kImeLangChinese = 4;
constexpr DWORD kImeLangJapanese = 17;
constexpr DWORD kImeLangKorean = 18;
constexpr DWORD kImeConvNative = 0x1;
constexpr DWORD kImeConvFullShape = 0x8;
constexpr DWORD kImeNotifyCloseCandidate = 17;
constexpr UINT kImeControlMessage = 643;
constexpr WPARAM kImeSetCandidatePos = 8;
constexpr WPARAM kImeSetCompositionWindow = 12;
constexpr LONG kImeAway = 2000;

DWORD ImeLayoutLanguage()
{
    return static_cast<DWORD>(reinterpret_cast<uintptr_t>(GetKeyboardLayout(0)) & 0xFFFF);
}

DWORD ImePrimary(DWORD lang)
{
    return lang & 0x3FF;
}

DWORD ImeSub(DWORD lang)
{
    return lang >> 10;
}

bool ImeSimplified(DWORD lang)
{
    return ImeSub(lang) == 2 || ImeSub(lang) == 4;
}
}  // namespace

CSysIme::CSysIme()
{
    if (m_pIme == nullptr) m_pIme = this;
}

CSysIme::~CSysIme()
{
    delete[] reinterpret_cast<uint8_t*>(m_pCandidateList);
    if (m_pIme == this) m_pIme = nullptr;
}

HRESULT CSysIme::Build(HWND window)
{
    m_hWnd = window;
    m_hContext = window != nullptr ? ImmGetContext(window) : nullptr;
    return 0;
}

HRESULT CSysIme::Release()
{
    if (m_hContext != nullptr) ImmReleaseContext(m_hWnd, m_hContext);
    m_hContext = nullptr;
    m_hWnd = nullptr;
    return 0;
}

HRESULT CSysIme::Render(IDirect3DDevice8*)
{
    IsEnabled();
    return 1;
}

int CSysIme::IsEnabled() const
{
    return ImmIsIME(GetKeyboardLayout(0)) ? 1 : 0;
}

UINT CSysIme::GetVirtualKey() const
{
    return ImmGetVirtualKey(m_hWnd);
}

HIMC__* CSysIme::GetCurrentIme() const
{
    return ImmGetContext(m_hWnd);
}

BOOL CSysIme::SetImeState(HIMC__* context, int open)
{
    return context != nullptr ? ImmSetOpenStatus(context, open) : 0;
}

int CSysIme::CheckCompInput()
{
    if (m_hContext == nullptr) return m_bCompInput;
    const DWORD lang = ImeLayoutLanguage();
    m_dwKeyboardLayout = lang;
    DWORD conversion = 0, sentence = 0;
    ImmGetConversionStatus(m_hContext, &conversion, &sentence);
    const bool native = (conversion & (kImeConvNative | kImeConvFullShape)) != 0;
    switch (ImePrimary(lang))
    {
        case kImeLangChinese:
            m_dwCodePage = ImeSimplified(lang) ? 936 : 950;
            m_bCompInput = native ? 1 : 0;
            break;
        case kImeLangJapanese:
            m_dwCodePage = 932;
            m_bCompInput = ImmGetOpenStatus(m_hContext) ? 1 : 0;
            break;
        case kImeLangKorean:
            m_dwCodePage = 949;
            m_bCompInput = native ? 1 : 0;
            break;
        default:
            m_dwCodePage = 0;
            break;
    }
    return m_bCompInput;
}

int CSysIme::SwitchToCompInput(int on)
{
    on = on ? 1 : 0;
    const DWORD lang = ImeLayoutLanguage();
    auto setConversion = [this](int native)
    {
        DWORD conversion = 0, sentence = 0;
        ImmGetConversionStatus(m_hContext, &conversion, &sentence);
        conversion = native ? (conversion | kImeConvNative) : (conversion & ~(kImeConvNative | kImeConvFullShape));
        ImmSetConversionStatus(m_hContext, conversion, sentence);
    };
    switch (ImePrimary(lang))
    {
        case kImeLangChinese:
            if (m_bCompInput == on) break;
            ImmSimulateHotKey(m_hWnd, ImeSimplified(lang) ? 16 : 112);
            if (CheckCompInput() != on) setConversion(on);
            break;
        case kImeLangJapanese:
            if (m_bCompInput == on) break;
            ImmSimulateHotKey(m_hWnd, 48);
            if (CheckCompInput() != on && m_hContext != nullptr) ImmSetOpenStatus(m_hContext, on);
            break;
        case kImeLangKorean:
            ImmSimulateHotKey(m_hWnd, on ? 81 : 82);
            if (CheckCompInput() != on) setConversion(on);
            break;
        default:
            break;
    }
    return CheckCompInput();
}

int CSysIme::DisableIme()
{
    const DWORD primary = ImePrimary(ImeLayoutLanguage());
    const DWORD key = primary == kImeLangJapanese ? 48 : primary == kImeLangKorean ? 82 : 16;
    return ImmSimulateHotKey(m_hWnd, key);
}

bool CSysIme::CanRead() const
{
    return IsEnabled() && m_bEnabled && m_hContext != nullptr;
}

namespace
{
// Reads one string of the context into the result text (wide) or through the narrow buffer.
void ImeReadString(HIMC context, int wide, DWORD wideIndex, DWORD narrowIndex, char16_t* result, char* narrow)
{
    result[0] = 0;
    if (wide)
    {
        const LONG bytes =
            ImmGetCompositionStringW(context, wideIndex, result, (CSysIme::TEXT_SIZE - 1) * sizeof(char16_t));
        const LONG units = bytes > 0 ? bytes / static_cast<LONG>(sizeof(char16_t)) : 0;
        result[units] = 0;
        return;
    }
    const LONG bytes = ImmGetCompositionStringA(context, narrowIndex, narrow, CSysIme::TEXT_SIZE - 1);
    narrow[bytes > 0 ? bytes : 0] = 0;
    Quillet_MbcsToWcs(narrow, result, static_cast<uint32_t>(CSysIme::TEXT_SIZE));
}
}  // namespace

void CSysIme::GetStrRusult()
{
    if (!CanRead()) return;
    ImeReadString(m_hContext, m_bUnicode, GCS_RESULTSTR, GCS_RESULTSTR, m_szResult, m_szNarrow);
}

void CSysIme::GetConverList()
{
    if (!CanRead()) return;
    ImeReadString(m_hContext, m_bUnicode, GCS_COMPSTR, GCS_COMPREADSTR, m_szResult, m_szNarrow);
}

void CSysIme::OnImeComposition(LONG flags)
{
    if ((static_cast<DWORD>(flags) & GCS_RESULTSTR) != 0) GetStrRusult();
}

void CSysIme::GetResult(char16_t* buffer)
{
    GetStrRusult();
    if (buffer == nullptr) return;
    const uint32_t n = KV_wcsnlen(m_szResult, TEXT_SIZE - 1);
    std::memcpy(buffer, m_szResult, n * sizeof(char16_t));
    buffer[n] = 0;
}

const char16_t* CSysIme::GetResultBuff()
{
    GetConverList();
    return m_szResult;
}

void CSysIme::ClearResult()
{
    m_szResult[0] = 0;
    if (m_hContext != nullptr) ImmNotifyIME(m_hContext, kImeNotifyCloseCandidate, 0, 0);
}

void CSysIme::ClearBuffer()
{
    m_szResult[0] = 0;
    m_szNarrow[0] = 0;
}

void CSysIme::GetCandidateList()
{
    if (m_hContext == nullptr)
    {
        CandidateToString(nullptr);
        return;
    }
    const DWORD size = ImmGetCandidateListA(m_hContext, 0, nullptr, 0);
    if (size < sizeof(CANDIDATELIST))
    {
        CandidateToString(nullptr);
        return;
    }
    delete[] reinterpret_cast<uint8_t*>(m_pCandidateList);
    auto* block = new uint8_t[size]();
    m_pCandidateList = reinterpret_cast<CANDIDATELIST*>(block);
    if (ImmGetCandidateListA(m_hContext, 0, m_pCandidateList, size) == size)
        CandidateToString(m_pCandidateList);
    else
        CandidateToString(nullptr);
    delete[] block;
    m_pCandidateList = nullptr;
}

const char16_t* CSysIme::GetCandidataListBuff()
{
    GetCandidateList();
    return m_szCandidate;
}

int CSysIme::CandidateToString(const CANDIDATELIST* list)
{
    m_szCandidate[0] = 0;
    if (list == nullptr || list->dwCount == 0) return 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(list);
    const DWORD size = list->dwSize;
    std::u16string line;
    const uint64_t end = static_cast<uint64_t>(list->dwPageStart) + list->dwPageSize;
    int number = 1;
    for (uint64_t i = list->dwPageStart; i < end && i < list->dwCount; ++i, ++number)
    {
        // Offsets and strings are read only inside the list's own size.
        const uint64_t slot = offsetof(CANDIDATELIST, dwOffset) + i * sizeof(DWORD);
        if (slot + sizeof(DWORD) > size) break;
        DWORD offset;
        std::memcpy(&offset, bytes + slot, sizeof(DWORD));
        if (offset >= size) break;
        const char* text = reinterpret_cast<const char*>(bytes + offset);
        const std::string candidate(text, strnlen(text, size - offset));
        char16_t head[16];
        _snwprintf(head, 15, u"%d:", number);
        head[15] = 0;
        line += head;
        line += quillet::GbkToUtf16(candidate);
        line += u' ';
        if (line.size() >= TEXT_SIZE - 1) break;
    }
    const size_t n = std::min<size_t>(line.size(), TEXT_SIZE - 1);
    std::memcpy(m_szCandidate, line.data(), n * sizeof(char16_t));
    m_szCandidate[n] = 0;
    return 1;
}

void CSysIme::ClearCandidataList()
{
    delete[] reinterpret_cast<uint8_t*>(m_pCandidateList);
    m_pCandidateList = nullptr;
    if (m_hContext != nullptr) ImmNotifyIME(m_hContext, kImeNotifyCloseCandidate, 0, 0);
    m_szCandidate[0] = 0;
}

void CSysIme::MoveAllWindowsAway()
{
    if (HWND imeWindow = ImmGetDefaultIMEWnd(m_hWnd))
    {
        CANDIDATEFORM candidate = {0, 64, {kImeAway, kImeAway}, {0, 0, 0, 0}};
        SendMessageA(imeWindow, kImeControlMessage, kImeSetCandidatePos, reinterpret_cast<LPARAM>(&candidate));
        COMPOSITIONFORM composition = {1, {kImeAway, kImeAway}, {0, 0, 0, 0}};
        SendMessageA(imeWindow, kImeControlMessage, kImeSetCompositionWindow, reinterpret_cast<LPARAM>(&composition));
    }
    POINT at = {kImeAway, kImeAway};
    if (m_hContext != nullptr) ImmSetStatusWindowPos(m_hContext, &at);
}

int CSysIme::IsValidFileNameKey(UINT ch)
{
    if ((ch >= 48 && ch <= 57) || (ch >= 65 && ch <= 90) || (ch >= 97 && ch <= 123)) return 1;
    return ch == 32 || ch == 38 || ch == 42 || ch == 43 || ch == 45 || ch == 95 ? 1 : 0;
}

int CSysIme::IsValidKey(UINT ch)
{
    return ch >= 32 && ch <= 126 ? 1 : 0;
}
