// GM commands that move the GM through scenes, tell where a player is and create scenes.

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "brelix/BXCutString.h"
#include "rules/commands/KVCmd.h"
#include "rules/commands/KVFunc_Wizard.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVStartup.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/player/KVFunc_Role.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"
#include "win32/clock.h"

namespace
{
constexpr int kMoveFieldSize = 128;
constexpr int kMoveSceneLimit = 10000;

bool MoveArgEmpty(const char* args)
{
    return !args || !*args;
}

int MoveSend(WORD message, int* words, int count, int target)
{
    if (!gpKVCmdCentral) return 0;
    return gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, message, words, count, nullptr, target);
}

int MoveFloatBits(float value)
{
    int word = 0;
    std::memcpy(&word, &value, sizeof(word));
    return word;
}
}  // namespace

int do_go(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11034, gm)) return 0;
    if (MoveArgEmpty(args))
    {
        kvcmd::Reply(gm, "where do you want go?");
        return 0;
    }
    CKVRoom* room = ThisRoom();
    if (!room) return 0;
    const int scene = room->GetInt(1);
    const int exit = std::atoi(args);
    int words[2] = {scene, exit};
    MoveSend(1021, words, 2, gm->IDNet());
    const std::string name = kvcmd::NameOf(gm);
    kvcmd::GMLog(gm, 1, 2, __LINE__,
                 "巫师用户ID: %u 巫师所在场景ID %u: [ 巫师\"%s\"(角色ID: %u)在场景 %u 使用\"go\"指令,向 %u 方向移动 ]",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), name.c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), static_cast<unsigned>(scene), static_cast<unsigned>(exit));
    return 1;
}

int do_gotoscene(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11072, gm)) return 0;
    if (MoveArgEmpty(args))
    {
        kvcmd::Reply(gm, "where do you want to go");
        return 0;
    }
    CKVRoom* room = ThisRoom();
    if (!room) return 0;
    const int scene = room->GetInt(1);
    const int target = std::atoi(args);
    int words[2] = {scene, target};
    MoveSend(1022, words, 2, gm->IDNet());
    const std::string name = kvcmd::NameOf(gm);
    kvcmd::GMLog(gm, 29, 2, __LINE__,
                 "巫师用户ID: %u 巫师所在场景ID %u: [ 巫师\"%s\"(角色ID: %u)使用\"gotoscene\"指令,跳转到 %u 场景 ]",
                 gm->IDUser(), static_cast<unsigned>(scene), name.c_str(), static_cast<unsigned>(gm->IDGlobal()),
                 static_cast<unsigned>(target));
    return 1;
}

int do_setpos(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11052, gm)) return 0;
    if (GetSegmentCountTable(args, ' ') != 2) return 0;
    const float x = static_cast<float>(std::atof(kvcmd::Field(args, 0, kMoveFieldSize).c_str()));
    const float z = static_cast<float>(std::atof(kvcmd::Field(args, 1, kMoveFieldSize).c_str()));
    int words[3] = {MoveFloatBits(x), MoveFloatBits(z), gm->GetActorCRID()};
    MoveSend(1024, words, 3, gm->IDNet());
    const std::string name = kvcmd::NameOf(gm);
    kvcmd::GMLog(gm, 34, 1, __LINE__,
                 "巫师用户ID: %u 巫师所在场景ID %u: [ 巫师\"%s\"(角色ID: %u)使用\"setpos\"指令,跳转到坐标( %u,%u) ]",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), name.c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), static_cast<unsigned>(TruncToInt32(x)),
                 static_cast<unsigned>(TruncToInt32(z)));
    return 1;
}

int do_dir(const char*)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11049, gm)) return 0;
    CKVRoom* room = ThisRoom();
    if (!room) return 0;
    int words[1] = {room->GetInt(1)};
    MoveSend(1020, words, 1, gm->IDNet());
    const std::string name = kvcmd::NameOf(gm);
    kvcmd::GMLog(gm, 25, 2, __LINE__,
                 "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"dir\"指令,查看场景所有出口 ]",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), name.c_str(),
                 static_cast<unsigned>(gm->IDGlobal()));
    return 1;
}

int do_where(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11041, gm)) return 0;
    CKVPlayer* subject = gm;
    if (MoveArgEmpty(args))
    {
        CKVObject* room = Environment(gm);
        if (!room)
        {
            kvcmd::Reply(gm, "$#%%*(_$!^%%~?");
            return 0;
        }
        kvcmd::Reply(gm, "you are in scene named %s", kvcmd::NameOf(room).c_str());
    }
    else
    {
        subject = FindPlayerByAlias(args, 1);
        if (!subject)
        {
            kvcmd::Reply(gm, "%s isn't online", args);
            return 0;
        }
        CKVObject* room = Environment(subject);
        if (!room)
        {
            kvcmd::Reply(gm, "^*#)@&^$()@#!$&^')(");
            return 0;
        }
        kvcmd::Reply(gm, "The Person in scene named %s。", kvcmd::NameOf(room).c_str());
    }
    const std::string name = kvcmd::NameOf(gm);
    const std::string subjectName = kvcmd::NameOf(subject);
    kvcmd::GMLog(gm, 17, 1, __LINE__,
                 "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"where\"指令,查看玩家\"%s\"(用户ID:%u,"
                 "角色ID:%u,所在场景%u) ]",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), name.c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), subjectName.c_str(), subject->IDUser(),
                 static_cast<unsigned>(subject->IDGlobal()), static_cast<unsigned>(subject->GetSceneID()));
    return 1;
}

int do_LoadScene(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11099, gm)) return 0;
    if (gFormulaParaSet.Optimize.OptimizeSwitch != 1) return 0;
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    const int scene = std::atoi(args ? args : "");
    if (!mng || mng->GetSceneState(static_cast<DWORD>(scene)) != 1) return 0;
    const int64_t started = static_cast<int64_t>(plat::Time());
    OutputError(0xE0010000, kvcmd::kSource, __LINE__, " 开始创建场景,SceneID =  %d", scene);
    int result = 0;
    int words[1 + HOST_PARAM_ADDRESS_WORDS + 1] = {scene, 0, 0, 0};
    SetHostParamAddress(words + 1, &result);
    MoveSend(1109, words, 1 + HOST_PARAM_ADDRESS_WORDS + 1, -1);
    if (result > 0 && result < kMoveSceneLimit)
    {
        KV_NewApplyFormulaPara(static_cast<DWORD>(result), 1);
        mng->UpdateSceneState(static_cast<DWORD>(result), 2);
    }
    if (CKVRoom* room = CKVOperatorMng::GetRoomBySceneID(static_cast<DWORD>(result))) room->InitKvRoom();
    OutputError(0xE0010000, kvcmd::kSource, __LINE__, " 创建场景结束,SceneID =  %d， 创建时间 = %d", result,
                static_cast<int>(static_cast<int64_t>(plat::Time()) - started));
    return 1;
}
