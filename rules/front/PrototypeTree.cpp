#include "rules/front/PrototypeTree.h"

#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "brelix/BXCutString.h"
#include "brelix/DMPtrList.h"
#include "rules/front/WorldCreator.h"

IWorldCreator* gpKorvathWorldCreator = nullptr;

namespace
{
struct SPrototypeNode
{
    CKVString strName;
    CPrepareObject proto;
    // Owned child nodes, in registration order.
    CDMPtrList children{10};

    ~SPrototypeNode() { DeleteChildren(); }
    void DeleteChildren()
    {
        while (!children.IsEmpty()) delete static_cast<SPrototypeNode*>(children.RemoveHead());
    }
};

SPrototypeNode& Root()
{
    static SPrototypeNode root;
    return root;
}

constexpr size_t kMaxPart = 1023;

// Splits at the first '/'; each part cut to 1023 characters.
void Split(std::string_view text, std::string& head, std::string& rest)
{
    const size_t slash = text.find('/');
    head = std::string(text.substr(0, slash).substr(0, kMaxPart));
    rest = slash == std::string_view::npos ? std::string() : std::string(text.substr(slash + 1).substr(0, kMaxPart));
}

int Add(SPrototypeNode& node, std::string_view text, const CPrepareObject& prototype)
{
    std::string head, rest;
    Split(text, head, rest);
    if (head.empty()) return 0;
    if (!rest.empty())
    {
        for (POSITION pos = node.children.GetHeadPosition(); pos;)
        {
            auto* child = static_cast<SPrototypeNode*>(node.children.GetNext(pos));
            if (child->strName.str() == head && Add(*child, rest, prototype) == 1) return 1;
        }
    }
    auto* child = new (std::nothrow) SPrototypeNode;
    if (!child) return 0;
    child->strName = head;
    child->proto = prototype;
    if (!node.children.AddTail(child))
    {
        delete child;
        return 0;
    }
    return rest.empty() ? 1 : Add(*child, rest, prototype);
}

CPrepareObject* Find(SPrototypeNode& node, std::string_view path)
{
    if (path.empty()) return nullptr;
    if (node.strName.IsEmpty())
    {
        // Only the unnamed root: it continues in its first child, and names nothing itself.
        if (node.children.IsEmpty()) return nullptr;
        return Find(*static_cast<SPrototypeNode*>(node.children.GetHead()), path);
    }
    std::string head, rest;
    Split(path, head, rest);
    if (node.strName.str() != head) return nullptr;
    if (rest.empty()) return &node.proto;
    for (POSITION pos = node.children.GetHeadPosition(); pos;)
    {
        auto* child = static_cast<SPrototypeNode*>(node.children.GetNext(pos));
        if (CPrepareObject* found = Find(*child, rest)) return found;
    }
    return nullptr;
}
}  // namespace

int KV_createPrepareObject(PFN_CREATE_KVOBJECT create, PFN_RELEASE_KVOBJECT release, const char* path, int first,
                           int second)
{
    return PT_Add(CPrepareObject(create, release, path, first, second));
}

int PT_Add(const CPrepareObject& prototype)
{
    return Add(Root(), prototype.m_strName.str(), prototype);
}

CPrepareObject* PT_Find(const char* path)
{
    return path ? Find(Root(), path) : nullptr;
}

CPrepareObject* PT_First(const char* name, POSITION& pos)
{
    pos = Root().children.GetHeadPosition();
    return PT_Next(name, pos);
}

CPrepareObject* PT_Next(const char* name, POSITION& pos)
{
    while (pos)
    {
        auto* node = static_cast<SPrototypeNode*>(Root().children.GetNext(pos));
        if (!node) return nullptr;
        if (!name || !name[0] || StrCompare(node->proto.m_strName.c_str(), name) == 0) return &node->proto;
    }
    return nullptr;
}

void PT_Begin()
{
    Root().DeleteChildren();
}
void PT_End()
{
    Root().DeleteChildren();
}
