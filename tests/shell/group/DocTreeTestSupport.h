// What the document tree's tests share: a worksheet with a title, a name
// the numbering sets and a voucher section that can change, and worksheet
// commands that record what the tree asks of them.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/documents/DocTempl.h"
#include "shell/group/WorksheetCommands.h"

namespace shelltest {

class TreeWorksheet : public CDocTempl {
public:
    TreeWorksheet(int typ, const char* title, int elimKolumn = -1)
        : m_nTyp(typ), m_strTitle(title), m_nElimKolumn(elimKolumn) {}
    // Passes on type, title and column but not the number, so a clone has an empty number until
    // SetNummer is called on it. The copy options have no effect.
    std::unique_ptr<CDocTempl> Clone(const CDocCopyOptions&) const override {
        return std::make_unique<TreeWorksheet>(m_nTyp, m_strTitle.c_str(), m_nElimKolumn);
    }
    int GetTyp() const override { return m_nTyp; }
    CString GetNamn() const override { return m_strTitle; }
    void OnRadIDDeleted(const CString&) override {}
    // No window is made; code that opens the worksheet's dialog gets null.
    CPDialog* CreateDialog(QWidget*, int) override { return nullptr; }
    void Notify(int) override {}
    void SetNummer(const CString& text) override { m_strNummer = text; }
    CString GetNummer() const override { return m_strNummer; }
    int GetElimKolumn() const override { return m_nElimKolumn; }

    // Public and not constant, so a test can change a value after the tree has the worksheet; the
    // getters then return the new one.
    int m_nTyp;
    CString m_strTitle;
    CString m_strNummer;
    int m_nElimKolumn;
};

// Registered for its life; lists the attached documents it is given.
class RecordingWorksheetCommands : public CWorksheetCommands {
public:
    // Registers itself and keeps the commands that were in place, to be put back by the
    // destructor. Nested objects must therefore end in reverse order.
    RecordingWorksheetCommands() : m_previous(SetWorksheetCommands(this)) {}
    ~RecordingWorksheetCommands() override { SetWorksheetCommands(m_previous); }
    RecordingWorksheetCommands(const RecordingWorksheetCommands&) = delete;
    RecordingWorksheetCommands& operator=(const RecordingWorksheetCommands&) = delete;

    std::vector<DocTreeAttachment> GetAttachments(bool) override { return attachments; }
    bool OpenVerif(int id) override {
        calls.push_back("OpenVerif " + std::to_string(id));
        return true;
    }
    void OpenAttachment(int id) override { calls.push_back("OpenAttachment " + std::to_string(id)); }
    // The first flag is not recorded: id 7 set to done gives "SetAttachmentDone 7 1" whatever that
    // flag is.
    void SetAttachmentDone(int id, bool, bool done) override {
        calls.push_back("SetAttachmentDone " + std::to_string(id) + (done ? " 1" : " 0"));
    }
    // Reports false and leaves the attachments alone, unlike DeleteAttachment, which takes the
    // entry out so that the next GetAttachments lacks it.
    bool DeleteBilage(int id) override {
        calls.push_back("DeleteBilage " + std::to_string(id));
        return false;
    }
    void DeleteAttachment(int id) override {
        calls.push_back("DeleteAttachment " + std::to_string(id));
        std::erase_if(attachments, [id](const DocTreeAttachment& a) { return a.id == id; });
    }
    bool NewVerifOrDocument() override {
        calls.push_back("NewVerifOrDocument");
        return false;
    }
    bool ShowBilageListDialog() override {
        calls.push_back("ShowBilageListDialog");
        return false;
    }
    void CloseAttachmentDocuments() override { calls.push_back("CloseAttachmentDocuments"); }

    std::vector<DocTreeAttachment> attachments;
    // One list for the different commands, so a test can check their order as well.
    std::vector<std::string> calls;

private:
    // Declared last and so initialised last: the two lists exist before the object is registered
    // and can be called.
    CWorksheetCommands* m_previous;
};

}  // namespace shelltest
