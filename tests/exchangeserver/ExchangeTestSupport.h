// What the exchange server's tests share: the library loaded as a host
// loads it, a handle per test, out texts, the library's dialogs answered
// through the QApplication as a user would (file names typed, buttons
// pressed by caption), fixture data folders and the engine's index reader.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "exchangeserver/QAMExchange2Loader.h"

namespace exchangetest {

// The library, loaded once for the run.
inline const CQAMExchange2Api& Api() {
    static const CQAMExchange2Api api = [] {
        CQAMExchange2Api loaded;
        std::string error;
        if (!LoadQAMExchange2(QAMEXCHANGE2_LIBRARY, loaded, error)) ADD_FAILURE() << error;
        return loaded;
    }();
    return api;
}

// One object of the server for the life of the test.
class Handle {
public:
    Handle() { EXPECT_EQ(Api().Create(&m_handle), QAMEXCHANGE2_S_OK); }
    ~Handle() { Api().Release(m_handle); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    operator QAMExchange2Handle() const { return m_handle; }

private:
    QAMExchange2Handle m_handle = nullptr;
};

// An out text of the library, freed at the end.
class Out {
public:
    Out() = default;
    ~Out() { Api().FreeString(m_text); }
    Out(const Out&) = delete;
    Out& operator=(const Out&) = delete;
    char** operator&() { return &m_text; }
    bool IsSet() const { return m_text != nullptr; }
    std::string Str() const { return m_text ? m_text : "(not set)"; }

private:
    char* m_text = nullptr;
};

// A dialog of the library as the user saw it.
struct SeenDialog {
    bool fileDialog = false;
    std::string title;
    std::string text;      // the labels of a box, one per line
    std::string fileName;  // a file dialog's name when it opened
    std::string folder;    // a file dialog's folder when it opened
    std::string answer;    // the caption pressed, the path typed, or "(cancel)"
};

// Answers the library's dialogs while it lives: each file dialog takes the
// next path (empty: Cancel), each box the next caption. A dialog met with
// no answer left is cancelled (Escape), so that no test hangs; a progress
// dialog (its only button "Avbryt") is left alone. Pictures of a progress
// dialog showing a file name can be taken on the way.
class DialogScript {
public:
    DialogScript() {
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }
    ~DialogScript() { m_timer.stop(); }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    DialogScript& File(const std::string& path) {
        m_answers.push_back(Answer{true, path});
        return *this;
    }
    DialogScript& CancelFile() { return File(std::string()); }
    DialogScript& Press(const std::string& caption) {
        m_answers.push_back(Answer{false, caption});
        return *this;
    }
    // Saves the first progress dialog that shows a text with the part in
    // it (a file name) as a PNG at the path.
    void PictureOfProgress(const std::string& part, const std::string& path) {
        m_picturePart = part;
        m_picturePath = path;
    }
    bool PictureTaken() const { return m_pictureTaken; }

    const std::vector<SeenDialog>& Seen() const { return m_seen; }
    // The boxes (not file dialogs) seen, their texts.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const SeenDialog& d : m_seen)
            if (!d.fileDialog) texts.push_back(d.text);
        return texts;
    }
    std::vector<SeenDialog> FileDialogs() const {
        std::vector<SeenDialog> dialogs;
        for (const SeenDialog& d : m_seen)
            if (d.fileDialog) dialogs.push_back(d);
        return dialogs;
    }
    size_t AnswersLeft() const { return m_answers.size(); }
    // The captions of the progress dialogs seen.
    const std::set<std::string>& ProgressTitles() const { return m_progressTitles; }

private:
    struct Answer {
        bool file;
        std::string text;
    };

    static std::string Caption(const QAbstractButton* button) { return button->text().remove(u'&').toStdString(); }

    static std::string Labels(const QWidget* dialog) {
        std::string text;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            // A box over this dialog is a child of it, and a window of its own.
            if (label->window() != dialog || !label->isVisible()) continue;
            // A marked-up text is painted; its text is its accessible name.
            const QString shown = label->text().isEmpty() ? label->accessibleName() : label->text();
            if (shown.isEmpty()) continue;
            if (!text.empty()) text += "\n";
            text += shown.toStdString();
        }
        return text;
    }

    bool Handled(const QWidget* widget) const {
        for (const QPointer<QWidget>& seen : m_handled)
            if (seen == widget) return true;
        return false;
    }

