/*
 * Collects data sources for a print job, lays them out through one shared line printer and records
 * the resulting pages in the page store. The Add methods queue entries; CreatePages opens the
 * layout device, Layout runs the entries in order, and RecordPage turns each wanted page into a
 * display list. Reset then ends and usually releases the entries, while the recorded pages stay
 * for PrintPages. A nesting count keeps a CreatePages call made during a layout from starting a
 * second one.
 */
#include "printroad/job/PrintHandler.h"

#include "foundation/env/IniFile.h"
#include "printroad/print/PrintEngine.h"
#include "platform/ScopedValue.h"

void GetLayoutPrinter(PrinterNamesHandle& names, PrinterModeHandle& mode) {
    GetPrinterSystem().GetLayoutPrinter(names, mode);
}

void LoadPrintSettings() {
    // Layout reads this value: 1 keeps the device's orientation, 2 does not, and any other value
    // lets the device's resolution decide.
    PrintEngine().noOrientChange = static_cast<short>(
        IniGetInt(GetAppSettingsSection().c_str(), "NoOrientChange", 0, GetAppSettingsFileName().c_str()));
}

CPrintHandler::CPrintHandler() = default;

CPrintHandler::~CPrintHandler() { ReleasePrintData(); }

// Adding ---------------------------------------------------------------------------

int CPrintHandler::Append(CPrintData* data, bool owned, int param, CPrintSelRecord* selection) {
    // Takes the selection over at once, so it is freed even when the data is null and the call
    // returns -1.
    std::unique_ptr<CPrintSelRecord> kept(selection);
    if (!data) return -1;
    // This link also marks the entry as printable: Layout skips data that has no line printer.
    data->SetLinePrint(&GetLinePrint());
    Entry entry;
    entry.data = data;
    entry.owned = owned;
    entry.param = param;
    entry.selection = std::move(kept);
    m_entries.push_back(std::move(entry));
    // The index of the new entry, valid until ReleasePrintData clears the list.
    return static_cast<int>(m_entries.size()) - 1;
}

int CPrintHandler::AddPrintData(CPrintData* data, int param) { return Append(data, true, param, nullptr); }

// The caller keeps ownership. The object must live until the entries are released, because Reset
// and ReleasePrintData still call it.
int CPrintHandler::AddPrintDataRef(CPrintData* data, int param) { return Append(data, false, param, nullptr); }

int CPrintHandler::AddPrintDataSelOwned(CPrintData* data, CPrintSelRecord* selection) {
    return Append(data, true, 0, selection);
}

int CPrintHandler::AddPrintDataSel(CPrintData* data, CPrintSelRecord* selection) {
    return Append(data, false, 0, selection);
}

int CPrintHandler::AddHeader(const char* title, const CString& text1, const CString& text2, bool showPageNumber,
                             bool showDateLine) {
    return AddPrintData(new CHeader(title, text1, text2, showPageNumber, showDateLine, nullptr, 0, nullptr), 0);
}

int CPrintHandler::AddHeaderEx(const char* title, const CString& text1, const CString& text2, bool showPageNumber,
                               bool showDateLine, CPrintData* headerObject, int intParam, void* ptrParam) {
    return AddPrintData(
        new CHeader(title, text1, text2, showPageNumber, showDateLine, headerObject, intParam, ptrParam), 0);
}

int CPrintHandler::AddHeaderObject(CPrintData* headerObject, int intParam) {
    return AddPrintData(new CHeader(nullptr, CString(), CString(), false, false, headerObject, intParam, nullptr), 0);
}

int CPrintHandler::AddHeaderObjectByPointer(CPrintData* headerObject, void* ptrParam) {
    return AddPrintData(new CHeader(nullptr, CString(), CString(), false, false, headerObject, 0, ptrParam), 0);
}

// A header entry like the others, so it takes effect at its place in the order of entries.
int CPrintHandler::AddHeaderOff() { return AddPrintData(new CHeader(), 0); }

