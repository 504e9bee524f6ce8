#include "rules/functions/KVFunc_Ascription.h"

#include <bit>
#include <cstdint>
#include <string>

#include "base/log/ErrorReport.h"
#include "quillet/Convert.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVObject.h"
#include "rules/front/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/Variant32.h"
#include "rules/services/UserLogon.h"

namespace
{
constexpr const char* kAscriptionSource = "KVFunc_Ascription";
constexpr DWORD kMoveWarning = 0x50010004u;

int g_nMoveDepth = 0;

bool IsPersonType(const CKVObject* object)
{
    return object && (object->GetType() == KV_TYPE_PERSON || object->GetType() == KV_TYPE_PLAYER);
}

bool AscriptionIsPlayer(const CKVObject* object)
{
    return object && object->GetType() == KV_TYPE_PLAYER;
}

// The object's name in the system's code page, "null" without an object, at most 1024 bytes.
std::string NameOf(const CKVObject* object)
{
    if (!object) return "null";
    std::string name = quillet::Utf16ToGbk(object->GetStrName().str());
    if (name.size() > 1024) name.resize(1024);
    return name;
}

// Runs a hook with the nesting depth raised by one.
template <class F>
auto Nested(F hook)
{
    ++g_nMoveDepth;
    const auto result = hook();
    --g_nMoveDepth;
    return result;
}
}  // namespace

int MoveObjectWithoutNotifyGS(CKVObject* parent, CKVObject* child)
{
    if (g_nMoveDepth >= KV_MAX_MOVE_DEPTH)
    {
        OutputWarning(kMoveWarning, kAscriptionSource, __LINE__,
                      "Func MoveObjectWithoutNotifyGS():   Error (0) : 递归嵌套！<%s> => <%s>", NameOf(child).c_str(),
                      NameOf(parent).c_str());
        return 0;
    }
    if (!child || !gpKVObjList) return 0;
    const int oldID = child->GetParent();
    CKVObject* oldParent = oldID >= 0 && oldID < 0xFFF00 ? gpKVObjList->GetByID(oldID) : nullptr;
    if (oldParent)
    {
        if (!parent)
        {
            gpKVObjList->RemoveFromParent(child);
            return 1;
        }
        if (AscriptionIsPlayer(child) || (IsPersonType(parent) && IsPersonType(oldParent)))
        {
            if (!Nested([&] { return oldParent->ValidLeave(parent, child); }))
            {
                OutputWarning(
                    kMoveWarning, kAscriptionSource, __LINE__,
                    "Func MoveObjectWithoutNotifyGS():   pParentOld->ValidLeave( pParent, pChild )  Failed!!!!");
                return 0;
            }
        }
    }
    if (!parent)
    {
        gpKVObjList->RemoveFromParent(child);
        return 1;
    }
    if (AscriptionIsPlayer(child) || (IsPersonType(parent) && IsPersonType(oldParent)))
    {
        if (!Nested([&] { return parent->AcceptObject(child, oldParent); }))
        {
            OutputWarning(
                kMoveWarning, kAscriptionSource, __LINE__,
                "Func MoveObjectWithoutNotifyGS():   pParent->AcceptObject( pChild, pParentOld )  Failed!!!!");
            return 0;
        }
        Nested(
            [&]
            {
                parent->Init2(child);
                return 0;
            });
    }
    if (!gpKVObjList->Move(parent, child))
    {
        OutputWarning(kMoveWarning, kAscriptionSource, __LINE__,
                      "Func MoveObjectWithoutNotifyGS():   KV_GetObjList()->Move( pParent, pChild )  Failed!!!!");
        return -1;
    }
    if (oldParent) Nested([&] { return child->OnBelong(parent, oldParent); });
    return 1;
}

int MoveObjectToParent(CKVObject* child, CKVObject* parent)
{
    if (!child) return 0;
    if (child->GetParent() == (parent ? parent->ID() : -1)) return 0;
    return MoveObjectWithoutNotifyGS(parent, child);
}

void MoveEx(CKVObject* child, CKVObject* parent, const char* text)
{
    if (!child || !IsPersonType(parent)) return;
    if (!IsPersonType(child) && child->GetType() != KV_TYPE_ROOM) return;
    OutputWarning(0x50010000u, kAscriptionSource, __LINE__, "MoveEx() Warning! \"%s\" <P:%s(%s)> <C:%s(%s)>\n",
                  text ? text : "", NameOf(parent).c_str(), parent->GetAlias(), NameOf(child).c_str(),
                  child->GetAlias());
}

HRESULT ChangeRoom(CKVPlayer* player, const char* roomIndex, int notLoaded, int enterMode, const SVariant32* data,
                   int fromMode, DWORD a, DWORD sceneID)
{
    SUserLogonSteps& steps = USER_Steps();
    if (!player || !steps.pfnChangeRoom) return E_FAIL;
    const SVariant32 none;
    return steps.pfnChangeRoom(player, roomIndex ? roomIndex : "", notLoaded, enterMode, (data ? data : &none)->nWords,
                               fromMode, static_cast<int>(a), static_cast<int>(sceneID));
}

int SetResurrectPoint(CKVPlayer* player, DWORD sceneID, int point, int)
{
    if (!player || sceneID == 0xFFFFFFFFu || point < 0) return 0;
    int32_t answer = 0;
    float x = 0.0f;
    float y = 0.0f;
    int words[8] = {static_cast<int>(sceneID), point};
    SetHostParamAddress(&words[2], &answer);
    SetHostParamAddress(&words[4], &x);
    SetHostParamAddress(&words[6], &y);
    if (!gpKVCmdCentral) return 0;
    gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, 1047, words, 8, nullptr, player->IDNet());
    if (answer != 1) return 0;
    CKVOperatorMng::SetBakResurrectInfo(player, sceneID, x, y, 0, 1);
    return 1;
}

HRESULT ChangeRoomEx(CKVPlayer* player, DWORD sceneID, float x, float y, float z, int skipQuery, int callerValue)
{
    SUserLogonSteps& steps = USER_Steps();
    const char* room = player && steps.pfnRoomOfScene ? steps.pfnRoomOfScene(sceneID) : nullptr;
    if (!room) return E_FAIL;
    const int32_t block[8] = {std::bit_cast<int32_t>(x),
                              std::bit_cast<int32_t>(y),
                              std::bit_cast<int32_t>(-1.0f),
                              std::bit_cast<int32_t>(z),
                              0,
                              std::bit_cast<int32_t>(x),
                              std::bit_cast<int32_t>(y),
                              skipQuery};
    if (!steps.pfnChangeRoom) return E_FAIL;
    return steps.pfnChangeRoom(player, room, 0, 3, block, 0, callerValue, static_cast<int>(sceneID));
}
