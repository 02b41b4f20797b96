// A message output without a user interface, for tests and automation: it
// records every box and beep and answers questions from a script.
//
// While the object lives it is the process's message output; it puts the
// previous one back when it goes.
#pragma once

#include <deque>
#include <vector>

#include "foundation/env/Message.h"

class CScriptedMessageOutput : public CMessageOutput {
public:
    struct Box {
        CString text;
        unsigned type;
        unsigned helpId;
        // The captions of a box with buttons of its own; empty otherwise.
        CString captions;
        // Of a box with buttons of its own: the default button and the
        // answer of Escape.
        int defaultButton = 0;
        int escapeResult = 0;
    };

    CScriptedMessageOutput() : m_previous(SetMessageOutput(this)) {}
    ~CScriptedMessageOutput() override { SetMessageOutput(m_previous); }
    CScriptedMessageOutput(const CScriptedMessageOutput&) = delete;
    CScriptedMessageOutput& operator=(const CScriptedMessageOutput&) = delete;

    // The next box answers with button; boxes without a queued answer answer
    // DefaultMessageAnswer of their type.
    void QueueAnswer(int button) { m_answers.push_back(button); }

    void Beep() override { ++beeps; }
    int ShowMessageBox(const CString& text, unsigned type, unsigned helpId) override {
        boxes.push_back(Box{text, type, helpId, CString()});
        if (m_answers.empty()) return DefaultMessageAnswer(type);
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    bool IsLeftButtonDown() const override { return leftButtonDown; }
    // A box with buttons of its own records its captions and answers the
    // queued number, or escapeResult without one.
    int ShowButtonBox(const CString& text, const CString& captions, unsigned icon, int defaultButton,
                      int escapeResult, unsigned helpId) override {
        boxes.push_back(Box{text, icon, helpId, captions, defaultButton, escapeResult});
        if (m_answers.empty()) return escapeResult;
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    std::vector<Box> boxes;
    int beeps = 0;
    bool leftButtonDown = false;

private:
    CMessageOutput* m_previous;
    std::deque<int> m_answers;
};
