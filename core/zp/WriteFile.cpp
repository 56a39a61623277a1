// The member writer.
#include "core/zp/WriteFile.h"

#include "core/zp/Lock.h"
#include "core/zp/Package.h"

namespace zp {

WriteFile::WriteFile(Package* package, const FileEntry& entry)
    : _package(package), _offset(entry.byteOffset), _flag(entry.flag), _fileSize(entry.packSize),
      _nameHash(entry.nameHash) {}

WriteFile::~WriteFile() {
    if (_package->_lastSeekFile == this) _package->_lastSeekFile = nullptr;
}

u32 WriteFile::write(const unsigned char* data, u32 length) {
    Lock lock(_package->_mutex);
    // The member may have been removed or replaced since this writer was made.
    const int index = _package->getFileIndex(_nameHash);
    FileEntry entry{};
    if (index >= 0) entry = _package->getEntry(static_cast<u32>(index));
    if (index < 0 || entry.byteOffset != _offset) {
        _fileSize = 0;
        _writePos = 0;
        return 0;
    }
    if (length > _fileSize - _writePos) length = _fileSize - _writePos;
    if (length == 0) return 0;
    if (!_package->positionFor(this, _streamPos, _offset + _writePos)) return 0;
    const u32 count = static_cast<u32>(fwrite(data, 1, length, _package->_stream));
    _writePos += count;
    _package->positionedBy(this, count == length);
    _streamPos = _offset + _writePos;
    // A writer that goes back (say, to fill in a table at the start) does not make bytes
    // already written absent.
    if (_writePos > entry.availableSize) {
        entry.availableSize = _writePos;
        _package->setEntry(static_cast<u32>(index), entry);
    }
    _package->_dirty = true;
    return count;
}

} // namespace zp
