// Server announcements (channel 16): any game server queues the serialized line in
// t_annouce; the main game server takes one at a time at a fixed pace and sends it to every
// online user of the zone. Also the corps chat between game servers.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "base/async/ServerAsyncTaskManager.h"
#include "base/records/TeamRecords.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "rules/chat/KVChatCtrl.h"
#include "rules/commands/GameServerIP.h"
#include "rules/commands/WorldPackBase.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/items/KVFunc_ItemDelete.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/DataBaseResult.h"
#include "rules/services/FactionDataBase.h"
#include "win32/clock.h"

namespace
{
constexpr WORD kAnnoceNotice = 13372;
constexpr WORD kAnnoceRecord = 13311;
constexpr WORD kAnnocePackAdded = 10100;
constexpr WORD kCorpsChatCommand = 4907;
constexpr int kAnnoceArea = 2890;
constexpr DWORD kAnnoceMinPollMs = 1000;
// The piece head of a corps line: corps ID, speaker, index, count, total bytes.
constexpr int kCorpsPieceHead = 14;
constexpr int kCorpsPieceData = 450 - kCorpsPieceHead;

struct SAnnoceInsert
{
    uint8_t byData[kAnnoceArea] = {};
    uint32_t dwLength = 0;
    uint32_t dwNetID = 0;
    int32_t nStatus = -1;
};

struct SAnnoceRead
{
    uint8_t byData[kAnnoceArea] = {};
    uint32_t dwLength = 0;
    int32_t nStatus = -1;
};

const void* AnnoceInsertRun(const void* data)
{
    auto* task = static_cast<SAnnoceInsert*>(const_cast<void*>(data));
    task->nStatus = -1;
    CDataBaseContainer& db = gFactionDataBaseInterFace;
    int count = gFormulaParaSet.CHAT_ANNOUCE_NUM;
    bool counted = false;
    if (db.Query("select count(*) from t_annouce") == 0)
    {
        CDataBaseResult result;
        if (db.GetStoreResult(&result) > 0 && !result.GetRows().front().empty())
        {
            count = std::atoi(result.GetRows().front().front().c_str());
            task->nStatus = -2;
            counted = true;
        }
    }
    if (counted && count < gFormulaParaSet.CHAT_ANNOUCE_NUM)
    {
        // The line is bound as bytes: nothing of it is spliced into the statement.
        const SDBParam params[2] = {SDBParam::Int(task->dwLength), SDBParam::Bytes(task->byData, task->dwLength)};
        const int inserted =
            db.QueryPrepared("INSERT INTO t_annouce (F_Length,\tF_Data, F_Time) values (?,?, NOW());", params, 2);
        task->nStatus = inserted >= 0 ? 0 : inserted;
    }
    return task;
}

void AnnoceInsertFinish(const void* data)
{
    std::unique_ptr<SAnnoceInsert> task(static_cast<SAnnoceInsert*>(const_cast<void*>(data)));
    CKVPlayer* player = CKVOperatorMng::GetPlayerByIDNet(static_cast<int>(task->dwNetID));
    if (task->nStatus == 0)
    {
        if (CKVChatCtrl* chat = CKVChatCtrl::m_pKVChatCtrl) chat->NoticeMainGSAddAnnoceToDB();
        if (!player) return;
        if (player->GetShoutPayFlag() == 0)
        {
            player->SetShoutPayFlag(1);
            return;
        }
        DeleteItemFromPerson(gFormulaParaSet.CHAT_ITEM_ENOUNCE_ID, 1, player, 1);
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kAnnoceNotice, 25, 0, 0xFFFF, nullptr, 0);
        return;
    }
    if (player && player->GetShoutPayFlag() == 1)
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kAnnoceNotice, 26, 0, 0xFFFF, nullptr, 0);
}

const void* AnnoceReadRun(const void*)
{
    auto task = std::make_unique<SAnnoceRead>();
    CDataBaseContainer& db = gFactionDataBaseInterFace;
    if (db.Query("select F_ID, F_Length, F_Data from t_annouce limit 1") != 0) return task.release();
    CDataBaseResult result;
    if (db.GetStoreResult(&result) < 0 || result.GetRowNum() != 1) return task.release();
    const CDataBaseResultRow& row = result.GetRows().front();
    if (row.size() < 3) return task.release();
    const int id = std::atoi(row[0].c_str());
    int length = std::clamp(std::atoi(row[1].c_str()), 0, CKVChatCtrl::MAX_SEND_LEN);
    length = std::min<int>(length, static_cast<int>(row[2].size()));
    std::memcpy(task->byData, row[2].c_str(), static_cast<size_t>(length));
    task->dwLength = static_cast<uint32_t>(length);
    task->nStatus = 0;
    db.Query("delete from t_annouce where F_ID = %d", id);
    return task.release();
}

