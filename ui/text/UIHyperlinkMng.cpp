#include "ui/text/UIHyperlinkMng.h"

#include <cstring>

#include "base/log/ErrorReport.h"
#include "ui/render/TextRenderAttrib.h"

CUIHyperlinkMng* CUIHyperlinkMng::s_pHyperlinkMng = nullptr;

namespace
{
// Plus-data bytes by link type; -1 for the types of any length.
constexpr int kLinkPlusDataSize[9] = {8, 522, 522, 62, 4, -1, 8, 16, -1};
constexpr int kLinkAnyLengthMax = 261;

uint32_t ReadLinkWord(const void* data, int index)
{
    uint32_t v = 0;
    std::memcpy(&v, static_cast<const uint8_t*>(data) + 4 * index, sizeof v);
    return v;
}

int LinkDigit(char16_t c)
{
    return static_cast<int>(c) - '0';
}
}  // namespace

// --- one slot ---

int UIHyperlinkDesc::GetMemSizeByType(int type) const
{
    if (type < 0 || type > 8) return 0;
    const int size = kLinkPlusDataSize[type];
    return size < 0 ? strPlusData.GetLength() * 2 : size;
}

int UIHyperlinkDesc::IsValid() const
{
    if (nType < 0 || nType > 8) return 0;
    return kLinkPlusDataSize[nType] < 0 || strPlusData.GetLength() * 2 == kLinkPlusDataSize[nType];
}

void UIHyperlinkDesc::SetPlusData(const void* data, int type)
{
    if (type < 0 || type > 8 || !data) return;
    const char16_t* chars = static_cast<const char16_t*>(data);
    int count = (kLinkPlusDataSize[type] + 1) / 2;
    if (kLinkPlusDataSize[type] < 0)
    {
        // A text: up to its terminator, never past it.
        count = 0;
        while (count < kLinkAnyLengthMax && chars[count] != 0) ++count;
    }
    strPlusData.SetString(chars, 0, count);
}

void UIHyperlinkDesc::SetPlusData(const CUIEditString& str, int type)
{
    nType = type;
    strPlusData = str;
}

const void* UIHyperlinkDesc::GetPlusData() const
{
    if (strPlusData.IsEmpty() || !IsValid()) return nullptr;
    return strPlusData.GetString();
}

void UIHyperlinkDesc::ClearUp()
{
    bUsed = 1;
    dwData = 0xFFFFFFFFu;
    nType = 0;
    dwLinkColor = 0;
    strPlusData.ClealStringAndMemory();
    std::memset(rcLink, 0, sizeof rcLink);
}

// --- the manager ---

CUIHyperlinkMng::CUIHyperlinkMng()
{
    s_pHyperlinkMng = this;
}

CUIHyperlinkMng::~CUIHyperlinkMng()
{
    if (s_pHyperlinkMng == this) s_pHyperlinkMng = nullptr;
}

CUIHyperlinkMng::CUIHyperlinkMng(const CUIHyperlinkMng& other)
{
    *this = other;
}

CUIHyperlinkMng& CUIHyperlinkMng::operator=(const CUIHyperlinkMng& other)
{
    if (this == &other) return *this;
    for (int i = 0; i < kUIHyperlinkCount; ++i) m_Links[i] = other.m_Links[i];
    m_nUsedNumb = other.m_nUsedNumb;
    m_nNextIndex = other.m_nNextIndex;
    m_nCopyNumb = other.m_nCopyNumb;
    std::memcpy(m_dwCopyLinks, other.m_dwCopyLinks, sizeof m_dwCopyLinks);
    m_strFormat = other.m_strFormat;
    m_strCopy = other.m_strCopy;
    std::memcpy(m_DefLinkData, other.m_DefLinkData, sizeof m_DefLinkData);
    return *this;
}

