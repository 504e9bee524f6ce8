#include "rules/boards/Callboard.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "quillet/Convert.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

namespace
{
constexpr unsigned kCallboardSendBuffer = 512;
constexpr int kCallboardDateUnits = 512;
}  // namespace

CCallboard::CCallboard() : m_pRewardBoard(std::make_unique<CRewardBoard>()) {}

CCallboard::CCallboard(const CCallboard& other)
    : CCallboardBase<CBulletin>(other),
      m_Editing(other.m_Editing),
      m_nEditor(other.m_nEditor),
      m_pRewardBoard(std::make_unique<CRewardBoard>(*other.m_pRewardBoard))
{
}

CCallboard& CCallboard::operator=(const CCallboard& other)
{
    if (this == &other) return *this;
    CCallboardBase<CBulletin>::operator=(other);
    m_Editing = other.m_Editing;
    m_nEditor = other.m_nEditor;
    *m_pRewardBoard = *other.m_pRewardBoard;
    return *this;
}

CCallboard::~CCallboard() = default;

DWORD CCallboard::AddBulletin(CBulletin& bulletin, DWORD flags)
{
    const DWORD id = CCallboardBase<CBulletin>::AddBulletin(bulletin, flags);
    if (GetBulletinCount() > MAX_BULLETINS) DeleteBulletin(m_Entries.front().GetID(), flags);
    return id;
}

CBulletin* CCallboard::BeginEditBulletin(int editor)
{
    if (m_nEditor != -1 || editor < 0) return nullptr;
    m_nEditor = editor;
    return &m_Editing;
}

CBulletin* CCallboard::GetEditingBulletin(int editor)
{
    return m_nEditor != -1 && m_nEditor == editor ? &m_Editing : nullptr;
}

void CCallboard::CancelEditBulletin(int editor)
{
    if (m_nEditor != -1 && m_nEditor == editor) m_nEditor = -1;
}

DWORD CCallboard::EndEditBulletin(int editor)
{
    if (m_nEditor == -1 || m_nEditor != editor) return 0;
    std::u16string& info = m_Editing.GetInfoText();
    if (info.size() > MAX_INFO) info.resize(MAX_INFO - 1);

    const DWORD editedID = m_Editing.GetID();
    if (editedID != NO_ID)
    {
        CBulletin* bulletin = GetBulletinByID(editedID);
        if (!bulletin) return NO_ID;
        bulletin->GetInfoText() = info;
        m_nEditor = -1;
        return editedID;
    }

    std::tm local{};
    if (plat::LocalTime(plat::Time(), &local))
    {
        char date[64] = {};
        std::strftime(date, sizeof(date), "%Y-%m-%d %H:%M", &local);
        char16_t wide[kCallboardDateUnits] = {};
        if (Quillet_MbcsToWcs(date, wide) > 0) m_Editing.SetDate(wide);
    }
    const DWORD id = AddBulletin(m_Editing, PERSIST);
    if (CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(editor)) SendBulletinsToPlayer(player, id);
    m_nEditor = -1;
    return id;
}

int CCallboard::SendBulletinsToPlayer(CKVPlayer* player, DWORD id)
{
    if (!player) return 0;
    int from = 0;
    int to = GetBulletinCount();
    if (id != NO_ID)
    {
        from = GetBulletinIndex(id);
        if (from < 0) return 0;
        to = from + 1;
    }
    static uint8_t s_buffer[kCallboardSendBuffer];
    const int netID = player->IDNet();
    for (int i = from; i < to; ++i)
    {
        CBulletin& bulletin = m_Entries[static_cast<size_t>(i)];
        const int length = bulletin.SaveToBuffer(s_buffer, kCallboardSendBuffer);
        if (length < 0) continue;
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, netID, MSG_BOARD, CODE_BULLETIN, static_cast<WORD>(i),
                                           0xFFFF, s_buffer, static_cast<WORD>(length));
        const std::u16string& info = bulletin.GetInfoText();
        for (size_t at = 0; at < info.size(); at += INFO_PIECE)
        {
            const size_t units = std::min(INFO_PIECE, info.size() - at);
            std::vector<char16_t> piece(info.begin() + static_cast<std::ptrdiff_t>(at),
                                        info.begin() + static_cast<std::ptrdiff_t>(at + units));
            piece.push_back(u'\0');
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, netID, MSG_BOARD, CODE_INFO,
                                               static_cast<WORD>(bulletin.GetID()), 0xFFFF, piece.data(),
                                               static_cast<WORD>(piece.size() * 2));
        }
    }
    return 1;
}
