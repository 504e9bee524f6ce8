#include "client/items/boards/PresentMng.h"

#include <cstring>
#include <new>

#include "base/log/ErrorReport.h"
#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "quillet/TextRes.h"
#include "rules/functions/items/KVFunc_StoreBox.h"
#include "system/core/SysMessage.h"

namespace
{
CPresentMng* g_pPresentMng = nullptr;

constexpr WORD kGiftNamesRequest = 4540;
constexpr WORD kTakeGiftRequest = 4511;
constexpr DWORD kGiftQuestionText = 32720;
constexpr DWORD kGiftResult4Text = 38922;
constexpr int kGiftBallType = 9;
constexpr uint32_t kGiftBallClick = CPresentMng::kGiftBallClick;
constexpr DWORD kGiftErrorCode = 0x80004005u;
// The most kinds one request can carry.
constexpr size_t kGiftMaxAsked = 0xFFFF / sizeof(uint32_t);

uint32_t GiftWord(const uint8_t* data, size_t n)
{
    uint32_t v = 0;
    std::memcpy(&v, data + 4 * n, sizeof v);
    return v;
}
}  // namespace

CPresentMng::CPresentMng()
{
    g_pPresentMng = this;
}

CPresentMng::~CPresentMng()
{
    ClearGifts();
    if (g_pPresentMng == this) g_pPresentMng = nullptr;
}

CPresentMng* CPresentMng::GetInstance()
{
    return g_pPresentMng;
}

void CPresentMng::ClearGifts()
{
    m_Gifts.clear();
    m_Gifts.shrink_to_fit();
}

void CPresentMng::SetGiftList(int count, const void* data, int length)
{
    if (count <= 0) return;
    if (!data || length < 0 || static_cast<int64_t>(count) * 8 > length)
    {
        OutputError(kGiftErrorCode, "PresentMng", __LINE__, "gift list of %d shorter than its records", count);
        return;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    const size_t first = m_Gifts.size();
    for (int i = 0; i < count; ++i)
        m_Gifts.push_back(
            {GiftWord(bytes, 2 * static_cast<size_t>(i)), GiftWord(bytes, 2 * static_cast<size_t>(i) + 1), {}});
    std::vector<uint32_t> unknown;
    for (size_t i = first; i < m_Gifts.size(); ++i)
    {
        int values[14] = {};
        if (GetPromotionGiftSysData(static_cast<int>(m_Gifts[i].dwKind), values))
        {
            const char16_t* name = Quillet_GetStringW(static_cast<DWORD>(values[0]));
            m_Gifts[i].strName = name ? name : u"";
        }
        else
            unknown.push_back(m_Gifts[i].dwKind);
    }
    if (unknown.empty()) return;
    if (unknown.size() > kGiftMaxAsked) unknown.resize(kGiftMaxAsked);
    SYS_Message(kGiftNamesRequest, static_cast<WORD>(unknown.size()), 0xFFFF, 0xFFFF, unknown.data(),
                static_cast<int>(unknown.size() * sizeof(uint32_t)));
}

void CPresentMng::ShowGiftNotices()
{
    for (int i = 0; i < static_cast<int>(m_Gifts.size()); ++i)
        if (!m_Gifts[static_cast<size_t>(i)].strName.empty()) ShowGiftBall(i);
}

void CPresentMng::AddGifts(int count, const void* data, int length)
{
    if (count <= 0) return;
    const int64_t head = static_cast<int64_t>(count) * 8;
    if (!data || length < 0 || head > length)
    {
        OutputError(kGiftErrorCode, "PresentMng", __LINE__, "gift names of %d shorter than their lengths", count);
        return;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    int64_t chars = 0;
    for (int i = 0; i < count; ++i) chars += GiftWord(bytes, static_cast<size_t>(count + i));
    if (head + chars * 2 > length)
    {
        OutputError(kGiftErrorCode, "PresentMng", __LINE__, "gift names longer than the notice");
        return;
    }
    const uint8_t* text = bytes + head;
    for (int i = 0; i < count; ++i)
    {
        const uint32_t kind = GiftWord(bytes, static_cast<size_t>(i));
        const uint32_t units = GiftWord(bytes, static_cast<size_t>(count + i));
        std::u16string name(units, u'\0');
        if (units) std::memcpy(name.data(), text, units * sizeof(char16_t));
        text += static_cast<size_t>(units) * sizeof(char16_t);
        for (int g = 0; g < static_cast<int>(m_Gifts.size()); ++g)
        {
            if (m_Gifts[static_cast<size_t>(g)].dwKind != kind) continue;
            m_Gifts[static_cast<size_t>(g)].strName = name;
            ShowGiftBall(g);
        }
    }
}

void CPresentMng::ShowGiftBall(int index)
{
    const int32_t link = index;
    ShowMsgBall(m_Gifts[static_cast<size_t>(index)].strName.c_str(), kGiftBallType, kGiftBallClick,
                reinterpret_cast<const char16_t*>(&link), 2);
}

void CPresentMng::AskAcceptGift(DWORD index)
{
    const int i = static_cast<int>(index);
    if (index > 0x7FFFFFFFu || !IsValidIndex(i)) return;
    m_nChosen = i;
    std::u16string text = m_Gifts[static_cast<size_t>(i)].strName + u"\n\n";
    if (const char16_t* question = Quillet_GetStringW(kGiftQuestionText)) text += question;
    CUICtrlMessageBox* box = ShowMessageBoxEx(nullptr, text.c_str(), nullptr, 0);
    if (!box) return;
    box->ClearOnOKFunction();
    box->SetOnOKFunction(new (std::nothrow) CCtrlMessageBoxMessage_0<CPresentMng>(this, &CPresentMng::AcceptGift));
    box->ClearOnCancelFunction();
    box->SetOnCancelFunction(new (std::nothrow) CCtrlMessageBoxMessage_0<CPresentMng>(this, &CPresentMng::RefuseGift));
}

void CPresentMng::AcceptGift()
{
    if (!IsValidIndex(m_nChosen)) return;
    const uint32_t id = m_Gifts[static_cast<size_t>(m_nChosen)].dwID;
    SYS_Message(kTakeGiftRequest, 0xFFFF, 0xFFFF, 0xFFFF, &id, sizeof id);
}

void CPresentMng::RefuseGift()
{
    if (IsValidIndex(m_nChosen)) ShowGiftBall(m_nChosen);
}

void CPresentMng::RemoveGift(DWORD id, int result)
{
    if (result == 0) return;
    for (int i = 0; i < static_cast<int>(m_Gifts.size()); ++i)
    {
        if (m_Gifts[static_cast<size_t>(i)].dwID != id) continue;
        ShowGiftBall(i);
        break;
    }
    if (result == 4) ShowMsgBall(Quillet_GetStringW(kGiftResult4Text), 0, 0xFFFFFFFFu, nullptr, -1);
}
