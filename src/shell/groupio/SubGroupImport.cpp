/*
 * Reads a sub-group file into one company of the open group, replacing its closing balances, its
 * annual-report references or both. ImportSubGroupValues settles the source, checks the file's
 * head through AcceptSubGroupHead, sets the company's flags, clears the old values and lets
 * ReadSubGroupRecords fill in the new ones. That order matters: the reader adds to the cells it
 * finds and looks at the flags to decide whether details are taken. CheckImportFileCompany judges
 * what the reader left in the references, and the group table is recalculated last.
 */
#include "shell/groupio/SubGroupImport.h"

#include <vector>

#include "foundation/env/AppSupport.h"
#include "foundation/env/Message.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/files/RuntimeFolder.h"
#include "foundation/format/StrUtil.h"
#include "foundation/values/OrgNo.h"
#include "taggedtext/SieFile.h"
#include "model/company/ArRef.h"
#include "model/company/Bolag.h"
#include "model/data/Enhet.h"
#include "model/data/SamtrakData.h"
#include "model/services/KHAppData.h"
#include "platform/CodePage.h"
#include "platform/ComponentRegistry.h"
#include "platform/FileSystem.h"
#include "shell/app/SamtrakApp.h"
#include "shell/group/GroupFolderOps.h"
#include "shell/groupio/GroupIoServices.h"
#include "shell/groupio/ImportXVDlg.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/MarkupText.h"

