#include <algorithm>
#include <cstdint>

#include "base/tables/ETIndexTable.h"

void CompactIdxTabs(CETIndexTableList& list, DWORD maxGap)
{
    if (list.empty()) return;
    CETIndexTableList sources;
    sources.splice(sources.end(), list);
    sources.remove(nullptr);
    sources.sort([](const auto& a, const auto& b) { return a->GetBaseID() < b->GetBaseID(); });

    // IDs are counted in 64 bits: the ID after the last one of a table may be 2^32 - 1.
    bool haveCurrent = false, gapOpen = false;
    uint64_t current = 0, gapStart = 0;
    CETIndexTable* out = nullptr;
    auto newOutput = [&list](uint64_t baseID) -> CETIndexTable*
    {
        auto table = std::make_unique<CETIndexTable>();
        table->Init(static_cast<DWORD>(baseID), 1, 4096);
        list.push_back(std::move(table));
        return list.back().get();
    };

    while (!sources.empty())
    {
        std::unique_ptr<CETIndexTable> t = std::move(sources.front());
        sources.pop_front();
        current = haveCurrent ? std::max<uint64_t>(current, t->GetBaseID()) : t->GetBaseID();
        haveCurrent = true;
        if (!out) out = newOutput(current);

        while (current <= t->GetMaxID())
        {
            while (!sources.empty() && current >= sources.front()->GetBaseID())
            {
                t->Merge(sources.front().get());
                sources.pop_front();
            }
            const DWORD id = static_cast<DWORD>(current);
            const DWORD row = t->FindIndex(id);
            if (row == ET_INVALID_INDEX)
            {
                if (!gapOpen)
                {
                    gapStart = current;
                    gapOpen = true;
                }
                // IDs without a row change nothing in the output: go on at the next ID with a
                // row, or at the next table, whichever comes first.
                uint64_t next = t->NextIndexedID(id);
                if (!sources.empty()) next = std::min<uint64_t>(next, sources.front()->GetBaseID());
                current = std::max(current + 1, next);
                continue;
            }
            else if (gapOpen)
            {
                if (current - gapStart > maxGap)
                {
                    t->ClipLeft(id);
                    out = newOutput(current);
                }
                gapOpen = false;
            }
            out->SetIndex(id, row);
            ++current;
        }
    }
}
