// A minimal zip archive writer for the benchmark's PhysFS reference: each file deflated at
// zlib's default level (the level the package writer uses), or stored when deflating does
// not make it smaller.
#pragma once

#include <string>
#include <vector>

namespace zpbench {

class ZipWriter {
public:
    void add(const std::string& name, const std::string& data);
    bool save(const std::string& path) const;

private:
    std::string _body;
    std::string _directory;
    size_t _count = 0;
};

} // namespace zpbench
