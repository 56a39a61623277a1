// Opening a package and its read side: header and table checks, the name hash table, member
// look-up and the member readers' shared file access.
#include "core/zp/Package.h"

#include "core/zp/CompressedFile.h"
#include "core/zp/Compression.h"
#include "core/zp/File.h"
#include "core/zp/Lock.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace zp {

namespace {

// Fills in the reason if the caller wants one and returns the null package, so each failing path
// of the two open functions is a single statement.
std::shared_ptr<IPackage> refused(std::string* error, const std::string& reason) {
    if (error != nullptr) *error = reason;
    return nullptr;
}

} // namespace

std::shared_ptr<IPackage> open(const char* filename, unsigned int flag, std::string* error) {
    if (filename == nullptr) return refused(error, "no file name");
    const bool readonly = (flag & OPEN_READONLY) != 0;
    // Both modes need an existing file; "r+b" allows writing without truncating it.
    FILE* file = fopen(filename, readonly ? "rb" : "r+b");
    if (file == nullptr) return refused(error, strerror(errno));
    auto package = std::make_shared<Package>(filename, file, readonly, (flag & OPEN_NO_FILENAME) == 0);
    // From here the Package owns the stream. If its checks failed it has already closed it, so
    // only the reason is left to pass on.
    if (!package->valid()) return refused(error, package->openError());
    return package;
}

std::shared_ptr<IPackage> open(FILE* file, unsigned int flag, std::string* error) {
    if (file == nullptr) return refused(error, "no file");
    auto package =
        std::make_shared<Package>("", file, (flag & OPEN_READONLY) != 0, (flag & OPEN_NO_FILENAME) == 0);
    if (!package->valid()) return refused(error, package->openError());
    return package;
}

std::string memberError(IPackage& package, const char* filename) {
    // The library's own package can name the exact fault under its lock. Any other IPackage is
    // probed through the public calls, which can tell no more than present or absent.
    Package* own = dynamic_cast<Package*>(&package);
    if (own != nullptr) return own->memberError(filename);
    if (IReadFile* file = package.openFile(filename)) {
        package.closeFile(file);
        return "";
    }
    return package.hasFile(filename) ? "cannot be opened" : "no such member";
}

Package::Package(const char* filename, FILE* file, bool readonly, bool readFilename)
    : _stream(file), _readonly(readonly) {
    // A writable package must know its names: they are written back at every flush.
    if (!readonly && !readFilename) {
        // The constructor cannot return a failure, so each refusal goes through openFailed, and
        // the open functions ask valid() afterwards.
        refuse("a writable package must read its names");
        openFailed();
        return;
    }
    // The order matters: the header supplies the sizes for both tables, the names are counted
    // against the entries, and the hash table is built from entries already read. The chain stops
    // at the first failure, so the reason kept is that one.
    if (!readHeader() || !readFileEntries() || (readFilename && !readFilenames()) ||
        (!readonly && !entriesFitTheFile()) || !buildHashTable()) {
        openFailed();
        return;
    }
    for (u32 i = 0; i < entryCount(); ++i) {
        FileEntry e = getEntry(i);
        // readHeader set the end of the name list as the starting value; this raises it to the end
        // of the furthest member. With names ending at 500 and a member of 200 bytes at 1000,
        // _packageEnd becomes 1200. Deleted entries count as well.
        if (e.byteOffset + e.packSize > _packageEnd) _packageEnd = e.byteOffset + e.packSize;
    }
    _packageFilename = filename;
    if (!_readonly) {
        // These chunk-sized buffers are set up for a writable package alone, so a read-only one
        // does not pay for them.
        _chunkData.resize(_header.chunkSize);
        _compressBuffer.resize(_header.chunkSize);
    }
}

void Package::openFailed() {
    if (_stream != nullptr) fclose(_stream);
    // The destructor still runs on a refused package. A null stream makes it return at once, so
    // the file is not closed twice and nothing is flushed into a package that failed its checks.
    _stream = nullptr;
    // Keeps a more precise reason if one of the checks has set it.
    if (_openError.empty()) _openError = "cannot read the file";
}

