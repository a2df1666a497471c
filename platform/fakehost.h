#pragma once

#include "host.h"
#include "recordingfiles.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

// A scripted host for tests: rights, processes, registry, documents folder,
// font outcome and message-box answers are set by the test; every call is
// counted and every message box recorded. Files are real (on the test's
// temporary folders) and logged.
class FakeHost : public Host {
public:
    // --- script -----------------------------------------------------------
    bool admin = true;
    QStringList runningProcesses;  // executable names, matched ignoring the case of a-z
    QString documentsFolder;       // GetSpecialFolderPath(5); empty: unresolvable
    QHash<QString, QString> virtualStoreCopies;  // VirtualStoreCopyOf: path to its copy
    int fontHandle = 1;            // what AddFontMemResource returns, negative too
    QList<MessageAnswer> answers;  // answers in order; when used up: Ok, Yes for Yes/No, No for overwrite
    // Runs while a message box is shown, before it is answered: another
    // program acting while the player reads the box.
    std::function<void()> whileMessageShown;
    bool documentOpens = true;     // what OpenDocument returns
    Files* otherFiles = nullptr;   // files() hands these out in place of the recording files

    // The game's lookup. Without a scripted list of installations, the fake's
    // registry stands for one prefix: its App Paths "Path" value, mapped by
    // HostPathOf, is the one installation (front-end "Wine").
    std::optional<QList<GameInstallation>> installations;
    QStringList searchedPlaces;     // SearchedPlaces(); empty: the not-found box shows the bare text
    QStringList incompleteFolders;  // IncompleteGameFolders()
    QString givenGameFolder;        // GivenGameFolder()
    QString rememberedFolder;       // RememberedGameFolder(); RememberGameFolder sets it
    QString rememberedFolderProblem;  // RememberedGameFolder's problem; the folder is then not given
    QList<int> installationChoices; // ChooseInstallation answers in order; when used up: -1
    // ChooseGameFolder answers in order (empty text: the dialog was
    // cancelled). OfferGameFolderChoice answers "choose" while one is left.
    QStringList chosenFolders;
    // ChooseSaveFile answers in order (empty text: cancelled); when used up: cancelled.
    QStringList chosenSaveFiles;
    // ChooseOpenFile answers in order (empty text: cancelled); when used up: cancelled.
    QStringList chosenOpenFiles;
    // ClaimGameFolder: folders another editor holds (compared with a trailing
    // "/"), and when lockProblem is set every other claim is Unguarded with
    // it as the reason. claimLockFile is the lock file every claim names.
    QStringList foldersHeldElsewhere;
    QString lockProblem;
    QString claimLockFile = QStringLiteral("/run/user/1000/mav-edit/game-0.lock");

    // Registry values under HKEY_LOCAL_MACHINE; key paths ignore letter case.
    void setRegistryString(const QString& keyPath, const QString& valueName, const QString& text);
    void setRegistryExpandString(const QString& keyPath, const QString& valueName, const QString& text);
    // A value of a non-string type, e.g. "dword": reading it is an error.
    void setRegistryOtherType(const QString& keyPath, const QString& valueName, const QString& typeTag);
    void clearRegistry();

    // HostPathOf returns the mapped folder for windowsPath; unmapped paths
    // come back as they are. Both with a trailing "/" ensured; a mapping to
    // empty text makes the path unmappable.
    void setHostPath(const QString& windowsPath, const QString& hostPath);

    // Embedded items default to the program's resources; these override them.
    void setEmbedded(const QString& group, const QString& item, const QByteArray& bytes);
    void markEmbeddedMissing(const QString& group, const QString& item);

    // --- record -----------------------------------------------------------
    struct ShownMessage {
        QString text;
        QString title;
        MessageKind kind;
    };
    QList<ShownMessage> messages;  // the not-found box with folder choice too
    QList<QList<GameInstallation>> offeredInstallations;  // lists handed to ChooseInstallation
    QStringList rememberedFolders;                         // folders handed to RememberGameFolder
    QStringList claimedFolders;                            // folders handed to ClaimGameFolder

    struct CallCounts {
        int isUserAdmin = 0;
        int isProcessRunning = 0;
        int readRegistryString = 0;
        int hostPathOf = 0;
        int getSpecialFolderPath = 0;
        int extractManual = 0;
        int embeddedData = 0;
        int addFontMemResource = 0;
        int showMessage = 0;
        int openDocument = 0;
        int findInstallations = 0;
        int offerGameFolderChoice = 0;
        int chooseGameFolder = 0;
        int chooseSaveFile = 0;
        int chooseOpenFile = 0;
        int endProcess = 0;
    };
    CallCounts calls;
    QStringList processQueries;          // names asked of IsProcessRunning
    QStringList registryQueries;         // "key|value" asked of ReadRegistryString
    QStringList embeddedQueries;         // "group/item" asked of EmbeddedData
    QList<QByteArray> registeredFonts;   // bytes handed to AddFontMemResource
    QStringList extractedManuals;        // paths handed to ExtractManual
    QStringList openedDocuments;         // paths handed to OpenDocument
    QStringList suggestedSavePaths;      // the paths ChooseSaveFile opened at
    QStringList openStartFolders;        // the folders ChooseOpenFile opened in
    RecordingFiles& recordingFiles() { return files_; }
    const RecordingFiles& recordingFiles() const { return files_; }

    // --- Host -------------------------------------------------------------
    bool IsUserAdmin() override;
    bool IsProcessRunning(const QString& exeName) override;
    bool ReadRegistryString(const QString& keyPath, const QString& valueName, QString* value,
                            QString* error) override;
    QString HostPathOf(const QString& registeredPath) override;
    QString GivenGameFolder() override;
    QString RememberedGameFolder(QString* problem) override;
    bool RememberGameFolder(const QString& folder) override;
    bool FindInstallations(QList<GameInstallation>* found, QString* error) override;
    QStringList SearchedPlaces() override;
    QStringList IncompleteGameFolders() override;
    // The real rule, on the test's folders.
    GameShortfall MissingGameParts(const QString& folder) override;
    int ChooseInstallation(const QList<GameInstallation>& installations) override;
    bool OfferGameFolderChoice(const QString& text) override;
    QString ChooseGameFolder() override;
    QString ChooseSaveFile(const QString& title, const QString& suggestedPath, const QString& filter) override;
    QString ChooseOpenFile(const QString& title, const QString& startFolder, const QString& filter) override;
    GameFolderClaim ClaimGameFolder(const QString& folder) override;
    QString GetSpecialFolderPath(int csidl) override;
    QString VirtualStoreCopyOf(const QString& path) override;
    bool ExtractManual(const QString& path, QString* error) override;
    Files& files() override { return otherFiles ? *otherFiles : files_; }
    bool EmbeddedData(const QString& group, const QString& item, QByteArray* bytes, QString* error) override;
    int AddFontMemResource(const QByteArray& fontBytes) override;
    MessageAnswer ShowMessage(const QString& text, const QString& title, MessageKind kind) override;
    bool OpenDocument(const QString& path, QString* error) override;
    void EndProcess() override;

private:
    enum class ValueType { String, ExpandString, Other };
    struct RegistryEntry {
        ValueType type;
        QString data;  // the text, or the type tag of another type
    };
    static QString registryId(const QString& keyPath, const QString& valueName);
    static QString itemId(const QString& group, const QString& item);

    QHash<QString, RegistryEntry> registry_;
    QHash<QString, QString> hostPaths_;
    QHash<QString, QByteArray> embedded_;
    QSet<QString> missingItems_;
    RecordingFiles files_;
};
