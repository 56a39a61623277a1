// The writing side of zp::Package: placing new members, compressed and plain adds,
// progressive members, removal, user data, flushing the tables and defragmenting.
//
// Invariants the writer keeps:
//  - entries stay in ascending byteOffset order and never overlap each other or the stored
//    tables, so a member is placed by the space it may need at most;
//  - a new member is entered before the old one of the same name is marked deleted, so a
//    failed add leaves the old member in place;
//  - the header on disk always names tables that are intact: new tables never overwrite
//    the old ones before the new header is written.
#include "core/zp/Compression.h"
#include "core/zp/Lock.h"
#include "core/zp/Package.h"
#include "core/zp/WriteFile.h"

#include <cstring>
#include <limits>

namespace zp {

namespace {

// Writes member bytes straight into reserved space of the open package and keeps entries, names
// and header in memory until a flush. Adding or creating a member goes through reserveEntry, which
// finds the space, shifts the hash indexes, retires a live member with the same name hash and
// enters the new one. flush writes fresh tables, then the header that points to them. defrag needs
// a flushed package and copies its members without gaps into a second file, which then takes the
// old name. All of this shares _stream, so code that moves its position clears _lastSeekFile.
const u64 DEFRAG_RUN_SIZE = 1 << 20;

// The stored name table ends each name with a newline, so a name holding one would split in two.
bool nameStorable(const char* filename) {
    const size_t length = strlen(filename);
    return length <= MAX_FILENAME_LEN && memchr(filename, '\n', length) == nullptr;
}

} // namespace

// Writes a bare header with no members, then reopens the file through open with mode 0. An
// existing file of that name is truncated. User data enlarges every entry: 16 bytes of it give
// entries of 64.
std::shared_ptr<IPackage> create(const char* filename, unsigned int chunkSize,
                                 unsigned int fileUserDataSize) {
    // The entry size is a 32-bit sum: more than 4294967247 bytes of user data would wrap it to a
    // value below 48.
    if (filename == nullptr || fileUserDataSize > std::numeric_limits<u32>::max() - FILE_ENTRY_BASE_SIZE) {
        return nullptr;
    }
    PackageHeader header{};
    header.sign = PACKAGE_SIGN;
    header.version = PACKAGE_VERSION;
    header.headerSize = PACKAGE_HEADER_SIZE;
    header.chunkSize = chunkSize;
    header.fileEntrySize = FILE_ENTRY_BASE_SIZE + fileUserDataSize;
    header.fileEntryOffset = PACKAGE_HEADER_SIZE;
    header.filenameOffset = PACKAGE_HEADER_SIZE;
    FILE* file = fopen(filename, "wb");
    if (file == nullptr) return nullptr;
    const bool written = fwrite(&header, sizeof(header), 1, file) == 1;
    // fwrite may only have filled the buffer, so a full disk can first show up in fclose; both
    // results count.
    if (fclose(file) != 0 || !written) return nullptr;
    return open(filename, 0);
}

// ---- placing a member ----

bool Package::reserveEntry(const char* filename, FileEntry& entry, u32& index, int& oldIndex) {
    if (!nameStorable(filename) || entryCount() >= MAX_FILE_COUNT) return false;
    // The lookup has to come before the insertion, because the new entry carries the same name
    // hash.
    oldIndex = getFileIndex(entry.nameHash);
    index = insertFileEntry(entry, filename);
    // Inserting moved the later entries up by one: an old member at 5, with the new one placed at
    // 3, now sits at 6. A missing old member stays at -1.
    if (oldIndex >= static_cast<int>(index)) ++oldIndex;
    // insertFileHash refuses a hash that a live entry holds, so the old member must be marked
    // deleted first.
    if (oldIndex >= 0) setFlag(static_cast<u32>(oldIndex), FILE_DELETE, true);
    if (!insertFileHash(index)) {
        setFlag(index, FILE_DELETE, true);
        if (oldIndex >= 0) setFlag(static_cast<u32>(oldIndex), FILE_DELETE, false);
        return false;
    }
    return true;
}

void Package::setFlag(u32 index, u32 bit, bool on) {
    FileEntry entry = getEntry(index);
    entry.flag = on ? (entry.flag | bit) : (entry.flag & ~bit);
    setEntry(index, entry);
}

// Places the entry first-fit: cursor is the end of the furthest member seen so far, and the first
// wide enough gap clear of the tables is taken. Deleted entries still in the list count as
// occupied. Sets entry.byteOffset and returns the index that keeps the list in offset order; the
// caller must still enter the hash.
u32 Package::insertFileEntry(FileEntry& entry, const char* filename) {
    const u64 tablesStart = _header.fileEntryOffset;
    const u64 tablesEnd = _header.filenameOffset + _header.allFilenameSize;
    const u32 count = entryCount();
    u64 cursor = _header.headerSize;
    u32 index = count;
    for (u32 i = 0; i < count; ++i) {
        const FileEntry other = getEntry(i);
        const u64 end = cursor + entry.packSize;
        // With tables at 1000 to 1200 and cursor at 900, a member of 80 bytes ends at 980 and
        // fits. One of 150 would end at 1050 and is passed over, even if the next member starts at
        // 2000.
        if (end <= other.byteOffset && (end <= tablesStart || cursor >= tablesEnd)) {
            index = i;
            break;
        }
        if (other.byteOffset + other.packSize > cursor) cursor = other.byteOffset + other.packSize;
    }
    if (index < count) {
        entry.byteOffset = cursor;
    } else if (_header.fileCount != 0 && cursor + entry.packSize > tablesStart) {
        // The space after the last member would run into the tables or lies behind them, so the
        // entry goes after everything reserved so far. With fileCount 0 there are no tables to
        // protect.
        entry.byteOffset = _packageEnd;
        _packageEnd += entry.packSize;
    } else {
        entry.byteOffset = cursor;
        if (cursor + entry.packSize > _packageEnd) _packageEnd = cursor + entry.packSize;
    }

    // Whatever follows the fixed 48 bytes starts as zeros, so a replacement does not inherit the
    // old member's user data.
    std::vector<unsigned char> record(_header.fileEntrySize, 0);
    memcpy(record.data(), &entry, sizeof(entry));
    _fileEntries.insert(_fileEntries.begin() + static_cast<size_t>(index) * _header.fileEntrySize,
                        record.begin(), record.end());
    _filenames.insert(_filenames.begin() + index, filename);
    if (index < count) fixHashTable(index);
    return index;
}

// Must run before the new index is entered in the table, or that index would be shifted too. Empty
// slots hold -1 and stay untouched.
void Package::fixHashTable(u32 index) {
    for (int& slot : _hashTable) {
        if (slot >= static_cast<int>(index)) ++slot;
    }
}

bool Package::insertFileHash(u32 index) {
    // The count already includes the new entry: 256 slots serve 64 entries, while the 65th needs
    // 260 and causes a rebuild. The spare slots also ensure that the probe below meets a -1.
    if (_hashTable.size() < 4ull * entryCount()) return buildHashTable();
    const FileEntry entry = getEntry(index);
    u32 slot = static_cast<u32>(entry.nameHash) & _hashMask;
    while (_hashTable[slot] != -1) {
        const FileEntry other = getEntry(static_cast<u32>(_hashTable[slot]));
        // A deleted entry with the same hash is stepped over, which lets a replacement go in
        // beside the member it replaces.
        if (other.nameHash == entry.nameHash && (other.flag & FILE_DELETE) == 0) return false;
        slot = (slot + 1) & _hashMask;
    }
    _hashTable[slot] = static_cast<int>(index);
    return true;
}

// ---- adding and creating members ----

bool Package::copyPlainFile(FILE* source, u64 offset, u32 size) {
    if (fseeko(_stream, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    const u32 piece = _header.chunkSize;
    if (_chunkData.size() < piece) _chunkData.resize(piece);
    // With pieces of 4096, a member of 10000 bytes goes as 4096, 4096 and 1808. A source shorter
    // than size fails the copy; bytes beyond size are left unread.
    for (u32 left = size; left > 0;) {
        const u32 length = left < piece ? left : piece;
        if (fread(_chunkData.data(), 1, length, source) != length) return false;
        if (fwrite(_chunkData.data(), 1, length, _stream) != length) return false;
        left -= length;
    }
    return true;
}

// Holds the lock from the reservation to the last byte, because the copy uses the shared stream
// and buffers. The content is written at once, but the entry reaches the file only with the next
// flush.
bool Package::addFile(const char* filename, const char* externalFilename, u32 fileSize, u32 flag,
                      u32* outPackSize, u32* outFlag, u32 chunkSize) {
    if (_readonly) return false;
    FILE* source = fopen(externalFilename, "rb");
    if (source == nullptr) return false;
    Lock lock(_mutex);
    _dirty = true;
    // The copy moves the shared file position, so the last reader or writer must seek again.
    _lastSeekFile = nullptr;

    FileEntry entry{};
    entry.packSize = entry.availableSize = entry.originSize = fileSize;
    entry.nameHash = stringHash(filename);
    entry.chunkSize = chunkSize != 0 ? chunkSize : _header.chunkSize;
    entry.flag = flag & ~FILE_DELETE;
    const bool compressed = (entry.flag & FILE_COMPRESS) != 0;
    if (compressed) {
        // Chunks that do not shrink are stored raw after the offset table, so the member
        // may take more room than its content.
        const u64 reserve = compressedReserve(fileSize, entry.chunkSize);
        // packSize has 32 bits, so a larger worst case is refused before any space is reserved.
        if (reserve > std::numeric_limits<u32>::max()) {
            fclose(source);
            return false;
        }
        entry.packSize = static_cast<u32>(reserve);
    }
    u32 index = 0;
    int oldIndex = -1;
    if (!reserveEntry(filename, entry, index, oldIndex)) {
        fclose(source);
        return false;
    }

    bool ok;
    if (compressed) {
        u32 storedFlag = entry.flag;
        const u32 stored = writeCompressFile(_stream, entry.byteOffset, source, fileSize, entry.chunkSize,
                                             storedFlag, _chunkData, _compressBuffer, _chunkPositions);
        ok = stored != 0 || fileSize == 0;
        // This test has to come before packSize shrinks. A member reserved from 1000 to 1500 at
        // the package end that stores 300 bytes pulls _packageEnd back to 1300; elsewhere the
        // unused rest becomes a gap.
        if (entry.byteOffset + entry.packSize == _packageEnd) _packageEnd = entry.byteOffset + stored;
        entry.packSize = entry.availableSize = stored;
        entry.flag = storedFlag;
        setEntry(index, entry);
    } else {
        ok = copyPlainFile(source, entry.byteOffset, fileSize);
    }
    fclose(source);
    _lastSeekFile = nullptr;
    if (!ok) {
        // A short source or a failed write: keep the member that was there before.
        setFlag(index, FILE_DELETE, true);
        if (oldIndex >= 0) setFlag(static_cast<u32>(oldIndex), FILE_DELETE, false);
        return false;
    }
    if (outPackSize != nullptr) *outPackSize = entry.packSize;
    if (outFlag != nullptr) *outFlag = entry.flag;
    return true;
}

// Reserves packSize bytes without writing them. availableSize starts at 0 and rises as the writer
// stores bytes. The caller gives the writer back through closeFile.
IWriteFile* Package::createFile(const char* filename, u32 fileSize, u32 packSize, u32 chunkSize, u32 flag,
                                u64 contentHash) {
    if (_readonly) return nullptr;
    Lock lock(_mutex);
    _dirty = true;
    FileEntry entry{};
    entry.packSize = packSize;
    entry.originSize = fileSize;
    entry.nameHash = stringHash(filename);
    entry.contentHash = contentHash;
    entry.flag = flag & ~FILE_DELETE;
    // A plain member keeps 0, which chunkSizeOf replaces with the header's chunk size.
    entry.chunkSize = (entry.flag & FILE_COMPRESS) != 0 ? chunkSize : 0;
    u32 index = 0;
    int oldIndex = -1;
    if (!reserveEntry(filename, entry, index, oldIndex)) return nullptr;
    return new WriteFile(this, getEntry(index));
}

// The writer starts at position 0 and cannot pass the packSize already reserved. It looks its
// member up again on each write and takes no more bytes once that member is removed or replaced.
IWriteFile* Package::openFileToWrite(const char* filename) {
    if (_readonly) return nullptr;
    Lock lock(_mutex);
    const int index = getFileIndex(stringHash(filename));
    if (index < 0) return nullptr;
    return new WriteFile(this, getEntry(static_cast<u32>(index)));
}

// The lock covers the delete because the writer's destructor touches _lastSeekFile.
void Package::closeFile(IWriteFile* file) {
    Lock lock(_mutex);
    delete file;
}

bool Package::removeFile(const char* filename) {
    if (_readonly) return false;
    Lock lock(_mutex);
    const int index = getFileIndex(stringHash(filename));
    if (index < 0) return false;
    // Only the flag changes: the bytes stay in the file, and their space is not reused while the
    // entry remains in the list.
    setFlag(static_cast<u32>(index), FILE_DELETE, true);
    _dirty = true;
    return true;
}

// ---- user data ----

bool Package::writeFileUserData(const char* filename, const unsigned char* data, u32 dataSize) {
    if (_readonly) return false;
    Lock lock(_mutex);
    const int index = getFileIndex(stringHash(filename));
    if (index < 0 || dataSize > getFileUserDataSize()) return false;
    // Shorter data leaves the rest of the member's user area as it was.
    if (dataSize > 0) memcpy(entryUserData(static_cast<u32>(index)), data, dataSize);
    _dirty = true;
    return true;
}

bool Package::readFileUserData(const char* filename, unsigned char* data, u32 dataSize) {
    Lock lock(_mutex);
    const int index = getFileIndex(stringHash(filename));
    if (index < 0 || dataSize > getFileUserDataSize()) return false;
    if (dataSize > 0) memcpy(data, entryUserData(static_cast<u32>(index)), dataSize);
    return true;
}

// ---- tables ----

bool Package::writeTables(bool keepOldTables) {
    const u32 count = entryCount();
    if (count == 0) {
        _header.fileCount = 0;
        _header.fileEntryOffset = _header.filenameOffset = PACKAGE_HEADER_SIZE;
        _header.allFileEntrySize = _header.allFilenameSize = _header.originFilenamesSize = 0;
        return true;
    }
    std::string names;
    for (const std::string& name : _filenames) {
        names += name;
        names += '\n';
    }
    const u32 entriesSize = static_cast<u32>(_fileEntries.size());
    std::vector<unsigned char> packedEntries(entriesSize);
    // A result of 0 selects the raw bytes, and the stored size then equals the original size. The
    // names below follow the same rule.
    u32 entriesStored = compressSmaller(_fileEntries.data(), entriesSize, packedEntries.data(), entriesSize);
    const unsigned char* entryBytes = entriesStored != 0 ? packedEntries.data() : _fileEntries.data();
    if (entriesStored == 0) entriesStored = entriesSize;

    const u32 namesSize = static_cast<u32>(names.size());
    std::vector<unsigned char> packedNames(namesSize);
    const unsigned char* nameText = reinterpret_cast<const unsigned char*>(names.data());
    u32 namesStored = compressSmaller(nameText, namesSize, packedNames.data(), namesSize);
    const unsigned char* nameBytes = namesStored != 0 ? packedNames.data() : nameText;
    if (namesStored == 0) namesStored = namesSize;

    const FileEntry last = getEntry(count - 1);
    u64 offset = last.byteOffset + last.packSize;
    if (keepOldTables && _header.fileCount != 0) {
        // The header on disk still names the old tables: do not write over them.
        const u64 oldEnd = _header.filenameOffset + _header.allFilenameSize;
        // If the last member ends at 900 and the old tables lie at 1000 to 1200, new tables of 80
        // bytes fit at 900, but 150 bytes would reach 1050 and so go to 1200.
        if (offset < oldEnd && offset + entriesStored + namesStored > _header.fileEntryOffset)
            offset = oldEnd;
    }
    if (!writeAt(offset, entryBytes, entriesStored) ||
        !writeAt(offset + entriesStored, nameBytes, namesStored)) {
        return false;
    }
    // The header changes only after both writes succeed, since its old offsets name the tables
    // still on disk.
    _header.fileCount = count;
    _header.fileEntryOffset = offset;
    _header.allFileEntrySize = entriesStored;
    _header.filenameOffset = offset + entriesStored;
    _header.allFilenameSize = namesStored;
    _header.originFilenamesSize = namesSize;
    return true;
}

bool Package::writeHeader() {
    return writeAt(0, &_header, sizeof(_header)) && fflush(_stream) == 0;
}

void Package::flush() {
    if (_readonly) return;
    Lock lock(_mutex);
    if (!_dirty) return;
    _lastSeekFile = nullptr;
    // On a failed write the old header, and so the old tables, stay in force.
    const PackageHeader saved = _header;
    if (!writeTables(true) || !writeHeader()) {
        // _dirty stays set, so a later flush tries again.
        _header = saved;
        return;
    }
    buildHashTable();
    const u64 tablesEnd = _header.filenameOffset + _header.allFilenameSize;
    // Members that find no gap are placed at _packageEnd, so it must lie behind the new tables.
    if (tablesEnd > _packageEnd) _packageEnd = tablesEnd;
    _dirty = false;
}

// Walks from the back so that an erase does not shift entries still to be visited. _hashTable is
// not adjusted, so after a removal its indexes are stale until it is rebuilt.
void Package::removeDeletedEntries() {
    const u32 size = _header.fileEntrySize;
    for (u32 i = entryCount(); i-- > 0;) {
        if ((getEntry(i).flag & FILE_DELETE) == 0) continue;
        _fileEntries.erase(_fileEntries.begin() + static_cast<size_t>(i) * size,
                           _fileEntries.begin() + static_cast<size_t>(i + 1) * size);
        _filenames.erase(_filenames.begin() + i);
        _dirty = true;
    }
}

// ---- defragmentation ----

namespace {

// Copies size bytes from offset of source to the current position of target. Bytes of a
// member reserved but never written lie past the end of the file; they become zeros.
bool copyRun(FILE* source, u64 sourceLength, u64 offset, u64 size, FILE* target,
             std::vector<unsigned char>& buffer) {
    if (buffer.size() < DEFRAG_RUN_SIZE) buffer.resize(DEFRAG_RUN_SIZE);
    if (fseeko(source, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    while (size > 0) {
        const u64 piece = size < DEFRAG_RUN_SIZE ? size : DEFRAG_RUN_SIZE;
        const u64 present =
            offset >= sourceLength ? 0 : (sourceLength - offset < piece ? sourceLength - offset : piece);
        if (present > 0 && fread(buffer.data(), 1, present, source) != present) return false;
        // A piece of 300 bytes at offset 900 of a 1000-byte file reads 100 and pads 200, so the
        // members after it still land at their computed offsets.
        memset(buffer.data() + present, 0, piece - present);
        if (fwrite(buffer.data(), 1, piece, target) != piece) return false;
        offset += piece;
        size -= piece;
    }
    return true;
}

} // namespace

// Joins members that lie back to back into one run and records the new offsets in moved, leaving
// the live entries alone. Members at 128 (100 bytes), 228 (50) and 400 (20) give runs of 150 and
// 20, and the third moves to 278. A callback that returns false stops the copy.
bool Package::copyFileData(FILE* target, std::vector<FileEntry>& moved,
                           bool (*callback)(const char* filename, u32 originSize, void* param), void* param) {
    const u64 sourceLength = fileLength();
    std::vector<unsigned char> buffer;
    if (fseeko(target, PACKAGE_HEADER_SIZE, SEEK_SET) != 0) return false;
    u64 next = PACKAGE_HEADER_SIZE;
    u64 runStart = 0;
    u64 runLength = 0;
    for (u32 i = 0; i < entryCount(); ++i) {
        FileEntry entry = getEntry(i);
        if (callback != nullptr && !callback(_filenames[i].c_str(), entry.originSize, param)) return false;
        if (entry.packSize != 0) {
            if (runLength > 0 && (entry.byteOffset != runStart + runLength || runLength > DEFRAG_RUN_SIZE)) {
                if (!copyRun(_stream, sourceLength, runStart, runLength, target, buffer)) return false;
                runLength = 0;
            }
            if (runLength == 0) runStart = entry.byteOffset;
            runLength += entry.packSize;
        }
        entry.byteOffset = next;
        next += entry.packSize;
        moved.push_back(entry);
    }
    return runLength == 0 || copyRun(_stream, sourceLength, runStart, runLength, target, buffer);
}

// The callback runs with the lock held and must not call methods of this package that take it. A
// writer whose member moves gets 0 from its next write, because its offset no longer matches.
bool Package::defrag(bool (*callback)(const char* filename, u32 originSize, void* param), void* param) {
    if (_readonly) return false;
    Lock lock(_mutex);
    // A package opened from a bare file has no name to rewrite it under.
    if (_dirty || _packageFilename.empty()) return false;
    const std::string tempFilename = _packageFilename + "_";
    FILE* target = fopen(tempFilename.c_str(), "w+b");
    if (target == nullptr) return false;
    _lastSeekFile = nullptr;

    std::vector<FileEntry> moved;
    const PackageHeader savedHeader = _header;
    const std::vector<unsigned char> savedEntries = _fileEntries;
    FILE* const oldStream = _stream;
    bool ok = copyFileData(target, moved, callback, param);
    if (ok) {
        for (u32 i = 0; i < moved.size(); ++i) setEntry(i, moved[i]);
        // The table and header writes go through _stream, so the switch comes first. The new file
        // has no old tables to preserve, hence false. Entries keep their indexes, so the hash
        // table stays valid.
        _stream = target;
        ok = writeTables(false) && writeHeader();
    }
    // The new file replaces the old one in a single rename: the package's name always
    // refers to a whole package.
    if (ok) ok = rename(tempFilename.c_str(), _packageFilename.c_str()) == 0;
    if (!ok) {
        _stream = oldStream;
        _header = savedHeader;
        _fileEntries = savedEntries;
        fclose(target);
        remove(tempFilename.c_str());
        return false;
    }
    fclose(oldStream);
    _packageEnd = _header.filenameOffset + _header.allFilenameSize;
    if (_packageEnd < PACKAGE_HEADER_SIZE) _packageEnd = PACKAGE_HEADER_SIZE;
    _lastSeekFile = nullptr;
    return true;
}

} // namespace zp
