#include "rules/functions/KVFunc_Factory.h"

#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "quillet/Convert.h"
#include "rules/front/KVItem.h"
#include "rules/front/KVObjList.h"
#include "rules/front/PrototypeTree.h"

namespace
{
constexpr DWORD kCreateError = 0xE0010008u;
constexpr int kMaxObjectID = 0xFFF00;

bool IsPersonType(const CKVObject* object)
{
    const int type = object->GetType();
    return type == KV_TYPE_PERSON || type == KV_TYPE_PLAYER;
}

// Moving an object under another never moves a person, player or room into a person.
void MoveEx(CKVObject* child, CKVObject* parent, const char* text)
{
    if (!parent || !child || !IsPersonType(parent)) return;
    if (!IsPersonType(child) && child->GetType() != KV_TYPE_ROOM) return;
    const std::string parentName = quillet::Utf16ToGbk(parent->GetStrName().str());
    const std::string childName = quillet::Utf16ToGbk(child->GetStrName().str());
    OutputWarning(0x50010000u, "KVFunc_Ascription", __LINE__, "MoveEx() Warning! \"%s\" <P:%s(%s)> <C:%s(%s)>\n", text,
                  parentName.c_str(), parent->GetAlias(), childName.c_str(), child->GetAlias());
}
}  // namespace

CKVObject* newitemex(int reg)
{
    CKVItem* item = new CKVItem;
    if (!item)
    {
        OutputError(kCreateError, "KVFunc_Object", __LINE__, "创建道具失败！new 失败！");
        return nullptr;
    }
    if (reg)
    {
        const int id = gpKVObjList ? gpKVObjList->Add(item, -1) : -1;
        if (id < 0 || id >= kMaxObjectID)
        {
            FreeObject(item);
            OutputError(kCreateError, "KVFunc_Object", __LINE__, "创建道具失败！加入链表失败！");
            return nullptr;
        }
    }
    item->Create();
    item->Init(nullptr);
    return item;
}

void FreeObject(CKVObject* object)
{
    if (!object) return;
    const std::string index = object->GetIndex();
    CPrepareObject* prototype = index.empty() ? nullptr : PT_Find(index.c_str());
    if (gpKVObjList && gpKVObjList->GetByID(object->ID()) == object) gpKVObjList->Remove(object->ID());
    if (prototype && prototype->m_pfnRelease)
        prototype->m_pfnRelease(object);
    else
        delete object;
}

int DestroyObject(CKVObject* object)
{
    if (!object) return 0;
    if (!object->OnDestroy()) return 0;
    CKVObject* parent = gpKVObjList ? gpKVObjList->GetByID(object->GetParent()) : nullptr;
    std::vector<int> children;
    for (POSITION pos = object->GetHeadPosChild(); pos;) children.push_back(object->GetNextChild(pos));
    for (int id : children)
    {
        CKVObject* child = gpKVObjList ? gpKVObjList->GetByID(id) : nullptr;
        if (!child)
        {
            object->RemoveChild(id);
            continue;
        }
        if (parent)
        {
            gpKVObjList->Move(parent, child);
            MoveEx(child, parent, "DestroyObject");
        }
        else
        {
            gpKVObjList->RemoveFromParent(child);
        }
    }
    if (gpKVObjList) gpKVObjList->RemoveFromParent(object);
    FreeObject(object);
    return 1;
}