void CPrintHandler::SetHeaderTitle(const CString& title, bool showPageNumber, bool showDateLine) {
    CLinePrint& lp = GetLinePrint();
    CPCHeader header;
    header.m_hasTitle = true;
    header.m_title = title;
    header.m_showPageNumber = showPageNumber;
    header.m_showDateLine = showDateLine;
    header.m_linePrint = &lp;
    // Numbers count from the start of the section: current page 7 in a section that began on page
    // 5 gives 3.
    header.m_pageNumber = lp.GetCurrentPage() - lp.GetSectionStart() + 1;
    lp.SetHeaderTemplate(header);
}

// Layout ---------------------------------------------------------------------------

bool CPrintHandler::CreatePages(int firstPage, int lastPage) {
    // An invalid range, such as 0 to 0 or 5 to 3, is ignored and the earlier limits stay in force.
    if (firstPage > 0 && lastPage > 0 && lastPage >= firstPage) {
        m_firstPage = firstPage;
        m_lastPage = lastPage;
    }
    PrintDialogData printer;
    GetLayoutPrinter(printer.names, printer.mode);
    // Owns the devices made during this call; the line printer and the dialog data hold only plain
    // pointers into it.
    std::vector<Device> devices;
    PrintDevice* dc = DeviceFor(printer.names, printer.mode, devices);
    if (!dc) return false;
    printer.dc = dc;

    // Remembered before Layout raises it, so the handler for exceptions can put back the exact
    // value.
    const int nesting = m_nesting;
    try {
        Layout(printer, devices);
    } catch (...) {
        // A data source threw: the nesting comes back, so that the next
        // layout is not taken for a nested one, and the line printer keeps
        // no pointer to the devices, which go with this call.
        m_nesting = nesting;
        GetLinePrint().SetMeasuringDevice(nullptr);
        throw;
    }

    --m_nesting;
    // Only the outermost call resets. A nested call goes from 2 back to 1 and leaves the running
    // layout's entries alone.
    if (m_nesting < 1) Reset(false);
    // The devices go now; the line printer keeps no reference to them.
    GetLinePrint().SetMeasuringDevice(nullptr);
    devices.clear();
    // Reset(false) leaves the store filled, so the recorded pages can be counted here and printed
    // later.
    return m_pageStore.GetPageCount() > 0;
}

// Returns one device per printer and setup, made on first use and owned by the list. The pointer
// stays valid when the list grows, since only the unique_ptr moves and not the device. Null means
// that a handle was missing or the device could not be made.
PrintDevice* CPrintHandler::DeviceFor(const PrinterNamesHandle& names, const PrinterModeHandle& mode,
                                      std::vector<Device>& devices) {
    for (Device& device : devices)
        if (IsSamePrinter(names, mode, device.names, device.mode)) return device.dc.get();
    if (!names || !mode) return nullptr;
    std::unique_ptr<PrintDevice> dc = GetPrinterSystem().CreateDevice(*names, *mode);
    if (!dc) return nullptr;
    devices.push_back(Device{names, mode, std::move(dc)});
    return devices.back().dc.get();
}

