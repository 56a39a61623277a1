// Opening a package and its read side: header and table checks, the name hash table, member
// look-up and the member readers' shared file access.
#include "core/zp/Package.h"

#include "core/zp/CompressedFile.h"
#include "core/zp/Compression.h"
#include "core/zp/File.h"
#include "core/zp/Lock.h"

#include <cstring>
#include <sys/stat.h>

namespace zp {

std::shared_ptr<IPackage> open(const char* filename, unsigned int flag) {
    if (filename == nullptr) return nullptr;
    const bool readonly = (flag & OPEN_READONLY) != 0;
    FILE* file = fopen(filename, readonly ? "rb" : "r+b");
    if (file == nullptr) return nullptr;
    auto package = std::make_shared<Package>(filename, file, readonly, (flag & OPEN_NO_FILENAME) == 0);
    if (!package->valid()) return nullptr;
    return package;
}

std::shared_ptr<IPackage> open(FILE* file, unsigned int flag) {
    if (file == nullptr) return nullptr;
    auto package =
        std::make_shared<Package>("", file, (flag & OPEN_READONLY) != 0, (flag & OPEN_NO_FILENAME) == 0);
    if (!package->valid()) return nullptr;
    return package;
}

Package::Package(const char* filename, FILE* file, bool readonly, bool readFilename)
    : _stream(file), _readonly(readonly) {
    // A writable package must know its names: they are written back at every flush.
    if (!readonly && !readFilename) {
        openFailed();
        return;
    }
    if (!readHeader() || !readFileEntries() || (readFilename && !readFilenames()) || !buildHashTable()) {
        openFailed();
        return;
    }
    for (u32 i = 0; i < entryCount(); ++i) {
        FileEntry e = getEntry(i);
        if (e.byteOffset + e.packSize > _packageEnd) _packageEnd = e.byteOffset + e.packSize;
    }
    _packageFilename = filename;
    if (!_readonly) {
        _chunkData.resize(_header.chunkSize);
        _compressBuffer.resize(_header.chunkSize);
    }
}

void Package::openFailed() {
    if (_stream != nullptr) fclose(_stream);
    _stream = nullptr;
}

bool Package::readHeader() {
    if (fseeko(_stream, 0, SEEK_END) != 0) return false;
    const off_t end = ftello(_stream);
    if (end < static_cast<off_t>(PACKAGE_HEADER_SIZE)) return false;
    const u64 length = static_cast<u64>(end);
    _readonlyFileLength = length;
    if (!readAt(0, &_header, sizeof(_header))) return false;

    const PackageHeader& h = _header;
    if (h.sign != PACKAGE_SIGN || h.headerSize != PACKAGE_HEADER_SIZE) return false;
    if (h.fileEntryOffset < PACKAGE_HEADER_SIZE || h.fileEntryOffset > length ||
        h.allFileEntrySize > length - h.fileEntryOffset) {
        return false;
    }
    if (h.fileEntryOffset + h.allFileEntrySize > h.filenameOffset) return false;
    if (h.filenameOffset > length || h.allFilenameSize > length - h.filenameOffset) return false;
    if (h.chunkSize < MIN_CHUNK_SIZE) return false;
    if (!_readonly && h.version != PACKAGE_VERSION) return false;
    if (_header.fileEntrySize == 0) _header.fileEntrySize = FILE_ENTRY_BASE_SIZE;
    if (_header.fileEntrySize < FILE_ENTRY_BASE_SIZE) return false;
    if (h.fileCount > MAX_FILE_COUNT) return false; // the hash table could not hold them
    _packageEnd = h.filenameOffset + h.allFilenameSize;
    return true;
}

bool Package::readFileEntries() {
    if (_header.fileCount == 0) return true;
    const u64 size = static_cast<u64>(_header.fileCount) * _header.fileEntrySize;
    if (size == _header.allFileEntrySize) {
        _fileEntries.resize(size);
        return readAt(_header.fileEntryOffset, _fileEntries.data(), size);
    }
    if (!plausibleInflatedSize(_header.allFileEntrySize, size)) return false;
    std::vector<unsigned char> packed(_header.allFileEntrySize);
    if (!readAt(_header.fileEntryOffset, packed.data(), packed.size())) return false;
    _fileEntries.resize(size);
    return inflateExact(packed.data(), packed.size(), _fileEntries.data(), size);
}

bool Package::readFilenames() {
    if (_header.fileCount == 0) return true;
    if (_header.allFilenameSize == 0) return false;
    const u32 size = _header.originFilenamesSize;
    if (!plausibleInflatedSize(_header.allFilenameSize, size)) return false;
    std::vector<char> text(size);
    if (_header.allFilenameSize == size) {
        if (!readAt(_header.filenameOffset, text.data(), size)) return false;
    } else {
        std::vector<unsigned char> packed(_header.allFilenameSize);
        if (!readAt(_header.filenameOffset, packed.data(), packed.size())) return false;
        if (!inflateExact(packed.data(), packed.size(), reinterpret_cast<unsigned char*>(text.data()),
                          size)) {
            return false;
        }
    }
    // One "\n"-terminated name per entry, none longer than the limit.
    _filenames.clear();
    _filenames.reserve(_header.fileCount);
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') continue;
        if (i - start > MAX_FILENAME_LEN || _filenames.size() == _header.fileCount) return false;
        _filenames.emplace_back(text.data() + start, i - start);
        start = i + 1;
    }
    return start == text.size() && _filenames.size() == _header.fileCount;
}

