// Zip local headers, data, central directory and its end record (no zip64: fewer than
// 65536 files and 4 GiB).
#include "bench/zp/ZipWriter.h"

#include <cstdint>
#include <fstream>
#include <zlib.h>

namespace zpbench {

namespace {

void put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::string rawDeflate(const std::string& data) {
    z_stream zs{};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&zs, data.size()), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(&out[0]);
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

} // namespace

void ZipWriter::add(const std::string& name, const std::string& data) {
    std::string packed = rawDeflate(data);
    const bool stored = packed.size() >= data.size();
    if (stored) packed = data;
    const uint32_t crc =
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    const uint32_t offset = static_cast<uint32_t>(_body.size());
    auto common = [&](std::string& out) {
        put16(out, 20);             // version needed
        put16(out, 0);              // flags
        put16(out, stored ? 0 : 8); // method
        put16(out, 0);              // time
        put16(out, 0x21);           // date: 1980-01-01
        put32(out, crc);
        put32(out, static_cast<uint32_t>(packed.size()));
        put32(out, static_cast<uint32_t>(data.size()));
        put16(out, static_cast<uint32_t>(name.size()));
        put16(out, 0); // extra
    };
    put32(_body, 0x04034b50);
    common(_body);
    _body += name;
    _body += packed;

    put32(_directory, 0x02014b50);
    put16(_directory, 20); // made by
    common(_directory);
    put16(_directory, 0); // comment
    put16(_directory, 0); // disk
    put16(_directory, 0); // internal attributes
    put32(_directory, 0); // external attributes
    put32(_directory, offset);
    _directory += name;
    ++_count;
}

bool ZipWriter::save(const std::string& path) const {
    std::string end;
    put32(end, 0x06054b50);
    put16(end, 0);
    put16(end, 0);
    put16(end, static_cast<uint32_t>(_count));
    put16(end, static_cast<uint32_t>(_count));
    put32(end, static_cast<uint32_t>(_directory.size()));
    put32(end, static_cast<uint32_t>(_body.size()));
    put16(end, 0);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << _body << _directory << end;
    return static_cast<bool>(out);
}

} // namespace zpbench
