// The matrix behind the hooks of the libraries below it: the rebuild after
// a group data file without foreign amounts (and its copy untranslated for
// the start guide), the rebuild after the table recalculation with new
// rates, the annual-report data refresh with a company marked for import,
// the import dialog's check of ids over the real matrix, the sub-group
// file's details and the template-basis export's two documents, whose
// heading document is read back for the rate-type defaults.
#include <gtest/gtest.h>

#include <filesystem>

#include "MatrixTestSupport.h"
#include "areditor/InstallArEditor.h"
#include "areditor/matrix/MatrixInstall.h"
#include "import/arimport/ArImportErrorList.h"
#include "model/company/ArRef.h"
#include "model/currency/Valuta.h"
#include "model/services/GroupServices.h"
#include "model/services/ShellServices.h"
#include "setup/export/MallUnderlagXml.h"
#include "shell/frame/AnnualReportHooks.h"
#include "model/services/KHAppData.h"
#include "shell/groupio/GroupIoServices.h"
#include "shell/groupio/SubGroupFile.h"

namespace {

using namespace matrixtest;
using modeltest::StoredText;

// The companies' annual-report references are registered too, for the
// import of marked companies.
class ArRefRecordsScope {
public:
    // Registration is tied to object lifetime, so the constructor and destructor pair up even when
    // a test leaves early on an ASSERT.
    ArRefRecordsScope() { InstallArRefRecords(); }
    ~ArRefRecordsScope() { UninstallArRefRecords(); }
    // A copy would unregister the records in its own destructor while the first scope still relies
    // on them.
    ArRefRecordsScope(const ArRefRecordsScope&) = delete;
    ArRefRecordsScope& operator=(const ArRefRecordsScope&) = delete;
};

// Bases are constructed in the order listed and destroyed in reverse, so the records are
// registered before anything in MatrixTest is built and unregistered only after it is gone.
// Swapping the two bases would break that.
class MatrixInstallTest : private ArRefRecordsScope, public MatrixTest {
protected:
    void SetUp() override {
        MatrixTest::SetUp();
        BuildCompanies();
        BuildReport();
        // Installed last, when the companies and the report are already in place. Tests that call
        // UninstallMatrix themselves still pass through TearDown, which calls it again.
        InstallArEditor();
    }
    void TearDown() override {
        UninstallMatrix();
        (void)SetArFieldCheckListener(nullptr);
        // The flag lives in shared services, not in the fixture, so it is reset here as well; a
        // test that stops halfway would otherwise leave it on for the next one.
        ShellServices().baseGroup = false;
        MatrixTest::TearDown();
    }

    // Index 0 is the parent, which reports in SEK, and index 1 the company in DKK. The pointer is
    // dereferenced unchecked, so the index must exist.
    CBolag& Company(int index) { return *group.m_BolagHanterare.GetAt(index); }
    // A reference to the company's own dictionary, so what a test writes through it is what the
    // matrix later reads.
    CMatrixIDDictionary& Values(int index) { return Stored(Company(index).GetMatrixIDDictionary()); }

