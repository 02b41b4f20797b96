// What the row dialog hands the group table when a row is created or
// changed, and the placement of a new row in the balance-sheet and
// income-statement templates, which the group setup owns and installs.
#pragma once

#include "platform/CString.h"

// How a new row enters the templates of the parent company or of the group:
// added to the template row that already holds its parent row
// (samePlacement), or as a template row of its own with the text, under the
// template row named placeWithin.
struct CTablaRadPlacering {
    bool samePlacement = true;
    CString text;
    CString placeWithin;
};

// A new row of the company and group tables.
struct CNyTablaRad {
    CString radId;          // row code
    CString namn;           // title ("Tablårad")
    CString intervall;      // base-account intervals
    bool eliminera = false;
    bool visaNollSaldo = false;
    CString stdRadId;       // standard row id
    CString tillhorRadId;   // the row it belongs to (its owner in the templates)
    // The row of the table it goes under; empty: tillhorRadId.
    CString placeraInomRadId;
    int position = -1;      // target position; -1 directly below the parent
    bool underRad = false;
    CTablaRadPlacering moder;
    CTablaRadPlacering samtrak;
};

// The new fields of an existing row, found by its code.
struct CAndradTablaRad {
    CString radId;
    CString kurs;           // rate type text ("Ing BK", "Utg BK", "GK", "EK")
    CString namn;
    CString intervall;
    bool eliminera = false;
    bool visaNollSaldo = false;
    CString stdRadId;
    bool underRad = false;
    bool sidbrytning = false;
    int position = -1;      // target position; -1 stays
};

// The templates' side of a new row. The default places nothing.
class CTablaRadMallar {
public:
    virtual ~CTablaRadMallar() = default;
    // A template row of its own for rowId, by the choice, in the parent
    // company's (group's) templates, unless rowId is placed already.
    virtual void PlaceTablaRadInModerMall(const CTablaRadPlacering& choice, const CString& rowId,
                                          const CString& ownerRowId) {}
    virtual void PlaceTablaRadInSamtrakMall(const CTablaRadPlacering& choice, const CString& rowId,
                                            const CString& ownerRowId) {}
    // rowId added to the template row that holds ownerRowId, unless rowId
    // is placed already.
    virtual void AddTablaRadToOwnerInModerMall(const CString& rowId, const CString& ownerRowId) {}
    virtual void AddTablaRadToOwnerInSamtrakMall(const CString& rowId, const CString& ownerRowId) {}
    // Every row id equal to oldRowId (ignoring case) in the parent
    // company's (group's) templates becomes newRowId.
    virtual void RenameTablaRadInModerMall(const CString& oldRowId, const CString& newRowId) {}
    virtual void RenameTablaRadInSamtrakMall(const CString& oldRowId, const CString& newRowId) {}
};

// Installs the templates' side (null: the default) and returns the one it
// replaces; the caller keeps ownership.
CTablaRadMallar* SetTablaRadMallar(CTablaRadMallar* mallar);
CTablaRadMallar& GetTablaRadMallar();
