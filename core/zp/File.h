// zp::File: reader of a plain member, whose content lies as is at byteOffset. Reads share
// the package's file; a read seeks only when the file is not already where it continues.
#pragma once

#include "core/zp/IPackage.h"

namespace zp {

class Package;

class File : public IReadFile {
public:
    File(Package* package, const FileEntry& entry);
    ~File() override;

    u32 size() override { return _fileSize; }
    u32 availableSize() override;
    u32 flag() override { return _flag; }
    void seek(u32 pos) override { _readPos = pos < _fileSize ? pos : _fileSize; }
    u32 tell() override { return _readPos; }
    u32 read(unsigned char* buffer, u32 length) override;

private:
    Package* _package;
    u64 _offset;
    u64 _nameHash;
    u32 _flag;
    u32 _fileSize;
    u32 _readPos = 0;
    u64 _streamPos = 0; // where this reader left the shared file
};

} // namespace zp