uint32_t CUIHyperlinkMng::CreateHyperlink()
{
    if (m_nUsedNumb >= kUIHyperlinkCount)
    {
        OutputError(0xE0010000u, "竟然超过了可申请的超级链接数，肯定有bug!", "UIHyperlinkMng", 38);
        return 0;
    }
    if (m_nNextIndex >= kUIHyperlinkCount || m_nNextIndex < 0) m_nNextIndex = 0;
    int slot = -1;
    if (!m_Links[m_nNextIndex].bUsed)
        slot = m_nNextIndex;
    else
    {
        for (int i = m_nNextIndex + 1; i < kUIHyperlinkCount && slot < 0; ++i)
            if (!m_Links[i].bUsed) slot = i;
        for (int i = 0; i < kUIHyperlinkCount && slot < 0; ++i)
            if (!m_Links[i].bUsed) slot = i;
    }
    if (slot < 0) return 0;  // the count and the slots disagree: none is free
    UIHyperlinkDesc& d = m_Links[slot];
    d.bUsed = 1;
    d.dwData = 0;
    d.dwLinkColor = 0;
    d.strPlusData.ClealStringAndMemory();
    ++m_nUsedNumb;
    m_nNextIndex = slot + 1;
    return static_cast<uint32_t>(slot + 1);
}

void CUIHyperlinkMng::DelHyperlink(uint32_t& id)
{
    if (id == 0 || id > static_cast<uint32_t>(kUIHyperlinkCount)) return;
    UIHyperlinkDesc& d = m_Links[id - 1];
    if (d.bUsed)
    {
        d.bUsed = 0;
        d.dwData = 0;
        d.strPlusData.ClealStringAndMemory();
        if (m_nUsedNumb > 0) --m_nUsedNumb;
        m_nNextIndex = 0;
    }
    id = 0;
}

void CUIHyperlinkMng::AddFormatHyperlink(CUIEditString& str, uint32_t id, const char16_t* text)
{
    str += u"&<";
    str += static_cast<char16_t>(u'0' + id / 1000 % 10);
    str += static_cast<char16_t>(u'0' + id % 1000 / 100);
    str += static_cast<char16_t>(u'0' + id % 100 / 10);
    str += static_cast<char16_t>(u'0' + id % 10);
    if (text) str += text;
    str += u"&>";
}

const CUIEditString& CUIHyperlinkMng::FormatHyperlink(uint32_t id, const char16_t* text)
{
    m_strFormat.Empty();
    AddFormatHyperlink(m_strFormat, id, text);
    return m_strFormat;
}

int CUIHyperlinkMng::IsLinkCodeAt(const char16_t* text, int length, int pos, int& end)
{
    end = -1;
    if (!text || pos < 0 || pos + 8 >= length) return 0;
    if (text[pos] != u'&' || text[pos + 1] != u'<') return 0;
    if (pos > 0 && text[pos - 1] == u'&') return 0;
    for (int q = pos + 6; q + 1 < length; ++q)
    {
        if (text[q] != u'&' || text[q + 1] != u'>') continue;
        if (text[q - 1] == u'&') return 0;
        end = q;
        return 1;
    }
    return 0;
}

namespace
{
uint32_t ReadLinkId(const char16_t* digits)
{
    const int v =
        LinkDigit(digits[0]) * 1000 + LinkDigit(digits[1]) * 100 + LinkDigit(digits[2]) * 10 + LinkDigit(digits[3]);
    return v < 0 ? 0 : static_cast<uint32_t>(v);
}
}  // namespace

int CUIHyperlinkMng::ScanfNextHyperlink(const CUIEditString& str, int& pos, uint32_t& id, CUIEditString& linkText)
{
    if (pos < 0) pos = 0;
    id = 0;
    linkText.Empty();
    const int length = str.GetLength();
    if (pos >= length) return 0;
    const char16_t* text = str.GetString();
    for (int p = pos; p < length; ++p)
    {
        int end = 0;
        if (!IsLinkCodeAt(text, length, p, end)) continue;
        id = ReadLinkId(text + p + 2);
        pos = p + 6;
        linkText.SetString(text, pos, end - pos);
        return id != 0;
    }
    pos = length;
    return 0;
}