    void Poll() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (!dialog || !dialog->isVisible() || Handled(dialog)) continue;
            if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
                AnswerFileDialog(*files);
                return;
            }
            std::vector<QAbstractButton*> buttons;
            for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
                if (b->window() == dialog && (b->isVisible() || Caption(b) == "Avbryt")) buttons.push_back(b);
            const bool progress = (buttons.size() == 1 && Caption(buttons[0]) == "Avbryt") || buttons.empty();
            if (progress) {
                m_progressTitles.insert(dialog->windowTitle().toStdString());
                TakePicture(*dialog);
                if (m_answers.empty() || m_answers.front().file || m_answers.front().text != "Avbryt" || buttons.empty())
                    continue;
            }
            AnswerBox(*dialog, buttons);
            return;
        }
    }

    void AnswerFileDialog(QFileDialog& dialog) {
        m_handled.push_back(&dialog);
        SeenDialog seen;
        seen.fileDialog = true;
        seen.title = dialog.windowTitle().toStdString();
        auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
        seen.fileName = edit ? edit->text().toStdString() : std::string();
        seen.folder = dialog.directory().absolutePath().toStdString();
        if (m_answers.empty() || !m_answers.front().file || m_answers.front().text.empty()) {
            if (!m_answers.empty() && m_answers.front().file) m_answers.pop_front();
            seen.answer = "(cancel)";
            m_seen.push_back(seen);
            QMetaObject::invokeMethod(&dialog, "reject", Qt::QueuedConnection);
            return;
        }
        seen.answer = m_answers.front().text;
        m_answers.pop_front();
        m_seen.push_back(seen);
        if (edit) edit->setText(QString::fromStdString(seen.answer));
        // Answered after this poll: the dialog's own work may show boxes.
        QMetaObject::invokeMethod(&dialog, "accept", Qt::QueuedConnection);
    }

    void AnswerBox(QDialog& dialog, const std::vector<QAbstractButton*>& buttons) {
        m_handled.push_back(&dialog);
        SeenDialog seen;
        seen.title = dialog.windowTitle().toStdString();
        seen.text = Labels(&dialog);
        if (!m_answers.empty() && !m_answers.front().file) {
            for (QAbstractButton* button : buttons) {
                if (Caption(button) != m_answers.front().text) continue;
                seen.answer = m_answers.front().text;
                m_answers.pop_front();
                m_seen.push_back(seen);
                QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
                return;
            }
        }
        // Nothing scripted for it: a single button is pressed (a message),
        // any other box is closed as by Escape.
        if (buttons.size() == 1) {
            seen.answer = Caption(buttons[0]);
            m_seen.push_back(seen);
            QMetaObject::invokeMethod(buttons[0], "click", Qt::QueuedConnection);
            return;
        }
        seen.answer = "(escape)";
        m_seen.push_back(seen);
        QMetaObject::invokeMethod(&dialog, "reject", Qt::QueuedConnection);
    }

    void TakePicture(QDialog& dialog) {
        if (m_pictureTaken || m_picturePath.empty()) return;
        const std::string text = Labels(&dialog);
        if (text.find(m_picturePart) == std::string::npos) return;
        m_pictureTaken = dialog.grab().save(QString::fromStdString(m_picturePath), "PNG");
    }

    QTimer m_timer;
    std::deque<Answer> m_answers;
    std::vector<SeenDialog> m_seen;
    std::vector<QPointer<QWidget>> m_handled;
    std::string m_picturePart;
    std::string m_picturePath;
    bool m_pictureTaken = false;
    std::set<std::string> m_progressTitles;
};

// Writes a file (folders made on the way).
inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file below the folder by its path relative to it, with its bytes.
inline std::map<std::string, std::string> Tree(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code ignored;
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored))
        if (entry.is_regular_file()) files[entry.path().lexically_relative(folder).string()] = ReadFile(entry.path());
    return files;
}

// The files of one closing, relative to the closing's folder.
inline std::map<std::string, std::string> ClosingFiles() {
    std::string rows;
    for (int i = 0; i < 2000; ++i) rows += "Rad " + std::to_string(i) + " av bokslutet\n";
    return {{"BIN/SamkData.bin", std::string("\x01\x02\x00\x03 data", 10)},
            {"Noter.txt", "Noter till bokslutet\n"},
            {"Underlag/Stor.txt", rows}};
}

// A company's data folder holding one closing under "Bokslut/<closing>/"
// (the year-end layout) or "Samtrak/<closing>/" (the group layout), or
// directly "<closing>/" (the company-version layout).
inline std::filesystem::path MakeDataFolder(const std::filesystem::path& root, const std::string& word,
                                            const std::string& closing) {
    const std::filesystem::path closingFolder = word.empty() ? root / closing : root / word / closing;
    for (const auto& [name, bytes] : ClosingFiles()) WriteFile(closingFolder / name, bytes);
    return root;
}

// A folder in the form the library takes: UTF-8 ending in '/'.
inline std::string Dir(const std::filesystem::path& folder) {
    std::string text = folder.string();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

inline bool Contains(const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& t : texts)
        if (t.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace exchangetest