// Returns false so that a check can write "return refuse(...)" or put it after ||, recording the
// reason and failing in one step.
bool Package::refuse(const char* reason) {
    _openError = reason;
    return false;
}

// Every offset and size of the header is checked against the file's real length before
// anything is read or allocated by it.
bool Package::readHeader() {
    if (fseeko(_stream, 0, SEEK_END) != 0) return refuse("cannot seek in the file");
    const off_t end = ftello(_stream);
    if (end < static_cast<off_t>(PACKAGE_HEADER_SIZE)) return refuse("shorter than a package header");
    const u64 length = static_cast<u64>(end);
    // Must be set before the first readAt, which takes this as the bound of a read-only package;
    // left at an earlier value, the header read would be measured against the wrong length.
    _readonlyFileLength = length;
    if (!readAt(0, &_header, sizeof(_header))) return refuse("cannot read the header");

    const PackageHeader& h = _header;
    if (h.sign != PACKAGE_SIGN) return refuse("bad magic");
    if (h.headerSize != PACKAGE_HEADER_SIZE) return refuse("header size is not 128");
    if (h.fileEntryOffset < PACKAGE_HEADER_SIZE) return refuse("entry table inside the header");
    // The offset is tested first so that the subtraction cannot wrap, whereas adding two large
    // header values could. In a file of 1000 bytes, a table at 900 with size 200 is refused
    // because 200 exceeds the remaining 100.
    if (h.fileEntryOffset > length || h.allFileEntrySize > length - h.fileEntryOffset)
        return refuse("entry table beyond the end");
    // This sum cannot wrap, since the check above has bounded both terms by the file length.
    if (h.fileEntryOffset + h.allFileEntrySize > h.filenameOffset)
        return refuse("entry table overlaps the name list");
    if (h.filenameOffset > length || h.allFilenameSize > length - h.filenameOffset)
        return refuse("name list beyond the end");
    if (h.chunkSize < MIN_CHUNK_SIZE) return refuse("chunk size below 4096");
    if (!_readonly && h.version != PACKAGE_VERSION) return refuse("version other than 0100 opens only read-only");
    // A stored 0 stands for the base size. It has to be replaced here because entryCount divides
    // by this field and getEntry uses it as the stride.
    if (_header.fileEntrySize == 0) _header.fileEntrySize = FILE_ENTRY_BASE_SIZE;
    if (_header.fileEntrySize < FILE_ENTRY_BASE_SIZE) return refuse("entry size below 48");
    // Bounds the entry table and the hash table before either is allocated.
    if (h.fileCount > MAX_FILE_COUNT) return refuse("more than 262144 entries");
    _packageEnd = h.filenameOffset + h.allFilenameSize;
    return true;
}

bool Package::readFileEntries() {
    if (_header.fileCount == 0) return true;
    // Widened before multiplying, so the product is formed in 64 bits. Equal stored and computed
    // sizes mean a raw table, anything else a compressed one: 100 entries of 48 bytes make 4800,
    // so a stored size of 4800 is read straight in and 1500 is inflated.
    const u64 size = static_cast<u64>(_header.fileCount) * _header.fileEntrySize;
    if (size == _header.allFileEntrySize) {
        _fileEntries.resize(size);
        return readAt(_header.fileEntryOffset, _fileEntries.data(), size) || refuse("cannot read the entry table");
    }
    // Tested before the resize below, so a small file cannot ask for a huge table by its counts
    // alone.
    if (!plausibleInflatedSize(_header.allFileEntrySize, size))
        return refuse("entry table larger than its stored bytes can hold");
    std::vector<unsigned char> packed(_header.allFileEntrySize);
    if (!readAt(_header.fileEntryOffset, packed.data(), packed.size()))
        return refuse("cannot read the entry table");
    _fileEntries.resize(size);
    return inflateExact(packed.data(), packed.size(), _fileEntries.data(), size) ||
           refuse("entry table does not inflate to its size");
}