void CUIHyperlinkMng::WriteDigits(CUIEditString& str, int pos, uint32_t id)
{
    str[pos] = static_cast<char16_t>(u'0' + id / 1000 % 10);
    str[pos + 1] = static_cast<char16_t>(u'0' + id % 1000 / 100);
    str[pos + 2] = static_cast<char16_t>(u'0' + id % 100 / 10);
    str[pos + 3] = static_cast<char16_t>(u'0' + id % 10);
}

const UIHyperlinkDesc* CUIHyperlinkMng::UsedSlot(uint32_t id) const
{
    if (id == 0 || id > static_cast<uint32_t>(kUIHyperlinkCount)) return nullptr;
    return m_Links[id - 1].bUsed ? &m_Links[id - 1] : nullptr;
}

uint32_t CUIHyperlinkMng::CopyLinkOfCode(CUIEditString& str, int pos)
{
    const uint32_t oldId = ReadLinkId(str.GetString() + pos + 2);
    uint32_t newId = 0;
    if (UsedSlot(oldId))
    {
        newId = CreateHyperlink();
        if (newId)
        {
            m_Links[newId - 1] = m_Links[oldId - 1];
            m_Links[newId - 1].bUsed = 1;
        }
    }
    WriteDigits(str, pos + 2, newId);
    return newId;
}

void CUIHyperlinkMng::ScanfAndCopyHyperlink(CUIEditString& str)
{
    for (int p = 0; p < str.GetLength(); ++p)
    {
        int end = 0;
        if (!IsLinkCodeAt(str.GetString(), str.GetLength(), p, end)) continue;
        CopyLinkOfCode(str, p);
        p = end;
    }
}

void CUIHyperlinkMng::ScanfAndCopyHyperlink(CUIEditString& str, uint32_t* ids, int& count, int maxCount)
{
    if (!ids) return;
    count = 0;
    for (int p = 0; p < str.GetLength(); ++p)
    {
        int end = 0;
        if (!IsLinkCodeAt(str.GetString(), str.GetLength(), p, end)) continue;
        if (count < maxCount && UsedSlot(ReadLinkId(str.GetString() + p + 2)))
        {
            const uint32_t id = CopyLinkOfCode(str, p);
            if (id) ids[count++] = id;
        }
        else
            WriteDigits(str, p + 2, 0);
        p = end;
    }
}

void CUIHyperlinkMng::ScanfAndDelHyperlink(const CUIEditString& str)
{
    const char16_t* text = str.GetString();
    for (int p = 0; p < str.GetLength(); ++p)
    {
        int end = 0;
        if (!IsLinkCodeAt(text, str.GetLength(), p, end)) continue;
        uint32_t id = ReadLinkId(text + p + 2);
        DelHyperlink(id);
        p = end;
    }
}

void CUIHyperlinkMng::SetCopyString(const CUIEditString& str)
{
    for (int i = 0; i < m_nCopyNumb && i < kUIHyperlinkCopyMax; ++i) DelHyperlink(m_dwCopyLinks[i]);
    m_nCopyNumb = 0;
    CUIEditString copy(str);
    for (int p = 0; p < copy.GetLength(); ++p)
    {
        int end = 0;
        if (!IsLinkCodeAt(copy.GetString(), copy.GetLength(), p, end)) continue;
        if (m_nCopyNumb >= kUIHyperlinkCopyMax) break;
        m_dwCopyLinks[m_nCopyNumb++] = CopyLinkOfCode(copy, p);
        p = end;
    }
    m_strCopy = copy;
}

// --- slot access ---

int CUIHyperlinkMng::IsValid(uint32_t id) const
{
    return UsedSlot(id) ? 1 : 0;
}

