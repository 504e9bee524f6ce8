#include "brelix/BXStoreBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brelix/BXMemoryFile.h"
#include "testing/bytes.h"

namespace
{
// A memory file that notes the size of every write the archive hands it.
class CChunkFile : public CBXMemoryFile
{
public:
    CChunkFile() { Create(16, 16); }
    uint32_t Write(const void* buffer, uint32_t size) override
    {
        chunks.push_back(size);
        return CBXMemoryFile::Write(buffer, size);
    }
    std::vector<uint8_t> Bytes() const { return {GetBuffer(), GetBuffer() + GetLength()}; }

    std::vector<uint32_t> chunks;
};

constexpr char16_t kStoreBlockName[] = u"ab";

// Two runs of 24 bytes with other stores around them, by the operators or by a block.
void StoreRuns(CBXArchive& ar, uint32_t lead, bool byBlock)
{
    for (uint32_t i = 0; i < lead; ++i) ar << static_cast<uint8_t>(0xE0 + i);
    uint8_t stage[24];
    CBXStoreBlock<24> block(ar, stage);
    for (int run = 0; run < 2; ++run)
    {
        const uint32_t word = 0x11223344u + run;
        const int64_t wide = -2 - run;
        if (byBlock)
        {
            block.Put(word, static_cast<uint8_t>(run));
            block.Put(static_cast<uint16_t>(0xBEEF));
            block.PutBytes(kStoreBlockName, 4);
            block.Put(wide, 1.5f);
            EXPECT_EQ(block.GetSize(), 23u);
            block.Commit();
            EXPECT_EQ(block.GetSize(), 0u);
        }
        else
        {
            ar << word << static_cast<uint8_t>(run) << static_cast<uint16_t>(0xBEEF);
            ar.Write(kStoreBlockName, 4);
            ar << wide << 1.5f;
        }
        ar << static_cast<uint8_t>(0x5A);
        if (byBlock) block.Start();
    }
}
}  // namespace

// Direct into the buffer, staged across its end, and with a buffer smaller than the block:
// the same bytes, and the file is handed the same chunks, as storing value by value.
TEST(BXStoreBlock, GivesTheBytesAndFlushesOfTheOperators)
{
    for (uint32_t bufferSize : {8u, 16u, 30u, 64u, 4096u})
        for (uint32_t lead : {0u, 1u, 7u, 13u})
        {
            SCOPED_TRACE("buffer " + std::to_string(bufferSize) + " lead " + std::to_string(lead));
            CChunkFile byOps, byBlock;
            {
                CBXArchive ops(&byOps, CBXArchive::store, bufferSize);
                CBXArchive block(&byBlock, CBXArchive::store, bufferSize);
                StoreRuns(ops, lead, false);
                StoreRuns(block, lead, true);
            }
            kvtest::Bytes expect;
            for (uint32_t i = 0; i < lead; ++i) expect.u8(static_cast<uint8_t>(0xE0 + i));
            for (int run = 0; run < 2; ++run)
                expect.u32(0x11223344u + run)
                    .u8(static_cast<uint8_t>(run))
                    .u16(0xBEEF)
                    .raw(kStoreBlockName, 4)
                    .i64(-2 - run)
                    .f32(1.5f)
                    .u8(0x5A);
            EXPECT_EQ(kvtest::Hex(byOps.Bytes()), kvtest::Hex(expect));
            EXPECT_EQ(kvtest::Hex(byBlock.Bytes()), kvtest::Hex(byOps.Bytes()));
            EXPECT_EQ(byBlock.chunks, byOps.chunks);
        }
}

// A run that outgrows the block throws before anything reaches the archive; so does a
// value put into a committed block.
TEST(BXStoreBlock, OverflowThrowsAndStoresNothing)
{
    for (uint32_t bufferSize : {4u, 4096u})
    {
        SCOPED_TRACE("buffer " + std::to_string(bufferSize));
        CChunkFile file;
        {
            CBXArchive ar(&file, CBXArchive::store, bufferSize);
            ar << static_cast<uint8_t>(0x01);
            uint8_t stage[8];
            CBXStoreBlock<8> block(ar, stage);
            block.Put(uint32_t{7});
            try
            {
                block.Put(uint32_t{8}, uint8_t{9});
                ADD_FAILURE() << "no exception";
            }
            catch (const CBXArchiveException& e)
            {
                EXPECT_EQ(e.m_cause, CBXArchiveException::noBuffer);
            }
            const uint8_t bytes[8] = {};
            EXPECT_THROW(block.PutBytes(bytes, 5), CBXArchiveException);
            EXPECT_EQ(block.GetSize(), 4u);
            block.Start();
            block.Put(uint16_t{0x0302});
            block.Commit();
            EXPECT_THROW(block.Put(uint8_t{0}), CBXArchiveException);
        }
        EXPECT_EQ(kvtest::Hex(file.Bytes()), "01 02 03");
    }
}

TEST(BXStoreBlock, CommitOnALoadingArchiveThrowsWrongMode)
{
    const uint8_t bytes[4] = {1, 2, 3, 4};
    CBXMemoryFile file;
    ASSERT_EQ(file.CreateOnExternBuffer(bytes, sizeof(bytes)), S_OK);
    CBXArchive ar(&file, CBXArchive::load);
    uint8_t stage[4];
    CBXStoreBlock<4> block(ar, stage);
    block.Put(uint32_t{5});
    try
    {
        block.Commit();
        ADD_FAILURE() << "no exception";
    }
    catch (const CBXArchiveException& e)
    {
        EXPECT_EQ(e.m_cause, CBXArchiveException::wrongMode);
    }
    uint32_t value = 0;
    ar >> value;
    EXPECT_EQ(value, 0x04030201u);
}
