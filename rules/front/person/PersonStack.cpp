#include "rules/front/person/PersonStack.h"

#include <deque>

#include "base/log/ErrorReport.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
const char kPersonStackFile[] = "KVPlayer";
constexpr DWORD kPersonStackErr = 0xE0010000;

std::deque<CKVPlayer*>& Stack()
{
    static std::deque<CKVPlayer*> stack;
    return stack;
}
}  // namespace

CPersonStack::CPersonStack(CKVPlayer* player)
{
    PushPlayer(player);
}

CPersonStack::CPersonStack(DWORD crid)
{
    PushPlayer(CKVOperatorMng::GetPlayerByCRID(static_cast<int>(crid)));
}

CPersonStack::~CPersonStack()
{
    PopPlayer();
}

void CPersonStack::PushPlayer(CKVPlayer* player)
{
    if (m_bPushed)
    {
        OutputError(kPersonStackErr, kPersonStackFile, __LINE__, "PushPlayer 成功后再次调用");
        return;
    }
    if (!player)
    {
        OutputError(kPersonStackErr, kPersonStackFile, __LINE__, "PushPlayer，pPlayer为空！");
        return;
    }
    Stack().push_back(player);
    m_bPushed = true;
}

void CPersonStack::PopPlayer()
{
    if (!m_bPushed) return;
    m_bPushed = false;
    if (Stack().empty())
    {
        OutputError(kPersonStackErr, kPersonStackFile, __LINE__, "RestorePlayer堆栈为空，这是不应该出现的！");
        return;
    }
    Stack().pop_back();
}

CKVPlayer* CPersonStack::CurrentPlayer()
{
    return Stack().empty() ? nullptr : Stack().back();
}