Package::~Package() {
    if (_stream == nullptr) return;
    if (!_readonly) {
        removeDeletedEntries();
        flush();
    }
    fclose(_stream);
}

// ---- entries and the hash table ----

u32 Package::entryCount() const {
    return static_cast<u32>(_fileEntries.size() / _header.fileEntrySize);
}

FileEntry Package::getEntry(u32 index) const {
    FileEntry entry;
    memcpy(&entry, &_fileEntries[static_cast<size_t>(index) * _header.fileEntrySize], sizeof(entry));
    return entry;
}

void Package::setEntry(u32 index, const FileEntry& entry) {
    memcpy(&_fileEntries[static_cast<size_t>(index) * _header.fileEntrySize], &entry, sizeof(entry));
}

unsigned char* Package::entryUserData(u32 index) {
    return &_fileEntries[static_cast<size_t>(index) * _header.fileEntrySize + FILE_ENTRY_BASE_SIZE];
}

bool Package::buildHashTable() {
    const u32 count = entryCount();
    u32 bits = 8;
    u64 size = 1u << bits;
    while (size < 4ull * count) {
        size <<= 1;
        ++bits;
    }
    if (size > MAX_HASH_TABLE_SIZE) return false;

    std::vector<int> table(size, -1);
    const u32 mask = static_cast<u32>(size - 1);
    for (u32 i = 0; i < count; ++i) {
        const FileEntry entry = getEntry(i);
        const bool live = (entry.flag & FILE_DELETE) == 0;
        u32 slot = static_cast<u32>(entry.nameHash) & mask;
        while (table[slot] != -1) {
            // Two live entries of one name would make the member ambiguous.
            const FileEntry other = getEntry(static_cast<u32>(table[slot]));
            if (live && other.nameHash == entry.nameHash && (other.flag & FILE_DELETE) == 0) return false;
            slot = (slot + 1) & mask;
        }
        table[slot] = static_cast<int>(i);
    }
    _hashTable.swap(table);
    _hashBits = bits;
    _hashMask = mask;
    return true;
}

int Package::getFileIndex(u64 nameHash) const {
    if (_hashTable.empty()) return -1;
    // Deleted entries of the same name are passed over: a re-added member lies further on.
    for (u32 slot = static_cast<u32>(nameHash) & _hashMask; _hashTable[slot] != -1;
         slot = (slot + 1) & _hashMask) {
        const int index = _hashTable[slot];
        const FileEntry entry = getEntry(static_cast<u32>(index));
        if (entry.nameHash == nameHash && (entry.flag & FILE_DELETE) == 0) return index;
    }
    return -1;
}