bool Package::readFilenames() {
    if (_header.fileCount == 0) return true;
    if (_header.allFilenameSize == 0) return refuse("no name list");
    const u32 size = _header.originFilenamesSize;
    if (!plausibleInflatedSize(_header.allFilenameSize, size))
        return refuse("name list larger than its stored bytes can hold");
    std::vector<char> text(size);
    // The same rule as for the entry table: equal sizes mean plain text, different ones a
    // compressed list.
    if (_header.allFilenameSize == size) {
        if (!readAt(_header.filenameOffset, text.data(), size)) return refuse("cannot read the name list");
    } else {
        std::vector<unsigned char> packed(_header.allFilenameSize);
        if (!readAt(_header.filenameOffset, packed.data(), packed.size()))
            return refuse("cannot read the name list");
        if (!inflateExact(packed.data(), packed.size(), reinterpret_cast<unsigned char*>(text.data()),
                          size)) {
            return refuse("name list does not inflate to its size");
        }
    }
    // One "\n"-terminated name per entry, none longer than the limit.
    _filenames.clear();
    _filenames.reserve(_header.fileCount);
    size_t start = 0;
    // start marks where the current name begins. For "a\nbc\n" the loop stores "a" and "bc" and
    // leaves start at 5, the text's length, which is how the check after it knows that the last
    // name was terminated.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') continue;
        if (i - start > MAX_FILENAME_LEN) return refuse("name longer than 1023 characters");
        // Tested before the name is stored, so the list cannot grow past the entry count it was
        // reserved for.
        if (_filenames.size() == _header.fileCount) return refuse("more names than entries");
        _filenames.emplace_back(text.data() + start, i - start);
        start = i + 1;
    }
    if (start != text.size()) return refuse("last name not terminated");
    return _filenames.size() == _header.fileCount || refuse("fewer names than entries");
}

// A package opened for writing places new members after the old ones: an entry whose data
// would lie beyond the end of the file marks the package as damaged.
bool Package::entriesFitTheFile() {
    // Despite its name this field holds the length measured at open in both modes; here it serves
    // a writable package before anything has been written.
    const u64 length = _readonlyFileLength;
    for (u32 i = 0; i < entryCount(); ++i) {
        const FileEntry e = getEntry(i);
        if (e.byteOffset > length || e.packSize > length - e.byteOffset)
            return refuse("an entry's data lies beyond the end of the file");
    }
    return true;
}

Package::~Package() {
    // Null after a refused open: there is nothing to write back or close.
    if (_stream == nullptr) return;
    if (!_readonly) {
        // Changes are written back here at the latest, so the stream is closed after the flush. A
        // read-only package skips both steps.
        removeDeletedEntries();
        flush();
    }
    fclose(_stream);
}

// ---- entries and the hash table ----

u32 Package::entryCount() const {
    // Derived from the table's bytes rather than from the header's count, so it follows the table
    // whenever that changes size. Deleted entries still in the table are included.
    return static_cast<u32>(_fileEntries.size() / _header.fileEntrySize);
}

FileEntry Package::getEntry(u32 index) const {
    FileEntry entry;
    // Copied out because the table is a plain byte array with a stride taken from the file, which
    // need not suit FileEntry's alignment. The caller gets a copy, and a change to it takes effect
    // through setEntry alone.
    memcpy(&entry, &_fileEntries[static_cast<size_t>(index) * _header.fileEntrySize], sizeof(entry));
    return entry;
}

void Package::setEntry(u32 index, const FileEntry& entry) {
    // Overwrites the entry's fixed fields; user bytes stored behind them are left as they are.
    memcpy(&_fileEntries[static_cast<size_t>(index) * _header.fileEntrySize], &entry, sizeof(entry));
}

unsigned char* Package::entryUserData(u32 index) {
    // User bytes fill the rest of the stride: with 64-byte entries and a base of 48, 16 bytes per
    // entry. The pointer goes stale as soon as the table is resized.
    return &_fileEntries[static_cast<size_t>(index) * _header.fileEntrySize + FILE_ENTRY_BASE_SIZE];
}

