// The chunked zlib member reader.
#include "core/zp/CompressedFile.h"

#include "core/zp/Compression.h"
#include "core/zp/Lock.h"
#include "core/zp/Package.h"

#include <cstring>

namespace zp {

// Reads a compressed package member as if it were plain bytes. The constructor loads and checks
// the table of chunk offsets, and read then turns a position into chunk numbers and has loadChunk
// decode them, or loadWhole when there is a single chunk. Both borrow the package's one read
// buffer and inflater, so they may run only under the package mutex, which read takes.
// availableSize asks the package for the member's current entry instead of using the values copied
// at construction.
CompressedFile::CompressedFile(Package* package, const FileEntry& entry)
    : _package(package), _offset(entry.byteOffset), _nameHash(entry.nameHash),
      _chunkSize(package->chunkSizeOf(entry)), _flag(entry.flag), _packSize(entry.packSize),
      _originSize(entry.packSize == 0 ? 0 : entry.originSize) {
    _chunkCount = chunkCount(_originSize, _chunkSize);
    // A single chunk has no offset table, as its stream starts right at _offset.
    if (_chunkCount < 2) return;
    if (entry.availableSize < 4ull * _chunkCount)
        _fault = "chunk offset table not yet written";
    else if (!readChunkPositions())
        _fault = "chunk offset table damaged";
    if (_fault != nullptr) _flag |= FILE_DELETE;
}

CompressedFile::~CompressedFile() {
    if (_package->_lastSeekFile == this) _package->_lastSeekFile = nullptr;
}

// Accepts a table only if the first chunk starts right behind it and the offsets rise strictly
// below _packSize. Three chunks need a 12-byte table, so 12, 500, 900 with a pack size of 1300
// passes. loadChunk relies on this: end minus begin can then neither wrap around nor be zero.
bool CompressedFile::readChunkPositions() {
    const u64 tableSize = 4ull * _chunkCount;
    if (tableSize > _packSize || tableSize > _package->fileLength()) return false;
    _chunkPos.resize(_chunkCount);
    if (!_package->readAt(_offset, _chunkPos.data(), tableSize)) return false;
    if (_chunkPos[0] != tableSize) return false;
    for (u32 i = 0; i < _chunkCount; ++i) {
        if (_chunkPos[i] >= _packSize || (i > 0 && _chunkPos[i] <= _chunkPos[i - 1])) return false;
    }
    return true;
}

u32 CompressedFile::chunkOriginSize(u32 index) const {
    // The last chunk takes the remainder: 150000 bytes in chunks of 65536 make 65536, 65536 and
    // 18928.
    return index + 1 < _chunkCount ? _chunkSize : _originSize - (_chunkCount - 1) * _chunkSize;
}

bool CompressedFile::loadChunk(u32 index, unsigned char* dst) {
    const u32 begin = _chunkPos[index];
    const u32 end = index + 1 < _chunkCount ? _chunkPos[index + 1] : _packSize;
    const u32 stored = end - begin;
    const u32 length = chunkOriginSize(index);
    // A chunk stored at its own length is raw; any other is one zlib stream that must
    // inflate to exactly the chunk's length.
    const bool raw = stored == length;
    // Checked before the cache slot or the read buffer grows, so damaged sizes cause no
    // allocation.
    if (_offset + end > _package->fileLength() || (!raw && !plausibleInflatedSize(stored, length)))
        return false;
    if (dst == nullptr) {
        if (_chunkData.empty()) _chunkData.resize(_chunkCount);
        _chunkData[index].resize(length);
        dst = _chunkData[index].data();
    }
    bool ok;
    if (raw) {
        ok = _package->readAt(_offset + begin, dst, length);
    } else {
        std::vector<unsigned char>& packed = _package->_readBuffer;
        if (packed.size() < stored) packed.resize(stored);
        ok = _package->readAt(_offset + begin, packed.data(), stored) &&
             _package->_inflater.inflateExact(packed.data(), stored, dst, length);
    }
    // An empty slot means "not cached" to read, so a failed decode must not leave its bytes
    // behind.
    if (!ok && !_chunkData.empty()) _chunkData[index].clear();
    return ok;
}

bool CompressedFile::loadWhole(unsigned char* dst) {
    // There is no raw case here, since writeCompressFile clears FILE_COMPRESS on a single chunk
    // that did not shrink.
    if (!plausibleInflatedSize(_packSize, _originSize) || _offset + _packSize > _package->fileLength())
        return false;
    std::vector<unsigned char>& packed = _package->_readBuffer;
    if (packed.size() < _packSize) packed.resize(_packSize);
    if (!_package->readAt(_offset, packed.data(), _packSize)) return false;
    if (dst == nullptr) {
        _fileData.resize(_originSize);
        dst = _fileData.data();
    }
    if (_package->_inflater.inflateExact(packed.data(), _packSize, dst, _originSize)) return true;
    _fileData.clear();
    return false;
}

u32 CompressedFile::read(unsigned char* buffer, u32 length) {
    Lock lock(_package->_mutex);
    // seek and read keep _readPos at or below _originSize, so the subtraction cannot wrap. A read
    // at the end gives 0.
    if (length > _originSize - _readPos) length = _originSize - _readPos;
    if (length == 0) return 0;

    if (_chunkCount == 1) {
        if (_fileData.empty()) {
            const bool whole = _readPos == 0 && length == _originSize;
            if (!loadWhole(whole ? buffer : nullptr)) return 0;
            if (whole) {
                _readPos = length;
                return length;
            }
        }
        memcpy(buffer, _fileData.data() + _readPos, length);
        _readPos += length;
        return length;
    }

    // With chunks of 65536, reading 1000 bytes at 65000 touches chunks 0 and 1: 536 bytes from
    // 65000 to 65536, then 464 from the start of chunk 1.
    const u32 first = _readPos / _chunkSize;
    const u32 last = static_cast<u32>((static_cast<u64>(_readPos) + length - 1) / _chunkSize);
    unsigned char* out = buffer;
    for (u32 i = first; i <= last; ++i) {
        const u64 chunkStart = static_cast<u64>(i) * _chunkSize;
        const u32 chunkLength = chunkOriginSize(i);
        const u32 from = i == first ? static_cast<u32>(_readPos - chunkStart) : 0;
        const u32 to = i == last ? static_cast<u32>(_readPos + length - chunkStart) : chunkLength;
        const bool cached = !_chunkData.empty() && !_chunkData[i].empty();
        if (!cached && from == 0 && to == chunkLength) {
            // On failure _readPos stays put, though earlier chunks may already have been written
            // to buffer.
            if (!loadChunk(i, out)) return 0;
        } else {
            if (!cached && !loadChunk(i, nullptr)) return 0;
            memcpy(out, _chunkData[i].data() + from, to - from);
        }
        out += to - from;
    }
    _readPos += length;
    return length;
}

u32 CompressedFile::availableSize() {
    Lock lock(_package->_mutex);
    const int index = _package->getFileIndex(_nameHash);
    if (index < 0) return 0;
    const FileEntry entry = _package->getEntry(static_cast<u32>(index));
    if (entry.availableSize == entry.packSize) return _originSize;
    if (_chunkCount < 2 || entry.availableSize < 4ull * _chunkCount) return 0;
    u32 chunks = 0;
    // Chunk i - 1 counts once bytes beyond the start of chunk i have arrived. With offsets 12,
    // 500, 900 and 600 bytes available, one chunk is readable. The last chunk is never counted
    // here; the test for a complete member covers it.
    for (u32 i = 1; i < _chunkCount; ++i) {
        if (_chunkPos[i] < entry.availableSize) ++chunks;
    }
    return chunks * _chunkSize;
}

} // namespace zp