void AnnoceReadFinish(const void* data)
{
    std::unique_ptr<SAnnoceRead> task(static_cast<SAnnoceRead*>(const_cast<void*>(data)));
    CKVChatCtrl* chat = CKVChatCtrl::m_pKVChatCtrl;
    if (!chat) return;
    if (task->nStatus != 0)
    {
        chat->SetDBHaveAnnoce(0);
        return;
    }
    chat->SetDBHaveAnnoce(1);
    if (task->dwLength > static_cast<uint32_t>(CKVChatCtrl::MAX_SEND_LEN) || task->dwLength == 0) return;
    struct SAnnoceTarget
    {
        int nNetID;
        int nGlobal;
        int nZone;
        int nServer;
    };
    std::vector<SAnnoceTarget> targets;
    for (const SOnlineUserInfo* user = CKVOperatorMng::KVGetOnlineUserInfoBegin(); user;
         user = CKVOperatorMng::KVGetOnlineUserInfoNext())
        targets.push_back({user->nNetID, user->nGlobleID, chat_user::Zone(*user), chat_user::GameServer(*user)});
    for (const SAnnoceTarget& t : targets)
    {
        if (t.nNetID == -1) continue;
        CKVPlayer* player = CKVOperatorMng::GetPlayerByIDNet(t.nNetID);
        if (player && player->IDGlobal() == t.nGlobal)
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, t.nNetID, kAnnoceRecord, 0xFFFF, 0xFFFF, 0xFFFF,
                                               task->byData, static_cast<WORD>(task->dwLength));
        else if (gpKVCmdCentral)
            gpKVCmdCentral->SendChatToOnePlayerFromWorldServerEx(task->byData, static_cast<int>(task->dwLength),
                                                                 t.nZone, t.nServer, static_cast<DWORD>(t.nGlobal));
    }
}

void CorpsPut16(uint8_t* at, uint16_t value)
{
    std::memcpy(at, &value, 2);
}
}  // namespace

void CKVChatCtrl::QueueAnnoce(CKVPlayer* speaker)
{
    const int length = SendLength();
    if (!speaker || length < 1 || length > MAX_SEND_LEN) return;
    CServerAsyncTaskManager* tasks = CServerAsyncTaskManager::m_pSrvAsyncTaskMng;
    if (!tasks) return;
    auto task = std::make_unique<SAnnoceInsert>();
    std::memcpy(task->byData, SendBuffer(), static_cast<size_t>(length));
    task->dwLength = static_cast<uint32_t>(length);
    task->dwNetID = static_cast<uint32_t>(speaker->IDNet());
    SSrvAsyncTask queued;
    queued.bCritical = 0;
    queued.pfnRun = AnnoceInsertRun;
    queued.pData = task.get();
    queued.pfnFinish = AnnoceInsertFinish;
    if (SUCCEEDED(tasks->PushTask(queued, 1))) task.release();
}

void CKVChatCtrl::NoticeMainGSAddAnnoceToDB()
{
    if (!gpKVCmdCentral) return;
    SWorldPackBase head;
    head.dwGSIP = GetGSIP();
    head.wCommand = kAnnocePackAdded;
    gpKVCmdCentral->SendPackToMainGSFromWorldServer(&head, sizeof(head));
}

void CKVChatCtrl::AnnoceLogic()
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!mng || !mng->IsMainGS()) return;
    const DWORD now = GetTickCount();
    const DWORD last = m_dwLastAnnocePoll;
    const DWORD pace = static_cast<DWORD>(std::max(gFormulaParaSet.CHAT_ITEM_ANNOUCE_TIME, 0)) * 1000u;
    const bool withinPace = now >= last && now - last <= pace;
    if (withinPace)
    {
        if (m_nDBHaveAnnoce) return;
        if (!m_nAddAnnoce) return;
        if (now - last <= kAnnoceMinPollMs) return;
    }
    CServerAsyncTaskManager* tasks = CServerAsyncTaskManager::m_pSrvAsyncTaskMng;
    m_nAddAnnoce = 0;
    m_dwLastAnnocePoll = now;
    if (!tasks) return;
    SSrvAsyncTask queued;
    queued.bCritical = 0;
    queued.pfnRun = AnnoceReadRun;
    queued.pfnFinish = AnnoceReadFinish;
    tasks->PushTask(queued, 1);
}

