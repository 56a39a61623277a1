// zp::WriteFile: writer of a member whose space was reserved in the package (createFile or
// openFileToWrite). Each write moves the entry's availableSize up to the furthest byte
// written, so readers can tell how much of a progressively written member is present.
#pragma once

#include "core/zp/IPackage.h"

namespace zp {

class Package;

class WriteFile : public IWriteFile {
public:
    WriteFile(Package* package, const FileEntry& entry);
    ~WriteFile() override;

    u32 size() override { return _fileSize; }
    u32 flag() override { return _flag; }
    void seek(u32 pos) override { _writePos = pos < _fileSize ? pos : _fileSize; }
    u32 tell() override { return _writePos; }
    u32 write(const unsigned char* data, u32 length) override;

private:
    Package* _package;
    u64 _offset;
    u32 _flag;
    u32 _fileSize;
    u64 _nameHash;
    u32 _writePos = 0;
    u64 _streamPos = 0; // where this writer left the shared file
};

} // namespace zp