uint32_t CUIHyperlinkMng::GetCurrentLinkColor(uint32_t id)
{
    const CUIHyperlinkMng* mng = s_pHyperlinkMng;
    const UIHyperlinkDesc* d = mng ? mng->UsedSlot(id) : nullptr;
    return d ? d->dwLinkColor : 0;
}

int CUIHyperlinkMng::FillLinkRenderAttrib(uint32_t id, CHyperlinkRenderAttrib& attrib)
{
    const uint32_t c = GetCurrentLinkColor(id);
    if (!c) return 0;
    attrib.m_dwColor = c;
    attrib.m_bNoUnderline = 0;
    return 1;
}

UIHyperlinkDesc* CUIHyperlinkMng::GetHyperlinkDesc(uint32_t id)
{
    return UsedSlot(id) ? &m_Links[id - 1] : nullptr;
}

void CUIHyperlinkMng::SetHyperlinkDesc(uint32_t id, const UIHyperlinkDesc& desc)
{
    if (!UsedSlot(id)) return;
    m_Links[id - 1] = desc;
    m_Links[id - 1].bUsed = 1;
}

void CUIHyperlinkMng::SafeGetHyperlinkDesc(uint32_t id, UIHyperlinkDesc& desc) const
{
    if (const UIHyperlinkDesc* d = UsedSlot(id)) desc = *d;
}

void CUIHyperlinkMng::SetHyperlinkType(uint32_t id, int type)
{
    if (UsedSlot(id)) m_Links[id - 1].nType = type;
}

int CUIHyperlinkMng::GetHyperlinkType(uint32_t id) const
{
    const UIHyperlinkDesc* d = UsedSlot(id);
    return d ? d->nType : -1;
}

void CUIHyperlinkMng::SetHyperlinkData(uint32_t id, uint32_t data)
{
    if (UsedSlot(id)) m_Links[id - 1].dwData = data;
}

uint32_t CUIHyperlinkMng::GetHyperlinkData(uint32_t id) const
{
    const UIHyperlinkDesc* d = UsedSlot(id);
    return d ? d->dwData : 0xFFFFFFFFu;
}

const void* CUIHyperlinkMng::GetLinkData(uint32_t id) const
{
    const UIHyperlinkDesc* d = UsedSlot(id);
    return d && d->IsValid() ? d->strPlusData.GetString() : nullptr;
}

const void* CUIHyperlinkMng::GetSafeLinkData(uint32_t id) const
{
    const void* data = GetLinkData(id);
    return data ? data : m_DefLinkData;
}

void CUIHyperlinkMng::SetHyperlinkTxtID(uint32_t id, uint32_t txt)
{
    // Only into plus data of its own: the shared default block stays zero.
    if (!GetLinkData(id) || m_Links[id - 1].GetMemSizeByType(m_Links[id - 1].nType) < 8) return;
    std::memcpy(reinterpret_cast<uint8_t*>(m_Links[id - 1].strPlusData.GetString()) + 4, &txt, sizeof txt);
}

uint32_t CUIHyperlinkMng::GetHyperlinkTxtID(uint32_t id) const
{
    const UIHyperlinkDesc* d = UsedSlot(id);
    if (!d) return 0xFFFFFFFFu;
    // Plus data shorter than two words reads as the default block.
    if (!GetLinkData(id) || d->GetMemSizeByType(d->nType) < 8) return ReadLinkWord(m_DefLinkData, 1);
    return ReadLinkWord(GetLinkData(id), 1);
}

void CUIHyperlinkMng::SetHyperlinkWindow(uint32_t id, uint32_t wnd)
{
    if (!GetLinkData(id) || m_Links[id - 1].nType != 0) return;
    std::memcpy(m_Links[id - 1].strPlusData.GetString(), &wnd, sizeof wnd);
}

uint32_t CUIHyperlinkMng::GetHyperlinkWindow(uint32_t id) const
{
    const UIHyperlinkDesc* d = UsedSlot(id);
    if (!d || d->nType != 0) return 0xFFFFFFFFu;
    return ReadLinkWord(GetSafeLinkData(id), 0);
}
