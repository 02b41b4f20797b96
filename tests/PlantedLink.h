// Another user of a shared folder who puts a link to someone's file at a
// name the moment the program is about to write a file under it: as a fault
// hook, it answers every kOpenForWrite whose path holds part by putting a
// link to target in the entry's place (in one rename), and counts them.
// The program must write nothing through it.
#pragma once

#include <stdio.h>
#include <unistd.h>

#include <string>

#include "platform/CString.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"

inline filesys::FaultHook PlantLinkOnOpen(std::string part, std::string target, int& planted) {
    return [part = std::move(part), target = std::move(target), &planted](filesys::Operation op,
                                                                          const CString& path) {
        if (op != filesys::Operation::kOpenForWrite || path.Find(part.c_str()) < 0) return 0;
        const std::string native = codepage::Cp1252ToUtf8(path.view());
        const std::string link = native + ".planted";
        if (symlink(target.c_str(), link.c_str()) == 0 && rename(link.c_str(), native.c_str()) == 0) ++planted;
        return 0;
    };
}