    // What a file older than the foreign amounts holds: amounts in the
    // group's currency only, no rate types.
    void StoreOldValues() {
        CArRefPost& moder = Values(0).GetOrAdd("IB");
        moder.m_strBelopp = "1000";
        moder.m_strFgBelopp = "900";
        CArRefPost& dk = Values(1).GetOrAdd("IB");
        // Chosen to divide evenly: 1460 at the average rate 1,46 gives 1000 in DKK.
        dk.m_strBelopp = "1460";
        dk.m_strFgBelopp = "73";
        // An id that no row of the report has, to show that the rebuild passes over it.
        Values(1).GetOrAdd("UTANFOR").m_strBelopp = "5";
    }
};

TEST_F(MatrixInstallTest, TheEditorInstallsTheMatrixBehindEveryHook) {
    CArMatrix& installed = GetArMatrix();
    CArMatrix defaultMatrix;
    // SetArMatrix hands back the matrix it replaces, which is how the installed one is compared
    // here. The local matrix must be swapped out again before it goes out of scope, or the global
    // access would refer to a dead object.
    CArMatrix* previous = SetArMatrix(&defaultMatrix);
    EXPECT_EQ(previous, &installed);
    (void)SetArMatrix(previous);
    EXPECT_TRUE(static_cast<bool>(AnnualReportHooks().makeDataRefresh));
    EXPECT_TRUE(static_cast<bool>(GroupIoServices().annualReportDetails));
    EXPECT_NE(GetMallUnderlagSource(), nullptr);
    UninstallMatrix();
    EXPECT_FALSE(static_cast<bool>(AnnualReportHooks().makeDataRefresh));
    EXPECT_EQ(GetMallUnderlagSource(), nullptr);
    // GetArMatrix still returns a matrix after the uninstall, but no longer the installed one.
    EXPECT_NE(&GetArMatrix(), &installed);
}

TEST_F(MatrixInstallTest, AnOldFilesValuesGetTheirForeignAmounts) {
    StoreOldValues();
    // Cleared first, so that the flag found set at the end can only come from the rebuild.
    group.SetModified(0);
    GetArMatrix().UpdateMatrixForGroup(group);
    // Amount / average rate (1,46 for DKK, 1 for SEK); the previous year
    // copied; a value the report does not name is left.
    EXPECT_EQ(Values(0).Lookup("IB")->m_strValBelopp, "1 000,00");
    // The previous year is copied as text, not calculated, and so lacks the blank and the decimals
    // of \"1 000,00\".
    EXPECT_EQ(Values(0).Lookup("IB")->m_strFgValBelopp, "900");
    EXPECT_EQ(Values(1).Lookup("IB")->m_strValBelopp, "1 000,00");
    EXPECT_EQ(Values(1).Lookup("IB")->m_strFgValBelopp, "73");
    EXPECT_EQ(Values(1).Lookup("UTANFOR")->m_strValBelopp, "");
    EXPECT_EQ(Values(1).Lookup("IB")->m_strBelopp, "1460") << "the amounts stay as stored";
    const CArRefPost& koncern = *Stored(group.GetMatrixIDDictionary(false)).Lookup("IB");
    // 1000 from the parent plus 1460 from the DKK company; the previous year is 900 + 73 = 973.
    EXPECT_EQ(koncern.m_strBelopp, "2 460");
    EXPECT_EQ(koncern.m_strFgBelopp, "973");
    // The old values carried no rate type, so the rebuild has filled in GK.
    EXPECT_EQ(koncern.m_nKursTyp, CArRefPost::kKursGK);
    // The dictionary fetched with true leaves out the parent's 1000, so only the DKK company's
    // 1460 remains.
    EXPECT_EQ(Stored(group.GetMatrixIDDictionary(true)).Lookup("IB")->m_strBelopp, "1 460");
    EXPECT_TRUE(group.IsModified());
}

TEST_F(MatrixInstallTest, TheStartGuidesCopyOfAnOldClosingKeepsTheTextsUntranslated) {
    StoreOldValues();
    ShellServices().baseGroup = true;
    GetArMatrix().UpdateMatrixForGroup(group);
    // With the flag on, the text is copied as it stands: neither divided by 1,46 nor reformatted.
    EXPECT_EQ(Values(1).Lookup("IB")->m_strValBelopp, "1460");
    EXPECT_EQ(Values(1).Lookup("IB")->m_strFgValBelopp, "73");
    // Switched off, the next rebuild translates toward the group's currency
    // with the rate.
    ShellServices().baseGroup = false;
    GetArMatrix().UpdateMatrixForCompanies(group);
    // The copied 1460 now counts as a DKK amount: 1460 x 1,46 = 2131,6, rounded to 2 132.
    EXPECT_EQ(Values(1).Lookup("IB")->m_strBelopp, "2 132") << "1460 x 1,46";
}

TEST_F(MatrixInstallTest, ARateChangeAndTheRecalculationStoreTranslatedValuesAndTheirSums) {
    StoreOldValues();
    // Needed before the rate changes: it derives the 1000 in DKK (1460 / 1,46) that the
    // recalculation then multiplies by the new rate.
    GetArMatrix().UpdateMatrixForGroup(group);
    // The average rate of DKK goes from 146 to 150 per 100.
    CValuta& dkk = *group.GetValutaData().GetAt(group.GetValutaData().FindValuta("DKK"));
    dkk.SetFileField(CValuta::kGK, "150");
    // The company has a currency member of its own, so it is assigned after the table entry has
    // got its new rate; done earlier, it would take over 146.
    Company(1).m_Valuta = dkk;
    group.m_KolumnHanterare.RecalcAll(false, nullptr);
    // 1000 x 1,50 = 1500. The previous year's 73 stays, since only the current average rate was
    // changed.
    EXPECT_EQ(Values(1).Lookup("IB")->m_strBelopp, "1 500");
    EXPECT_EQ(Values(1).Lookup("IB")->m_strFgBelopp, "73");
    // The group column the report quotes is the sum of the new amounts.
    EXPECT_EQ(Stored(group.GetMatrixIDDictionary(false)).Lookup("IB")->m_strBelopp, "2 500");
    EXPECT_EQ(Stored(group.GetMatrixIDDictionary(true)).Lookup("IB")->m_strBelopp, "1 500");
}

TEST_F(MatrixInstallTest, TheRefreshImportsAMarkedCompanyAndHandsOnTheChangedFields) {
    // The listener holds this vector by reference, which is why TearDown removes the listener.
    std::vector<std::string> checked;
    (void)SetArFieldCheckListener([&](const std::vector<CString>& names) {
        for (const CString& name : names) checked.push_back(name.str());
    });
    CBolag& moder = Company(0);
    moder.m_bFranArsbokslut = true;
    // Set together with the import mark; both years are expected below, 1234 and 1000.
    moder.m_bMedFgArVarden = true;
    AsArRefHanterare(moder.GetArRefHanterare())
        ->Add(std::make_unique<CArRef>("IB", "Ingaende", CNum0(1234), CNum0(1000), "Not 1"));
    group.SetModified(0);
    RefreshAnnualReportData();
    // The import clears the mark, so a company is imported once per marking. The second refresh
    // below depends on it.
    EXPECT_FALSE(moder.m_bFranArsbokslut);
    const CArRefPost& stored = *Values(0).Lookup("IB");
    CNum0 amount;
    // Parsed to a number instead of compared as text, so the format of the stored amount is left
    // open.
    ASSERT_TRUE(amount.Parse(stored.m_strBelopp, CNum::kCharProcess, CNum::kCharProcess));
    EXPECT_EQ(amount.ToInt(), 1234);
    ASSERT_TRUE(amount.Parse(stored.m_strFgBelopp, CNum::kCharProcess, CNum::kCharProcess));
    EXPECT_EQ(amount.ToInt(), 1000);
    // The DKK company has no value for IB here, so the sum is the parent's amount alone.
    EXPECT_EQ(Stored(group.GetMatrixIDDictionary(false)).Lookup("IB")->m_strBelopp, "1 234");
    EXPECT_TRUE(group.IsModified());
    // One imported id is handed on as four field names, in this order.
    EXPECT_EQ(checked, (std::vector<std::string>{"K.IB", "M.IB", "KF.IB", "MF.IB"}));
    EXPECT_TRUE(messages.boxes.empty());

    // Nothing marked: nothing imported, no field handed on.
    checked.clear();
    RefreshAnnualReportData();
    EXPECT_TRUE(checked.empty());
}

TEST_F(MatrixInstallTest, TheRefreshTurnsAFinishedHeadingThatShowsAnImportedFieldIntoChanged) {
    // The report's own field check.
    CReportRub& anlaggningar = *Ctrl().GetDataDoc()->GetRub(0)->GetSubRub(0);  // its table names IB
    // A child of the heading above, so the test also shows that a change does not spread down to
    // sub-headings.
    CReportRub& maskiner = *anlaggningar.GetSubRub(0);                        // names MASK only
    anlaggningar.GetStatus().SetKlar();
    maskiner.GetStatus().SetKlar();
    CBolag& moder = Company(0);
    moder.m_bFranArsbokslut = true;
    AsArRefHanterare(moder.GetArRefHanterare())
        ->Add(std::make_unique<CArRef>("IB", "Ingaende", CNum0(1234), CNum0(1000), "Not 1"));
    RefreshAnnualReportData();
    // Only the heading whose own table names IB loses its finished state.
    EXPECT_EQ(anlaggningar.GetStatus().m_nStatus, CStatus::kAndrad);
    EXPECT_EQ(maskiner.GetStatus().m_nStatus, CStatus::kKlar);
}

TEST_F(MatrixInstallTest, TheImportDialogListsTheIdsTheRealMatrixLacks) {
    CMatrixData m(&group);
    CImportBokslutDlg dialog(m.GetDictList(), m);
    CMatrixIDDictionaryTmp imported(Company(1));
    imported.m_bImport = 1;
    // \"ib\" is written in lower case on purpose: it is not reported as missing, so ids are
    // matched without regard to case. Only SAKNAS has no row.
    for (const char* id : {"ib", "SAKNAS", "MASK"}) imported.GetOrAdd(id).m_strBelopp = "1";
    const std::unique_ptr<CImportBokslutErrorList> missing = dialog.CollectMissingIds({&imported});
    // Stops the test on any other count, so the entry below is not read from an empty list.
    ASSERT_EQ(missing->GetCount(), 1);
    EXPECT_EQ(missing->GetAt(0).m_strID, "SAKNAS");
    EXPECT_STREQ(CImportBokslutErrorList::kTitle, "Id som saknades");
}

TEST_F(MatrixInstallTest, TheSubGroupFilesDetailsAreTheGroupColumnByRowId) {
    {
        // The matrix lives only in this block; the details asked for afterwards must therefore
        // come from what StoreCompanyValues left in the group.
        CMatrixData m(&group);
        m.PrepareRateTypes(false);
        // Arguments are row, column and text. Column 4 is the parent and column 7 the DKK company,
        // whose 700 reaches the group column as 700.00 with no rate applied.
        ASSERT_TRUE(m.SetCellText(3, 4, "1000"));   // IB, the parent
        ASSERT_TRUE(m.SetCellText(11, 7, "700"));   // MASK, the DKK company
        // From here the same cells take the previous year's amounts: the 900 entered below comes
        // back as previousAmount.
        m.SetMode(true, -1, INT_MAX, false);
        ASSERT_TRUE(m.SetCellText(3, 4, "900"));
        m.RecalcSums();
        m.StoreCompanyValues();
    }
    SubGroupDetails details;
    ASSERT_TRUE(GroupIoServices().annualReportDetails(details));
    std::vector<std::string> lines;
    for (const SubGroupDetail& d : details.details)
        lines.push_back(d.key.str() + "|" + StoredText(d.amount) + "|" + StoredText(d.previousAmount) + "|" +
                        d.rowId.str() + "|" + d.text.str());
    // Each id once, in row order; the text without its indentation.
    EXPECT_EQ(lines, (std::vector<std::string>{"ANST|||ANST|", "IB|1000.00|900.00|IB|Ingaende", "INK|||INK|Inkop",
                                               "SALD|||SALD|Salda maskiner", "EXTRA|||EXTRA|Ej i summa",
                                               "MASK|700.00||MASK|Maskiner"}));
    // The row list covers every matrix row, 16 against six details, and keeps the indentation that
    // the details drop.
    ASSERT_EQ(details.matrixRows.size(), 16u);
    EXPECT_EQ(details.matrixRows[3], std::make_pair(CString("IB"), CString("  Ingaende")));
    // Without a document: nothing.
    Ctrl().DropDocument();
    SubGroupDetails none;
    EXPECT_FALSE(GroupIoServices().annualReportDetails(none));
    EXPECT_TRUE(none.details.empty());
}

TEST_F(MatrixInstallTest, TheSubGroupFileCarriesTheUnitAndEveryDetail) {
    {
        CMatrixData m(&group);
        m.PrepareRateTypes(false);
        ASSERT_TRUE(m.SetCellText(3, 4, "1000"));
        // A negative amount, to see the sign carried into the file.
        ASSERT_TRUE(m.SetCellText(11, 7, "-700"));
        m.SetMode(true, -1, INT_MAX, false);
        ASSERT_TRUE(m.SetCellText(3, 4, "900"));
        m.RecalcSums();
        m.StoreCompanyValues();
    }
    group.m_Enhet.Set(0, "SEK");
    CKHAppData launch;
    ASSERT_TRUE(WriteSubGroupFile(folder.File("ut.smk").c_str(), launch, group));
    const std::string written = folder.Read("ut.smk");
    const size_t unit = written.find("#ENHET");
    // substr throws if the position is npos, so the test must stop here when the line is not
    // found.
    ASSERT_NE(unit, std::string::npos);
    // Empty amounts are written 0; a text with blanks, or none, quoted.
    EXPECT_EQ(written.substr(unit),
              "#ENHET kr\r\n"
              "#UPPGÅR ANST 0 0 ANST \"\"\r\n"
              "#UPPGÅR IB 1000 900 IB Ingaende\r\n"
              "#UPPGÅR INK 0 0 INK Inkop\r\n"
              "#UPPGÅR SALD 0 0 SALD \"Salda maskiner\"\r\n"
              "#UPPGÅR EXTRA 0 0 EXTRA \"Ej i summa\"\r\n"
              "#UPPGÅR MASK -700 0 MASK Maskiner\r\n");
}

TEST_F(MatrixInstallTest, TheTemplateBasisDocumentsMatchTheGoldenBytesAndGiveTheRateTypesBack) {
    {
        CMatrixData m(&group);
        m.PrepareRateTypes(false);
        // Column 2 holds the row's rate type. SALD and MASK get types other than GK so that they
        // can be told from the default when read back.
        ASSERT_TRUE(m.SetCellText(7, 2, "Utg.BK"));  // SALD
        ASSERT_TRUE(m.SetCellText(11, 2, ""));       // MASK: "Tomt"
        m.StoreCompanyValues();
    }
    group.m_RakSlut.SetDate(2013, 12, 31);
    group.m_Enhet.Set(0, "SEK");
    const CMallUnderlagSource& source = *GetMallUnderlagSource();
    // Date and version are passed in, which keeps the expected bytes the same whatever day the
    // test runs.
    EXPECT_EQ(BuildMallUnderlagXml(source, group, CPDate(2014, 2, 3), "1.0"),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>"
              "<Export Program=\"Pelgo Samtrak\" Version='1.0' Skapad='2014-02-03' TaxAr='2014'>"
              "<ArsRedovisningKopplingsRefNot Enhet=\"kr\">"
              "<RubrikRader>"
              "<RubrikRad UnikID='0' RadNamn='Noter' Pos='0' Level='1' DocID='S0010'/>"
              "<RubrikRad UnikID='1' RadNamn='Anlaggningar' Pos='1' Level='2' DocID='S0020'/>"
              "<RubrikRad UnikID='2' RadNamn='Maskiner' Pos='10' Level='3' DocID='E12'/>"
              "</RubrikRader>"
              "<NotRader>"
              "<NotRad UnikID='0' RadNamn='' KopplingsRef='ANST' ValutaTyp='GK'/>"
              "<NotRad UnikID='1' RadNamn='Ingaende' KopplingsRef='IB' ValutaTyp='GK'/>"
              "<NotRad UnikID='2' RadNamn='Inkop' KopplingsRef='INK' ValutaTyp='GK'/>"
              "<NotRad UnikID='3' RadNamn='Salda maskiner' KopplingsRef='SALD' ValutaTyp='Utg.BK'/>"
              "<NotRad UnikID='4' RadNamn='Ej i summa' KopplingsRef='EXTRA' ValutaTyp='GK'/>"
              "<NotRad UnikID='5' RadNamn='Maskiner' KopplingsRef='MASK' ValutaTyp='Tomt'/>"
              "</NotRader>"
              "</ArsRedovisningKopplingsRefNot>"
              "</Export>");
    std::vector<MallDocRubrik> headings;
    // These headings include \"Tom rubrik\", which has no rows and does not appear in the first
    // document.
    ASSERT_TRUE(source.GetDocumentRubriker(headings));
    const CString rubrikXml = BuildMallRubrikXml(source, headings, CPDate(2014, 2, 3), "1.0");
    EXPECT_EQ(rubrikXml,
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>"
              "<Export Program=\"Pelgo Samtrak\" Version='1.0' Skapad='2014-02-03'>"
              "<RubrikRader>"
              "<RubrikRad Namn='Noter' DocID='S0010'><AlternativRader>"
              "<AlternativRad Namn='Alt' Default='1'></AlternativRad>"
              "</AlternativRader>"
              "<RubrikRad Namn='Anlaggningar' DocID='S0020'><AlternativRader>"
              "<AlternativRad Namn='Alt' Default='1'>"
              "<NotRad RadNamn='' KopplingsRef='ANST' ValutaTyp='GK'/>"
              "<NotRad RadNamn='Ingaende' KopplingsRef='IB' ValutaTyp='GK'/>"
              "<NotRad RadNamn='Inkop' KopplingsRef='INK' ValutaTyp='GK'/>"
              "<NotRad RadNamn='Salda maskiner' KopplingsRef='SALD' ValutaTyp='Utg.BK'/>"
              "<NotRad RadNamn='Ej i summa' KopplingsRef='EXTRA' ValutaTyp='GK'/>"
              "</AlternativRad>"
              "</AlternativRader>"
              "<RubrikRad Namn='Maskiner' DocID='E12'><AlternativRader>"
              "<AlternativRad Namn='Alt' Default='1'>"
              "<NotRad RadNamn='Maskiner' KopplingsRef='MASK' ValutaTyp='Tomt'/>"
              "</AlternativRad>"
              "</AlternativRader></RubrikRad>"
              "</RubrikRad>"
              "</RubrikRad>"
              "<RubrikRad Namn='Tom rubrik' DocID='S0090'><AlternativRader>"
              "<AlternativRad Namn='Alt' Default='1'></AlternativRad>"
              "</AlternativRader></RubrikRad>"
              "</RubrikRader></Export>");

    // The heading document as the program template of another group: its
    // rows take the rate types back.
    std::filesystem::create_directories(folder.File("program/mall"));
    const std::string path = folder.File("program/mall/SamtrakMall.xml");
    // Written byte for byte, without line-end or character conversion, so the reader gets exactly
    // the document built above.
    TempFolder::WriteAll(path, std::vector<unsigned char>(rubrikXml.c_str(), rubrikXml.c_str() + rubrikXml.GetLength()));
    // The stored rate types and the defaults already held are both removed before the new matrix
    // is prepared; otherwise the types checked below could come from them and not from the
    // template.
    Stored(group.GetMatrixIDDictionary(false)).RemoveAll(false, false);
    ClearRadIDValutaDefaults();
    CMatrixData fresh(&group);
    fresh.PrepareRateTypes(false);
    EXPECT_EQ(fresh.GetGroupDict().Lookup("SALD")->m_nKursTyp, CArRefPost::kKursUtgBK);
    EXPECT_EQ(fresh.GetGroupDict().Lookup("MASK")->m_nKursTyp, CArRefPost::kKursTomt);
    // IB is GK in the template as well, the control beside the two rows that differ.
    EXPECT_EQ(fresh.GetGroupDict().Lookup("IB")->m_nKursTyp, CArRefPost::kKursGK);
}

}  // namespace