void CKVChatCtrl::SendCorpsChatToOtherServers(CKVPlayer* speaker, DWORD corps)
{
    const int total = SendLength();
    if (!speaker || total < 1 || total > MAX_SEND_LEN) return;
    const int count = (total + kCorpsPieceData - 1) / kCorpsPieceData;
    const DWORD scene = speaker->GetSceneID();
    for (int index = 0; index < count; ++index)
    {
        const int offset = index * kCorpsPieceData;
        const int size = std::min(kCorpsPieceData, total - offset);
        uint8_t piece[kCorpsPieceHead + kCorpsPieceData];
        const DWORD speakerID = static_cast<DWORD>(speaker->IDGlobal());
        std::memcpy(piece, &corps, 4);
        std::memcpy(piece + 4, &speakerID, 4);
        CorpsPut16(piece + 8, static_cast<uint16_t>(index));
        CorpsPut16(piece + 10, static_cast<uint16_t>(count));
        CorpsPut16(piece + 12, static_cast<uint16_t>(total));
        std::memcpy(piece + kCorpsPieceHead, SendBuffer() + offset, static_cast<size_t>(size));
        CKVOperatorMng::SendMsgToOtherServer(kCorpsChatCommand, MSG_TO_OTHER_SERVER_KIND5, scene,
                                             static_cast<DWORD>(speaker->IDNet()), corps, scene, piece,
                                             kCorpsPieceHead + size);
    }
}

int CKVChatCtrl::OnCorpsChatPiece(const void* data, int length)
{
    if (!data || length <= kCorpsPieceHead || length > kCorpsPieceHead + kCorpsPieceData) return 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    DWORD corps = 0;
    DWORD speaker = 0;
    uint16_t index = 0;
    uint16_t count = 0;
    uint16_t total = 0;
    std::memcpy(&corps, bytes, 4);
    std::memcpy(&speaker, bytes + 4, 4);
    std::memcpy(&index, bytes + 8, 2);
    std::memcpy(&count, bytes + 10, 2);
    std::memcpy(&total, bytes + 12, 2);
    const int size = length - kCorpsPieceHead;
    auto it = std::find_if(m_CorpsChatPieces.begin(), m_CorpsChatPieces.end(),
                           [&](const SCorpsChatAssembly& a) { return a.dwSpeaker == speaker; });
    if (index == 0)
    {
        if (it == m_CorpsChatPieces.end()) it = m_CorpsChatPieces.emplace(m_CorpsChatPieces.end());
        *it = SCorpsChatAssembly{};
        it->dwSpeaker = speaker;
        it->dwCorps = corps;
        it->nCount = count;
        it->nTotal = total;
    }
    const bool consistent = it != m_CorpsChatPieces.end() && it->nNext == index && it->nCount == count &&
                            it->nTotal == total && it->dwCorps == corps && total >= 1 && total <= MAX_SEND_LEN &&
                            static_cast<int>(it->bytes.size()) + size <= total;
    if (!consistent)
    {
        if (it != m_CorpsChatPieces.end()) m_CorpsChatPieces.erase(it);
        return 0;
    }
    it->bytes.insert(it->bytes.end(), bytes + kCorpsPieceHead, bytes + length);
    ++it->nNext;
    if (it->nNext < it->nCount) return 0;
    const std::vector<uint8_t> line = std::move(it->bytes);
    m_CorpsChatPieces.erase(it);
    if (static_cast<int>(line.size()) != total) return 0;
    auto record = std::make_unique<SChatStoCInfoToOtherServer>();
    CBXMemoryFile file;
    if (FAILED(file.CreateOnExternBuffer(line.data(), static_cast<uint32_t>(line.size())))) return 0;
    try
    {
        CBXArchive ar(&file, CBXArchive::load, 4096);
        if (!record->Serialize(ar)) return 0;
    }
    catch (...)
    {
        return 0;
    }
    record->dwExtra = corps;
    SendFactionChatMsg(record.get());
    return 1;
}
