// The program's standard statement templates and company-table row
// definitions ("Br.mal", "RrkTab.mal", ... and their K3 forms) and the
// default currency table "Valuta.mal" (kronor and the common foreign
// currencies, these without rates), which a group
// without a table of its own starts from; and the standard annual-report
// template "ardok.mal" with "ARKONVID.MAL", the document ids of its
// headings that older reports are given, and "SamtrakMall.xml", the rate
// each of its matrix fields is translated with. The program carries them inside
// itself and writes each one that is missing into the
// templates folder at start-up, so that a new installation, or a folder
// from which a file was deleted, has them; a file already there is the
// user's and is never replaced.
#pragma once

#include <span>

#include "platform/CString.h"
#include "platform/EmbeddedFile.h"

// Every standard file, in name order.
std::span<const EmbeddedFile> GetStandardTemplateFiles();

// Writes every standard file that the folder lacks (the folder is created
// when missing). Each file is written in full under a private name beside
// its place and only then renamed to its own name, so that an interrupted
// or failed write leaves no partial file, and the rename never replaces a
// file that appeared meanwhile. Returns the number of files that could not
// be written (0 when everything is in place).
int InstallStandardTemplates(const CString& folder);