bool Package::buildHashTable() {
    const u32 count = entryCount();
    u32 bits = 8;
    u64 size = 1u << bits;
    // Doubles until the table has at least four slots per entry, so 1000 entries get 4096 slots
    // and 12 bits. A power of two lets a mask replace the division, and the free slots guarantee
    // that every probe ends.
    while (size < 4ull * count) {
        size <<= 1;
        ++bits;
    }
    if (size > MAX_HASH_TABLE_SIZE) return refuse("more than 262144 entries");

    // Built aside and swapped in at the end, so a refusal halfway leaves the table in use
    // untouched. -1 marks a free slot.
    std::vector<int> table(size, -1);
    const u32 mask = static_cast<u32>(size - 1);
    for (u32 i = 0; i < count; ++i) {
        const FileEntry entry = getEntry(i);
        const bool live = (entry.flag & FILE_DELETE) == 0;
        u32 slot = static_cast<u32>(entry.nameHash) & mask;
        // Equal hashes start at the same slot, so this walk passes each earlier entry of the same
        // name before it finds a free one. That makes the duplicate check complete without a
        // second pass.
        while (table[slot] != -1) {
            // Two live entries of one name would make the member ambiguous.
            const FileEntry other = getEntry(static_cast<u32>(table[slot]));
            if (live && other.nameHash == entry.nameHash && (other.flag & FILE_DELETE) == 0)
                return refuse("two live entries of one name");
            // The mask wraps the probe: in a table of 256 slots, slot 255 is followed by slot 0.
            slot = (slot + 1) & mask;
        }
        table[slot] = static_cast<int>(i);
    }
    _hashTable.swap(table);
    _hashBits = bits;
    _hashMask = mask;
    return true;
}

// Finds a live member by hash alone; the name text is not compared. The callers here hold _mutex,
// since a writer may change the table. A deleted entry keeps its slot, because a free slot in the
// middle of a chain would hide the entries behind it.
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
    // Tests the name and not the data, so a member that openFile refuses is still reported as
    // present. FileUtils relies on that difference to log unreadable members.
    return getFileIndex(stringHash(filename)) >= 0;
}

// Returns null when nothing is wrong, otherwise a literal that stays valid after the lock is
// released.
const char* Package::entryFault(const FileEntry& entry) const {
    // A read-only package's length is fixed; a writable one's entries were checked at open
    // and its later ones are its own (reserved space may still lie past the end).
    if (_readonly &&
        (entry.byteOffset > _readonlyFileLength || entry.packSize > _readonlyFileLength - entry.byteOffset)) {
        return "data beyond the end of the package";
    }
    // Concerns compressed members, whose claimed size must be reachable from their stored bytes.
    // An entry with no stored bytes is left out of this test.
    if ((entry.flag & FILE_COMPRESS) != 0 && entry.packSize != 0 &&
        !plausibleInflatedSize(entry.packSize, entry.originSize)) {
        return "content larger than its stored bytes can hold";
    }
    return nullptr;
}

// Shared by openFile and memberError, so the reason reported is the one that stopped the open. The
// caller must already hold _mutex; the mutex is not recursive, so locking here would deadlock. A
// null result comes with error set.
IReadFile* Package::openMember(const char* filename, const char*& error) {
    const int index = getFileIndex(stringHash(filename));
    if (index < 0) {
        error = "no such member";
        return nullptr;
    }
    const FileEntry entry = getEntry(static_cast<u32>(index));
    // Refused before a reader exists, so no caller sizes a buffer by a size the file can't hold.
    if ((error = entryFault(entry)) != nullptr) return nullptr;
    if ((entry.flag & FILE_COMPRESS) == 0) return new File(this, entry);
    CompressedFile* file = new CompressedFile(this, entry);
    // The constructor reports a failed set-up by raising FILE_DELETE in the reader's own flag. The
    // bit cannot come from the entry, because getFileIndex passes over deleted ones. The reason is
    // fetched before the reader is deleted.
    if ((file->flag() & FILE_DELETE) != 0) {
        error = file->fault();
        delete file;
        return nullptr;
    }
    return file;
}