// ---- look-ups ----

namespace {

// Copies an entry's fields to the out-values a caller asked for.
void reportEntry(const FileEntry& entry, u32* originSize, u32* packSize, u32* flag, u32* availableSize,
                 u64* contentHash) {
    if (originSize != nullptr) *originSize = entry.originSize;
    if (packSize != nullptr) *packSize = entry.packSize;
    if (flag != nullptr) *flag = entry.flag;
    if (availableSize != nullptr) *availableSize = entry.availableSize;
    if (contentHash != nullptr) *contentHash = entry.contentHash;
}

} // namespace

bool Package::hasFile(const char* filename) {
    Lock lock(_mutex);
    return getFileIndex(stringHash(filename)) >= 0;
}

IReadFile* Package::openFile(const char* filename) {
    Lock lock(_mutex);
    const int index = getFileIndex(stringHash(filename));
    if (index < 0) return nullptr;
    const FileEntry entry = getEntry(static_cast<u32>(index));
    if ((entry.flag & FILE_COMPRESS) == 0) return new File(this, entry);
    CompressedFile* file = new CompressedFile(this, entry);
    if ((file->flag() & FILE_DELETE) != 0) {
        delete file;
        return nullptr;
    }
    return file;
}

void Package::closeFile(IReadFile* file) {
    Lock lock(_mutex);
    delete file;
}

u32 Package::getFileCount() const {
    return entryCount();
}

bool Package::getFileInfo(u32 index, char* filenameBuffer, u32 filenameBufferSize, u32* originSize,
                          u32* packSize, u32* flag, u32* availableSize, u64* contentHash) {
    Lock lock(_mutex);
    if (index >= entryCount() || _filenames.size() != entryCount()) return false;
    const FileEntry entry = getEntry(index);
    if (filenameBuffer != nullptr && filenameBufferSize > 0) {
        const std::string& name = _filenames[index];
        const size_t length = name.size() < filenameBufferSize - 1 ? name.size() : filenameBufferSize - 1;
        memcpy(filenameBuffer, name.data(), length);
        filenameBuffer[length] = 0;
    }
    reportEntry(entry, originSize, packSize, flag, availableSize, contentHash);
    return true;
}

bool Package::getFileInfo(const char* filename, u32* originSize, u32* packSize, u32* flag, u32* availableSize,
                          u64* contentHash) {
    Lock lock(_mutex);
    const int index = getFileIndex(stringHash(filename));
    if (index < 0) return false;
    const FileEntry entry = getEntry(static_cast<u32>(index));
    reportEntry(entry, originSize, packSize, flag, availableSize, contentHash);
    return true;
}

// ---- the shared file ----

u64 Package::fileLength() {
    if (_readonly) return _readonlyFileLength;
    // A writable package grows under its writers; ask the file itself.
    struct stat st;
    if (fflush(_stream) != 0 || fstat(fileno(_stream), &st) != 0) return 0;
    return static_cast<u64>(st.st_size);
}

bool Package::readAt(u64 offset, void* data, u64 size) {
    _lastSeekFile = nullptr;
    const u64 length = fileLength();
    if (offset > length || size > length - offset) return false;
    if (fseeko(_stream, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    return size == 0 || fread(data, 1, size, _stream) == size;
}

bool Package::positionFor(const void* owner, u64 ownerPos, u64 wanted) {
    // Another reader or writer may have moved the file, and a seek of the owner's own moves
    // where its next access starts; either way the file must be positioned again.
    if (_lastSeekFile == owner && ownerPos == wanted) return true;
    return fseeko(_stream, static_cast<off_t>(wanted), SEEK_SET) == 0;
}

bool Package::writeAt(u64 offset, const void* data, u64 size) {
    _lastSeekFile = nullptr;
    if (fseeko(_stream, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    return size == 0 || fwrite(data, 1, size, _stream) == size;
}

} // namespace zp