namespace {

bool AskYes(const CString& text) { return MessageAsk(MB_YESNO, text.c_str()) == IDYES; }

// The normalised organisation number; empty unless it is a valid one.
CString ValidOrgNo(const CString& text) {
    // Going through CPOrgNo gives both numbers the same written form, so AcceptSubGroupHead
    // compares numbers and not ways of typing them.
    CPOrgNo number;
    if (text.IsEmpty() || number.SetText(text.c_str(), 0) != 1 || !number.IsSet()) return CString();
    return number.Format(2);
}

// The header questions; false when the user stopped the import.
bool AcceptSubGroupHead(const SubGroupFileHead& head, const CBolag& company, const CSamtrakData& group) {
    const CString fileOrgNo = ValidOrgNo(head.orgNr);
    const CString companyOrgNo = ValidOrgNo(company.m_strOrgNr);
    // The question is asked only when both numbers are valid; a missing or malformed one on either
    // side lets the import go on. The message shows the texts as they were entered, not the
    // normalised forms.
    if (!fileOrgNo.IsEmpty() && !companyOrgNo.IsEmpty() && fileOrgNo != companyOrgNo &&
        !AskYes(FormatString("Organisationsnumret i importfilen (%s) är inte samma som undersamtrakens (%s).\n\n"
                             "Vill du fortsätta importen?",
                             head.orgNr.c_str(), company.m_strOrgNr.c_str())))
        return false;
    if ((head.start != group.m_RakStart || head.end != group.m_RakSlut) &&
        !AskYes("Bokföringsåret stämmer inte med importfilens. Vill du trots detta importera?"))
        return false;
    // A period that ends before or after the fiscal year's end makes the group an interim closing,
    // which decides how the file's date is judged below.
    const bool interim = group.m_PeriodSlut != group.m_RakSlut;
    if (interim) {
        // The date from the OMFATTN side of the head, scopeDate, is preferred, and nameDate serves
        // only when that is unset. With neither set there is nothing to compare, so the user is
        // asked instead.
        const CPDate fileDate = head.scopeDate.IsSet() ? head.scopeDate : head.nameDate;
        if (!fileDate.IsSet()) {
            if (!AskYes("Importfilen innehåller inget datum att jämföra slutdatum med. Vill du trots detta importera?"))
                return false;
        } else if (fileDate != group.m_PeriodSlut &&
                   !AskYes("Delårsslutdatum stämmer inte med importfilens. Vill du trots detta importera?")) {
            return false;
        }
    } else if (head.scopeDate.IsSet() && head.scopeDate != head.end &&
               !AskYes("Importfilen innehåller ett delårsbokslut medan bokslutet är skapat som årsbokslut. Vill du "
                       "trots detta importera?")) {
        return false;
    }
    return true;
}

struct UnlinkedRows {
    std::vector<CString> codes;
    std::vector<CString> names;
    std::vector<CString> amounts;
};

// Reads the file's records into the company; false when it cannot be opened.
bool ReadSubGroupRecords(const CString& path, CBolag& company, CSamtrakData& group, bool detailsOnly,
                         CArRefHanterare& refs, UnlinkedRows& unlinked) {
    CSieFile file(true);
    if (!file.OpenRead(path)) {
        MessageWarning(FormatString("Kan ej läsa '%s'.", path.c_str()).c_str());
        return false;
    }
    // Texts are code page 437 unless the file says it is written in the
    // program's own character set, as this program writes it.
    bool ansi = false;
    // The lambda holds ansi by reference, so a FORMAT record changes how the texts of the records
    // after it are converted, not those already read.
    const auto text = [&ansi](const CSieFields& fields, int n) {
        const CString field = fields.Text(n);
        return ansi ? field : codepage::Cp437ToCp1252(field.view());
    };
    const CString groupUnit = AmountUnitText(group, false);
    const CKolumnHanterare& table = group.GetKolumnHanterare(false);
    CBolagKolumnHanterare& cells = company.GetKolumnHanterare(false);
    CString line;
    CSieFields fields;
    while (file.ReadLine(line)) {
        // The result is the keyword's place in the tab-separated list: 0 for FORMAT, 1 for RADID,
        // 2 for ENHET and 3 for UPPGÅR. The case labels depend on this order, and other records
        // fall through to the default.
        const int keyword = GetSieKeywordIndex(line, "FORMAT\tRADID\tENHET\tUPPGÅR");
        if (keyword > 0) fields.Split(line.view());
        switch (keyword) {
            case 0: ansi = GetSieFieldText(line, 1).CompareNoCase("ANSI") == 0; break;
            case 1: {
                if (detailsOnly) break;
                const CString id = text(fields, 1);
                const CNum2 amount = fields.Amount(3);
                // Rows without an id, with an unreadable amount or with an amount equal to a
                // default CNum2 are dropped here, so they do not turn up among the unlinked rows
                // either.
                if (id.IsEmpty() || !amount.IsValid() || amount == CNum2()) break;
                const int row = table.FindRadId(id.c_str());
                if (row >= 0 && cells.m_SaldoBokslut.IsValidIndex(row)) {
                    // The amount is added to the cell, not stored over it, so several records for
                    // one row add up: 100 and then 50 give 150. This is why the caller clears the
                    // column before a balance import.
                    CNum2 cell = cells.m_SaldoBokslut.GetNum(row);
                    CNum2 sum;
                    cell.Add(amount, sum);
                    cell.CopyRounded(sum, false, 2);
                    cells.m_SaldoBokslut.Set(row, cell);
                } else {
                    // A row the group table lacks is kept for the list shown after the import. The
                    // amount stays as the text of the file, since it is only displayed.
                    unlinked.codes.push_back(id);
                    unlinked.names.push_back(text(fields, 2));
                    unlinked.amounts.push_back(fields.Text(3));
                }
                break;
            }
            case 2: {
                const CString unit = text(fields, 1);
                // Units that agree, in any case of letters, need no action. Otherwise a details
                // import warns at once and goes on, while a balance import stores the unit for
                // CheckImportFileCompany to find after reading.
                if (unit.CompareNoCase(groupUnit) == 0) break;
                if (detailsOnly)
                    MessageWarning(FormatString("Valutaenheten stämmer inte med importfilens. I importfilen används "
                                                "'%s' medan samtrakbokslutet är upprättat i '%s'.",
                                                unit.c_str(), groupUnit.c_str())
                                       .c_str());
                else
                    refs.m_strEnhet = unit;
                break;
            }
            case 3: {
                // The flag set by ImportSubGroupValues before reading is the switch for details:
                // when it is off, UPPGÅR records add no references.
                if (!company.m_bFranArsbokslut) {
                    company.m_bFranArsbokslut = false;
                    company.m_bMedFgArVarden = false;
                    break;
                }
                const CNum2 amount = fields.Amount(2);
                const CNum2 previous = fields.Amount(3);
                // A detail whose amounts do not read is left out, as a row
                // is: kept, it would hold no amount and be written as 0.
                if (!amount.IsValid() || !previous.IsValid()) break;
                // References hold whole amounts, so both figures are rounded to no decimals, while
                // the balances above keep two.
                CNum0 whole;
                whole.CopyRounded(amount, false, 0);
                CNum0 previousWhole;
                previousWhole.CopyRounded(previous, false, 0);
                // The fields follow the order WriteSubGroupDetails writes: key, amount, previous
                // amount, row id, text. CArRef takes them in another order, with the row id
                // second.
                refs.Add(std::make_unique<CArRef>(text(fields, 1), text(fields, 4), whole, previousWhole,
                                                  text(fields, 5)));
                break;
            }
            default: break;
        }
    }
    file.CloseFile();
    return true;
}

}  // namespace

