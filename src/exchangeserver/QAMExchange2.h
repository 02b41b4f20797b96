/*
 * The exchange server's interface: packs the files of one year-end closing,
 * one set of group accounts or one audit basis into a transfer file, writes
 * it to a folder or hands it to the mail program, and unpacks such files
 * into a data folder. Plain C, exported by libqamexchange2.so; hosts load
 * the library with dlopen and look the functions up by these names.
 *
 * A handle stands for one object of the server, made by QAMExchange2_Create
 * and given back with QAMExchange2_Release. Every call runs on the caller's
 * thread, which must run a QApplication: questions, messages and the
 * progress dialog are shown modally on it.
 *
 * Texts are UTF-8. Out texts are made only when the call succeeds and are
 * freed with QAMExchange2_FreeString. Flags count as true only at -1 (any
 * other value is false). Results: QAMEXCHANGE2_S_OK; QAMEXCHANGE2_E_ABORT
 * when the transfer was cancelled, refused or failed (the user has been
 * told why); QAMEXCHANGE2_E_POINTER for a null handle or out pointer;
 * QAMEXCHANGE2_E_OUTOFMEMORY when an out text cannot be made (no out text
 * of the call is then left behind).
 */
#ifndef QAMEXCHANGE2_H
#define QAMEXCHANGE2_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define QAMEXCHANGE2_API __attribute__((visibility("default")))
#else
#define QAMEXCHANGE2_API
#endif

typedef struct QAMExchange2Object* QAMExchange2Handle;
typedef int16_t QAMExchange2Bool;
typedef int32_t QAMExchange2Result;

#define QAMEXCHANGE2_TRUE ((QAMExchange2Bool)-1)
#define QAMEXCHANGE2_FALSE ((QAMExchange2Bool)0)

#define QAMEXCHANGE2_S_OK ((QAMExchange2Result)0)
#define QAMEXCHANGE2_S_FALSE ((QAMExchange2Result)1)
#define QAMEXCHANGE2_E_ABORT ((QAMExchange2Result)0x80004004u)
#define QAMEXCHANGE2_E_POINTER ((QAMExchange2Result)0x80004003u)
#define QAMEXCHANGE2_E_OUTOFMEMORY ((QAMExchange2Result)0x8007000Eu)

/* Makes a new object: S_OK and the handle, E_POINTER for a null pointer. */
QAMEXCHANGE2_API QAMExchange2Result QAMExchange2_Create(QAMExchange2Handle* handle);
/* Gives the object back; E_POINTER for a null handle. */
QAMEXCHANGE2_API QAMExchange2Result QAMExchange2_Release(QAMExchange2Handle handle);
/* S_OK when no object lives, else S_FALSE. */
QAMEXCHANGE2_API QAMExchange2Result QAMExchange2_CanUnloadNow(void);
/* Frees an out text (null does nothing). */
QAMEXCHANGE2_API void QAMExchange2_FreeString(char* text);

QAMEXCHANGE2_API QAMExchange2Result QAMExchange2_SendBokslut(QAMExchange2Handle handle, const char* DataDir, const char* KundNr,
                                            const char* Namn, const char* OrgNr, const char* CompanyType,
                                            const char* Bokslut, QAMExchange2Bool bSendEmail,
                                            const char* SavePathIn, char** SavePathOut, QAMExchange2Bool bFtgVersion);
QAMEXCHANGE2_API QAMExchange2Result QAMExchange2_ReceiveBokslut(QAMExchange2Handle handle, const char* DataDir, char** KundNr,
                                               char** Namn, char** OrgNr, char** CompanyType, char** Bokslut,
                                               const char* SavePathIn, char** SavePathOut, const char* OrgNrIn,
                                               const char* KundNrIn, QAMExchange2Bool bFtgVersion);
/* The caption of every box and progress dialog of the library from now on,
 * for as long as the library is loaded. */
QAMEXCHANGE2_API QAMExchange2Result QAMExchange2_SetHeaderText(QAMExchange2Handle handle, const char* Header);
QAMEXCHANGE2_API QAMExchange2Result QAMExchange2_SendSamtrak(QAMExchange2Handle handle, const char* DataDir, const char* KundNr,
                                            const char* Namn, const char* OrgNr, const char* CompanyType,
                                            const char* Bokslut, QAMExchange2Bool bSendEmail,
                                            const char* SavePathIn, char** SavePathOut, QAMExchange2Bool bFtgVersion);
QAMEXCHANGE2_API QAMExchange2Result QAMExchange2_ReceiveSamtrak(QAMExchange2Handle handle, const char* DataDir, char** KundNr,
                                               char** Namn, char** OrgNr, char** CompanyType, char** Bokslut,
                                               const char* SavePathIn, char** SavePathOut, const char* OrgNrIn,
                                               const char* KundNrIn, QAMExchange2Bool bFtgVersion);
/* DataDir is the full path of an audit-basis transfer file. */
QAMEXCHANGE2_API QAMExchange2Result QAMExchange2_GetRevisionInfo(QAMExchange2Handle handle, const char* DataDir, char** OrgNr,
                                                char** KundNr, char** Namn, char** RakAr);
QAMEXCHANGE2_API QAMExchange2Result QAMExchange2_ReceiveRevision(QAMExchange2Handle handle, const char* DataDir,
                                                const char* DataDirSave);
QAMEXCHANGE2_API QAMExchange2Result QAMExchange2_SendRevisionUtanQAM(QAMExchange2Handle handle, const char* KundNr, const char* Namn,
                                                    const char* OrgNr, const char* RakAr, const char* Path,
                                                    QAMExchange2Bool bSendEmail, const char* SavePathIn,
                                                    char** SavePathOut, QAMExchange2Bool bFtgVersion,
                                                    QAMExchange2Bool bEmbedded);

/*
 * The data component that takes over a received audit basis. A host that
 * has one hands its three calls over here (null removes them); without
 * them a received audit basis is unpacked and its data are not taken over
 * (the user is told). Each call answers a result; a failing result ends the
 * hand-over, shown with its message text. The flag answers count as true
 * only at -1.
 */
typedef struct QAMExchange2DataComponent {
    void* context;
    /* Opens the component for the caller named by the tag. */
    QAMExchange2Result (*Open)(void* context, const char* callerTag, QAMExchange2Bool* answer);
    /* Takes over the data of the folder (the folder the caller received
     * into) with the flag true. */
    QAMExchange2Result (*ReadFolder)(void* context, const char* folder, QAMExchange2Bool flag,
                                     QAMExchange2Bool* answer);
    /* Finishes the take-over; its answer is not used. */
    QAMExchange2Result (*Finish)(void* context);
} QAMExchange2DataComponent;

/* Copies the calls (the context stays the host's); E_POINTER never. */
QAMEXCHANGE2_API QAMExchange2Result QAMExchange2_SetDataComponent(const QAMExchange2DataComponent* component);

#ifdef __cplusplus
}
#endif

#endif
