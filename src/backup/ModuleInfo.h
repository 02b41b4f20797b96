// The content of a backup: modules (one source folder each) with their
// submodules and files. The engine owns its modules, a module its
// submodules and a submodule its file records; each list keeps the archive
// order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/FileSystem.h"

struct CPFileInfo {
    CString m_strName;   // relative to the module's folder, '\' between folders
    uint64_t m_nSize = 0;  // the source's size, taken when the file is packed
};

struct CPSubmoduleInfo {
    CString m_strName;
    std::vector<std::unique_ptr<CPFileInfo>> m_files;
};

struct CPModuleInfo {
    // Unique in the list; an information module carries its data in it.
    CString m_strName;
    // Writing: the folder the files are taken from; restoring: the folder
    // they go to. Both in folder form.
    CString m_strFolder;
    // Writing: the folder held open from the first folder added to the
    // module until the run ends; every file is opened in it (or in a folder
    // below it, reached without following a link), never by its path.
    filesys::HeldFolder m_heldFolder;
    uint16_t m_nStartVolume = 0;  // the volume that holds the module's "HM"
    int32_t m_bPacked = 0;
    int32_t m_bSelected = 0;      // chosen for restoring
    uint64_t m_nPosition = 0;     // of the "HM" in its start volume
    std::vector<std::unique_ptr<CPSubmoduleInfo>> m_submodules;
};
