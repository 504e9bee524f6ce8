#include "FuzzTables.h"

#include "base/tables/ExcelItemArray.h"
#include "brelix/BXArchive.h"
#include "brelix/ExcelTextTable.h"
#include "brelix/KVString.h"
#include "rules/data/FlexiExcelTable.h"

namespace kvfuzz
{
void SNameRow::InitFromExcelTable(const CExcelTextTable* table, int row)
{
    table->Get(row, 0, m_dwID, 0xFFFFFFFFu);
    CKVString s;
    table->Get(row, 1, s, "");
    name = s.c_str();
    table->Get(row, 2, nValue, 0);
    table->Get(row, 3, fRate, 0.0f);
}

void SNameRow::BinSerialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_dwID << static_cast<uint32_t>(name.size());
        ar.WriteString(name.c_str(), static_cast<uint32_t>(name.size()));
        ar << nValue << fRate;
        return;
    }
    uint32_t n = 0;
    ar >> m_dwID >> n;
    CKVString s;
    ar.ReadString(s, n);
    name = s.str();
    ar >> nValue >> fRate;
}

CNameTable::~CNameTable()
{
    CleanUp();
}

SExcelTableItem* CNameTable::NewItemArray(DWORD count, DWORD& stride) const
{
    return TExcelItemArray<SNameRow>::New(count, stride);
}

void CNameTable::DeleteItemArray(SExcelTableItem* rows, DWORD count) const
{
    TExcelItemArray<SNameRow>::Delete(rows, count);
}

void CNameTable::MoveItemArray(SExcelTableItem* dst, SExcelTableItem* src, DWORD count) const
{
    TExcelItemArray<SNameRow>::Move(dst, src, count);
}

std::unique_ptr<CFSDExcelTable> MakeTypedTable(int schema)
{
    std::unique_ptr<CFSDExcelTable> t;
    switch (schema)
    {
        case 0:
            t = std::make_unique<CFSDExcelTable>(5, 0);
            t->SetDWORDField(0, 0xFFFFFFFFu);
            t->SetIntField(1, 0);
            t->SetFloatField(2, -1.0f);
            t->SetInt64Field(3, 0);
            t->SetIntField(4, 7);
            break;
        case 1:
            t = std::make_unique<CFSDExcelTable>(40, 0);
            for (int c = 0; c < 40; ++c) t->SetIntField(c, c);
            break;
        case 2:
            t = std::make_unique<CFlexiExcelTable>(5, 0);
            t->SetDWORDField(0, 0xFFFFFFFFu);
            t->SetStringField(1, "");
            t->SetIntField(2, 3);
            t->SetStringField(3, "def");
            t->SetFloatField(4, 0.5f);
            break;
        case 3:
            t = std::make_unique<CFlexiExcelTable>(3, -2);
            for (int c = 0; c < 3; ++c) t->SetStringField(c, "");
            break;
        case 4:
            t = std::make_unique<CFSDExcelTable>(1, -2);
            t->SetInt64Field(0, 0);
            break;
        default:
            return nullptr;
    }
    t->UpdateRowDataSize();
    return t;
}

bool IsFlexiSchema(int schema)
{
    return schema == 2 || schema == 3;
}
}  // namespace kvfuzz
