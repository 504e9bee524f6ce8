// NPC inquiries of a person: a player starts, picks options of and ends a dialogue with an
// NPC, and the NPC's handlers fill the dialogue.

#include <cstdint>
#include <string>

#include "base/log/ErrorReport.h"
#include "quillet/Convert.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Switch.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kInquirySource = "KVPerson";
constexpr DWORD kInquiryError = 0xE0010000u;
constexpr DWORD kInquiryWarn = 0x50010000u;
constexpr DWORD kInquiryInfo = 0x60010003u;
constexpr DWORD kInquirySelectInfo = 0x60010000u;
constexpr int kStateAttr = 98;
constexpr int kGuardMinutesAttr = 209;
constexpr WORD kInquiryEndPack = 13017;

std::string InquiryNameText(const CKVObject* object)
{
    char buffer[128] = {};
    Quillet_WcsToMbcs(object->GetName(), buffer, sizeof(buffer));
    return buffer;
}

// The play-time guard keeps the player silent (no report).
bool IsSilencedByPlayTime(const CKVPlayer* player)
{
    const int minutes = player->GetInt(kGuardMinutesAttr);
    if (minutes == -1 || sFormulaParamenter_NOCHAT <= 0) return false;
    const DWORD played = (GetTickCount() - static_cast<DWORD>(player->GetEnthralmentInitTime())) / 60000u;
    return static_cast<int64_t>(sFormulaParamenter_NOCHAT) <= static_cast<int64_t>(minutes) + played;
}
}  // namespace

void CKVPerson::OnBeginNPCInquiry(int npcCRID, int param)
{
    CKVPerson* npc = CKVOperatorMng::GetPersonByCRID(npcCRID);
    if (!npc)
    {
        OutputError(kInquiryError, kInquirySource, __LINE__, "对话的时候找不到NPC");
        return;
    }
    if (npc == this)
    {
        OutputError(kInquiryError, kInquirySource, __LINE__, "对话的时候错误， 自言自语!");
        return;
    }
    if (GetType() != KV_TYPE_PLAYER)
    {
        OutputError(kInquiryError, kInquirySource, __LINE__, "必须是Player才能调用！");
        return;
    }
    CKVPlayer* player = static_cast<CKVPlayer*>(this);
    if (IsSilencedByPlayTime(player)) return;
    if (npc->GetInt(1) != GetInt(1))
    {
        if (GetCustomVersion() == static_cast<ENUM_CUSTOM_VERSION>(0x7FFFFFFF))
            OutputBadlyError(kInquiryError, kInquirySource, __LINE__,
                             "对话失败， NPC 场景ID 不等于(Global ID: %d)对话场景ID", player->IDGlobal());
        else
            OutputWarning(kInquiryWarn, kInquirySource, __LINE__,
                          "对话失败， NPC 场景ID 不等于(Global ID: %d)对话场景ID", player->IDGlobal());
        return;
    }
    if (npc->GetType() == KV_TYPE_PLAYER)
    {
        OutputInformation(kInquiryInfo, kInquirySource, __LINE__,
                          "OnBeginNPCInquiry(): 玩家(%u - %d)竟然想与另一个玩家(%s - %d)对话，这是不能允许的",
                          static_cast<unsigned>(player->IDGlobal()), ID(), InquiryNameText(npc).c_str(), npcCRID);
        return;
    }
    CPersonStack current(player);
    if (IsDead() || GetInt(kStateAttr) != PERSON_STATE_IDLE) return;
    SetState(PERSON_STATE_NPC_INQUIRY);
    m_pInquiry = OpenNpcInquiry();
    m_pInquiry->Begin(static_cast<DWORD>(npcCRID));

    npc->m_pInquiry = m_pInquiry;
    const int said = npc->OnInquiry(param);
    // The NPC's code may have ended the person: look it up again.
    if (CKVPerson* still = CKVOperatorMng::GetPersonByCRID(npcCRID)) still->m_pInquiry = nullptr;
    if (!said || !SendNpcInquiry()) EndNpcInquiry(0, 2, 0);
}