void DeleteFetchedSubGroupFile(const CString& path) { (void)DeleteFetchedFile(path); }

bool ImportSubGroupValues(CBolag& company, bool detailsOnly) {
    auto* app = dynamic_cast<CSamtrakApp*>(GetAppSupport());
    CSamtrakData* group = GetSamtrakData();
    CArRefHanterare* refs = AsArRefHanterare(company.GetArRefHanterare());
    if (!app || !group || !refs) return false;
    GroupIoServicesState& services = GroupIoServices();
    const bool reachable = IsComponentRegistered("XELDSamtrak.Application");

    // The way: a file or the other installation.
    bool fromFile = true;
    bool details = true;
    if (detailsOnly) {
        // The box returns the number of the button: 1 for the file, 2 for the other installation,
        // 3 for cancel. When the other installation is not registered there is nothing to choose
        // and the file is taken.
        const int way = reachable ? PQuestionBox("Hur ska importen ske? Från en exporterad fil eller direkt ifrån "
                                                 "Pelgo Samtrak?",
                                                 "Exporterad fil;Pelgo Samtrak;Avbryt", 1, 3, 0)
                                  : 1;
        if (way != 1 && way != 2) return false;
        fromFile = way == 1;
    } else if (!services.chooseSubGroupWay || !services.chooseSubGroupWay(reachable, fromFile, details)) {
        return false;
    }

    CString path;
    if (fromFile) {
        const CString folder = app->GetCompanySieFolder(&company);
        const CString heading = app->m_khData.m_name;
        if (services.chooseSubGroupFile) {
            if (!services.chooseSubGroupFile(folder, heading, company, path)) return false;
        } else {
            COpenImportXVDlg dialog(folder, heading, &company);
            if (dialog.DoModal() != IDOK) return false;
            path = dialog.GetFolder();
        }
        SaveSiePath(*app, path);
    } else {
        CString folder;
        // A client folder is handed to the fetch only when the program was started from the client
        // manager and the company has a customer number; otherwise the folder stays empty.
        if (!app->IsStandalone() && !company.m_strKundNr.IsEmpty()) {
            folder = app->m_khData.m_clientData;
            AddBackslash(folder);
        }
        if (services.fetchSubGroupFile) path = services.fetchSubGroupFile(company, folder);
    }
    // An empty path covers a missing fetch service, a fetch that delivered nothing and a file
    // dialog that returned no name.
    if (path.IsEmpty()) return false;

    bool finished = false;
    // Each exit below this point goes through here, so that a fetched file is removed however the
    // import ends. A file the user picked is left alone.
    const auto fetchedEnd = [&] {
        if (fromFile) return;
        DeleteFetchedSubGroupFile(path);
        if (!finished) company.m_bFranArsbokslut = false;
    };

    bool withDetails = detailsOnly || details;
    bool withPrevious = company.m_bMedFgArVarden;
    if (withDetails)
        withPrevious = AskYes(FormatString("Skall även föregående års värden importeras för %s?", company.m_strNamn.c_str()));

    SubGroupFileHead head;
    if (!services.readSubGroupHead || !services.readSubGroupHead(path, head) ||
        !AcceptSubGroupHead(head, company, *group)) {
        fetchedEnd();
        return false;
    }
    // Only now, past every question, is the company changed.
    const bool oldDetails = company.m_bFranArsbokslut;
    const bool oldPrevious = company.m_bMedFgArVarden;
    // Both flags are set before ReadSubGroupRecords runs, because it reads m_bFranArsbokslut for
    // each UPPGÅR record.
    company.m_bFranArsbokslut = withDetails;
    company.m_bMedFgArVarden = withDetails ? withPrevious : company.m_bMedFgArVarden;

    // The file must open before anything is cleared.
    if (!filesys::CanReadFile(path)) {
        company.m_bFranArsbokslut = oldDetails;
        company.m_bMedFgArVarden = oldPrevious;
        MessageWarning(FormatString("Kan ej läsa '%s'.", path.c_str()).c_str());
        fetchedEnd();
        return false;
    }
    // A details import keeps the balances. The references are emptied in both kinds of import, so
    // a balance import without details leaves the company with none.
    if (!detailsOnly) company.GetKolumnHanterare(false).ClearValues();
    refs->RemoveAll();
    UnlinkedRows unlinked;
    if (!ReadSubGroupRecords(path, company, *group, detailsOnly, *refs, unlinked)) {
        fetchedEnd();
        return false;
    }
    // This has to follow the reading, which is what fills in the unit it tests.
    if (!detailsOnly && company.m_bFranArsbokslut) CheckImportFileCompany(company);
    // The group's sums are built from the company's cells, so they are recalculated once all the
    // records are in.
    group->GetKolumnHanterare(false).RecalcAll(false, &company);
    group->SetModified(1);
    if (!unlinked.codes.empty() && services.showUnlinkedRows)
        services.showUnlinkedRows(unlinked.codes, unlinked.names, unlinked.amounts);
    finished = true;
    fetchedEnd();
    return true;
}

