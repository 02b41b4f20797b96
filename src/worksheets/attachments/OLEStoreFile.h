// The store file of the group's attached documents ("BlkOLE.bin" for this
// year, "BlkOLEFGAR.bin" for the previous year), our own format, little
// endian:
//
//   magic       8 bytes "BLKOLE\r\n"
//   version     i32, the group data file's version the store was written
//               under; it decides which fields the items carry
//   count       i32, the number of items
//   per item:   id i32, status value i32,
//               name (string) and placement i32 from version 76,
//               copied mark i32 from version 86,
//               the kept file's name (string), the chosen file's name
//               (string)
//
// A string is its length and its bytes (cp1252): lengths below 255 in one
// byte, below 65534 as 255 and two bytes, else as 255, 65535 and four
// bytes. Items read under a lower version keep the defaults of the fields
// they lack.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/services/GroupServices.h"

namespace olestore {

inline constexpr char kMagic[8] = {'B', 'L', 'K', 'O', 'L', 'E', '\r', '\n'};
// The version from which the items carry name and placement, and from
// which they carry the copied mark.
inline constexpr int kNameVersion = 76;
inline constexpr int kCopiedVersion = 86;

// The bytes of the store written under the version.
std::string Encode(int version, const std::vector<const COLEExCntrItem*>& items);

// The items of the bytes and the version they were written under; false
// when the bytes are no store this program can read (another format, a
// damaged or cut file, a version above maxVersion, a kept file's name that
// is not one of ours). The items are then left empty.
bool Decode(const std::string& bytes, int maxVersion, int& version,
            std::vector<std::unique_ptr<COLEExCntrItem>>& items);

// Whether the name is one the store gives kept files: digits, optionally
// '_' and digits, optionally '.' and a lower-case extension of letters and
// digits. Nothing else may name a file in the store's folder.
bool IsKeptFileName(const CString& name);

// The extension of the kept copy of a file: the letters and digits (ASCII)
// of the chosen file's extension, in lower case, at most ten; empty when
// it has none.
CString KeptExtension(const CString& chosenPath);

}  // namespace olestore
