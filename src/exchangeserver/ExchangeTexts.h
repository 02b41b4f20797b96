// The string-table ids of the exchange server's own texts
// (exchangeserver.texts.inc).
#pragma once

namespace exchangetext {

enum : unsigned {
    kProfileFileName = 4,
    kSettingsSection = 6,
    kAppTitle = 57344,
    kConfirmCancelSend = 107,
    kSentClosing = 108,
    kSentAuditBasis = 109,
    kSentGroupClosing = 110,
    kSentAuditFile = 111,
    kReceived = 112,
    kAskReceiveClosing = 113,
    kWrongCompany = 114,
    kAskReceiveGroupClosing = 115,
    kAskReceiveAuditFile = 116,
    kNoOrgNr = 117,
    kAskReplaceFiles = 118,
    kWrongFileType = 119,
    kWriteProtected = 120,
    kSieLager = 121,
    kQamData = 122,
    kTransfer = 123,
    kBokslutFolder = 125,
    kRevisionFolder = 126,
    kSamtrakFolder = 127,
    kBadOrgNrFolder = 128,
    kBadClosingFolder = 129,
    kGenerating = 132,
    kProcessingReceived = 134,
    kConfirmCancelTransfer = 135,
    kBadTransferFileName = 136,
    // A received file holds a file outside its closing, or outside the
    // transfer folder of an audit basis.
    kForeignClosingFile = 137,
    kForeignAuditFile = 138,
    // A received file whose index holds no closing.
    kNoClosing = 139,
    // The company's folder a closing would go to is a link.
    kLinkedFolder = 140,
};

}  // namespace exchangetext