void CPrintHandler::Layout(PrintDialogData& printer, std::vector<Device>& devices) {
    ++m_nesting;
    // A nested call only raises the count, which CreatePages lowers again.
    if (m_nesting > 1) return;

    PrintEngineState& engine = PrintEngine();
    const PDeviceCaps caps = printer.dc->GetCaps();
    // With neither 1 nor 2 set, unequal resolutions decide: 600 by 1200 dpi keeps the device's
    // orientation, 600 by 600 does not.
    if (engine.noOrientChange == 1)
        engine.keepDeviceOrientation = true;
    else if (engine.noOrientChange == 2)
        engine.keepDeviceOrientation = false;
    else
        engine.keepDeviceOrientation = caps.logPixelsX != caps.logPixelsY;

    CLinePrint& lp = GetLinePrint();
    lp.Begin(*printer.dc);
    // The printer of data sources without their own; asked once per
    // layout (asking the spooler is slow and its answer does not change
    // while a job is laid out).
    const PrinterNamesHandle defaultNames = printer.names;
    const PrinterModeHandle defaultMode = printer.mode;
    // The scale last set by an entry. SetScale is called only on a change: two selections at 50
    // percent followed by a plain entry lead to one call with 50 and one with 100.
    int scaleX = 100;
    int scaleY = 100;

    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        CPrintData* data = entry.data;
        if (!data->GetLinePrint()) continue;

        PrinterNamesHandle names = data->GetDevNames();
        PrinterModeHandle mode = data->GetDevMode();
        // Names and mode are replaced as a pair, so one printer's name is never combined with
        // another's settings.
        if (!names || !mode) {
            names = defaultNames;
            mode = defaultMode;
        }
        // Compared with the printer now in use, not with the default, so an entry without its own
        // printer also switches back after one that had its own.
        if (!IsSamePrinter(names, mode, printer.names, printer.mode)) {
            // A device that cannot be made for the printer ends the layout
            // with the pages laid out so far: nothing may be measured
            // without one.
            PrintDevice* dc = DeviceFor(names, mode, devices);
            if (!dc) break;
            printer.names = names;
            printer.mode = mode;
            printer.dc = dc;
            lp.SetMeasuringDevice(dc);
        }

        data->ResetForPrint();
        // The data source being laid out, for the page breaks inside its
        // printing; the earlier one comes back whatever happens.
        const ScopedValue current(engine.currentPrintData);
        bool go = true;
        if (CPrintSelRecord* sel = entry.selection.get()) {
            // -2 means that the selection says nothing about duplex, so the data source keeps its
            // own.
            if (sel->m_duplex != -2) data->SetDuplex(sel->m_duplex);
            int orientation = sel->m_orientation;
            // For both -1 and -2 the line printer's next orientation is tried first, then the
            // printer's setup. A selection with 2 prints in landscape whatever those say.
            if (orientation == -1 || orientation == -2) orientation = lp.GetNextOrientation();
            if (orientation == -1 || orientation == -2) orientation = printer.mode->orientation;
            data->SetOrientation(orientation);
            // Four zeros mean that no margins were chosen; a single value other than 0 makes all
            // four count.
            if (sel->m_marginLeft != 0 || sel->m_marginTop != 0 || sel->m_marginRight != 0 || sel->m_marginBottom != 0)
                data->SetMargins(CRect(sel->m_marginLeft, sel->m_marginTop, sel->m_marginRight, sel->m_marginBottom));
            if (sel->m_scaleX != scaleX || sel->m_scaleY != scaleY) {
                data->SetScale(sel->m_scaleX, sel->m_scaleY);
                scaleX = sel->m_scaleX;
                scaleY = sel->m_scaleY;
            }
            data->SetPrinter(data->GetDevNames(), data->GetDevMode());
            // Set before BeginPrintSel, so page breaks made there already find this data source.
            engine.currentPrintData = data;
            go = data->BeginPrintSel(sel, &printer);
            if (go) data->PrintSel(sel);
        } else {
            if (scaleX != 100 || scaleY != 100) {
                data->SetScale(100, 100);
                scaleX = scaleY = 100;
            }
            int orientation = lp.GetNextOrientation();
            if (orientation == -1 || orientation == -2) orientation = printer.mode->orientation;
            data->SetOrientation(orientation);
            data->SetPrinter(data->GetDevNames(), data->GetDevMode());
            engine.currentPrintData = data;
            // Each entry prints with the parameter it was added with (the
            // landscape, all-rows or internal-notes option of its builder).
            go = data->BeginPrint(entry.param, &printer);
            if (go) data->Print(entry.param);
        }
        // A data source that refuses to begin ends the loop, but the pages laid out before it are
        // still recorded below.
        if (!go) break;
        // An abort, unlike a refusal, returns before the recording step, so this layout adds no
        // pages to the store.
        if (lp.GetPage(0).m_abort) {
            CLinePrint::RestoreReplacedFont(*printer.dc);
            return;
        }
    }
    CLinePrint::RestoreReplacedFont(*printer.dc);

    const int pageCount = lp.GetPageCount();
    ClearPageItems();
    CollectPageItems(m_pageStore, pageCount, m_pageItems);
    // The whole job is laid out first and the range applied only here, so page 3 keeps its number
    // when only pages 3 to 5 are recorded.
    for (int p = 1; p <= pageCount; ++p)
        if (p >= m_firstPage && p <= m_lastPage) RecordPage(p, printer, devices);
}

