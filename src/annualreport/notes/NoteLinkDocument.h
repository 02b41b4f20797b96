// What the import's note-link dialog (import/arimport/KopplaNot2BrRr.h)
// edits: a document of the annual report and its note. The report puts its
// headings behind it (CRepNoteLinkAdapter, NoteLinkAdapter.h); the dialog
// changes them only when the user confirms with OK.
#pragma once

// The document being edited and its note.
class CNoteLinkDocument {
public:
    virtual ~CNoteLinkDocument() = default;
    // Whether the document has been created yet.
    virtual bool Exists() const = 0;
    // The note's numbered-note flag.
    virtual bool IsNumbered() const = 0;
    virtual void SetNumbered(bool numbered) = 0;
    // The note's references to template rows, by the row's unique id.
    virtual bool HasReference(unsigned key) const = 0;
    virtual void AddReference(unsigned key) = 0;
    virtual void RemoveReference(unsigned key) = 0;
    // Marks the document changed.
    virtual void SetModified() = 0;
};