void CheckImportFileCompany(CBolag& company) {
    const CArRefHanterare* refs = AsArRefHanterare(company.GetArRefHanterare());
    const CSamtrakData* group = GetSamtrakData();
    if (!refs || !group) return;
    // The message boxes interpret markup, so names and units from outside are neutralised before
    // they are put into the text.
    const CString name = NeutralizeMarkup(company.GetVisningsNamn().c_str());
    if (refs->m_strEMark.CompareNoCase("Ja") == 0) {
        (void)PWarningBox(FormatString("Bolaget '%s' du valt att importera ÅR-uppgifter till har skapat sitt bokslut i "
                                       "Pelgo Saldex för E-räkenskap.\nUppgifter från årsredovisningen kan inte "
                                       "importeras",
                                       name.c_str())
                              .c_str(),
                          "OK", 1, 1, 0);
        company.m_bFranArsbokslut = false;
    }
    // The two tests are independent, so a company that fails both gets both warnings. Only the
    // flag is cleared; the references already read stay in the company.
    if (!refs->m_strEnhet.IsEmpty()) {
        (void)PWarningBox(FormatString("Valutaenheten för '%s' stämmer inte med importfilens.\nI importfilen används "
                                       "'%s' medan samtrakbokslutet är upprättat i '%s'.\nUppgifter från "
                                       "årsredovisningen kan inte importeras",
                                       name.c_str(), NeutralizeMarkup(refs->m_strEnhet.c_str()).c_str(),
                                       AmountUnitText(*group, false).c_str())
                              .c_str(),
                          "OK", 1, 1, 0);
        company.m_bFranArsbokslut = false;
    }
}
