// Decoding of a TMX layer's <data> text into global tile ids, one per cell, row by row from
// the map's top-left: CSV, or base64 of 32-bit little-endian ids, plain or compressed with
// zlib or gzip. The ids keep their flip bits; see TMXLayer for masking them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// `encoding` is "csv" or "base64"; `compression` is empty, "zlib" or "gzip". Answers false,
// with the reason in `error`, unless the text holds exactly `cellCount` ids. A count more
// than the text could hold is refused before anything is allocated for it.
bool decodeTMXTileData(const std::string& encoding, const std::string& compression, const std::string& text,
                       size_t cellCount, std::vector<uint32_t>& gids, std::string& error);

} // namespace engine
