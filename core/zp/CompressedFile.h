// zp::CompressedFile: reader of a member stored in zlib chunks. It decodes only the chunks a
// read touches, straight into the caller's buffer when a read takes a whole chunk from its
// start (a whole-member read from 0 never allocates), else through a per-chunk cache kept
// until the reader is closed. Opening fails (flag gets FILE_DELETE) when the chunk offset
// table is missing or malformed.
#pragma once

#include "core/zp/IPackage.h"

#include <vector>

namespace zp {

class Package;

class CompressedFile : public IReadFile {
public:
    // Built under the package lock; reads the chunk offset table.
    CompressedFile(Package* package, const FileEntry& entry);
    ~CompressedFile() override;

    u32 size() override { return _originSize; }
    u32 availableSize() override;
    u32 flag() override { return _flag; }
    void seek(u32 pos) override { _readPos = pos < _originSize ? pos : _originSize; }
    u32 tell() override { return _readPos; }
    u32 read(unsigned char* buffer, u32 length) override;
    // Why the reader could not open (flag has FILE_DELETE); null when it did.
    const char* fault() const { return _fault; }

private:
    bool readChunkPositions();
    u32 chunkOriginSize(u32 index) const;
    // Decodes chunk index into dst, or into its cache slot when dst is null.
    bool loadChunk(u32 index, unsigned char* dst);
    // Decodes the single-chunk member into dst, or into the whole-content cache.
    bool loadWhole(unsigned char* dst);

    Package* _package;
    u64 _offset;
    u64 _nameHash;
    u32 _chunkSize;
    u32 _flag;
    u32 _packSize;
    u32 _originSize;
    u32 _readPos = 0;
    u32 _chunkCount;
    std::vector<u32> _chunkPos;
    std::vector<unsigned char> _fileData;               // single-chunk members
    std::vector<std::vector<unsigned char>> _chunkData; // one slot per chunk, filled on demand
    const char* _fault = nullptr;
};

} // namespace zp