IReadFile* Package::openFile(const char* filename) {
    Lock lock(_mutex);
    const char* error = nullptr;
    return openMember(filename, error);
}

std::string Package::memberError(const char* filename) {
    Lock lock(_mutex);
    const char* error = nullptr;
    IReadFile* file = openMember(filename, error);
    const bool opened = file != nullptr;
    // Deleted directly, because closeFile would lock _mutex a second time and hang.
    delete file;
    return opened ? std::string() : std::string(error);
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
    // Without a name per entry, as after an open with OPEN_NO_FILENAME, the look-up by index
    // fails; the one by name still works from the hashes. Deleted entries are reported here too,
    // so a caller walking the indexes has to look at the flag.
    if (index >= entryCount() || _filenames.size() != entryCount()) return false;
    const FileEntry entry = getEntry(index);
    if (filenameBuffer != nullptr && filenameBufferSize > 0) {
        const std::string& name = _filenames[index];
        // One byte is kept for the terminator, so a buffer of 8 receives "config/" from
        // "config/a.csv". The test for a size above 0 keeps the subtraction from wrapping.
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
    // Bytes still in stdio's buffer are not in the file's size yet, hence the flush first. On
    // failure the length 0 makes readAt refuse any read of one byte or more.
    if (fflush(_stream) != 0 || fstat(fileno(_stream), &st) != 0) return 0;
    return static_cast<u64>(st.st_size);
}

bool Package::readAt(u64 offset, void* data, u64 size) {
    const u64 length = fileLength();
    // Written as a subtraction after the offset test, so a huge size cannot wrap past the end of
    // the file and slip through.
    if (offset > length || size > length - offset) return false;
    // A read-only package's file never changes: one positioned read, which moves neither
    // the descriptor's offset nor stdio's, so the last-positioned mark stays true.
    if (_readonly) return preadAll(offset, data, size);
    // The seek below moves the position that the member readers and writers share, so the mark is
    // cleared first, even if the seek then fails. Otherwise positionFor would let its last owner
    // go on from the wrong place.
    _lastSeekFile = nullptr;
    if (fseeko(_stream, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    return size == 0 || fread(data, 1, size, _stream) == size;
}

bool Package::preadAll(u64 offset, void* data, u64 size) {
    auto* out = static_cast<unsigned char*>(data);
    while (size > 0) {
        const ssize_t n = pread(fileno(_stream), out, size, static_cast<off_t>(offset));
        // A signal may interrupt the call before any byte arrives, which is no failure. A result
        // of 0 means the file ended before size bytes were read, and that is one.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        out += n;
        offset += static_cast<u64>(n);
        size -= static_cast<u64>(n);
    }
    return true;
}

// Spares a seek when the owner was the last to use the stream and goes on where it stopped: at 300
// and wanting 300 nothing moves, wanting 100 seeks. The mark is not set here, so the caller has to
// record itself in _lastSeekFile.
bool Package::positionFor(const void* owner, u64 ownerPos, u64 wanted) {
    // Another reader or writer may have moved the file, and a seek of the owner's own moves
    // where its next access starts; either way the file must be positioned again.
    if (_lastSeekFile == owner && ownerPos == wanted) return true;
    return fseeko(_stream, static_cast<off_t>(wanted), SEEK_SET) == 0;
}

// Unlike readAt this has no bound, since a write may extend the file. The seek also meets stdio's
// rule that a stream open for update is repositioned between reading and writing. Success means
// that stdio took the bytes; they may still sit in its buffer, which fileLength flushes before it
// measures.
bool Package::writeAt(u64 offset, const void* data, u64 size) {
    _lastSeekFile = nullptr;
    if (fseeko(_stream, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    return size == 0 || fwrite(data, 1, size, _stream) == size;
}

} // namespace zp
