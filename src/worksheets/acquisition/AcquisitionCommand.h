// The company table's "Förv.anal&ys ..." (1565), which the worksheets
// register with the shell's worksheet commands: a company's acquisition
// analysis opens; when it has none the user is asked whether one is to be
// made. The parent company has none.
#pragma once

class CBilForvarvTempl;
class CDocHant;

// The question when the company has no analysis ('%s' the company's name).
inline constexpr const char kNoAcquisitionAnalysisQuestion[] = "'%s' hade ingen förvärvsanalys. Ska det skapas en?";

// The first acquisition analysis of the store whose subsidiary is the
// company; none.
CBilForvarvTempl* FindAcquisitionAnalysis(const CDocHant& store, int companyId);

// Opens the company's acquisition analysis in its window. Without one the
// question "'<name>' hade ingen förvärvsanalys. Ska det skapas en?" comes
// first; on "&Ja" a new analysis is made in this year's store for the
// company (its share and acquisition date taken over) and opened. Nothing
// for the parent company, an unknown company or without an open group.
// The analysis opened, or none.
CBilForvarvTempl* OpenAcquisitionAnalysisOf(int companyId);
