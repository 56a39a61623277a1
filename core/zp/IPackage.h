// The package library's public face: zp::open and zp::create, the package interface and the
// member reader and writer interfaces. Readers and writers are made by their package and
// must be handed back to it (closeFile) before the package goes away.
//
//   auto pkg = zp::open("001.zpk", zp::OPEN_READONLY);
//   if (zp::IReadFile* f = pkg ? pkg->openFile("config/a.csv") : nullptr) {
//       std::string bytes(f->size(), '\0');
//       f->read(reinterpret_cast<unsigned char*>(&bytes[0]), f->size());
//       pkg->closeFile(f);
//   }
#pragma once

#include "core/zp/PackageFormat.h"

#include <cstdio>
#include <memory>
#include <string>

namespace zp {

class IReadFile {
public:
    virtual u32 size() = 0;
    virtual u32 availableSize() = 0;
    virtual u32 flag() = 0;
    virtual void seek(u32 pos) = 0;
    virtual u32 tell() = 0;
    virtual u32 read(unsigned char* buffer, u32 length) = 0;
    virtual ~IReadFile() {}
};

class IWriteFile {
public:
    virtual u32 size() = 0;
    virtual u32 flag() = 0;
    virtual void seek(u32 pos) = 0;
    virtual u32 tell() = 0;
    virtual u32 write(const unsigned char* data, u32 length) = 0;
    virtual ~IWriteFile() {}
};

class IPackage {
public:
    virtual bool readonly() const = 0;
    virtual const char* packageFilename() const = 0;
    virtual bool hasFile(const char* filename) = 0;
    virtual IReadFile* openFile(const char* filename) = 0;
    virtual void closeFile(IReadFile* file) = 0;
    virtual u32 getFileCount() const = 0;
    virtual bool getFileInfo(u32 index, char* filenameBuffer, u32 filenameBufferSize,
                             u32* originSize = nullptr, u32* packSize = nullptr, u32* flag = nullptr,
                             u32* availableSize = nullptr, u64* contentHash = nullptr) = 0;
    virtual bool getFileInfo(const char* filename, u32* originSize = nullptr, u32* packSize = nullptr,
                             u32* flag = nullptr, u32* availableSize = nullptr,
                             u64* contentHash = nullptr) = 0;

    virtual bool addFile(const char* filename, const char* externalFilename, u32 fileSize, u32 flag,
                         u32* outPackSize = nullptr, u32* outFlag = nullptr, u32 chunkSize = 0) = 0;
    virtual IWriteFile* createFile(const char* filename, u32 fileSize, u32 packSize, u32 chunkSize = 0,
                                   u32 flag = 0, u64 contentHash = 0) = 0;
    virtual IWriteFile* openFileToWrite(const char* filename) = 0;
    virtual void closeFile(IWriteFile* file) = 0;
    virtual bool removeFile(const char* filename) = 0;
    virtual bool dirty() const = 0;
    virtual void flush() = 0;
    virtual bool defrag(bool (*callback)(const char* filename, u32 originSize, void* param), void* param) = 0;
    virtual u32 getFileUserDataSize() const = 0;
    virtual bool writeFileUserData(const char* filename, const unsigned char* data, u32 dataSize) = 0;
    virtual bool readFileUserData(const char* filename, unsigned char* data, u32 dataSize) = 0;

    virtual ~IPackage() {}
};

// Opens a package; null when it is not valid, with the reason in *error when given ("bad
// magic", "entry table beyond the end", ...). Mode bit 0 (OPEN_READONLY) opens read-only,
// bit 1 (OPEN_NO_FILENAME) skips the names, which only a read-only package may do. The
// FILE* form takes the file over: the package closes it, also when the open fails.
std::shared_ptr<IPackage> open(const char* filename, unsigned int flag = OPEN_READONLY,
                               std::string* error = nullptr);
std::shared_ptr<IPackage> open(FILE* file, unsigned int flag = OPEN_READONLY, std::string* error = nullptr);

// Why package.openFile(filename) answers null: "no such member", or what is wrong with the
// member ("data beyond the end of the package", ...); "" when it opens.
std::string memberError(IPackage& package, const char* filename);

// Writes an empty package (truncating the file) and opens it writable.
std::shared_ptr<IPackage> create(const char* filename, unsigned int chunkSize, unsigned int fileUserDataSize);

} // namespace zp
