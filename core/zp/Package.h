// zp::Package: one open ".zpk" file. It holds the header, the entries (one byte record of
// fileEntrySize bytes each, in ascending byteOffset order), the names parallel to them and
// an open-addressing hash table over the name hashes (load factor at most 1/4).
//
// Reading lives in Package.cpp; the writing side (add, create, remove, flush, defrag, user
// data) in PackageWrite.cpp. Every offset and size read from the file is checked against
// the file's real length before anything is allocated by it: a damaged package fails to
// open, or its damaged member fails to open, with the reason (openError, memberError).
#pragma once

#include "core/zp/Compression.h"
#include "core/zp/IPackage.h"

#include <mutex>
#include <string>
#include <vector>

namespace zp {

class Package : public IPackage {
public:
    Package(const char* filename, FILE* file, bool readonly, bool readFilename);
    ~Package() override;

    bool valid() const { return _stream != nullptr; }
    // Why the package did not open; "" when it did.
    const std::string& openError() const { return _openError; }
    // Why openFile answers null for the name ("no such member", or what is wrong with the
    // member's entry); "" when it opens.
    std::string memberError(const char* filename);

    bool readonly() const override { return _readonly; }
    const char* packageFilename() const override { return _packageFilename.c_str(); }
    bool hasFile(const char* filename) override;
    IReadFile* openFile(const char* filename) override;
    void closeFile(IReadFile* file) override;
    u32 getFileCount() const override;
    bool getFileInfo(u32 index, char* filenameBuffer, u32 filenameBufferSize, u32* originSize, u32* packSize,
                     u32* flag, u32* availableSize, u64* contentHash) override;
    bool getFileInfo(const char* filename, u32* originSize, u32* packSize, u32* flag, u32* availableSize,
                     u64* contentHash) override;

    bool addFile(const char* filename, const char* externalFilename, u32 fileSize, u32 flag, u32* outPackSize,
                 u32* outFlag, u32 chunkSize) override;
    IWriteFile* createFile(const char* filename, u32 fileSize, u32 packSize, u32 chunkSize, u32 flag,
                           u64 contentHash) override;
    IWriteFile* openFileToWrite(const char* filename) override;
    void closeFile(IWriteFile* file) override;
    bool removeFile(const char* filename) override;
    bool dirty() const override { return _dirty; }
    void flush() override;
    bool defrag(bool (*callback)(const char* filename, u32 originSize, void* param), void* param) override;
    u32 getFileUserDataSize() const override { return _header.fileEntrySize - FILE_ENTRY_BASE_SIZE; }
    bool writeFileUserData(const char* filename, const unsigned char* data, u32 dataSize) override;
    bool readFileUserData(const char* filename, unsigned char* data, u32 dataSize) override;

private:
    // Readers and writers share the package's file, lock and entries.
    friend class File;
    friend class CompressedFile;
    friend class WriteFile;

    bool readHeader();
    bool readFileEntries();
    bool readFilenames();
    void openFailed();
    bool refuse(const char* reason); // records why the package did not open; false
    bool entriesFitTheFile();

    // Entries and the hash table (callers hold the lock).
    u32 entryCount() const;
    FileEntry getEntry(u32 index) const;
    void setEntry(u32 index, const FileEntry& entry);
    unsigned char* entryUserData(u32 index);
    bool buildHashTable();
    int getFileIndex(u64 nameHash) const;
    // What makes a member unreadable before any of it is read, or null.
    const char* entryFault(const FileEntry& entry) const;
    IReadFile* openMember(const char* filename, const char*& error);
    u32 chunkSizeOf(const FileEntry& entry) const {
        return entry.chunkSize != 0 ? entry.chunkSize : _header.chunkSize;
    }

    // The shared file (callers hold the lock).
    u64 fileLength();
    bool readAt(u64 offset, void* data, u64 size);
    bool preadAll(u64 offset, void* data, u64 size);
    bool writeAt(u64 offset, const void* data, u64 size);
    // Readers and writers: moves the file to wanted unless owner left it exactly there.
    bool positionFor(const void* owner, u64 ownerPos, u64 wanted);
    // After owner's read or write: whether the file position is known to be owner's.
    void positionedBy(const void* owner, bool complete) { _lastSeekFile = complete ? owner : nullptr; }

    // Writing side.
    bool reserveEntry(const char* filename, FileEntry& entry, u32& index, int& oldIndex);
    void setFlag(u32 index, u32 bit, bool on);
    u32 insertFileEntry(FileEntry& entry, const char* filename);
    void fixHashTable(u32 index);
    bool insertFileHash(u32 index);
    bool copyPlainFile(FILE* source, u64 offset, u32 size);
    bool writeTables(bool keepOldTables);
    bool writeHeader();
    void removeDeletedEntries();
    bool copyFileData(FILE* target, std::vector<FileEntry>& moved,
                      bool (*callback)(const char* filename, u32 originSize, void* param), void* param);

    mutable std::mutex _mutex;
    std::string _packageFilename;
    std::string _openError;
    FILE* _stream = nullptr;
    PackageHeader _header{};
    std::vector<int> _hashTable;
    u32 _hashBits = 8;
    u32 _hashMask = 0;
    std::vector<unsigned char> _fileEntries;
    std::vector<std::string> _filenames;
    u64 _packageEnd = 0;
    u64 _readonlyFileLength = 0;
    std::vector<unsigned char> _chunkData;
    std::vector<unsigned char> _compressBuffer;
    std::vector<u32> _chunkPositions;
    std::vector<unsigned char> _readBuffer; // stored bytes of the chunk being decoded
    Inflater _inflater;                     // every chunk's inflation
    const void* _lastSeekFile = nullptr;
    bool _readonly = true;
    bool _dirty = false;
};

} // namespace zp
