// The plain member reader.
#include "core/zp/File.h"

#include "core/zp/Lock.h"
#include "core/zp/Package.h"

namespace zp {

File::File(Package* package, const FileEntry& entry)
    : _package(package), _offset(entry.byteOffset), _nameHash(entry.nameHash), _flag(entry.flag),
      _fileSize(entry.packSize) {}

File::~File() {
    if (_package->_lastSeekFile == this) _package->_lastSeekFile = nullptr;
}

u32 File::availableSize() {
    Lock lock(_package->_mutex);
    const int index = _package->getFileIndex(_nameHash);
    return index < 0 ? 0 : _package->getEntry(static_cast<u32>(index)).availableSize;
}

u32 File::read(unsigned char* buffer, u32 length) {
    Lock lock(_package->_mutex);
    if (length > _fileSize - _readPos) length = _fileSize - _readPos;
    if (length == 0) return 0;
    if (_package->_readonly) {
        // Positioned: the bytes that lie in the file (readAt checks the file's length).
        const u64 inFile = _package->_readonlyFileLength > _offset + _readPos
                               ? _package->_readonlyFileLength - (_offset + _readPos)
                               : 0;
        const u32 count = static_cast<u32>(inFile < length ? inFile : length);
        if (count == 0 || !_package->preadAll(_offset + _readPos, buffer, count)) return 0;
        _readPos += count;
        return count;
    }
    if (!_package->positionFor(this, _streamPos, _offset + _readPos)) return 0;
    const u32 count = static_cast<u32>(fread(buffer, 1, length, _package->_stream));
    _readPos += count;
    // After a short read the file position is not known for sure.
    _package->positionedBy(this, count == length);
    _streamPos = _offset + _readPos;
    return count;
}

} // namespace zp