// Plays one laid-out page into a new display list and stores it with its settings. The page number
// starts at 1 and the line printer's index at 0.
void CPrintHandler::RecordPage(int pageNumber, const PrintDialogData& printer, std::vector<Device>& devices) {
    CLinePrint& lp = GetLinePrint();
    CPrintCommandList& page = lp.GetPage(pageNumber - 1);

    // The page is recorded against the printer it was laid out for.
    PrintDevice* reference = printer.dc;
    if (page.m_printerNames && page.m_printerMode) {
        reference = DeviceFor(page.m_printerNames, page.m_printerMode, devices);
        if (!reference) return;  // the page is missing from the store
    }

    lp.SetMarginsMm(page.m_margins);
    lp.SetupPage(*reference, page.m_orientation);
    // Converts from 1440 units per inch to hundredths of a millimetre, 2540 per inch: a width of
    // 12240 becomes 21590.
    const CSize frame(MulDiv(lp.GetPageWidth(), 2540, 1440), MulDiv(lp.GetPageHeight(), 2540, 1440));

    auto recording = std::make_unique<CPageRecording>(frame);
    // About one drawing call per command, and a few more.
    recording->Reserve(static_cast<size_t>(page.GetSize()) + 32);
    {
        CRecordingDevice recorder(*reference, *recording);
        lp.BeginPlaying(recorder);
        lp.SetMarginsMm(page.m_margins);
        lp.SetupPage(*reference, page.m_orientation);
        lp.DrawPage(recorder, pageNumber, m_previewMode);
        // The recorder ends with this block, so the line printer is set to measure on the
        // reference device before that.
        lp.SetMeasuringDevice(reference);
    }
    // Without a printer of its own the page is stored with the handles it has, and the store uses
    // a page's printer only when both are present.
    m_pageStore.AddPage(std::move(recording), page.m_newSheet, page.m_duplex, page.m_orientation, page.m_scaleX,
                        page.m_scaleY, page.m_printerNames, page.m_printerMode);
}

// Ends each data source once the line printer's pages are gone. Setting m_ended before the release
// keeps ReleasePrintData from calling EndPrint a second time.
void CPrintHandler::Reset(bool clearStoredPages) {
    GetLinePrint().DeletePages();
    for (Entry& entry : m_entries) entry.data->EndPrint();
    m_ended = true;
    // In a preview with OLE attachments the entries stay alive, and a later release, at the latest
    // in the destructor, frees them.
    if (!(m_hasOleAttachments && m_previewMode)) ReleasePrintData();
    if (clearStoredPages) m_pageStore.DeletePages();
}

void CPrintHandler::ReleasePrintData() {
    // Every entry is detached from the line printer before the first one is deleted; borrowed
    // objects get nothing more than this.
    for (Entry& entry : m_entries) entry.data->SetLinePrint(nullptr);
    for (Entry& entry : m_entries) {
        if (!entry.owned) continue;
        // Owned data that was not ended by Reset is ended here, before it is deleted.
        if (!m_ended) entry.data->EndPrint();
        delete entry.data;
        entry.data = nullptr;
    }
    m_nesting = 0;
    m_ended = true;
    // Clearing the list also frees the selections and makes a second call harmless.
    m_entries.clear();
}

// Lowers the nesting by one, and at zero or below releases the entries but keeps the recorded
// pages.
void CPrintHandler::EndRender() {
    --m_nesting;
    if (m_nesting <= 0) Reset(false);
}

bool CPrintHandler::PrintPages(const CPrintRange* range, bool* cancelled) {
    // Prints what CreatePages recorded. The result is true as soon as one page was sent, even if a
    // later document failed; a cancelled dialog gives false and is told apart through the
    // cancelled flag.
    return m_pageStore.Print(m_showPrintDialog != 0, range, cancelled) > 0;
}
