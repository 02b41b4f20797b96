// The folder of a company's mapping tables, as the application computes it
// (CSamtrakApp::GetMappingTableFolder: standalone one folder shared by all
// companies, under the client-manager program the company's SIE folder), in
// folder form. Tests put a folder of their own in its place.
#pragma once

#include <functional>

#include "platform/CString.h"

class CBolag;

CString GetCompanyMappingTableFolder(const CBolag* company);

// Replaces where the folder comes from (empty: the application again) and
// returns the previous source.
using MappingFolderSource = std::function<CString(const CBolag* company)>;
MappingFolderSource SetMappingFolderSource(MappingFolderSource source);