void CKVPerson::OnSelectInquiry(DWORD optionID)
{
    if (GetType() != KV_TYPE_PLAYER) return;
    CKVPlayer* player = static_cast<CKVPlayer*>(this);
    const unsigned globalID = static_cast<unsigned>(player->IDGlobal());
    const int state = GetInt(kStateAttr);
    if (state != PERSON_STATE_NPC_INQUIRY)
    {
        OutputInformation(kInquiryInfo, kInquirySource, __LINE__,
                          "OnSelectInquiry(): 玩家(%u)没有处于对话状态(%d)，无法处理对话选项(%u)", globalID, state,
                          static_cast<unsigned>(optionID));
        return;
    }
    if (!m_pInquiry)
    {
        OutputInformation(kInquiryInfo, kInquirySource, __LINE__,
                          "OnSelectInquiry(): 没有与玩家(%u)对话的NPC，无法处理对话选项(%u)", globalID,
                          static_cast<unsigned>(optionID));
        return;
    }
    CKVPerson* npc = m_pInquiry->GetNpc();
    if (!npc)
    {
        EndNpcInquiry(0, -1, 0);
        return;
    }
    const int npcID = npc->ID();
    // The address is an in-process value; only its low 32 bits are printed.
    OutputInformation(kInquirySelectInfo, kInquirySource, __LINE__,
                      "OnSelectInquiry(): 开始处理玩家(%u - %d)与NPC(%s - %d)的对话，对话指针(0x%X)", globalID,
                      static_cast<int>(player->IDUser()), InquiryNameText(npc).c_str(), npcID,
                      static_cast<unsigned>(reinterpret_cast<uintptr_t>(m_pInquiry)));
    if (npc != this) npc->m_pInquiry = m_pInquiry;
    const int result = m_pInquiry->Select(optionID);
    if (npc != this)
        if (CKVPerson* still = CKVOperatorMng::GetPersonByCRID(npcID)) still->m_pInquiry = nullptr;
    if (m_pInquiry && SendNpcInquiry()) return;
    EndNpcInquiry(1, 1, result);
}

void CKVPerson::EndNpcInquiry(int notifyClient, int result, int value)
{
    if (GetType() != KV_TYPE_PLAYER) return;
    CKVPlayer* player = static_cast<CKVPlayer*>(this);
    if (GetInt(kStateAttr) == PERSON_STATE_NPC_INQUIRY) SetState(PERSON_STATE_IDLE);
    if (SNpcInquiry* inquiry = m_pInquiry)
    {
        CPersonStack current(player);
        if (CKVPerson* npc = inquiry->GetNpc()) npc->AftEndNpcInquiry(result, value);
        // The NPC's code may have ended the dialogue already.
        if (m_pInquiry == inquiry)
        {
            CloseNpcInquiry(inquiry);
            m_pInquiry = nullptr;
        }
    }
    if (notifyClient)
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kInquiryEndPack, 0xFFFF, 0xFFFF, 0xFFFF,
                                           nullptr, 0);
}

void CKVPerson::DropNpcInquiry()
{
    SNpcInquiry* inquiry = m_pInquiry;
    m_pInquiry = nullptr;
    if (inquiry && GetType() == KV_TYPE_PLAYER) CloseNpcInquiry(inquiry);
}

int CKVPerson::SendNpcInquiry()
{
    if (!m_pInquiry || GetType() != KV_TYPE_PLAYER) return 0;
    return m_pInquiry->Send(static_cast<CKVPlayer*>(this)->IDNet());
}

DWORD CKVPerson::GetInquiryPersonKVID() const
{
    return m_pInquiry ? m_pInquiry->dwNpcCRID : 0xFFFFFFFFu;
}

void CKVPerson::AddInquiry(NpcInquiryHandler handler, DWORD textID)
{
    if (m_pInquiry) m_pInquiry->AddOption(handler, textID);
}

void CKVPerson::AddInquiry(NpcInquiryHandler handler, const char16_t* text)
{
    if (m_pInquiry) m_pInquiry->AddText(handler, text);
}

void CKVPerson::ReplyInquiry(DWORD textID, DWORD value)
{
    if (m_pInquiry) m_pInquiry->Reply(textID, value);
}

void CKVPerson::ReplyInquiry(const char16_t* text, DWORD value)
{
    if (m_pInquiry) m_pInquiry->ReplyText(text, value);
}

void CKVPerson::RemoveInquiryAll()
{
    if (m_pInquiry) m_pInquiry->Reset();
}
