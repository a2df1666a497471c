#pragma once

#include "files.h"
#include "gamefolder.h"
#include "gameinstallation.h"
#include "programconstants.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The three kinds of message box the program shows.
enum class MessageKind {
    Error,             // OK, error icon, title "Fehler"
    Warning,           // OK, warning icon: a notice that needs no decision
    YesNoQuestion,     // Yes (default) and No, question icon
    OkCancelQuestion,  // OK and Cancel (default), question icon
    OverwriteQuestion, // "Überschreiben" (Yes) and "Werte der Datei zeigen" (No, default), warning icon
};

enum class MessageAnswer { Ok, Cancel, Yes, No };

// What came of claiming the game folder for this editor.
struct GameFolderClaim {
    enum class Outcome {
        Claimed,           // this editor holds the folder until it ends
        HeldElsewhere,     // a running editor holds it already
        Unguarded,         // the lock could not be used; nothing keeps out a second editor
    };
    Outcome outcome = Outcome::Unguarded;
    QString lockFile;  // what is locked, to name it to the player: the lock file, or the game folder
                       // itself where the system locks the folder; empty when unknown
    QString error;     // Unguarded: the German reason
};

// The services the program asks of the operating system. Everything above
// platform/ takes a Host, so tests hand in FakeHost.
class Host {
public:
    virtual ~Host() = default;

    // True when the user may change the game's installation.
    virtual bool IsUserAdmin() = 0;

    // True when a running process has the executable name exeName (the case
    // of a-z ignored).
    virtual bool IsProcessRunning(const QString& exeName) = 0;

    // Reads a string value under HKEY_LOCAL_MACHINE. A missing key or value
    // gives true and empty text; a value that is not a string gives false and
    // a German *error.
    virtual bool ReadRegistryString(const QString& keyPath, const QString& valueName, QString* value,
                                    QString* error) = 0;

    // Maps a registered Windows folder of the game to the host folder, ending in "/".
    virtual QString HostPathOf(const QString& registeredPath) = 0;

    // The game folder named on the command line, ending in "/"; empty when
    // none was named. The lookup is skipped for it.
    virtual QString GivenGameFolder() = 0;

    // The folder the player chose at an earlier start; empty when none, or
    // when the command line named the prefix to use. Empty with a German
    // *problem when the settings file could not be read.
    virtual QString RememberedGameFolder(QString* problem) = 0;
    // Keeps folder for the next start. Returns false when it could not be kept.
    virtual bool RememberGameFolder(const QString& folder) = 0;

    // The installations of the game in the Wine prefixes this host knows, in
    // lookup order. False and a German *error when a registry could not be
    // read and no installation was found.
    virtual bool FindInstallations(QList<GameInstallation>* found, QString* error) = 0;
    // The places FindInstallations looked at, for the player.
    virtual QStringList SearchedPlaces() = 0;
    // The folders registered as the game's in those places that FindInstallations
    // passed over because the game is not whole there, so that the player
    // learns where it was found and what is missing.
    virtual QStringList IncompleteGameFolders() = 0;
    // What folder lacks of Emperor.exe and a Model folder, in any letter case.
    virtual GameShortfall MissingGameParts(const QString& folder) = 0;
    bool HoldsGame(const QString& folder) { return !MissingGameParts(folder).any(); }

    // Lets the player pick one of several installations: the index, or -1
    // when the player ends the program instead.
    virtual int ChooseInstallation(const QList<GameInstallation>& installations) = 0;
    // The not-found box: text, title "Fehler", error icon, the buttons
    // "Spielordner wählen …" and "Beenden" (default and escape). True when
    // the player wants to choose the folder.
    virtual bool OfferGameFolderChoice(const QString& text) = 0;
    // A folder dialog for the game's folder; empty text when cancelled.
    virtual QString ChooseGameFolder() = 0;
    // A dialog that asks where to save a file, opening at suggestedPath and
    // asking before an existing file is replaced; empty text when cancelled.
    virtual QString ChooseSaveFile(const QString& title, const QString& suggestedPath, const QString& filter) = 0;
    // A dialog that asks for an existing file to read, opening in startFolder;
    // empty text when cancelled.
    virtual QString ChooseOpenFile(const QString& title, const QString& startFolder, const QString& filter) = 0;

    // Claims folder for this editor for the rest of the run, so that a second
    // editor on the same folder, which would write over this one's stores, is
    // refused, whoever runs it. Every path to one folder meets one claim.
    // Nothing is written into folder. The claim ends with the editor, however
    // it ends, so a claim is never left behind.
    virtual GameFolderClaim ClaimGameFolder(const QString& folder) = 0;

    // The shell folder's path without a trailing "/"; only DocumentsFolder is
    // used. Empty text when the folder cannot be resolved.
    virtual QString GetSpecialFolderPath(int csidl) = 0;
    // The one shell folder the program asks for: the user's documents.
    static constexpr int DocumentsFolder = DocumentsFolderId;

    // The copy of the file at path that the system gives programs without
    // administrator rights in place of the file (Windows' file
    // virtualisation), when one exists; empty text otherwise.
    virtual QString VirtualStoreCopyOf(const QString& path) = 0;

    // Writes the embedded manual to path. Returns false and sets *error on failure.
    virtual bool ExtractManual(const QString& path, QString* error) = 0;

    virtual Files& files() = 0;

    // The bytes of the embedded item; false and a German *error when missing.
    virtual bool EmbeddedData(const QString& group, const QString& item, QByteArray* bytes, QString* error) = 0;

    // Registers the font bytes for this process. Returns the handle: greater
    // than 0 on success, 0 on failure.
    virtual int AddFontMemResource(const QByteArray& fontBytes) = 0;

    // Shows a modal message box and returns the pressed button. Escape and
    // closing the box choose nothing: the Yes/No and the OK/Cancel question
    // then answer Cancel, the error and warning boxes Ok.
    virtual MessageAnswer ShowMessage(const QString& text, const QString& title, MessageKind kind) = 0;

    // Opens the document at path with the desktop's viewer for its type.
    // Returns false and sets a German *error when it cannot be opened.
    virtual bool OpenDocument(const QString& path, QString* error) = 0;

    // Ends the process with exit status 0; nothing is written.
    virtual void EndProcess() = 0;
};
